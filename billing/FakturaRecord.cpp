#include "billing/FakturaRecord.h"

#include "billing/FakturaQuery.h"
#include "core/SqlHelpers.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

namespace {

QDate ToDate(const DBDATE& d)
{
    return QDate(d.year, d.month, d.day);
}

DBDATE ToDbDate(const QDate& d)
{
    DBDATE out;
    out.year = static_cast<short>(d.year());
    out.month = static_cast<unsigned short>(d.month());
    out.day = static_cast<unsigned short>(d.day());
    return out;
}

void Check(CFakturaQuery& query, long hr)
{
    if (Failed(hr))
        throw CAppError(hr, query.LastError());
}

// Opens the query on the row `id`; true when it is there (its data read).
bool OpenRow(CSession& session, CFakturaQuery& query, long id)
{
    query.m_strWhere = QStringLiteral("ID = ?");
    query.SetParameters({IdParam(id)});
    query.Open(session);
    if (query.MoveFirst() != S_OK)
        return false;
    Check(query, query.GetData(0));
    Check(query, query.GetData(1));
    return true;
}

using C = CFakturaAccessor;

// The text columns with their members, in one table for read and write.
struct TextColumn
{
    int col;
    QString C::*column;
    QString FakturaRow::*member;
};
const TextColumn kTexts[] = {
    {C::colDodavatel, &C::m_Dodavatel, &FakturaRow::strDodavatel},
    {C::colDodavatel_banka, &C::m_Dodavatel_banka, &FakturaRow::strDodavatelBanka},
    {C::colDodavatel_DIC, &C::m_Dodavatel_DIC, &FakturaRow::strDodavatelDic},
    {C::colDodavatel_ICO, &C::m_Dodavatel_ICO, &FakturaRow::strDodavatelIco},
    {C::colDodavatel_mesto, &C::m_Dodavatel_mesto, &FakturaRow::strDodavatelMesto},
    {C::colDodavatel_pobocka, &C::m_Dodavatel_pobocka, &FakturaRow::strDodavatelPobocka},
    {C::colDodavatel_PSC, &C::m_Dodavatel_PSC, &FakturaRow::strDodavatelPsc},
    {C::colDodavatel_ucet, &C::m_Dodavatel_ucet, &FakturaRow::strDodavatelUcet},
    {C::colDodavatel_ulica, &C::m_Dodavatel_ulica, &FakturaRow::strDodavatelUlica},
    {C::colDodavatel_ICDPH, &C::m_Dodavatel_ICDPH, &FakturaRow::strDodavatelIcdph},
    {C::colOdberatel, &C::m_Odberatel, &FakturaRow::strOdberatel},
    {C::colOdberatel_DIC, &C::m_Odberatel_DIC, &FakturaRow::strOdberatelDic},
    {C::colOdberatel_ICO, &C::m_Odberatel_ICO, &FakturaRow::strOdberatelIco},
    {C::colOdberatel_ICDPH, &C::m_Odberatel_ICDPH, &FakturaRow::strOdberatelIcdph},
    {C::colPrefix, &C::m_Prefix, &FakturaRow::strPrefix},
    {C::colCislo2, &C::m_Cislo2, &FakturaRow::strCislo2},
    {C::colPostfix, &C::m_Postfix, &FakturaRow::strPostfix},
    {C::colVec, &C::m_Vec, &FakturaRow::strVec},
    {C::colVybavuje, &C::m_Vybavuje, &FakturaRow::strVybavuje},
};

// IDs stored NULL when 0.
struct IdColumn
{
    int col;
    long C::*column;
    long FakturaRow::*member;
};
const IdColumn kIds[] = {
    {C::colID_Dodavatel, &C::m_ID_Dodavatel, &FakturaRow::nDodavatel},
    {C::colID_Forma_uhrady, &C::m_ID_Forma_uhrady, &FakturaRow::nFormaUhrady},
    {C::colID_Spis, &C::m_ID_Spis, &FakturaRow::nSpis},
    {C::colID_KS, &C::m_ID_KS, &FakturaRow::nKS},
    {C::colID_Vybavuje, &C::m_ID_Vybavuje, &FakturaRow::nVybavuje},
    {C::colID_Druh, &C::m_ID_Druh, &FakturaRow::nDruh},
};

// Dates stored NULL when not valid.
struct DateColumn
{
    int col;
    DBDATE C::*column;
    QDate FakturaRow::*member;
};
const DateColumn kDates[] = {
    {C::colDan_plnenie, &C::m_Dan_plnenie, &FakturaRow::danPlnenie},
    {C::colDatum1, &C::m_Datum1, &FakturaRow::datum1},
    {C::colDatum2, &C::m_Datum2, &FakturaRow::datum2},
    {C::colSplatnost, &C::m_Splatnost, &FakturaRow::splatnost},
    {C::colVystavene, &C::m_Vystavene, &FakturaRow::vystavene},
};

// Flags, always written.
struct FlagColumn
{
    int col;
    short C::*column;
    bool FakturaRow::*member;
};
const FlagColumn kFlags[] = {
    {C::colDPH, &C::m_DPH, &FakturaRow::bDph},
    {C::colUkony, &C::m_Ukony, &FakturaRow::bUkony},
    {C::colRezia, &C::m_Rezia, &FakturaRow::bRezia},
    {C::colVydavky, &C::m_Vydavky, &FakturaRow::bVydavky},
};

// Amounts and rates, always written.
struct NumberColumn
{
    int col;
    double C::*column;
    double FakturaRow::*member;
};
const NumberColumn kNumbers[] = {
    {C::colZmluvna_odmena, &C::m_Zmluvna_odmena, &FakturaRow::dZmluvnaOdmena},
    {C::colKurz, &C::m_Kurz, &FakturaRow::dKurz},
    {C::colDPH_Sadzba, &C::m_DPH_Sadzba, &FakturaRow::dSadzbaDph},
    {C::colKurz2, &C::m_Kurz2, &FakturaRow::dKurz2},
};

} // namespace

