#pragma once
// The lines of an invoice (table Faktura_body) and their totals: the acts of
// the case file billed as fee lines (Druh 1, fees in the case currency) and
// its expenses as expense lines (Druh 2, amounts in the home currency).
#include "core/DbQuery.h"
#include "platform/db/TableDef.h"

#include <QDate>
#include <QString>

class CSession;

struct CFakturaBodyRow
{
    long m_ID = 0;
    double m_DPH = 0;
    long m_ID_Faktura = 0;
    long m_ID_Mena = 0;
    double m_Koniec = 0;
    double m_Kurz = 0;
    QString m_Nazov;
    QString m_Podla;
    double m_Rezia = 0;
    double m_Suma = 0;
    double m_Zaciatok = 0;
    short m_Druh = 0;
    QString m_Nazov2;
};

inline constexpr CColumnDef<CFakturaBodyRow> kFakturaBodyColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CFakturaBodyRow::m_ID},
    {.name = "DPH", .type = DbType::R4, .member = &CFakturaBodyRow::m_DPH},
    {.name = "ID_Faktura",
     .type = DbType::I4,
     .null = NullMeans::NoRow,
     .member = &CFakturaBodyRow::m_ID_Faktura},
    {.name = "ID_Mena", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaBodyRow::m_ID_Mena},
    {.name = "Koniec",
     .type = DbType::Date,
     .null = NullMeans::NotGiven,
     .member = &CFakturaBodyRow::m_Koniec},
    {.name = "Kurz", .type = DbType::R8, .member = &CFakturaBodyRow::m_Kurz},
    {.name = "Nazov", .type = DbType::Text, .bytes = 1024, .member = &CFakturaBodyRow::m_Nazov},
    {.name = "Podla", .type = DbType::Text, .bytes = 51, .member = &CFakturaBodyRow::m_Podla},
    {.name = "Rezia", .type = DbType::R8, .member = &CFakturaBodyRow::m_Rezia},
    {.name = "Suma", .type = DbType::R8, .member = &CFakturaBodyRow::m_Suma},
    {.name = "Zaciatok",
     .type = DbType::Date,
     .null = NullMeans::NotGiven,
     .member = &CFakturaBodyRow::m_Zaciatok},
    {.name = "Druh", .type = DbType::I2, .member = &CFakturaBodyRow::m_Druh}, // FakturaBodyDruh
    {.name = "Nazov2", .type = DbType::Text, .bytes = 1024, .member = &CFakturaBodyRow::m_Nazov2},
};
inline constexpr CTableDef<CFakturaBodyRow> kFakturaBodyTable{.name = "Faktura_body",
                                                              .columns = kFakturaBodyColumns};

// One line, the 13 columns of Faktura_body: accessor 0 the ID alone,
// accessor 1 the other 12, every column with a status word. Koniec and
// Zaciatok are OLE day numbers with their time.
class CFakturaBodyAccessor : public CTableAccessor<CFakturaBodyRow, kFakturaBodyTable, kEveryColumnB>
{
public:
    // Status indexes, in select order.
    enum : int
    {
        colID = Col("ID"),
        colDPH = Col("DPH"),
        colID_Faktura = Col("ID_Faktura"),
        colID_Mena = Col("ID_Mena"),
        colKoniec = Col("Koniec"),
        colKurz = Col("Kurz"),
        colNazov = Col("Nazov"),
        colPodla = Col("Podla"),
        colRezia = Col("Rezia"),
        colSuma = Col("Suma"),
        colZaciatok = Col("Zaciatok"),
        colDruh = Col("Druh"),
        colNazov2 = Col("Nazov2"),
        colCount = ColumnCount()
    };
};

// Callers set the WHERE ("ID_Faktura = ?") and the order.
class CFakturaBodyQuery : public CDbQuery<CFakturaBodyAccessor>
{
};

// FakturaBodyDruh: the kind of a line.
enum FakturaBodyDruh : short
{
    FakturaBodyUkon = 1,
    FakturaBodyVydavok = 2,
};

// The period of the billing rule, as " AND <first> <= <column> AND <column>
// <= <last>" in Jet date literals: acts by their end Koniec, from the first
// day at 0:00:00 to the last day at 23:59:59; expenses by their payment day
// Uhradene, whole days. Raises CAppError for a day the data file cannot hold.
QString ActPeriodCondition(const QDate& od, const QDate& doDna);
QString ExpensePeriodCondition(const QDate& od, const QDate& doDna);

struct InvoiceLineSpec
{
    long nFakturaId = 0;
    int nDruh = 1;
    QDate datum1, datum2; // invalid: not set
    bool bUkony = false, bRezia = false, bVydavky = false;
    long nMena = 0;
    double dKurz = 0;
    long nSpisId = 0;
};

// Deletes and makes again the invoice's lines inside the caller's transaction; raises CAppError.
void RebuildInvoiceLines(CSession& session, const InvoiceLineSpec& spec);

// An expense's rate per unit of its currency: the stored one, else the
// sheet's of the day it was paid (`uhradene`, an OLE date; 0 none), as its
// page shows it: an expense saved before that day's sheet was typed has none
// stored. 0 when neither has one. Raises CAppError.
double ExpenseUnitRate(CSession& session, double kurz, long mena, double uhradene);
// Its amount in the home currency at that rate, to the cent as its page shows it.
double ExpenseHomeAmount(double suma, double kurz);
