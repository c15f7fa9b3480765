#include "platform/db/Rowset.h"

#include "platform/db/Command.h"
#include "platform/db/JetSql.h"
#include "platform/db/Session.h"
#include "platform/db/SqlLiteral.h"
#include "platform/sys/AppError.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <unordered_map>

namespace {

// Where the keys of a window are written into a statement: a comment that
// stays in the text of every statement made from it, with the keys after it.
const QString kKeyListMark = QStringLiteral("/*keys*/");

// `sql` with the keys after its marks replaced by `keys`.
QString WithKeys(const QString& sql, const QString& keys)
{
    static const QRegularExpression listed(QStringLiteral("/\\*keys\\*/[0-9,]*"));
    return QString(sql).replace(listed, kKeyListMark + keys);
}

QString Quoted(const QString& name)
{
    if (name.startsWith(QLatin1Char('[')))
        return name;
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// A read transaction around the count and the first window, so both see the
// same data; inside a caller's transaction nothing is needed.
class CReadTransaction
{
public:
    explicit CReadTransaction(CSession& session) : m_db(session.Handle())
    {
        if (sqlite3_get_autocommit(m_db))
            m_bOwn = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~CReadTransaction()
    {
        if (m_bOwn)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_db;
    bool m_bOwn = false;
};

// Whether the statement's groups are exactly the rows of its driving table
// (CJetSelectInfo::driverTable): it is grouped by that table's INTEGER
// PRIMARY KEY, unique and never NULL.
bool GroupsAreDriverRows(CSession& session, const CJetSelectInfo& info)
{
    if (info.driverTable.isEmpty() || info.groupItems.size() != 1)
        return false;
    const QString& item = info.groupItems.front();
    const qsizetype dot = item.indexOf(QLatin1Char('.'));
    if (dot < 0 || item.left(dot).compare(info.driverRef, Qt::CaseInsensitive) != 0)
        return false;
    QString table = info.driverTable;
    if (table.startsWith(QLatin1Char('[')))
        table = table.mid(1, table.size() - 2);
    CCommand keys(session);
    keys.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"),
                 CCommand::kNative | CCommand::kReadOnly);
    keys.Bind(1, table);
    int n = 0;
    bool integerKey = false;
    while (keys.Step()) {
        ++n;
        integerKey = keys.Value(0).toString().compare(item.mid(dot + 1), Qt::CaseInsensitive) == 0 &&
                     keys.Value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    return n == 1 && integerKey;
}

QString Unbracketed(const QString& name)
{
    return name.startsWith(QLatin1Char('[')) ? name.mid(1, name.size() - 2) : name;
}

// The driving table as a FROM clause of its own.
QString DriverFrom(const CJetSelectInfo& info)
{
    return Unbracketed(info.driverTable).compare(Unbracketed(info.driverRef), Qt::CaseInsensitive) == 0
               ? info.driverTable
               : info.driverTable + QStringLiteral(" AS ") + info.driverRef;
}

// The query plan of `sql` for everything but the loop over the driving table
// `ref`, the list of keys and the sorting of the result: the path by which
// every joined table, view and subquery is reached, and whether the groups
// are sorted. Subquery numbers are left out; Bloom filters only skip lookups
// that find nothing and change no order.
QStringList JoinedPlan(CSession& session, const QString& sql, const QString& ref)
{
    CCommand plan(session);
    plan.Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, CCommand::kNative | CCommand::kReadOnly);
    QStringList lines;
    while (plan.Step())
        lines << plan.Value(3).toString();
    const QRegularExpression driver(
        QStringLiteral("^(SCAN|SEARCH) %1( |$)").arg(QRegularExpression::escape(Unbracketed(ref))),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyList(QStringLiteral("^SCAN json_each( |$)"));
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QStringList joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("LIST SUBQUERY")) && i + 1 < lines.size() &&
            keyList.match(lines[i + 1]).hasMatch()) {
            ++i;
            continue;
        }
        // The sorting of the result; a sorter that groups stays in.
        const bool sorting =
            line.startsWith(QLatin1String("USE TEMP B-TREE FOR")) && line.endsWith(QLatin1String("ORDER BY"));
        if (driver.match(line).hasMatch() || keyList.match(line).hasMatch() || sorting ||
            line.startsWith(QLatin1String("BLOOM FILTER")))
            continue;
        joined << QString(line).replace(number, QStringLiteral("#"));
    }
    return joined;
}

// Whether "R.c [COLLATE x]" names a column of `table` that holds texts (its
// declared type gives it text affinity): only a text starts with what is typed.
bool IsTextColumn(CSession& session, const QString& table, const QString& expr)
{
    const QString column = expr.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), 1);
    CCommand type(session);
    type.Prepare(QStringLiteral("SELECT upper(type) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                 CCommand::kNative | CCommand::kReadOnly);
    type.Bind(1, Unbracketed(table));
    type.Bind(2, Unbracketed(column));
    if (!type.Step())
        return false;
    const QString declared = type.Value(0).toString();
    return !declared.contains(QLatin1String("INT")) &&
           (declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("CLOB")) ||
            declared.contains(QLatin1String("TEXT")));
}

// Whether `restricted` reaches every joined table, view and subquery along
// the same paths as `full`. Without statistics tables a plan depends on the
// statement and the schema alone, so a verdict holds for the data file until
// its schema changes.
bool SamePaths(CSession& session, const QString& full, const QString& restricted, const QString& ref)
{
    static std::mutex lock;
    static std::map<QString, bool> verdicts;
    CCommand version(session);
    version.Prepare(QStringLiteral("SELECT schema_version FROM pragma_schema_version"),
                    CCommand::kNative | CCommand::kReadOnly);
    const QString schema = version.Step() ? version.Value(0).toString() : QString();
    version.Close();
    const char* file = sqlite3_db_filename(session.Handle(), "main");
    const QString key = QString::fromUtf8(file ? file : "") + QLatin1Char('\n') + schema + QLatin1Char('\n') +
                        full + QLatin1Char('\n') + restricted;
    {
        const std::lock_guard<std::mutex> guard(lock);
        const auto it = verdicts.find(key);
        if (it != verdicts.end())
            return it->second;
    }
    const bool same = JoinedPlan(session, full, ref) == JoinedPlan(session, restricted, ref);
    const std::lock_guard<std::mutex> guard(lock);
    if (verdicts.size() >= 64)
        verdicts.clear();
    verdicts.emplace(key, same);
    return same;
}

// The INTEGER PRIMARY KEY column of `table` (its rowid under a name), or empty.
QString IntegerKey(CSession& session, const QString& table)
{
    CCommand keys(session);
    keys.Prepare(QStringLiteral("SELECT name, upper(type) FROM pragma_table_info(?) WHERE pk > 0"),
                 CCommand::kNative | CCommand::kReadOnly);
    keys.Bind(1, Unbracketed(table));
    QString name;
    int n = 0;
    while (keys.Step()) {
        ++n;
        if (keys.Value(1).toString() == QLatin1String("INTEGER"))
            name = keys.Value(0).toString();
    }
    return n == 1 ? name : QString();
}

// The collation `column` of `table` compares by as declared, or empty when
// there is no such column.
QString DeclaredCollation(CSession& session, const QString& table, const QString& column)
{
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(session.Handle(), "main", Unbracketed(table).toUtf8().constData(),
                                      Unbracketed(column).toUtf8().constData(), nullptr, &collation, nullptr,
                                      nullptr, nullptr) != SQLITE_OK ||
        !collation)
        return QString();
    return QString::fromUtf8(collation).toUpper();
}

// Whether "X.c = T.k" finds at most one row of `table` T: a unique index on k
// alone, over every row, orders by BINARY, and both columns compare so (the
// comparison takes a column's own collation). Equal values are then equal in
// the index too, which holds no two; NULL equals nothing.
bool UniqueJoinKey(CSession& session, const QString& table, const QString& key, const QString& otherTable,
                   const QString& otherColumn)
{
    if (DeclaredCollation(session, table, key) != QLatin1String("BINARY") ||
        DeclaredCollation(session, otherTable, otherColumn) != QLatin1String("BINARY"))
        return false;
    CCommand unique(session);
    unique.Prepare(QStringLiteral("SELECT count(*) FROM pragma_index_list(?1) AS i "
                                  "WHERE i.\"unique\" AND NOT i.partial "
                                  "AND (SELECT count(*) FROM pragma_index_xinfo(i.name) WHERE key) = 1 "
                                  "AND EXISTS (SELECT 1 FROM pragma_index_xinfo(i.name) AS x "
                                  "WHERE x.key AND x.name = ?2 COLLATE NOCASE AND x.coll = 'BINARY')"),
                   CCommand::kNative | CCommand::kReadOnly);
    unique.Bind(1, Unbracketed(table));
    unique.Bind(2, Unbracketed(key));
    return unique.Step() && unique.Value(0).toLongLong() > 0;
}