QString FormatInvoiceNumber(const QString& prefix, const QString& cislo2, const QString& postfix, int rok)
{
    // The year follows the postfix directly and is left out when there is none.
    return prefix + cislo2 + postfix + (rok != 0 ? QString::number(rok) : QString());
}

long LeadingInvoiceCounter(const QString& cislo2)
{
    const QString text = cislo2.trimmed();
    qsizetype n = 0;
    while (n < text.size() && n < 9 && text[n] >= u'0' && text[n] <= u'9')
        ++n;
    return n == 0 ? 0 : text.left(n).toLong();
}

bool ReadFaktura(CSession& session, long id, FakturaRow& row)
{
    CFakturaQuery query;
    if (!OpenRow(session, query, id))
        return false;
    auto known = [&](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
    row = FakturaRow();
    row.nID = query.m_ID;
    for (const TextColumn& t : kTexts)
        row.*t.member = known(t.col) ? query.*t.column : QString();
    for (const IdColumn& t : kIds)
        row.*t.member = known(t.col) ? query.*t.column : 0;
    for (const DateColumn& t : kDates)
        row.*t.member = known(t.col) ? ToDate(query.*t.column) : QDate();
    for (const FlagColumn& t : kFlags)
        row.*t.member = known(t.col) && query.*t.column != 0;
    for (const NumberColumn& t : kNumbers)
        row.*t.member = known(t.col) ? query.*t.column : 0;
    row.nRok = known(C::colRok) ? query.m_Rok : 0;
    row.nMena = known(C::colID_Mena) ? query.m_ID_Mena : 0;
    row.nFaktMena = known(C::colID_FaktMena) ? query.m_ID_FaktMena : 0;
    row.nMnozstvo2 = known(C::colMnozstvo2) ? query.m_Mnozstvo2 : 0;
    return true;
}

long WriteFaktura(CSession& session, const FakturaRow& row)
{
    CFakturaQuery query;
    const bool found = OpenRow(session, query, row.nID);
    if (row.nID != 0 && !found)
        return 0;
    // Storno is not the dialog's: an update writes back what was read, a new
    // row leaves it NULL.
    const bool stornoKnown = found && query.GetStatus(C::colStorno) != DBSTATUS_S_ISNULL;
    const short storno = query.m_Storno;
    query.SetAllStatus(DBSTATUS_S_ISNULL);
    auto set = [&](int col) { query.SetStatus(col, DBSTATUS_S_OK); };

    FakturaRow values = row;
    values.strCislo2 = row.strCislo2.trimmed();
    if (!values.bDph)
        values.dSadzbaDph = 0;
    for (const TextColumn& t : kTexts)
        if (!(values.*t.member).isEmpty()) {
            query.*t.column = values.*t.member;
            set(t.col);
        }
    for (const IdColumn& t : kIds)
        if (values.*t.member != 0) {
            query.*t.column = values.*t.member;
            set(t.col);
        }
    for (const DateColumn& t : kDates)
        if ((values.*t.member).isValid()) {
            query.*t.column = ToDbDate(values.*t.member);
            set(t.col);
        }
    for (const FlagColumn& t : kFlags) {
        query.*t.column = values.*t.member ? -1 : 0;
        set(t.col);
    }
    for (const NumberColumn& t : kNumbers) {
        query.*t.column = values.*t.member;
        set(t.col);
    }
    // The list sorts by Cislo within a year: it follows the typed number.
    query.m_Cislo = LeadingInvoiceCounter(values.strCislo2);
    if (query.m_Cislo != 0)
        set(C::colCislo);
    query.m_Rok = static_cast<short>(values.nRok);
    if (values.nRok != 0)
        set(C::colRok);
    query.m_ID_Mena = values.nMena;
    query.m_ID_FaktMena = values.nFaktMena;
    query.m_Mnozstvo2 = static_cast<short>(values.nMnozstvo2);
    for (int col : {int(C::colID_Mena), int(C::colID_FaktMena), int(C::colMnozstvo2)})
        set(col);
    query.m_Storno = storno;
    if (stornoKnown)
        set(C::colStorno);

    Check(query, row.nID != 0 ? query.SetData(1) : query.Insert(1));
    query.Close();
    if (row.nID != 0)
        return row.nID;
    long id = 0;
    QueryScalar(DbType::I4, &id, session, QStringLiteral("SELECT last_insert_rowid()"));
    return id;
}

long CountInvoiceNumber(CSession& session, const QString& prefix, const QString& cislo2,
                        const QString& postfix, int rok, long ownId)
{
    // Each text compared through its column (its collation), an empty one
    // also matching NULL; all four are parameters, never part of the SQL.
    long count = 0;
    QueryScalar(DbType::I4, &count, session,
                QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID <> ?"
                               " AND (Prefix = ? OR (Prefix IS NULL AND ? = ''))"
                               " AND (Cislo2 = ? OR (Cislo2 IS NULL AND ? = ''))"
                               " AND (Postfix = ? OR (Postfix IS NULL AND ? = ''))"
                               " AND COALESCE(Rok, 0) = ?"),
                {IdParam(ownId), prefix, prefix, cislo2, cislo2, postfix, postfix, rok});
    return count;
}

FakturaDelete DeleteFaktura(CSession& session, long id, QString* number)
{
    CTransaction transaction(session);
    long payments = 0;
    QueryScalar(DbType::I4, &payments, session, QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada WHERE ID_Faktura = ?"),
                {IdParam(id)});
    if (payments > 0) {
        FakturaRow row;
        if (!ReadFaktura(session, id, row))
            return FakturaDelete::Missing;
        if (number)
            *number = FormatInvoiceNumber(row.strPrefix, row.strCislo2, row.strPostfix, row.nRok);
        return FakturaDelete::HasPayments;
    }
    ExecuteSql(session, QStringLiteral("DELETE FROM Faktura_body WHERE ID_Faktura = ?"), {IdParam(id)});
    ExecuteSql(session, QStringLiteral("DELETE FROM Faktura WHERE ID = ?"), {IdParam(id)});
    transaction.Commit();
    return FakturaDelete::Deleted;
}
