#pragma once
#include "core/DbQuery.h"
#include "platform/db/TableDef.h"

struct CSpisy2KlientRow
{
    long m_ID = 0;
    long m_ID_Klient = 0;
    long m_ID_Spis = 0;
    long m_ID_Vztah = 0;
    short m_Klient = 0; // -1 the office's client in the case, 0 another party
    unsigned char m_Typ = 0;
};

inline constexpr CColumnDef<CSpisy2KlientRow> kSpisy2KlientColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CSpisy2KlientRow::m_ID},
    {.name = "ID_Klient", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisy2KlientRow::m_ID_Klient},
    {.name = "ID_Spis", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisy2KlientRow::m_ID_Spis},
    {.name = "ID_Vztah", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisy2KlientRow::m_ID_Vztah},
    {.name = "Klient", .type = DbType::Bool, .member = &CSpisy2KlientRow::m_Klient},
    {.name = "Typ", .type = DbType::UI1, .member = &CSpisy2KlientRow::m_Typ},
};
inline constexpr CTableDef<CSpisy2KlientRow> kSpisy2KlientTable{.name = "Spisy2Klient",
                                                                .columns = kSpisy2KlientColumns};

// The columns of one Spisy2Klient row, each with its status word: accessor 0
// the ID (read at every move), accessor 1 the five others (read on request,
// inserted and written back).
class CSpisy2KlientRecord : public CTableAccessor<CSpisy2KlientRow, kSpisy2KlientTable, kEveryColumnB>
{
public:
    enum Status : int
    {
        StatusID = Col("ID"),
        StatusIDKlient = Col("ID_Klient"),
        StatusIDSpis = Col("ID_Spis"),
        StatusIDVztah = Col("ID_Vztah"),
        StatusKlient = Col("Klient"),
        StatusTyp = Col("Typ")
    };
};

// The persons of case files: every reader and writer of Spisy2Klient rows
// goes through it. The caller sets the WHERE part ("ID = 0" to insert, "ID = ?",
// "ID_Spis = ?", "ID_Spis = ? AND Klient = True"), its parameters and, when
// wanted, the ORDER BY part, then opens it; failures are raised to the caller.
class CSpisy2KlientTable : public CDbQuery<CSpisy2KlientRecord>
{
public:
    // Every column NULL: what the caller does not set is inserted as NULL.
    CSpisy2KlientTable();

    // The values as read: a column that is not a value counts as 0.
    long KlientId() const { return ValueOrZero(StatusIDKlient, m_ID_Klient); }
    long SpisId() const { return ValueOrZero(StatusIDSpis, m_ID_Spis); }
    long VztahId() const { return ValueOrZero(StatusIDVztah, m_ID_Vztah); }
    int Typ() const { return static_cast<int>(ValueOrZero(StatusTyp, m_Typ)); }
    bool IsKlient() const { return ValueOrZero(StatusKlient, m_Klient) != 0; }

    // Setting a column for an insert or a write back. An ID of 0 is stored as
    // NULL: ID_Spis and ID_Vztah name their rows by foreign key and refuse 0.
    void SetKlientId(long id) { SetId(StatusIDKlient, m_ID_Klient, id); }
    void SetSpisId(long id) { SetId(StatusIDSpis, m_ID_Spis, id); }
    void SetVztahId(long id) { SetId(StatusIDVztah, m_ID_Vztah, id); }
    void SetTyp(int typ);
    // Always a value.
    void SetKlient(bool klient);

private:
    template <class T> T ValueOrZero(int status, T value) const
    {
        return GetStatus(status) == DBSTATUS_S_OK ? value : T{};
    }
    void SetId(int status, long& column, long id);
};