// The column of view `name` that is unique in its rows (GroupedViewKey of
// its SELECT), or empty.
QString ViewKey(CSession& session, const QString& name)
{
    CCommand view(session);
    view.Prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"),
        CCommand::kNative | CCommand::kReadOnly);
    view.Bind(1, Unbracketed(name));
    if (!view.Step())
        return QString();
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+[^\\s(]+\\s+AS\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString sql = view.Value(0).toString();
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch())
        return QString();
    CFirstRowRank rank;
    const QString key = GroupedViewKey(sql.mid(m.capturedLength()), &rank);
    if (key.isEmpty() || rank.table.isEmpty())
        return key;
    // One row per key holds where the rank differs in every row; an integer
    // key compares alike in the view's subquery and in a join on it.
    CCommand type(session);
    type.Prepare(QStringLiteral("SELECT upper(type) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                 CCommand::kNative | CCommand::kReadOnly);
    type.Bind(1, rank.table);
    type.Bind(2, rank.keyColumn);
    const bool integerKey = type.Step() && type.Value(0).toString().contains(QLatin1String("INT"));
    return integerKey && IntegerKey(session, rank.table).compare(rank.column, Qt::CaseInsensitive) == 0
               ? key
               : QString();
}

QString TableAs(const QString& table, const QString& ref)
{
    return Unbracketed(table).compare(Unbracketed(ref), Qt::CaseInsensitive) == 0
               ? table
               : table + QStringLiteral(" AS ") + ref;
}

} // namespace

// How CJoinedRows::From writes the clause beyond the joins it keeps.
struct CJoinShape
{
    QString keyList = QString();           // non-null: a grouped view on the key reads only these keys
    bool keyOrder = false;                 // the first table read in its key's order (NOT INDEXED)
    QSet<QString> inner = QSet<QString>(); // references whose LEFT JOIN is written as a JOIN
};

// What the schema proves of a joined statement's rows (CJetSelectInfo::joins).
// A join "X.c = T.k" on T's INTEGER PRIMARY KEY finds at most one row of T:
// it neither adds rows nor, as a LEFT JOIN, removes any, so a count or a
// list of keys may leave it out when nothing it keeps names T. Every other
// join may multiply the rows and stays in; a row is then told by the rowids
// of the first table and of each such table (a view has none: two rows of a
// window with the same rowids are read from the statement itself).
struct CJoinedRows
{
    bool valid = false;
    std::vector<bool> toOne; // per join
    std::vector<bool> byKey; // per join: it finds its row by its table's INTEGER PRIMARY KEY
    // Per join: a grouped view joined on the first table's key. A read of
    // some keys' rows narrows it to those keys in its ON condition, where
    // SQLite can group the rows of those keys alone; the first table's key
    // equals the view's, so the same row (or none) joins each.
    std::vector<bool> viewOnKey;
    QStringList tuple;   // the rowids that tell the rows apart, the first table's first
    QString mainKey;     // the first table's INTEGER PRIMARY KEY column, or empty
    bool untold = false; // a view that may find several rows: the rowids may not tell them apart
    bool paramsInWhere = false;
    // Per join: one that may find several rows, looked up by the first table's key.
    std::vector<bool> manyByMainKey;

    // The FROM clause with the joins that what `refs` names needs, and every
    // join that may multiply the rows; null when `refs` cannot be known.
    // `byMainKey`, when given, tells whether a kept join looks its rows up by
    // the first table's key.
    QString From(const CJetSelectInfo& info, QSet<QString> refs, bool all,
                 const CJoinShape& shape = CJoinShape(), bool* byMainKey = nullptr) const
    {
        std::vector<bool> keep(info.joins.size(), all);
        for (size_t i = info.joins.size(); i-- > 0;) {
            const CJetSelectInfo::Join& j = info.joins[i];
            if (!toOne[i] || refs.contains(Unbracketed(j.ref).toLower()))
                keep[i] = true;
            if (!keep[i])
                continue;
            if (!j.qualified)
                std::fill(keep.begin(), keep.begin() + static_cast<std::ptrdiff_t>(i), true);
            for (const QString& r : j.refs)
                refs.insert(r);
        }
        QString from = TableAs(info.mainTable, info.mainRef);
        if (shape.keyOrder)
            from += QStringLiteral(" NOT INDEXED");
        if (byMainKey)
            *byMainKey = false;
        for (size_t i = 0; i < info.joins.size(); ++i) {
            const CJetSelectInfo::Join& j = info.joins[i];
            if (!keep[i])
                continue;
            if (byMainKey && manyByMainKey[i])
                *byMainKey = true;
            from += QStringLiteral(" %1 %2 ON %3")
                        .arg(shape.inner.contains(Unbracketed(j.ref).toLower()) ? QStringLiteral("JOIN")
                                                                                : QStringLiteral("LEFT JOIN"),
                             TableAs(j.table, j.ref), j.on);
            if (!shape.keyList.isNull() && viewOnKey[i])
                from += QStringLiteral(" AND %1.%2 IN (%3)").arg(j.ref, j.keyColumn, shape.keyList);
        }
        return from;
    }
    bool AnyViewOnKey() const
    {
        return std::find(viewOnKey.begin(), viewOnKey.end(), true) != viewOnKey.end();
    }
};

namespace {

// How SQLite's plan for `sql` reads its outermost table: "SCAN T ..." or
// "SEARCH T ...", or empty.
QString OuterLoop(CSession& session, const QString& sql)
{
    CCommand plan(session);
    plan.Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, CCommand::kNative | CCommand::kReadOnly);
    while (plan.Step()) {
        if (plan.Value(1).toLongLong() != 0)
            continue; // a subquery's step
        const QString detail = plan.Value(3).toString();
        if (detail.startsWith(QLatin1String("SCAN ")) || detail.startsWith(QLatin1String("SEARCH ")))
            return detail;
    }
    return QString();
}

// Whether SQLite's plan for `sql` reads every row of `ref`, its outermost
// table, through an index that holds what it needs (rather than by a
// condition or in the table's own order).
bool PassesWholeByAnIndex(CSession& session, const QString& sql, const QString& ref)
{
    return OuterLoop(session, sql)
        .startsWith(QStringLiteral("SCAN %1 USING COVERING INDEX ").arg(Unbracketed(ref)),
                    Qt::CaseInsensitive);
}

// Where a count reads its rows: the FROM clause, the same reading the first
// table in its key's order (empty when no join looks its rows up by that key),
// and the first table's reference.
struct CCountFrom
{
    QString from;
    QString keyOrderFrom;
    QString ref;
};

// A count of "(a OR b) AND rest" that passes every row of the first table to
// test both sides, as two counts where one side finds its rows by an index:
// the rows where a holds, and the few where b holds and a does not. SQLite
// reads the first table once for a, without b's test on every row. Empty
// where neither side finds its rows so.
QString CountBySides(CSession& session, const CCountFrom& rows, const QString& where,
                     const std::vector<COrSides>& terms)
{
    const auto term = std::find_if(terms.begin(), terms.end(),
                                   [](const COrSides& t) { return !t.negates && !t.aConstant; });
    if (term == terms.end())
        return QString();
    const QString table = Unbracketed(rows.ref);
    const QString whole = QStringLiteral("SELECT count(*) FROM %1 WHERE (%2)").arg(rows.from, where);
    if (!OuterLoop(session, whole).startsWith(QStringLiteral("SCAN %1").arg(table), Qt::CaseInsensitive))
        return QString();
    const QString rest = term->rest.isEmpty() ? QString() : QStringLiteral(" AND ") + term->rest;
    for (const auto& [first, second] : {std::pair{term->a, term->b}, std::pair{term->b, term->a}}) {
        const QString others =
            QStringLiteral("SELECT count(*) FROM %1 WHERE (%2)%3 AND NOT coalesce((%4), 0)")
                .arg(rows.from, second, rest, first);
        if (OuterLoop(session, others)
                .startsWith(QStringLiteral("SEARCH %1 ").arg(table), Qt::CaseInsensitive))
            return QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE (%2)%3) + (%4)")
                .arg(rows.from, first, rest, others);
    }
    return QString();
}

// The statement that counts `rows` where `where` (translated, without
// parameters, or empty) holds.
QString CountStatement(CSession& session, const CCountFrom& rows, const QString& where)
{
    const QString tail = where.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(where);
    const std::vector<COrSides> terms = OrTerms(where);
    // A side the same for every row (whether a table has rows of unsaved
    // records at all) picks one of two counts; while it holds, the count
    // needs no test of the other side.
    for (const COrSides& t : terms)
        if (t.aConstant) {
            const QString otherwise = QStringLiteral("(%1)").arg(t.b) +
                                      (t.rest.isEmpty() ? QString() : QStringLiteral(" AND ") + t.rest);
            return QStringLiteral(
                       "SELECT CASE WHEN (%1) THEN (%2) ELSE (SELECT count(*) FROM %3 WHERE %4) END")
                .arg(t.a, CountStatement(session, rows, t.rest), rows.from, otherwise);
        }
    if (const QString sides = CountBySides(session, rows, where, terms); !sides.isEmpty())
        return sides;
    const QString count = QStringLiteral("SELECT count(*) FROM ") + rows.from + tail;
    if (!rows.keyOrderFrom.isEmpty() && PassesWholeByAnIndex(session, count, rows.ref))
        return QStringLiteral("SELECT count(*) FROM ") + rows.keyOrderFrom + tail;
    return count;
}

