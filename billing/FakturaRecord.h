#pragma once
// The Faktura row as the invoice dialog edits it, and the operations on it:
// read, write, the count of an invoice number and the delete. They run on
// the given session and raise CAppError on a database error; showing it is
// the caller's part.
#include "core/RecordFields.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class CSession;

struct FakturaRow
{
    long nID = 0;
    QDate danPlnenie; // not valid: NULL
    QDate datum1;     // first day of the billed period; not valid: the whole case file
    QDate datum2;
    long nDodavatel = 0;
    QString strDodavatel;
    QString strDodavatelBanka;
    QString strDodavatelDic;
    QString strDodavatelIco;
    QString strDodavatelMesto;
    QString strDodavatelPobocka;
    QString strDodavatelPsc;
    QString strDodavatelUcet;
    QString strDodavatelUlica;
    QString strDodavatelIcdph;
    bool bDph = false;
    long nFormaUhrady = 0;
    long nSpis = 0;
    long nKS = 0;
    QString strOdberatel;
    QString strOdberatelDic;
    QString strOdberatelIco;
    QString strOdberatelIcdph;
    QString strPrefix;
    QString strCislo2;
    QString strPostfix;
    int nRok = 0;
    QDate splatnost;
    QString strVec;
    QString strVybavuje;
    long nVybavuje = 0;
    QDate vystavene;
    double dZmluvnaOdmena = 0;
    long nMena = 0;
    double dKurz = 0;
    bool bUkony = false;
    bool bRezia = false;
    bool bVydavky = false;
    double dSadzbaDph = 0;
    long nDruh = 0;
    long nFaktMena = 0;
    double dKurz2 = 0;
    int nMnozstvo2 = 0;
};

// The columns the invoice dialog edits, bound to the members of `row`
// (texts, IDs and dates NULL when empty, Cislo following Cislo2);
// `controlOf` names the control that shows a member (by its address).
std::vector<RecordField> FakturaFields(FakturaRow& row,
                                       const std::function<QWidget*(const void*)>& controlOf = nullptr);
// A text member as a field of column `column`, loaded as the column's
// buffer holds it (cut to its length).
CFieldRef FakturaTextRef(QString& member, const char* column);

// When settlement row `u` (Faktura_uhrada) of invoice `f` deducts advance
// invoice `z` (both Faktura), as a condition on those three aliases: the row
// names the advance, or (rows older than that link) carries its number
// ("%s%ld%s/%d") on an invoice of the advance's case.
QString DeductsAdvanceSql();

// Prefix, number, postfix and year, as the invoice is known; a year 0 is left out.
QString FormatInvoiceNumber(const QString& prefix, const QString& cislo2, const QString& postfix, int rok);
// The leading number of the typed running number ("0042/A" → 42); 0 when it
// has none (stored NULL).
long LeadingInvoiceCounter(const QString& cislo2);

// Reads the row `id` into `row`; false when there is none.
bool ReadFaktura(CSession& session, long id, FakturaRow& row);
// Writes `row` (its nID 0: a new row, whose ID is returned), inside the
// caller's transaction. Cislo2 is stored trimmed and Cislo carries its
// leading number; Storno is kept as stored. 0 when the row `row.nID` is gone.
long WriteFaktura(CSession& session, const FakturaRow& row);
// The invoices other than `ownId` with this number; an empty part matches an
// empty (NULL) column, the year 0 an empty Rok.
long CountInvoiceNumber(CSession& session, const QString& prefix, const QString& cislo2,
                        const QString& postfix, int rok, long ownId);

enum class FakturaDelete
{
    Deleted,
    HasPayments, // nothing deleted; `number` tells which invoice
    Deducted,    // nothing deleted: other invoices deduct this advance (`number`, `deductedBy`)
    Missing,     // no such row
};
// Deletes the row and its lines together, unless payments are recorded for
// it or another invoice deducts it as a settled advance (a settlement row
// naming it, or an older one carrying its number on an invoice of its case).
// Everything or nothing is deleted.
FakturaDelete DeleteFaktura(CSession& session, long id, QString* number = nullptr,
                            QStringList* deductedBy = nullptr);
