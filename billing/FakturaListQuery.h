#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// One invoice of the invoice lists with what it asks to be paid (the view
// FakturaSuma: the figure its print states, in the home currency), its paid
// sum (the view FakturaUhrady) and its case file's number. FakturaBody stays
// joined for the search conditions users keep.
// Bound by position; every column but the ID has a status word, and a NULL
// counts as 0 or empty wherever it is shown.
class CFakturaListAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_Prefix;
    long m_Cislo = 0;
    QString m_Postfix;
    short m_Rok = 0;
    double m_Datum1 = 0;
    double m_Datum2 = 0;
    double m_KUhrade = 0;
    double m_Vystavene = 0;
    double m_Splatnost = 0;
    double m_SumOfCiastka = 0;
    QString m_SpisPrefix;
    long m_SpisCislo = 0;
    QString m_SpisPostfix;
    short m_SpisRok = 0;
    QString m_SpisZnacka;
    long m_ID_Druh = 0;
    QString m_Cislo2;
    QString m_Odberatel;
    short m_DPH = 0;

    // Status indexes, in select order (the ID's is never NULL).
    enum Col
    {
        colID,
        colPrefix,
        colCislo,
        colPostfix,
        colRok,
        colDatum1,
        colDatum2,
        colKUhrade,
        colVystavene,
        colSplatnost,
        colSumOfCiastka,
        colSpisPrefix,
        colSpisCislo,
        colSpisPostfix,
        colSpisRok,
        colSpisZnacka,
        colID_Druh,
        colCislo2,
        colOdberatel,
        colDPH,
        colCount
    };

    bool Known(int col) const { return GetStatus(col) != DBSTATUS_S_ISNULL; }

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// What an invoice asks to be paid in the home currency, as the list query
// sorts by it; 0 for one without lines or fee, and for one lacking its rate
// (FakturaSuma.SumaSk NULL).
inline constexpr const char* kInvoiceDueSql = "iif(FakturaSuma.SumaSk Is Null, 0, FakturaSuma.SumaSk)";

// Callers set the WHERE ("Faktura.ID_Spis = %ld AND Faktura.ID_Druh = 2" ...)
// and the order, open it and read rows by index.
class CFakturaListQuery : public CDbQuery<CFakturaListAccessor>
{
};