// The names of a condition that stand alone (`bare`) that one table or view
// of the FROM clause holds, by that table (name in lower case -> reference in
// lower case): where exactly one has a column of that name, SQLite reads it
// there (two would be an error). A name no table or several hold is left out.
std::map<QString, QString> BareNameHolders(CSession& session, const CJetSelectInfo& info,
                                           const QStringList& bare)
{
    std::map<QString, QString> holders;
    if (bare.isEmpty() || info.mainTable.isEmpty())
        return holders;
    std::vector<std::pair<QString, QString>> items{{info.mainTable, info.mainRef}};
    for (const CJetSelectInfo::Join& j : info.joins)
        items.emplace_back(j.table, j.ref);
    CCommand has(session);
    has.Prepare(QStringLiteral("SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"),
                CCommand::kNative | CCommand::kReadOnly);
    for (const QString& name : bare) {
        QString holder;
        int count = 0;
        for (const auto& [table, ref] : items) {
            has.Bind(1, Unbracketed(table));
            has.Bind(2, name);
            const bool found = has.Step() && has.Value(0).toLongLong() > 0;
            has.Reset();
            if (found) {
                ++count;
                holder = Unbracketed(ref).toLower();
            }
        }
        if (count == 1)
            holders[name.toLower()] = holder;
    }
    return holders;
}

// A condition whose names standing alone (`bare`) each have a holder names
// those tables: `qualified` becomes true. Else nothing changes.
void PlaceBareNames(const std::map<QString, QString>& holders, const QStringList& bare, QStringList& refs,
                    bool& qualified)
{
    if (qualified || bare.isEmpty())
        return;
    QStringList placed;
    for (const QString& name : bare) {
        const auto holder = holders.find(name.toLower());
        if (holder == holders.end())
            return;
        placed << holder->second;
    }
    for (const QString& ref : placed)
        if (!refs.contains(ref))
            refs << ref;
    qualified = true;
}

// The references whose joined row condition `where` needs (NullRejectingRefs),
// names standing alone placed by their holders.
QSet<QString> JoinedRowsNeeded(const std::map<QString, QString>& holders, const QString& where)
{
    const QStringList refs = NullRejectingRefs(where, [&](const QString& name) {
        const auto holder = holders.find(name.toLower());
        return holder == holders.end() ? QString() : holder->second;
    });
    return QSet<QString>(refs.begin(), refs.end());
}

CJoinedRows ProveJoinedRows(CSession& session, const CJetSelectInfo& info)
{
    CJoinedRows rows;
    if (info.mainTable.isEmpty() || info.joins.empty() || !session.IsTable(info.mainTable))
        return rows;
    // The rowid by its column's name where it has one: a bracketed join of
    // the statement as written reaches it so.
    const auto rowid = [](const QString& ref, const QString& key) -> QString {
        return ref + QLatin1Char('.') + (key.isEmpty() ? QStringLiteral("rowid") : key);
    };
    rows.mainKey = IntegerKey(session, info.mainTable);
    rows.tuple << rowid(info.mainRef, rows.mainKey);
    const QString mainId = Unbracketed(info.mainRef) + QLatin1Char('.') + rows.mainKey;
    // The tables by reference, to find the other column of a join.
    std::map<QString, QString> tables{{Unbracketed(info.mainRef).toLower(), info.mainTable}};
    for (const CJetSelectInfo::Join& j : info.joins) {
        const bool table = session.IsTable(j.table);
        const QString key = table ? IntegerKey(session, j.table) : ViewKey(session, j.table);
        const auto other = tables.find(j.otherRef);
        const bool one =
            !j.keyColumn.isEmpty() &&
            (key.compare(j.keyColumn, Qt::CaseInsensitive) == 0 ||
             (table && other != tables.end() && session.IsTable(other->second) &&
              UniqueJoinKey(session, j.table, j.keyColumn, other->second, j.otherColumn)));
        tables.emplace(Unbracketed(j.ref).toLower(), j.table);
        rows.toOne.push_back(one);
        rows.byKey.push_back(table && !j.keyColumn.isEmpty() && key.compare(j.keyColumn, Qt::CaseInsensitive) == 0);
        const QString viewId = Unbracketed(j.ref) + QLatin1Char('.') + j.keyColumn;
        const QString on = QString(j.on).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        rows.viewOnKey.push_back(
            one && !table && !rows.mainKey.isEmpty() &&
            (on.compare(mainId + QStringLiteral(" = ") + viewId, Qt::CaseInsensitive) == 0 ||
             on.compare(viewId + QStringLiteral(" = ") + mainId, Qt::CaseInsensitive) == 0));
        rows.manyByMainKey.push_back(!one && !rows.mainKey.isEmpty() &&
                                     j.otherRef == Unbracketed(info.mainRef).toLower() &&
                                     j.otherColumn.compare(rows.mainKey, Qt::CaseInsensitive) == 0);
        if (!one && table)
            rows.tuple << rowid(j.ref, key);
        rows.untold = rows.untold || (!one && !table);
    }
    rows.paramsInWhere = info.whereParams == info.allParams;
    rows.valid = true;
    return rows;
}

} // namespace

QString NarrowedJoinsStatement(CSession& session, const QString& select)
{
    CJetSelectInfo info = AnalyzeJetSql(select);
    PlaceBareNames(BareNameHolders(session, info, info.whereBare), info.whereBare, info.whereRefs,
                   info.whereQualified);
    const CJoinedRows joined = ProveJoinedRows(session, info);
    if (!joined.valid || info.selectItems.isEmpty())
        return TranslateJetSql(select);
    QSet<QString> refs(info.whereRefs.begin(), info.whereRefs.end());
    bool all = !info.whereQualified;
    for (size_t i = 0; i < info.selectRefs.size(); ++i) {
        for (const QString& ref : info.selectRefs[i])
            refs.insert(ref);
        all = all || !info.selectQualified[i];
    }
    return QStringLiteral("SELECT %1 FROM %2%3")
        .arg(info.selectItems.join(QStringLiteral(", ")), joined.From(info, refs, all),
             info.where.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(info.where));
}

CRowset::CRowset() = default;

CRowset::~CRowset()
{
    Close();
}

void CRowset::Close()
{
    m_window.reset();
    m_strWindowSql.clear();
    m_reverse.reset();
    m_strReverseSql.clear();
    m_rowQuery.reset();
    m_keys.reset();
    m_keysReverse.reset();
    m_keyed.reset();
    m_strDriverFrom.clear();
    m_strDriverWhere.clear();
    m_strDriverKey.clear();
    m_strKeyOrder.clear();
    m_strTotalOrder.clear();
    m_strFirstSortKey.clear();
    m_bSearchByKeys = false;
    m_narrowPass = nullptr;
    m_selectItems.clear();
    m_selectPlain.clear();
    m_nKeyOrdinal = 0;
    m_nKeyColumns = 1;
    m_windows.clear();
    m_inserted.clear();
    m_deleted.clear();
    m_current.clear();
    m_originColumns.clear();
    m_bHasCurrent = false;
    m_bOpen = false;
    m_nRows = 0;
    m_nKnownRows = 0;
    m_nPos = -1;
    m_nColumns = 0;
    m_strTable.clear();
    m_strRowQuery.clear();
}

