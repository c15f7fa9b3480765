#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The system's SQL dialect, translated to SQLite once before a statement is
// prepared (stored search conditions included, as they are pasted into the
// statements). What the system's statements use:
//   #m/d/yyyy#, #m/d/yyyy h:m#, #m/d/yyyy h:m:s#  date literals → OLE day numbers
//   True, False, Yes, No                         → -1, 0
//   a + b                                        → jet_plus(a, b): texts join, NULL
//                                                  gives NULL, numbers add
//   a / b                                        → always a real division
//   "text"                                       → 'text' (a text, as the dialect reads it)
//   DELETE * FROM                                → DELETE FROM
//   ORDER BY a non-column expression (First(x), an ordinal)
//                                                → sorted in the SLOVAK collation
//   Order used as a column name, and any SQLite keyword qualified by a table
//   (FieldSetting.Order)                         → [Order], FieldSetting.[Order]
//   a date literal outside 1 January 100 to 31 December 9999 is refused
// IIf, First, Is [Not] Null, LIKE with %/_, RIGHT JOIN, nested joins in
// parentheses, [bracketed names] and table names in any letter case need
// nothing (SQLite or RegisterSqlFunctions has them).
//   A LEFT JOIN (B LEFT JOIN C ON q) ON p, which SQLite runs by copying the
//   bracketed join into a temporary table, is written flat where that gives
//   the same rows (JetJoins.cpp); `rewriteJoins` false keeps it as written.
// Everything else of the dialect that SQLite would read differently (TOP,
// DISTINCTROW, &, \, Mod, Jet-only functions such as Nz or Format, comments,
// a second statement) raises CAppError(kDbError) naming the construct.
QString TranslateJetSql(const QString& sql, bool rewriteJoins = true);

// What the rowset needs to know of a translated SELECT.
struct CJetSelectInfo
{
    bool isSelect = false;
    QString text;             // the translated statement
    QString textWithoutOrder; // the same without its final ORDER BY (for counting)
    // Set when the FROM clause holds exactly one table or view and there is no
    // GROUP BY, DISTINCT or compound: the rows can be written back.
    QString table;      // as written
    QString tableRef;   // alias when there is one, else the table
    // With `table` or `mainTable` set:
    QString selectList; // translated text between SELECT and FROM
    QString fromClause; // translated text of the table reference or the joins
    QString tail;       // translated text after it (WHERE ..., ORDER BY ...)
    // With `table` set: the tail up to its final ORDER BY. With `table` set or
    // a GROUP BY: that ORDER BY's items (empty when there is none, or when a
    // LIMIT or OFFSET follows it) and the GROUP BY's items. The rowset settles
    // ties by the rowid or the groups' keys and reads the rows from the far end
    // with the items reversed.
    QString tailWithoutOrder;
    QStringList groupItems;
    struct OrderItem
    {
        QString expr; // translated, with the collation it sorts by
        bool descending = false;
        int nulls = 0; // 0 as the direction implies, 1 NULLS FIRST, 2 NULLS LAST
        // With `driverTable` set and the statement grouped by one column of
        // it: the item as an expression of the driver's row alone, or empty.
        // First(T.c) grouped by T's key is T.c: every row of the group holds
        // the same row of T.
        QString driverExpr;
        // The tables the item names (by their references in lower case);
        // `qualified` false when a name stands alone.
        QStringList refs;
        bool qualified = false;
    };
    std::vector<OrderItem> orderItems;

    // Set for a grouped statement without DISTINCT or HAVING whose FROM
    // clause is its first table joined to the rest by LEFT JOINs only (at any
    // nesting, no comma, no subquery) and whose WHERE, if any, names columns
    // of that table alone (qualified by its name; a subquery over tables of
    // its own may name them too, as the NOT EXISTS of a row's mark does):
    // every row of that table that meets the condition reaches the grouping
    // at least once, nothing else adds a row of its own. Grouped by that table's unique key,
    // the groups are then exactly those rows.
    QString driverTable; // as written
    QString driverRef;   // alias when there is one, else the table
    // With `driverTable` set: the statement up to the end of its FROM clause,
    // the WHERE condition (empty when none), the text from GROUP BY up to the
    // final ORDER BY, and the ordinal (from 1) of the select item that is the
    // GROUP BY key itself (0 when none is).
    QString driverSelectFrom;
    QString driverWhere;
    QString driverGroupTail;
    int driverKeyOrdinal = 0;

