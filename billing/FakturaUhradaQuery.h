#pragma once
#include "core/DbQuery.h"
#include "platform/db/TableDef.h"

#include <QString>

class CSession;

// Faktura_uhrada.Typ: what a row of an invoice's payments is.
enum UhradaTyp : int
{
    UhradaPlatba = 1, // a payment
    UhradaZaloha = 2, // a paid advance invoice settled on the invoice
};

// Faktura_uhrada.ID_Sposob: the method, as the payment dialog's list index.
enum UhradaSposob : int
{
    SposobZiadny = 0,
    SposobPrevodom = 1,
    SposobHotovost = 2,
};

struct CFakturaUhradaRow
{
    long m_ID = 0;
    long m_ID_Faktura = 0;
    unsigned char m_Typ = 0;
    long m_ID_Sposob = 0;
    double m_Datum = 0;
    QString m_Doklad;
    double m_Ciastka = 0;
};

inline constexpr CColumnDef<CFakturaUhradaRow> kFakturaUhradaColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CFakturaUhradaRow::m_ID},
    {.name = "ID_Faktura", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaUhradaRow::m_ID_Faktura},
    {.name = "Typ", .type = DbType::UI1, .member = &CFakturaUhradaRow::m_Typ}, // UhradaTyp
    {.name = "ID_Sposob", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaUhradaRow::m_ID_Sposob},
    {.name = "Datum", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CFakturaUhradaRow::m_Datum},
    {.name = "Doklad", .type = DbType::Text, .bytes = 51, .member = &CFakturaUhradaRow::m_Doklad},
    {.name = "Ciastka", .type = DbType::R8, .member = &CFakturaUhradaRow::m_Ciastka},
};
inline constexpr CTableDef<CFakturaUhradaRow> kFakturaUhradaTable{.name = "Faktura_uhrada",
                                                                  .columns = kFakturaUhradaColumns};

// One payment of an invoice, every column with its status word (NULL shows
// as an empty cell).
class CFakturaUhradaRecord
    : public CTableAccessor<CFakturaUhradaRow, kFakturaUhradaTable, kEveryColumnCWithStatus>
{
public:
    enum : int
    {
        colID = Col("ID"),
        colID_Faktura = Col("ID_Faktura"),
        colTyp = Col("Typ"),
        colID_Sposob = Col("ID_Sposob"),
        colDatum = Col("Datum"),
        colDoklad = Col("Doklad"),
        colCiastka = Col("Ciastka"),
        colCount = ColumnCount()
    };

    bool Known(int col) const { return GetStatus(col) != DBSTATUS_S_ISNULL; }
};

// Callers set the WHERE; the rows come by date.
class CFakturaUhradaQuery : public CDbQuery<CFakturaUhradaRecord>
{
public:
    CFakturaUhradaQuery() { m_strOrderBy = QStringLiteral("Datum"); }
};

// One payment as the payment dialog edits it; the NULL rules of the table
// live in WritePayment.
struct UhradaRow
{
    long nID = 0; // 0: not stored yet
    long nIdFaktura = 0;
    int nTyp = UhradaPlatba;
    int nSposob = SposobZiadny;
    double dtDatum = 0; // OLE day number with the time of day
    bool bDatumValid = false;
    QString strDoklad;
    double dCiastka = 0;
    // The advance invoice a settlement deducts; 0 when not known.
    long nIdZaloha = 0;
};

// Reads row `id`; false when it is gone. Raises CAppError.
bool ReadPayment(CSession& session, long id, UhradaRow& row);
// Inserts (nID 0) or updates the row, one statement: an invoice, method or
// advance of 0, an empty voucher and an invalid date are stored NULL; the
// amount never is. The data file refuses the row when the invoice or the
// advance it names went meanwhile (IsGoneRowRefusal): nothing written. Returns the row's ID. Raises CAppError.
long WritePayment(CSession& session, const UhradaRow& row);
// Deletes row `id`. Raises CAppError.
void DeletePayment(CSession& session, long id);