void CRowset::OpenRowset(CSession& session, const QString& sql, CAccessorRecord* record)
{
    Close();
    m_pSession = &session;
    m_pRecord = record;
    CJetSelectInfo info = AnalyzeJetSql(sql);
    // The names standing alone, placed once: the count's forms read them too.
    const std::map<QString, QString> holders = BareNameHolders(session, info, info.whereBare);
    PlaceBareNames(holders, info.whereBare, info.whereRefs, info.whereQualified);
    m_strGivenSql = sql;
    m_strSql = info.text;
    if (!info.isSelect)
        throw CAppError(CAppError::kDbError, QStringLiteral("Dotaz musí byť príkaz SELECT."),
                        QStringLiteral("SQLite"));
    const bool writable = !info.table.isEmpty() && session.IsTable(info.table);
    const QString rowid = info.tableRef + QStringLiteral(".rowid");
    QString base = info.text;
    if (writable) {
        base = QStringLiteral("SELECT %1, %2 FROM %3 %4")
                   .arg(info.selectList, rowid, info.fromClause, info.tail);
        m_strRowQuery =
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 = ?").arg(info.selectList, rowid, info.fromClause);
    }
    // A unique last key makes the order total: windows read at different
    // offsets then never show a row twice or lose one among equal keys, and
    // the order read backwards is the exact mirror.
    const bool driverRows = !writable && GroupsAreDriverRows(session, info);
    const CJoinedRows joined = writable ? CJoinedRows() : ProveJoinedRows(session, info);
    const QStringList keys = writable ? QStringList{rowid} : joined.valid ? joined.tuple : info.groupItems;
    // The same order as terms of the driving table's row alone, when every
    // term is one (the windows may then be read by keys).
    QStringList driverForward, driverBackward;
    bool byDriver = driverRows && !info.orderItems.empty();
    if (!info.orderItems.empty() && !keys.isEmpty()) {
        QStringList forward, backward;
        for (const CJetSelectInfo::OrderItem& item : info.orderItems) {
            static const char* const nulls[] = {"", " NULLS FIRST", " NULLS LAST"};
            const QString ahead =
                (item.descending ? QStringLiteral(" DESC") : QString()) + QLatin1String(nulls[item.nulls]);
            const QString back = (item.descending ? QString() : QStringLiteral(" DESC")) +
                                 QLatin1String(nulls[item.nulls ? 3 - item.nulls : 0]);
            forward << item.expr + ahead;
            backward << item.expr + back;
            byDriver = byDriver && !item.driverExpr.isEmpty();
            // The joined statement's keys are read with the joins the order names.
            const QString& keyExpr = joined.valid ? item.expr : item.driverExpr;
            driverForward << keyExpr + ahead;
            driverBackward << keyExpr + back;
        }
        for (const QString& key : keys) {
            forward << key;
            backward << key + QStringLiteral(" DESC");
            driverForward << key;
            driverBackward << key + QStringLiteral(" DESC");
        }
        // Rows the rowids do not tell apart are ordered by every column they
        // show: two reads then agree on every row that differs from another.
        if (joined.valid && joined.untold)
            for (qsizetype c = 1; c <= info.selectItems.size(); ++c) {
                forward << QString::number(c);
                backward << QString::number(c) + QStringLiteral(" DESC");
            }
        const QString head = writable
                                 ? QStringLiteral("SELECT %1, %2 FROM %3 %4 ORDER BY ")
                                       .arg(info.selectList, rowid, info.fromClause, info.tailWithoutOrder)
                                 : info.textWithoutOrder + QStringLiteral(" ORDER BY ");
        m_strTotalOrder = forward.join(QStringLiteral(", "));
        base = head + m_strTotalOrder;
        m_strReverseSql =
            head + backward.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT :vlimit OFFSET :voffset");
    }
    m_strWindowSql = base + QStringLiteral(" LIMIT :vlimit OFFSET :voffset");
    const int userParams = static_cast<int>(m_params.size());
    if (byDriver && PrepareKeyed(info, driverForward, driverBackward, userParams)) {
        // The whole statement is prepared only when a search needs a pass over it.
        m_nColumns = m_keyed->ColumnCount() - 1;
        m_strFirstSortKey = info.orderItems.front().driverExpr;
        m_bSearchByKeys = !info.orderItems.front().descending && info.orderItems.front().nulls == 0 &&
                          IsTextColumn(session, info.driverTable, m_strFirstSortKey);
    } else if (joined.valid && joined.paramsInWhere && !info.orderItems.empty() &&
               PrepareJoinedKeys(info, joined, driverForward, driverBackward, userParams)) {
        m_nColumns = m_keyed->ColumnCount() - m_nKeyColumns;
        static const QRegularExpression mainColumn(
            QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)( COLLATE [A-Za-z_]+)?$"));
        const CJetSelectInfo::OrderItem& first = info.orderItems.front();
        const QRegularExpressionMatch m = mainColumn.match(first.expr);
        if (m.hasMatch() && m.captured(1).compare(Unbracketed(info.mainRef), Qt::CaseInsensitive) == 0) {
            m_strFirstSortKey = first.expr;
            m_bSearchByKeys = !first.descending && first.nulls == 0 &&
                              IsTextColumn(session, info.mainTable, m_strFirstSortKey);
        }
    } else {
        auto window = std::make_unique<CCommand>(session);
        window->Prepare(m_strWindowSql, CCommand::kNative | CCommand::kReadOnly);
        const int params = window->ParameterCount() - 2;
        if (params != userParams)
            throw CAppError(
                CAppError::kDbError,
                QStringLiteral("Dotaz má %1 parametrov, zadaných je %2.").arg(params).arg(m_params.size()),
                QStringLiteral("SQLite"));
        BindUser(*window, params);
        m_nColumns = window->ColumnCount() - (writable ? 1 : 0);
        if (writable) {
            m_strTable = info.table;
            for (int c = 0; c < m_nColumns; ++c) {
                const bool own = window->OriginTable(c).compare(info.table.startsWith(QLatin1Char('['))
                                                                    ? info.table.mid(1, info.table.size() - 2)
                                                                    : info.table,
                                                                Qt::CaseInsensitive) == 0;
                m_originColumns.push_back(own ? window->OriginColumn(c) : QString());
            }
        }
        m_window = std::move(window);
    }
    int maxOrdinal = 0;
    if (record)
        for (const CColumnBinding& b : record->Bindings())
            maxOrdinal = std::max(maxOrdinal, b.ordinal);
    if (maxOrdinal > m_nColumns)
        throw CAppError(
            CAppError::kDbError,
            QStringLiteral("Záznam viaže %1 stĺpcov, dotaz ich má %2.").arg(maxOrdinal).arg(m_nColumns),
            QStringLiteral("SQLite"));

    CReadTransaction read(session);
    m_nKnownRows = LONG_MAX;
    ReadWindow(0, m_nWindowRows);
    const long first = static_cast<long>(m_windows.front().rows.size());
    long count = first;
    if (first >= m_nWindowRows) {
        CCommand counter(session);
        // Over one table the rows are counted on the table itself, which SQLite
        // counts page by page when there is no condition; parameters in the
        // select list would shift the condition's, so those count the statement.
        bool direct = false;
        if (driverRows) {
            // One group per row of the driving table that meets the condition;
            // parameters anywhere else count the statement.
            counter.Prepare(
                CountStatement(session, {DriverFrom(info), QString(), info.driverRef}, info.driverWhere),
                CCommand::kNative | CCommand::kReadOnly);
            direct = counter.ParameterCount() == userParams;
        } else if (joined.valid && joined.paramsInWhere) {
            // The joins that find at most one row and that the condition
            // does not need change no count; a test of a joined row's column
            // is counted on its table's keys that pass, not row by row.
            // A pass over every row of the first table that looks each one's
            // rows up in another table by its key goes in that key's order:
            // the lookups then walk the other table's index from one end to
            // the other instead of jumping about in it as a narrower index's
            // order would make them.
            // A LEFT JOIN whose row the condition needs (a row without one
            // fails it) counts as a JOIN: SQLite may then start from the
            // joined table's rows that pass.
            const auto countOver = [&](const QStringList& named, bool qualified, const QString& where) {
                const QSet<QString> refs(named.begin(), named.end());
                CJoinShape shape{.inner = JoinedRowsNeeded(holders, where)};
                bool byMainKey = false;
                CCountFrom rows{joined.From(info, refs, !qualified, shape, &byMainKey), QString(),
                                info.mainRef};
                if (byMainKey) {
                    shape.keyOrder = true;
                    rows.keyOrderFrom = joined.From(info, refs, !qualified, shape);
                }
                counter.Prepare(CountStatement(session, rows, where),
                                CCommand::kNative | CCommand::kReadOnly);
                return counter.ParameterCount() == userParams;
            };
            // Should SQLite refuse the rewritten form, the condition as written counts.
            CSemiJoinedWhere semi = SemiJoinedWhere(sql, info, joined.byKey);
            PlaceBareNames(holders, semi.bare, semi.refs, semi.qualified);
            if (!semi.where.isEmpty()) {
                try {
                    direct = countOver(semi.refs, semi.qualified, semi.where);
                } catch (const CAppError&) {
                    direct = false;
                }
            }
            if (!direct)
                direct = countOver(info.whereRefs, info.whereQualified, info.where);
        } else if (writable) {
            counter.Prepare(
                QStringLiteral("SELECT count(*) FROM %1 %2").arg(info.fromClause, info.tailWithoutOrder),
                CCommand::kNative | CCommand::kReadOnly);
            direct = counter.ParameterCount() == userParams;
        }
        if (!direct)
            counter.Prepare(QStringLiteral("SELECT count(*) FROM (%1)").arg(info.textWithoutOrder),
                            CCommand::kNative | CCommand::kReadOnly);
        for (int i = 0; i < counter.ParameterCount() && i < m_params.size(); ++i)
            counter.Bind(i + 1, m_params[i]);
        if (counter.Step())
            count = static_cast<long>(counter.Value(0).toLongLong());
    }
    m_nRows = m_nKnownRows = count;
    m_windows.front().rows.resize(static_cast<size_t>(std::min(first, count)));
    m_nPos = -1;
    m_bOpen = true;
}

