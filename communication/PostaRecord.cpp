/*
 * Reads and writes the rows that belong to a communication record: its items, the kinds with their
 * number counters, and the steps that delete it. Kinds are read through one SELECT that replaces
 * NULLs, and EntryOf copies each row out of the query. Both number functions lead to Take, which
 * reads a kind, closes the query and moves the counter on. Database failures are raised as
 * CAppError and left to the caller.
 */
#include "communication/PostaRecord.h"

#include "core/Queries.h"
#include "core/SqlHelpers.h"
#include "frame/DeleteCascade.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

namespace {

QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// The kinds with their NULLs read as the dialog counts them: a NULL flag of
// numbering counts as numbered, a NULL action as none of the actions.
const char* const kDruhSelect =
    "SELECT ID, Nazov, IFNULL(Typ, 0), IFNULL(Akcia, 255), IFNULL(Cislovana, -1), Prefix, IFNULL(Cislo, 0), "
    "Postfix FROM Posta_druh";

void Raise(CRowset& q, long hr)
{
    throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
}

// Copies the values out, because the query's members are overwritten by the next row.
PostaDruhEntry EntryOf(const CPostaDruhQuery& q)
{
    PostaDruhEntry e;
    e.nID = q.m_ID;
    e.strNazov = q.m_Nazov;
    e.nTyp = q.m_Typ;
    e.nAkcia = q.m_Akcia;
    e.nCislovana = q.m_Cislovana;
    e.strPrefix = q.m_Prefix;
    e.nCislo = q.m_Cislo;
    e.strPostfix = q.m_Postfix;
    return e;
}

// Hands out the counter's present value and stores the next one. With Prefix "D-", Cislo 41 and
// Postfix "/A" the result is 41 and "D-41/A", and 42 is stored. Reading and updating are two
// statements, so only the caller's transaction keeps two users from getting the same number.
PostaNumber Take(CSession& session, const QString& where, const QList<QVariant>& params)
{
    CPostaDruhQuery q;
    q.m_strSQL = QString::fromUtf8(kDruhSelect);
    q.m_strWhere = where;
    q.SetParameters(params);
    q.Open(session);
    long hr = q.MoveNext();
    if (hr == S_OK)
        hr = q.GetData(1);
    if (Failed(hr))
        Raise(q, hr);
    // No matching kind is not an error: the empty result has bTaken false.
    if (hr != S_OK)
        return {};
    const PostaDruhEntry kind = EntryOf(q);
    // The read is finished before the UPDATE of the same table runs on the same session; the
    // values needed are already in `kind`.
    q.Close();
    if (!kind.IsNumbered())
        return {};
    ExecuteSql(session, QStringLiteral("UPDATE Posta_druh SET Cislo = ? WHERE ID = ?"),
               {Id(kind.nCislo + 1), Id(kind.nID)});
    return {true, kind.nCislo, kind.NumberText()};
}

} // namespace

// Only a NULL given name drops the blank; an empty one that is not NULL leaves the surname with a
// blank at its end.
QString PostaAutorText(const QString& priezvisko, const QVariant& meno)
{
    return meno.isNull() ? priezvisko : priezvisko + QLatin1Char(' ') + meno.toString();
}

CPostaPolozkyQuery::CPostaPolozkyQuery()
{
    m_strSQL = CPostaPolozkyRecord::GetDefaultCommand();
}

// The columns are bound by position, so their order must match both the SELECT in
// CPostaPrilohyQuery and the Col enum. The page asks for the status of colMeno by that number.
void CPostaPrilohyRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B, true);
    map.Column(m_ID);
    map.Column(m_ID_Posta);
    map.Column(m_ID_Autor);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
    map.Column(m_ID_Dokument);
    map.Column(m_Nazov, 101);
}

CPostaPrilohyQuery::CPostaPrilohyQuery()
{
    // The LEFT JOIN keeps items whose author has no row in Uzivatel; their name columns are then
    // NULL.
    m_strSQL = QStringLiteral(
        "SELECT Posta_polozky.ID, Posta_polozky.ID_Posta, Posta_polozky.ID_Autor, Autor.Priezvisko, "
        "Autor.Meno, "
        "Posta_polozky.ID_Dokument, Posta_polozky.Nazov FROM Posta_polozky LEFT JOIN Uzivatel AS Autor ON "
        "Posta_polozky.ID_Autor = Autor.ID");
}

void ReadPostaDruhy(CSession& session, std::vector<PostaDruhEntry>& kinds)
{
    kinds.clear();
    CPostaDruhQuery q;
    q.m_strSQL = QString::fromUtf8(kDruhSelect);
    q.Open(session);
    for (;;) {
        long hr = q.MoveNext();
        if (hr == S_OK)
            hr = q.GetData(1);
        if (Failed(hr))
            Raise(q, hr);
        if (hr != S_OK)
            break;
        kinds.push_back(EntryOf(q));
    }
}

PostaNumber TakePostaNumber(CSession& session, long druhId)
{
    if (druhId == 0)
        return {};
    return Take(session, QString::fromLatin1(CPostaDruhQuery::kById), {Id(druhId)});
}

// The filter becomes the WHERE text as it stands and no parameters are bound, so it must not
// contain placeholders.
PostaNumber TakePostaNumberWhere(CSession& session, const QString& druhFilter)
{
    return Take(session, druhFilter, {});
}

// The steps run in the order listed, expenses before the record itself. Each statement needs
// exactly one placeholder, as DeletePostaRows binds the record's ID to every step.
const DeleteCascade& PostaCascade()
{
    using K = DeleteCascadeStep::Kind;
    static const DeleteCascade cascade{
        {
            {.kind = K::Statement, .sql = "DELETE FROM Vydavky WHERE ID_Posta = ?"},
            {.kind = K::Statement, .sql = "DELETE FROM Posta WHERE ID = ?"},
        },
        "Problém pri zrušení záznamu v tabuľke \"Posta\".",
        nullptr,
        "PostaView"};
    return cascade;
}

void DeletePostaRows(CSession& session, long postaId)
{
    CTransaction transaction(session);
    for (const DeleteCascadeStep& step : PostaCascade().steps)
        ExecuteSql(session, QString::fromLatin1(step.sql), {Id(postaId)});
    // Reached only when all steps succeeded; an exception from ExecuteSql leaves the function
    // before it.
    transaction.Commit();
}