    // Set for a statement without GROUP BY, HAVING, DISTINCT or compound, not
    // over one table alone, whose FROM clause is its first table joined to
    // the rest by LEFT JOINs written flat (parentheses only around the left
    // side, no comma, no subquery): the joins in order, what the WHERE names,
    // the select items. The rowset proves from the schema which joins find at
    // most one row; such a join adds no row and, when nothing else names its
    // table, can be left out of a count or a list of keys.
    struct Join
    {
        QString table; // as written
        QString ref;   // alias when there is one, else the table
        QString on;    // translated condition
        QStringList refs;            // the tables the condition names (lower case)
        bool qualified = false;      // every name of the condition qualified
        QString keyColumn;           // "X.c = ref.k": k, else empty
        QString otherRef, otherColumn; // and there X (lower case) and c
    };
    QString mainTable; // as written
    QString mainRef;
    std::vector<Join> joins;
    QString where;        // translated WHERE condition, empty when none
    QStringList whereRefs; // the tables it names (lower case)
    bool whereQualified = true;
    // With whereQualified false: the names standing alone, outside any
    // subquery, when every other name is qualified; the caller may know
    // which table holds each (CJoinedRows resolves them). Empty otherwise.
    QStringList whereBare;
    int whereParams = 0;  // its '?' parameters
    int allParams = 0;    // the statement's
    QStringList selectItems; // translated, in order
    // Per select item: the tables it names (lower case), and whether every
    // name in it is qualified (else it may need any table).
    std::vector<QStringList> selectRefs;
    std::vector<bool> selectQualified;
    // Per select item: whether it is a column as it stands (no expression, no alias).
    std::vector<bool> selectPlain;
};

// Translates and analyses a statement; raises like TranslateJetSql.
CJetSelectInfo AnalyzeJetSql(const QString& sql, bool rewriteJoins = true);

// The WHERE of a statement with joins (`info` of AnalyzeJetSql(sql)) with each
// test "R.c <op> v" (op one of = <> < > <= >= LIKE, v a text, a number or a
// parameter) of a join R that `byKey` marks (it finds its row by its table's
// integer key) written as a test of the joining column against the keys of
// the rows that pass: "O.x IN (SELECT R.k FROM T AS R WHERE R.c <op> v)" - but
// only where a kept row needs the test true: under AND and OR, no NOT, CASE or
// BETWEEN. The rows kept are the same: where R's row exists the test holds on
// it exactly when its key is among those, and where none does the test of its
// NULLs is NULL and the IN NULL or false. A count then looks up no row of R
// for a row that fails, and needs no join of R. `where` stays empty when no
// test changes; `refs`, `qualified` and `bare` are as CJetSelectInfo's
// whereRefs, whereQualified and whereBare of the result.
struct CSemiJoinedWhere
{
    QString where;
    QStringList refs;
    bool qualified = true;
    QStringList bare;
};
CSemiJoinedWhere SemiJoinedWhere(const QString& sql, const CJetSelectInfo& info, const std::vector<bool>& byKey);

// The tables (references in lower case) a row must have joined for condition
// `where` (translated, as CJetSelectInfo::where) to hold: it is never true
// where all of such a table's columns are NULL. An OR needs each of its sides
// so, an AND one of its terms, a test one column of the table compared (=,
// <>, <, >, <=, >=, LIKE or IN) with one operand: a NULL there makes it NULL,
// or false for IN of no rows. NOT, IS, BETWEEN, CASE or a function reject no
// table. `holder` gives the reference of a name standing alone, or empty.
QStringList NullRejectingRefs(const QString& where, const std::function<QString(const QString&)>& holder);

// Condition `where` (translated, without parameters) read as "(a OR b) AND
// rest", once for each of its terms that is an OR of two sides. Its rows are
// those where a and the rest hold, and those where b and the rest hold but a
// does not; where a names no table of the statement (a constant condition),
// those where the rest holds when a does, else those where b and the rest
// hold. Nothing when the condition cannot be read so.
struct COrSides
{
    QString a, b, rest;     // rest empty: nothing else
    bool aConstant = false; // a names nothing of the statement's rows
    bool negates = false;   // both sides negate (NOT): no index finds the rows of either
};
std::vector<COrSides> OrTerms(const QString& where);

// What a view that keeps the first row of each key ranks its rows by: the key
// holds only where `column` of `table` differs in every row (its INTEGER
// PRIMARY KEY), which the caller checks; `keyColumn` is the key in `table`.
struct CFirstRowRank
{
    QString table;     // lower case, without brackets
    QString column;    // as above
    QString keyColumn; // as above
};

// The column of a view's SELECT (the text after "AS" of its CREATE VIEW)
// that holds a different value in every row where it is not NULL (a join on
// it finds one row at most): the one plain column it is grouped by, as its
// select list names it; with `rank`, also the key of a view that keeps one
// row per key by "NOT EXISTS (an earlier row of the same key)", filling
// `rank` (JetFirstRow.cpp). Empty for anything else (a compound, a grouping
// by more or by an expression, a text it cannot read).
QString GroupedViewKey(const QString& select, CFirstRowRank* rank = nullptr);