CCommand& CRowset::WindowCommand()
{
    if (!m_window) {
        auto cmd = std::make_unique<CCommand>(*m_pSession);
        cmd->Prepare(m_strWindowSql, CCommand::kNative | CCommand::kReadOnly);
        BindUser(*cmd, cmd->ParameterCount() - 2);
        m_window = std::move(cmd);
    }
    return *m_window;
}

void CRowset::BindUser(CCommand& cmd, int count)
{
    for (int i = 0; i < count && i < m_params.size(); ++i)
        cmd.Bind(i + 1, m_params[i]);
}

namespace {

// The three statements of the reading by key windows: the keys in the
// list's order and in the reverse one, and the rows of a list of keys.
struct KeyStatements
{
    std::unique_ptr<CCommand>& keys;
    std::unique_ptr<CCommand>& keysReverse;
    std::unique_ptr<CCommand>& keyed;
};

// Prepared, bound by `bind` and kept in `out`; false (`out` as it was) where
// SQLite cannot run them so, their parameters are not the statement's and
// the window's, or `check` refuses them.
bool PrepareKeyStatements(CSession& session, const QString& keysSql, const QStringList& forward,
                          const QStringList& backward, const QString& restricted, int userParams,
                          const std::function<void(CCommand&)>& bind, KeyStatements& out,
                          const std::function<bool()>& check = {})
{
    struct
    {
        std::unique_ptr<CCommand> keys, keysReverse, keyed;
    } k{std::make_unique<CCommand>(session), std::make_unique<CCommand>(session),
        std::make_unique<CCommand>(session)};
    try {
        k.keys->Prepare(keysSql + forward.join(QStringLiteral(", ")) +
                            QStringLiteral(" LIMIT :vlimit OFFSET :voffset"),
                        CCommand::kNative | CCommand::kReadOnly);
        k.keysReverse->Prepare(keysSql + backward.join(QStringLiteral(", ")) +
                                   QStringLiteral(" LIMIT :vlimit OFFSET :voffset"),
                               CCommand::kNative | CCommand::kReadOnly);
        k.keyed->Prepare(restricted, CCommand::kNative | CCommand::kReadOnly);
        if (k.keys->ParameterCount() != userParams + 2 || k.keyed->ParameterCount() != userParams + 1 ||
            k.keyed->ParameterIndex(":vkeys") != userParams + 1)
            return false;
        if (check && !check())
            return false;
    } catch (const CAppError&) {
        // Whatever SQLite cannot run so is read as the whole statement.
        return false;
    }
    for (CCommand* cmd : {k.keys.get(), k.keysReverse.get(), k.keyed.get()})
        bind(*cmd);
    out.keys = std::move(k.keys);
    out.keysReverse = std::move(k.keysReverse);
    out.keyed = std::move(k.keyed);
    return true;
}

} // namespace

bool CRowset::PrepareKeyed(const CJetSelectInfo& info, const QStringList& forward,
                           const QStringList& backward, int userParams)
{
    const QString key = info.groupItems.front();
    const QString from = DriverFrom(info);
    const QString where =
        info.driverWhere.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(info.driverWhere);
    const QString keysSql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY ").arg(key, from, where);
    // The statement as it stands, with its condition, restricted to the keys;
    // the key first, to place each row. Parameters of the statement must all
    // stand in its condition, before the list of keys.
    const QString restricted =
        QStringLiteral("SELECT %1, %2 WHERE %3%4 IN (SELECT value FROM json_each(:vkeys)) %5")
            .arg(key, info.driverSelectFrom.mid(6).trimmed(),
                 info.driverWhere.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(info.driverWhere),
                 key, info.driverGroupTail);
    KeyStatements kept{m_keys, m_keysReverse, m_keyed};
    if (!PrepareKeyStatements(
            *m_pSession, keysSql, forward, backward, restricted, userParams,
            [&](CCommand& cmd) { BindUser(cmd, userParams); }, kept,
            [&] { return SamePaths(*m_pSession, m_strWindowSql, restricted, info.driverRef); }))
        return false;
    m_strDriverFrom = from;
    m_strDriverWhere = where;
    m_strDriverKey = key;
    m_strKeyOrder = forward.join(QStringLiteral(", "));
    m_nKeyOrdinal = info.driverKeyOrdinal;
    return true;
}

bool CRowset::PrepareJoinedKeys(const CJetSelectInfo& info, const CJoinedRows& joined,
                                const QStringList& forward, const QStringList& backward, int userParams)
{
    QSet<QString> refs(info.whereRefs.begin(), info.whereRefs.end());
    bool all = !info.whereQualified;
    for (const CJetSelectInfo::OrderItem& item : info.orderItems) {
        refs.unite(QSet<QString>(item.refs.begin(), item.refs.end()));
        all = all || !item.qualified;
    }
    const QString from = joined.From(info, refs, all);
    const QString where = info.where.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(info.where);
    const QString tuple = joined.tuple.join(QStringLiteral(", "));
    const QString keysSql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY ").arg(tuple, from, where);
    // The statement with its condition, restricted to the first table's keys;
    // the rowids first, to place each row.
    // A grouped view joined on the first table's key is narrowed to the same
    // keys, written into the statement: SQLite narrows a view's grouping by a
    // list of values, not by a subquery.
    const bool narrowViews = joined.AnyViewOnKey();
    const QString restricted =
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4%5 IN (SELECT value FROM json_each(:vkeys))")
            .arg(tuple, info.selectList,
                 narrowViews ? joined.From(info, {}, true, {.keyList = kKeyListMark}) : info.fromClause,
                 info.where.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(info.where),
                 joined.tuple.front());
    KeyStatements kept{m_keys, m_keysReverse, m_keyed};
    if (!PrepareKeyStatements(*m_pSession, keysSql, forward, backward, restricted, userParams,
                              [&](CCommand& cmd) { BindUser(cmd, userParams); }, kept))
        return false;
    m_nKeyColumns = static_cast<int>(joined.tuple.size());
    if (!joined.untold)
        m_narrowPass = [info, joined, refs, all, where, order = forward.join(QStringLiteral(", ")),
                        tuple](const std::vector<int>& items, const QString& test) {
            // The rows of the keys' statement, in its order, with the items
            // the joins that find at most one row add to them.
            QSet<QString> named = refs;
            bool any = all;
            QStringList texts;
            for (int i : items) {
                texts << info.selectItems[i];
                named.unite(QSet<QString>(info.selectRefs[i].begin(), info.selectRefs[i].end()));
                any = any || !info.selectQualified[i];
            }
            if (!test.isEmpty())
                texts << test;
            return QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %5")
                .arg(tuple, texts.join(QStringLiteral(", ")), joined.From(info, named, any), where, order);
        };
    m_selectItems = info.selectItems;
    m_selectPlain = info.selectPlain;
    m_strDriverFrom = from;
    m_strDriverWhere = where;
    m_strDriverKey = joined.tuple.front();
    m_strKeyOrder = forward.join(QStringLiteral(", "));
    m_nKeyOrdinal = 0;
    if (!joined.mainKey.isEmpty()) {
        const QString id = Unbracketed(info.mainRef) + QLatin1Char('.') + joined.mainKey;
        for (qsizetype i = 0; i < info.selectItems.size(); ++i)
            if (QString(info.selectItems[i])
                    .remove(QLatin1Char('['))
                    .remove(QLatin1Char(']'))
                    .compare(id, Qt::CaseInsensitive) == 0) {
                m_nKeyOrdinal = static_cast<int>(i) + 1;
                break;
            }
    }
    return true;
}

