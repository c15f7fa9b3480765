// A view that keeps the first row of each key of one table:
//   SELECT s.K AS K, ... FROM T AS s
//   WHERE P(s) AND NOT EXISTS (SELECT 1 FROM T AS t
//                              WHERE t.K = s.K AND P(t) AND t.R < s.R)
// Of two rows it keeps with the same K, the one with the smaller R satisfies
// the subquery for the other (the subquery's P is among the outer's), so it
// keeps one row per K where R holds a different value in every row (the
// caller checks R is the table's INTEGER PRIMARY KEY). Rows with K NULL may
// repeat: a join on K never finds them.
#include "platform/db/JetSql.h"
#include "platform/db/JetSqlTree.h"

namespace jetsql {

namespace {

struct Range
{
    size_t from;
    size_t to;
};

// The parts of a condition joined by AND, or nothing where an OR, a BETWEEN or
// a CASE at its top level makes a split on AND read it otherwise.
std::vector<Range> Conjuncts(const std::vector<Node>& seq, size_t from, size_t to)
{
    std::vector<Range> parts;
    size_t start = from;
    for (size_t k = from; k < to; ++k) {
        const Node& n = seq[k];
        if (IsWordNode(n, "OR") || IsWordNode(n, "BETWEEN") || IsWordNode(n, "CASE"))
            return {};
        if (IsWordNode(n, "AND")) {
            if (k == start)
                return {};
            parts.push_back({start, k});
            start = k + 1;
        }
    }
    if (start >= to)
        return {};
    parts.push_back({start, to});
    return parts;
}

// A condition on plain values: no call (its result may change between calls)
// and no subquery.
bool PlainCondition(const std::vector<Node>& seq, size_t from, size_t to)
{
    for (size_t k = from; k < to; ++k) {
        const Node& n = seq[k];
        if (n.group) {
            if (k > from && IsNameToken(seq[k - 1]))
                return false;
            if (!PlainCondition(n.children, 0, n.children.size()))
                return false;
        } else if (IsWord(n.tok, "SELECT") || IsWord(n.tok, "EXISTS")) {
            return false;
        }
    }
    return true;
}

bool IsRefAt(const std::vector<Node>& seq, size_t k, size_t to)
{
    return IsNameToken(seq[k]) && k + 2 < to && IsOp(seq[k + 1], ".");
}

// Whether a[from, to) reads as b[from, to) once `aRef` is read as `bRef`.
bool SameRenamed(const std::vector<Node>& a, Range ra, const QString& aRef, const std::vector<Node>& b,
                 Range rb, const QString& bRef)
{
    if (ra.to - ra.from != rb.to - rb.from)
        return false;
    for (size_t i = 0; i < ra.to - ra.from; ++i) {
        const size_t ka = ra.from + i;
        const size_t kb = rb.from + i;
        const Node& x = a[ka];
        const Node& y = b[kb];
        if (x.group != y.group)
            return false;
        if (x.group) {
            if (!SameRenamed(x.children, {0, x.children.size()}, aRef, y.children, {0, y.children.size()}, bRef))
                return false;
            continue;
        }
        if (IsRefAt(a, ka, ra.to) && IsRefAt(b, kb, rb.to)) {
            const QString xr = RefKey(x.tok.text);
            const QString yr = RefKey(y.tok.text);
            if (xr == aRef ? yr != bRef : (yr == bRef || xr != yr))
                return false;
            continue;
        }
        if (x.tok.kind != y.tok.kind)
            return false;
        const bool name = x.tok.kind == Tok::Ident || x.tok.kind == Tok::Bracket;
        if (name ? RefKey(x.tok.text) != RefKey(y.tok.text) : x.tok.text != y.tok.text)
            return false;
    }
    return true;
}

// seq[from, to) is "a.x op b.y" with one name on each side: its parts.
bool ColumnCompare(const std::vector<Node>& seq, Range r, QString& leftRef, QString& leftCol, QString& op,
                   QString& rightRef, QString& rightCol)
{
    if (r.to - r.from != 7 || !IsRefAt(seq, r.from, r.to) || !IsNameToken(seq[r.from + 2]) ||
        seq[r.from + 3].group || seq[r.from + 3].tok.kind != Tok::Op || !IsRefAt(seq, r.from + 4, r.to) ||
        !IsNameToken(seq[r.from + 6]))
        return false;
    leftRef = RefKey(seq[r.from].tok.text);
    leftCol = RefKey(seq[r.from + 2].tok.text);
    op = seq[r.from + 3].tok.text;
    rightRef = RefKey(seq[r.from + 4].tok.text);
    rightCol = RefKey(seq[r.from + 6].tok.text);
    return true;
}

// The FROM part "T", "T s" or "T AS s" filling [from, to): the table and its
// reference, or false.
bool OneTable(const std::vector<Node>& seq, size_t from, size_t to, QString& table, QString& ref)
{
    if (TableItem(seq, from, to, ref) != to || from >= to)
        return false;
    table = RefKey(seq[from].tok.text);
    return true;
}

// Where the first clause word (or a join) after `from` stands, or seq.size().
size_t ClauseAt(const std::vector<Node>& seq, size_t from)
{
    for (size_t k = from; k < seq.size(); ++k) {
        const Node& n = seq[k];
        if (n.group || n.tok.kind != Tok::Ident)
            continue;
        for (const char* w : {"WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT", "LIMIT",
                              "WINDOW", "JOIN"})
            if (IsWord(n.tok, w))
                return k;
    }
    return seq.size();
}

} // namespace

QString FirstRowViewKey(const std::vector<Node>& seq, CFirstRowRank& rank)
{
    if (seq.empty() || !IsWordNode(seq[0], "SELECT") || (seq.size() > 1 && IsWordNode(seq[1], "DISTINCT")))
        return QString();
    size_t fromIdx = 0;
    for (size_t k = 1; k < seq.size() && !fromIdx; ++k)
        if (IsWordNode(seq[k], "FROM"))
            fromIdx = k;
    if (!fromIdx)
        return QString();
    const size_t whereIdx = ClauseAt(seq, fromIdx + 1);
    QString table, ref;
    if (whereIdx >= seq.size() || !IsWordNode(seq[whereIdx], "WHERE") ||
        ClauseAt(seq, whereIdx + 1) != seq.size() || !OneTable(seq, fromIdx + 1, whereIdx, table, ref))
        return QString();
    const std::vector<Range> outer = Conjuncts(seq, whereIdx + 1, seq.size());
    // The one NOT EXISTS (subquery) among the outer conditions.
    const Node* sub = nullptr;
    for (const Range& r : outer) {
        if (r.to - r.from == 3 && IsWordNode(seq[r.from], "NOT") && IsWordNode(seq[r.from + 1], "EXISTS") &&
            seq[r.from + 2].group) {
            if (sub)
                return QString();
            sub = &seq[r.from + 2];
        } else if (!PlainCondition(seq, r.from, r.to)) {
            return QString();
        }
    }
    if (!sub)
        return QString();
    const std::vector<Node>& in = sub->children;
    size_t inFrom = 0;
    for (size_t k = 1; k < in.size() && !inFrom; ++k)
        if (IsWordNode(in[k], "FROM"))
            inFrom = k;
    if (in.empty() || !IsWordNode(in[0], "SELECT") || !inFrom)
        return QString();
    const size_t inWhere = ClauseAt(in, inFrom + 1);
    QString inTable, inRef;
    if (inWhere >= in.size() || !IsWordNode(in[inWhere], "WHERE") || ClauseAt(in, inWhere + 1) != in.size() ||
        !OneTable(in, inFrom + 1, inWhere, inTable, inRef) || inTable != table || inRef == ref)
        return QString();
    QString keyColumn, rankColumn;
    for (const Range& r : Conjuncts(in, inWhere + 1, in.size())) {
        QString lr, lc, op, rr, rc;
        if (ColumnCompare(in, r, lr, lc, op, rr, rc) && lc == rc &&
            ((lr == inRef && rr == ref) || (lr == ref && rr == inRef))) {
            if (op == QLatin1String("=") && keyColumn.isEmpty()) {
                keyColumn = lc;
                continue;
            }
            // t.R < s.R, s.R > t.R: the first row; the other way the last.
            if ((op == QLatin1String("<") || op == QLatin1String(">")) && rankColumn.isEmpty()) {
                rankColumn = lc;
                continue;
            }
            return QString();
        }
        // Any further condition of the subquery is one of the outer ones.
        QSet<QString> refs;
        if (!PlainCondition(in, r.from, r.to) || !QualifiedNames(in, r.from, r.to, refs) ||
            refs != QSet<QString>{inRef})
            return QString();
        bool found = false;
        for (const Range& o : outer)
            found = found || SameRenamed(in, r, inRef, seq, o, ref);
        if (!found)
            return QString();
    }
    if (keyColumn.isEmpty() || rankColumn.isEmpty() || keyColumn == rankColumn)
        return QString();
    // The select item that is the key column.
    for (const SelectItem& item : SelectItems(seq, fromIdx)) {
        const size_t i = item.begin;
        const size_t exprEnd = item.exprEnd;
        const bool bare = exprEnd - i == 1 && IsNameToken(seq[i]);
        const bool qualified = exprEnd - i == 3 && IsRefAt(seq, i, exprEnd) && RefKey(seq[i].tok.text) == ref &&
                               IsNameToken(seq[i + 2]);
        const size_t col = bare ? i : i + 2;
        if ((bare || qualified) && RefKey(seq[col].tok.text) == keyColumn) {
            rank.table = table;
            rank.column = rankColumn;
            rank.keyColumn = keyColumn;
            return item.alias.isEmpty() ? Unbracketed(seq[col].tok.text) : item.alias;
        }
    }
    return QString();
}

} // namespace jetsql