bool CRowset::ReadKeyedWindow(Window& w, long start, long rows)
{
    // Keys and rows from one snapshot of the data file.
    CReadTransaction read(*m_pSession);
    const auto keyOf = [this](CCommand& cmd) {
        QString key;
        for (int c = 0; c < m_nKeyColumns; ++c) {
            const QVariant v = cmd.Value(c);
            key += (v.isNull() ? QStringLiteral("-") : QString::number(v.toLongLong())) + QLatin1Char(',');
        }
        return key;
    };
    std::vector<QString> keys;
    QStringList firsts;
    QSet<qint64> seen;
    keys.reserve(static_cast<size_t>(std::max(0L, rows)));
    const bool backwards = ReadsBackwards(start, rows);
    CCommand& cmd = backwards ? *m_keysReverse : *m_keys;
    BindWindow(cmd, rows, backwards ? m_nKnownRows - (start + rows) : start);
    try {
        while (static_cast<long>(keys.size()) < rows && cmd.Step()) {
            keys.push_back(keyOf(cmd));
            const qint64 first = cmd.Value(0).toLongLong();
            if (!seen.contains(first)) {
                seen.insert(first);
                firsts << QString::number(first);
            }
        }
    } catch (...) {
        cmd.Reset();
        throw;
    }
    cmd.Reset();
    if (backwards)
        std::reverse(keys.begin(), keys.end());
    if (keys.empty())
        return true;
    // Two rows the rowids do not tell apart (a view that found two rows)
    // cannot be placed: the window is read from the statement itself.
    if (QSet<QString>(keys.begin(), keys.end()).size() != static_cast<qsizetype>(keys.size()))
        return false;
    const QString keyedSql = QString::fromUtf8(sqlite3_sql(m_keyed->Handle()));
    if (keyedSql.contains(kKeyListMark)) {
        // Grouped views narrowed to this window's keys, numbers read from
        // the data file.
        auto keyed = std::make_unique<CCommand>(*m_pSession);
        keyed->Prepare(WithKeys(keyedSql, firsts.join(QLatin1Char(','))),
                       CCommand::kNative | CCommand::kReadOnly);
        BindUser(*keyed, static_cast<int>(m_params.size()));
        m_keyed = std::move(keyed);
    }
    m_keyed->Bind(m_keyed->ParameterIndex(":vkeys"),
                  QString(QLatin1Char('[') + firsts.join(QLatin1Char(',')) + QLatin1Char(']')));
    std::unordered_map<QString, Row> byKey;
    bool twice = false;
    try {
        while (m_keyed->Step()) {
            Row row;
            row.reserve(static_cast<size_t>(m_keyed->ColumnCount() - m_nKeyColumns));
            for (int c = m_nKeyColumns; c < m_keyed->ColumnCount(); ++c)
                row.push_back(m_keyed->Value(c));
            twice = !byKey.emplace(keyOf(*m_keyed), std::move(row)).second || twice;
        }
    } catch (...) {
        m_keyed->Reset();
        throw;
    }
    m_keyed->Reset();
    if (twice)
        return false;
    // In the keys' order; a window ends where a row is missing.
    for (const QString& k : keys) {
        auto it = byKey.find(k);
        if (it == byKey.end())
            break;
        w.rows.emplace_back(std::move(it->second));
    }
    return true;
}

long CRowset::Fail(const CAppError& e)
{
    m_strLastError = e.Description();
    return e.Result();
}

long CRowset::OffsetOf(long pos) const
{
    long before = 0;
    for (long d : m_deleted) {
        if (d >= pos)
            break;
        ++before;
    }
    return pos - before;
}

void CRowset::BindWindow(CCommand& cmd, long limit, long offset)
{
    cmd.Bind(cmd.ParameterIndex(":vlimit"), static_cast<qint64>(limit));
    cmd.Bind(cmd.ParameterIndex(":voffset"), static_cast<qint64>(offset));
}

bool CRowset::ReadsBackwards(long start, long rows) const
{
    // Only while the positions are those of the data file's rows: rows written
    // through this rowset shift them on one side only.
    return !m_strReverseSql.isEmpty() && m_nKnownRows != LONG_MAX && m_deleted.empty() &&
           m_inserted.empty() && m_nKnownRows - (start + rows) < start;
}

CCommand& CRowset::ReverseCommand()
{
    if (!m_reverse) {
        auto cmd = std::make_unique<CCommand>(*m_pSession);
        cmd->Prepare(m_strReverseSql, CCommand::kNative | CCommand::kReadOnly);
        for (int i = 0; i < m_params.size() && i < cmd->ParameterCount() - 2; ++i)
            cmd->Bind(i + 1, m_params[i]);
        m_reverse = std::move(cmd);
    }
    return *m_reverse;
}

void CRowset::ReadWindow(long start, long rows)
{
    if (m_nKnownRows != LONG_MAX)
        rows = std::max(0L, std::min(rows, m_nKnownRows - start));
    Window w;
    w.start = start;
    auto readRow = [](CCommand& cmd) {
        Row row;
        row.reserve(static_cast<size_t>(cmd.ColumnCount()));
        for (int c = 0; c < cmd.ColumnCount(); ++c)
            row.push_back(cmd.Value(c));
        return row;
    };
    const bool byKeys = m_keyed && ReadKeyedWindow(w, start, rows);
    if (m_keyed && !byKeys) {
        // From here on the rows are read from the statement itself.
        m_keyed.reset();
        w.rows.clear();
    }
    if (byKeys) {
        // read above
    } else if (ReadsBackwards(start, rows)) {
        CCommand& cmd = ReverseCommand();
        BindWindow(cmd, rows, m_nKnownRows - (start + rows));
        try {
            while (static_cast<long>(w.rows.size()) < rows && cmd.Step())
                w.rows.emplace_back(readRow(cmd));
        } catch (...) {
            cmd.Reset();
            throw;
        }
        cmd.Reset();
        std::reverse(w.rows.begin(), w.rows.end());
    } else {
        CCommand& cmd = WindowCommand();
        BindWindow(cmd, rows, OffsetOf(start));
        long pos = start;
        try {
            while (pos < m_nKnownRows && cmd.Step()) {
                while (IsDeleted(pos) && pos < m_nKnownRows) {
                    w.rows.emplace_back(std::nullopt);
                    ++pos;
                }
                w.rows.emplace_back(readRow(cmd));
                ++pos;
            }
        } catch (...) {
            cmd.Reset();
            throw;
        }
        cmd.Reset();
    }
    m_windows.push_front(std::move(w));
    long cached = 0;
    for (const Window& k : m_windows)
        cached += static_cast<long>(k.rows.size());
    while (m_windows.size() > 1 &&
           (m_windows.size() > static_cast<size_t>(kCachedWindows) || cached > kMaxCachedRows)) {
        cached -= static_cast<long>(m_windows.back().rows.size());
        m_windows.pop_back();
    }
}

void CRowset::SetWindowRows(long rows)
{
    m_nWindowRows = std::clamp(rows, 16L, kMaxWindowRows);
}

long CRowset::FindValue(int ordinal, const QVariant& value)
{
    if (!m_bOpen || ordinal < 1 || ordinal > m_nColumns)
        return -1;
    bool integral = false;
    const qint64 wanted = value.toLongLong(&integral);
    integral = integral && (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                            value.typeId() == QMetaType::Long || value.typeId() == QMetaType::UInt ||
                            value.typeId() == QMetaType::ULongLong);
    long found = -1;
    if (m_keys && ordinal == m_nKeyOrdinal && integral) {
        // The key's place among the keys alone.
        try {
            BindWindow(*m_keys, -1, 0);
            for (long offset = 0; found < 0 && offset < m_nKnownRows && m_keys->Step(); ++offset)
                if (sqlite3_column_int64(m_keys->Handle(), 0) == wanted)
                    found = offset;
        } catch (const CAppError& e) {
            m_keys->Reset();
            Fail(e);
            return -1;
        }
        m_keys->Reset();
        return found;
    }
    CCommand* cmd = nullptr;
    try {
        cmd = &WindowCommand();
        BindWindow(*cmd, -1, 0);
        sqlite3_stmt* stmt = cmd->Handle();
        const int col = ordinal - 1;
        for (long offset = 0; found < 0 && offset < m_nKnownRows && cmd->Step(); ++offset) {
            const bool match = integral ? sqlite3_column_type(stmt, col) == SQLITE_INTEGER &&
                                              sqlite3_column_int64(stmt, col) == wanted
                                        : cmd->Value(col) == value;
            if (match)
                found = offset;
        }
    } catch (const CAppError& e) {
        if (cmd)
            cmd->Reset();
        Fail(e);
        return -1;
    }
    cmd->Reset();
    if (found >= 0) {
        // Rows deleted through this rowset keep their positions.
        for (long d : m_deleted)
            if (d <= found)
                ++found;
        return found;
    }
    for (size_t i = 0; i < m_inserted.size(); ++i) {
        const QVariant& v = m_inserted[i][static_cast<size_t>(ordinal - 1)];
        if (integral ? (v.toLongLong() == wanted && !v.isNull()) : v == value)
            return m_nKnownRows + static_cast<long>(i);
    }
    return -1;
}

long CRowset::FindFirst(const std::function<bool()>& match)
{
    if (!m_bOpen)
        return -1;
    const Row saved = m_current;
    const bool savedHas = m_bHasCurrent;
    const long savedPos = m_nPos;
    const auto makeCurrent = [this](Row row, long pos) {
        m_current = std::move(row);
        m_bHasCurrent = true;
        m_nPos = pos;
        return !m_pRecord || m_pRecord->ReadAccessor(0, m_current);
    };
    long found = -1;
    long failed = 0;
    CCommand* window = nullptr;
    try {
        window = &WindowCommand();
        BindWindow(*window, -1, 0);
        CCommand& cmd = *window;
        for (long offset = 0; found < 0 && offset < m_nKnownRows && cmd.Step(); ++offset) {
            Row row;
            row.reserve(static_cast<size_t>(cmd.ColumnCount()));
            for (int c = 0; c < cmd.ColumnCount(); ++c)
                row.push_back(cmd.Value(c));
            if (!makeCurrent(std::move(row), offset)) {
                failed = Fail(
                    CAppError(CAppError::kDbError, QStringLiteral("Záznam nezodpovedá stĺpcom dotazu.")));
                break;
            }
            if (match())
                found = offset;
        }
    } catch (const CAppError& e) {
        failed = Fail(e);
    }
    if (window)
        window->Reset();
    if (found >= 0) {
        // Rows deleted through this rowset keep their positions.
        for (long d : m_deleted)
            if (d <= found)
                ++found;
    } else if (!failed) {
        for (size_t i = 0; i < m_inserted.size() && found < 0; ++i)
            if (makeCurrent(m_inserted[i], m_nKnownRows + static_cast<long>(i)) && match())
                found = m_nKnownRows + static_cast<long>(i);
    }
    m_current = saved;
    m_bHasCurrent = savedHas;
    m_nPos = savedPos;
    if (m_bHasCurrent && m_pRecord)
        m_pRecord->ReadAccessor(0, m_current);
    return failed ? -1 : found;
}

long CRowset::FindFirst(const std::function<bool()>& match, const QString& keyPrefix)
{
    const QString bound = keyPrefix.section(QLatin1Char(' '), 0, 0);
    if (!m_bOpen || !m_keys || !m_bSearchByKeys || bound.isEmpty())
        return FindFirst(match);
    const Row saved = m_current;
    const bool savedHas = m_bHasCurrent;
    const long savedPos = m_nPos;
    long found = -1;
    long failed = 0;
    try {
        CReadTransaction read(*m_pSession);
        // The cell starts with its key: the key starts with the bound, or the
        // bound with the key (a cell that adds to its key, "O-5" shown as
        // "O-5/a"). Either way the key starts with the bound's first letter
        // and sorts at or after it: count the rows before (NULLs sort
        // first), then walk the keys from there.
        const QString cond = m_strDriverWhere.isEmpty() ? QStringLiteral(" WHERE ")
                                                        : m_strDriverWhere + QStringLiteral(" AND ");
        CCommand before(*m_pSession);
        before.Prepare(QStringLiteral("SELECT (SELECT count(*) FROM %1%2%3 IS NULL) + "
                                      "(SELECT count(*) FROM %1%2%3 < :vbound)")
                           .arg(m_strDriverFrom, cond, m_strFirstSortKey),
                       CCommand::kNative | CCommand::kReadOnly);
        const int userParams = before.ParameterCount() - 1;
        for (int i = 0; i < userParams / 2 && i < m_params.size(); ++i) {
            before.Bind(i + 1, m_params[i]);
            before.Bind(userParams / 2 + i + 1, m_params[i]);
        }
        const QString lowest = bound.left(1);
        before.Bind(before.ParameterIndex(":vbound"), lowest);
        long pos = before.Step() ? static_cast<long>(before.Value(0).toLongLong()) : 0;
        before.Reset();
        CCommand walk(*m_pSession);
        walk.Prepare(QStringLiteral("SELECT %1 FROM %2%3%1 >= :vbound ORDER BY %4")
                         .arg(m_strFirstSortKey, m_strDriverFrom, cond, m_strKeyOrder),
                     CCommand::kNative | CCommand::kReadOnly);
        BindUser(walk, walk.ParameterCount() - 1);
        walk.Bind(walk.ParameterIndex(":vbound"), lowest);
        std::vector<long> candidates;
        for (; walk.Step() && pos < m_nKnownRows; ++pos) {
            const QString key = walk.Value(0).toString();
            if (key.startsWith(bound, Qt::CaseInsensitive) || bound.startsWith(key, Qt::CaseInsensitive))
                candidates.push_back(pos);
        }
        walk.Reset();
        // The candidates' rows, read by windows around them, outside the walk:
        // no statement stays open while the rows are read.
        for (long candidate : candidates) {
            if (FetchPosition(candidate, 1) != S_OK) {
                failed = -1;
                break;
            }
            if (match()) {
                found = candidate;
                break;
            }
        }
    } catch (const CAppError& e) {
        failed = Fail(e);
    }
    m_current = saved;
    m_bHasCurrent = savedHas;
    m_nPos = savedPos;
    if (m_bHasCurrent && m_pRecord)
        m_pRecord->ReadAccessor(0, m_current);
    return failed ? -1 : found;
}

long CRowset::FindFirst(const std::function<bool()>& match, const std::vector<int>& recordColumns)
{
    return FindFirst(match, recordColumns, -1, QString());
}

namespace {

// `text LIKE <this>` holds where text starts with `prefix`, letters folded one
// by one as QString::startsWith(..., Qt::CaseInsensitive) folds them; empty
// where the two might differ: text QString makes of what no UTF-8 decodes
// (U+FFFD), a character outside the basic plane, a NUL.
QString StartsWithPattern(const QString& prefix)
{
    QString pattern;
    for (QChar c : prefix) {
        if (c.isSurrogate() || c == QChar::ReplacementCharacter || c.isNull())
            return QString();
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern.isEmpty() ? QString() : SqlText(pattern + QLatin1Char('%'));
}

} // namespace

long CRowset::FindFirst(const std::function<bool()>& match, const std::vector<int>& recordColumns,
                        int prefixColumn, const QString& prefix)
{
    // Rows written through this rowset are not in the data file's order.
    if (!m_bOpen || !m_narrowPass || !m_keyed || !m_pRecord || recordColumns.empty() || !m_deleted.empty() ||
        !m_inserted.empty())
        return FindFirst(match);
    std::vector<int> items;
    const std::vector<CColumnBinding>& bindings = m_pRecord->Bindings();
    for (int col : recordColumns) {
        if (col < 0 || col >= static_cast<int>(bindings.size()) || bindings[col].ordinal < 1 ||
            bindings[col].ordinal > m_nColumns)
            return FindFirst(match);
        if (std::find(items.begin(), items.end(), bindings[col].ordinal - 1) == items.end())
            items.push_back(bindings[col].ordinal - 1);
    }
    // The rows whose column cannot start so are stepped over in the statement.
    QString test;
    if (std::find(recordColumns.begin(), recordColumns.end(), prefixColumn) != recordColumns.end()) {
        const int item = bindings[prefixColumn].ordinal - 1;
        const QString pattern = StartsWithPattern(prefix);
        if (!pattern.isEmpty() && static_cast<size_t>(item) < m_selectPlain.size() && m_selectPlain[item])
            test = QStringLiteral("(%1 LIKE %2 ESCAPE '\\')").arg(m_selectItems[item], pattern);
    }
    const Row saved = m_current;
    const bool savedHas = m_bHasCurrent;
    const long savedPos = m_nPos;
    long found = -1;
    long failed = 0;
    try {
        CCommand pass(*m_pSession);
        pass.Prepare(m_narrowPass(items, test), CCommand::kNative | CCommand::kReadOnly);
        BindUser(pass, pass.ParameterCount());
        const int testColumn = m_nKeyColumns + static_cast<int>(items.size());
        // The other columns stay NULL in every row: read into the record
        // once, then only the items change.
        m_current.assign(static_cast<size_t>(m_nColumns), QVariant());
        std::vector<int> ordinals;
        for (int item : items)
            ordinals.push_back(item + 1);
        bool first = true;
        for (long offset = 0; found < 0 && offset < m_nKnownRows && pass.Step(); ++offset) {
            if (!test.isEmpty() && pass.Value(testColumn).toLongLong() != 1)
                continue;
            for (size_t k = 0; k < items.size(); ++k)
                m_current[static_cast<size_t>(items[k])] = pass.Value(m_nKeyColumns + static_cast<int>(k));
            m_bHasCurrent = true;
            m_nPos = offset;
            if (!(first ? m_pRecord->ReadAccessor(0, m_current)
                        : m_pRecord->ReadAccessor(0, m_current, ordinals))) {
                failed = Fail(
                    CAppError(CAppError::kDbError, QStringLiteral("Záznam nezodpovedá stĺpcom dotazu.")));
                break;
            }
            first = false;
            if (match())
                found = offset;
        }
    } catch (const CAppError& e) {
        failed = Fail(e);
    }
    m_current = saved;
    m_bHasCurrent = savedHas;
    m_nPos = savedPos;
    if (m_bHasCurrent && m_pRecord)
        m_pRecord->ReadAccessor(0, m_current);
    return failed ? -1 : found;
}

CRowset::Row CRowset::ReadRowByRowid(qint64 rowid)
{
    if (!m_rowQuery) {
        m_rowQuery = std::make_unique<CCommand>(*m_pSession);
        m_rowQuery->Prepare(m_strRowQuery, CCommand::kNative | CCommand::kReadOnly);
        for (int i = 0; i < m_params.size() && i + 1 < m_rowQuery->ParameterCount(); ++i)
            m_rowQuery->Bind(i + 1, m_params[i]);
    }
    m_rowQuery->Bind(m_rowQuery->ParameterCount(), rowid);
    Row row;
    try {
        if (m_rowQuery->Step())
            for (int c = 0; c < m_rowQuery->ColumnCount(); ++c)
                row.push_back(m_rowQuery->Value(c));
    } catch (...) {
        m_rowQuery->Reset();
        throw;
    }
    m_rowQuery->Reset();
    return row;
}

const CRowset::Row* CRowset::FindRow(long pos)
{
    if (pos >= m_nKnownRows) {
        const size_t i = static_cast<size_t>(pos - m_nKnownRows);
        return i < m_inserted.size() ? &m_inserted[i] : nullptr;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
            if (pos >= it->start && pos < it->start + static_cast<long>(it->rows.size())) {
                if (it != m_windows.begin())
                    std::rotate(m_windows.begin(), it, std::next(it));
                const auto& slot = m_windows.front().rows[static_cast<size_t>(pos - m_windows.front().start)];
                return slot ? &*slot : nullptr;
            }
        }
        if (attempt == 1)
            break;
        // Where the window starts: right here when reading on, ending here when
        // reading back (twice as long as the window read before), a little
        // before here after a jump.
        long before = 0, after = 0;
        for (const Window& w : m_windows) {
            const long size = static_cast<long>(w.rows.size());
            if (pos - 1 >= w.start && pos - 1 < w.start + size)
                before = std::max(before, size);
            if (pos + 1 >= w.start && pos + 1 < w.start + size)
                after = std::max(after, size);
        }
        long rows = m_nWindowRows;
        long start = pos - m_nWindowRows / 8;
        if (before) {
            rows = std::clamp(2 * before, m_nWindowRows, kMaxWindowRows);
            start = pos;
        } else if (after) {
            rows = std::clamp(2 * after, m_nWindowRows, kMaxWindowRows);
            start = pos - rows + 1;
        }
        ReadWindow(std::max(0L, start), rows);
    }
    return nullptr;
}

long CRowset::FetchPosition(long pos, int direction)
{
    if (!m_bOpen)
        return Fail(CAppError(CAppError::kFail, QStringLiteral("Dotaz nie je otvorený.")));
    try {
        for (;;) {
            if (pos < 0) {
                m_nPos = -1;
                m_bHasCurrent = false;
                return DB_S_ENDOFROWSET;
            }
            if (pos >= TotalPositions()) {
                m_nPos = TotalPositions();
                m_bHasCurrent = false;
                return DB_S_ENDOFROWSET;
            }
            if (IsDeleted(pos)) {
                pos += direction < 0 ? -1 : 1;
                continue;
            }
            const Row* row = FindRow(pos);
            if (!row) {
                // Fewer rows than counted: removed by another workstation meanwhile.
                m_nPos = TotalPositions();
                m_bHasCurrent = false;
                return DB_S_ENDOFROWSET;
            }
            m_current = *row;
            m_bHasCurrent = true;
            m_nPos = pos;
            if (m_pRecord && !m_pRecord->ReadAccessor(0, m_current))
                return Fail(
                    CAppError(CAppError::kDbError, QStringLiteral("Záznam nezodpovedá stĺpcom dotazu.")));
            return S_OK;
        }
    } catch (const CAppError& e) {
        return Fail(e);
    }
}

void CRowset::Restart()
{
    m_nPos = -1;
    m_bHasCurrent = false;
}

long CRowset::MoveFirst()
{
    return FetchPosition(0, 1);
}

long CRowset::MoveNext()
{
    return FetchPosition(m_nPos + 1, 1);
}

long CRowset::MoveNext(long skip, bool forward)
{
    return forward ? FetchPosition(m_nPos + skip + 1, 1) : FetchPosition(m_nPos - skip - 1, -1);
}

long CRowset::MovePrev()
{
    return FetchPosition(m_nPos - 1, -1);
}

long CRowset::MoveLast()
{
    return FetchPosition(TotalPositions() - 1, -1);
}

long CRowset::MoveToRow(long row)
{
    return FetchPosition(row, 1);
}

QVariant CRowset::GetValue(int ordinal) const
{
    if (!m_bHasCurrent || ordinal < 1 || ordinal > m_nColumns)
        return QVariant();
    return m_current[static_cast<size_t>(ordinal - 1)];
}

CRowset::Row* CRowset::CurrentRow()
{
    return m_bHasCurrent ? &m_current : nullptr;
}

long CRowset::GetData(int accessor)
{
    if (!m_bHasCurrent)
        return Fail(CAppError(CAppError::kDbNoRow, QStringLiteral("Dotaz nestojí na riadku.")));
    if (m_pRecord && !m_pRecord->ReadAccessor(accessor, m_current))
        return Fail(CAppError(CAppError::kDbError, QStringLiteral("Záznam nezodpovedá stĺpcom dotazu.")));
    return S_OK;
}

void CRowset::UpdateCachedRow(long pos, const std::vector<std::pair<int, QVariant>>&)
{
    const qint64 rowid = m_current.back().toLongLong();
    Row fresh = ReadRowByRowid(rowid);
    if (fresh.empty())
        return;
    m_current = fresh;
    if (pos >= m_nKnownRows) {
        m_inserted[static_cast<size_t>(pos - m_nKnownRows)] = fresh;
        return;
    }
    for (Window& w : m_windows)
        if (pos >= w.start && pos < w.start + static_cast<long>(w.rows.size()) &&
            w.rows[static_cast<size_t>(pos - w.start)])
            w.rows[static_cast<size_t>(pos - w.start)] = fresh;
}

long CRowset::SetData(int accessor)
{
    if (!m_bHasCurrent)
        return Fail(CAppError(CAppError::kDbNoRow, QStringLiteral("Dotaz nestojí na riadku.")));
    if (!IsUpdatable())
        return Fail(CAppError(CAppError::kDbError, QStringLiteral("Výsledok dotazu sa nedá zapísať.")));
    try {
        // Only what changed since the row was read: a field another workstation
        // changed meanwhile keeps its value.
        const auto values = m_pRecord->ChangedColumns(accessor, m_current);
        if (values.empty())
            return S_OK;
        QStringList sets;
        for (const auto& [ordinal, v] : values) {
            const QString& column = m_originColumns[static_cast<size_t>(ordinal - 1)];
            if (column.isEmpty())
                return Fail(CAppError(CAppError::kDbError,
                                      QStringLiteral("Stĺpec %1 výsledku sa nedá zapísať.").arg(ordinal)));
            sets << Quoted(column) + QStringLiteral(" = ?");
        }
        CCommand update(*m_pSession);
        update.Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                           .arg(Quoted(m_strTable), sets.join(QStringLiteral(", "))),
                       CCommand::kNative);
        int i = 1;
        for (const auto& value : values)
            update.Bind(i++, value.second);
        update.Bind(i, m_current.back());
        if (update.Execute() == 0)
            return Fail(
                CAppError(CAppError::kDbNoRow, QStringLiteral("Riadok medzitým vymazal iný používateľ.")));
        UpdateCachedRow(m_nPos, values);
        return S_OK;
    } catch (const CAppError& e) {
        return Fail(e);
    }
}

long CRowset::Insert(int accessor, bool)
{
    if (!m_bOpen || !IsUpdatable())
        return Fail(CAppError(CAppError::kDbError, QStringLiteral("Do výsledku dotazu sa nedá vkladať.")));
    try {
        const auto values = m_pRecord->WriteAccessor(accessor);
        QStringList columns, marks;
        for (const auto& [ordinal, v] : values) {
            const QString& column = m_originColumns[static_cast<size_t>(ordinal - 1)];
            if (column.isEmpty())
                return Fail(CAppError(CAppError::kDbError,
                                      QStringLiteral("Stĺpec %1 výsledku sa nedá zapísať.").arg(ordinal)));
            columns << Quoted(column);
            marks << QStringLiteral("?");
        }
        CCommand insert(*m_pSession);
        insert.Prepare(columns.isEmpty()
                           ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quoted(m_strTable))
                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(Quoted(m_strTable), columns.join(QStringLiteral(", ")),
                                      marks.join(QStringLiteral(", "))),
                       CCommand::kNative);
        int i = 1;
        for (const auto& value : values)
            insert.Bind(i++, value.second);
        insert.Execute();
        const qint64 rowid = sqlite3_last_insert_rowid(m_pSession->Handle());
        Row row = ReadRowByRowid(rowid);
        if (row.empty()) {
            // Not visible through this statement's columns: keep what was written.
            row.assign(static_cast<size_t>(m_nColumns) + 1, QVariant());
            row.back() = rowid;
        }
        m_inserted.push_back(row);
        m_nPos = TotalPositions() - 1;
        m_current = row;
        m_bHasCurrent = true;
        m_pRecord->ReadAccessor(0, m_current);
        return S_OK;
    } catch (const CAppError& e) {
        return Fail(e);
    }
}

long CRowset::Delete()
{
    if (!m_bHasCurrent)
        return Fail(CAppError(CAppError::kDbNoRow, QStringLiteral("Dotaz nestojí na riadku.")));
    if (!IsUpdatable())
        return Fail(CAppError(CAppError::kDbError, QStringLiteral("Z výsledku dotazu sa nedá mazať.")));
    try {
        CCommand del(*m_pSession);
        del.Prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Quoted(m_strTable)),
                    CCommand::kNative);
        del.Bind(1, m_current.back());
        del.Execute();
        m_deleted.insert(m_nPos);
        m_bHasCurrent = false;
        return S_OK;
    } catch (const CAppError& e) {
        return Fail(e);
    }
}
