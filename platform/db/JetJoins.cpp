// SQLite cannot flatten a parenthesised join chain on the right of a LEFT
// JOIN: it copies the chain's tables into a temporary table at every run.
// Where the chain is only LEFT JOINs whose conditions reject a row of NULLs
// of the tables before them, the same join written flat gives the same rows:
//   A LEFT JOIN (B LEFT JOIN C ON q) ON p  =  (A LEFT JOIN B ON p) LEFT JOIN C ON q
// when q names only B and C and is never true with B's columns NULL (an
// equality of B's column is NULL then), and p names no table of the chain
// but B. A row of A without a B gets NULLs for B and, as q cannot hold, for
// C too; a row with its B's gets the same pairs with C either way.
#include "platform/db/JetSqlTree.h"

namespace jetsql {

const QSet<QString>& Keywords()
{
    static const QSet<QString> words = {
        QStringLiteral("SELECT"),  QStringLiteral("FROM"),      QStringLiteral("WHERE"),
        QStringLiteral("GROUP"),   QStringLiteral("BY"),        QStringLiteral("HAVING"),
        QStringLiteral("ORDER"),   QStringLiteral("ASC"),       QStringLiteral("DESC"),
        QStringLiteral("AND"),     QStringLiteral("OR"),        QStringLiteral("NOT"),
        QStringLiteral("IS"),      QStringLiteral("IN"),        QStringLiteral("LIKE"),
        QStringLiteral("GLOB"),    QStringLiteral("BETWEEN"),   QStringLiteral("AS"),
        QStringLiteral("ON"),      QStringLiteral("JOIN"),      QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),   QStringLiteral("INNER"),     QStringLiteral("OUTER"),
        QStringLiteral("FULL"),    QStringLiteral("CROSS"),     QStringLiteral("NATURAL"),
        QStringLiteral("UNION"),   QStringLiteral("ALL"),       QStringLiteral("DISTINCT"),
        QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"), QStringLiteral("INSERT"),
        QStringLiteral("INTO"),    QStringLiteral("VALUES"),    QStringLiteral("UPDATE"),
        QStringLiteral("SET"),     QStringLiteral("DELETE"),    QStringLiteral("EXISTS"),
        QStringLiteral("ESCAPE"),  QStringLiteral("LIMIT"),     QStringLiteral("OFFSET"),
        QStringLiteral("USING"),   QStringLiteral("WHEN"),      QStringLiteral("THEN"),
        QStringLiteral("ELSE"),    QStringLiteral("END"),       QStringLiteral("NULLS"),
        QStringLiteral("NOTNULL"), QStringLiteral("REGEXP"),    QStringLiteral("MATCH"),
        QStringLiteral("COLLATE"),
    };
    return words;
}

QString RefKey(const QString& name)
{
    return Unbracketed(name).toLower();
}

size_t TableItem(const std::vector<Node>& seq, size_t from, size_t to, QString& ref)
{
    if (from >= to || !IsNameToken(seq[from]))
        return from;
    ref = RefKey(seq[from].tok.text);
    size_t k = from + 1;
    if (k + 1 < to && IsWordNode(seq[k], "AS") && IsNameToken(seq[k + 1])) {
        ref = RefKey(seq[k + 1].tok.text);
        k += 2;
    } else if (k < to && IsNameToken(seq[k])) {
        ref = RefKey(seq[k].tok.text);
        ++k;
    }
    return k;
}

size_t LeftJoinWords(const std::vector<Node>& seq, size_t k, size_t to)
{
    if (k < to && IsWordNode(seq[k], "LEFT")) {
        if (k + 1 < to && IsWordNode(seq[k + 1], "JOIN"))
            return k + 2;
        if (k + 2 < to && IsWordNode(seq[k + 1], "OUTER") && IsWordNode(seq[k + 2], "JOIN"))
            return k + 3;
    }
    return k;
}

size_t ConditionEnd(const std::vector<Node>& seq, size_t k, size_t to)
{
    static const char* const ends[] = {"LEFT",   "RIGHT", "INNER",  "JOIN",  "CROSS",     "FULL",
                                       "NATURAL", "WHERE", "GROUP", "ORDER", "HAVING",    "UNION",
                                       "EXCEPT",  "LIMIT", "INTERSECT"};
    for (; k < to; ++k) {
        if (seq[k].group)
            continue;
        if (seq[k].tok.kind == Tok::Comma)
            return k;
        for (const char* word : ends)
            if (IsWord(seq[k].tok, word))
                return k;
    }
    return to;
}

bool ColumnEquality(const std::vector<Node>& seq, size_t k, size_t to, QString& left, QString& right)
{
    if (k + 7 != to)
        return false;
    const bool shape = IsNameToken(seq[k]) && IsOp(seq[k + 1], ".") && IsNameToken(seq[k + 2]) &&
                       IsOp(seq[k + 3], "=") && IsNameToken(seq[k + 4]) && IsOp(seq[k + 5], ".") &&
                       IsNameToken(seq[k + 6]);
    if (!shape)
        return false;
    left = RefKey(seq[k].tok.text);
    right = RefKey(seq[k + 4].tok.text);
    return true;
}

namespace {

// Whether the condition of the chain's join of `refs.back()` is equalities
// of columns of the chain's tables alone, joined by AND, one of them naming
// a table before it: NULLs of all of those make it NULL, never true.
bool RejectsNullsBefore(const std::vector<Node>& seq, size_t from, size_t to, const QStringList& refs)
{
    bool rejects = false;
    for (size_t k = from; k <= to;) {
        size_t end = k;
        while (end < to && !IsWordNode(seq[end], "AND"))
            ++end;
        QString left, right;
        if (!ColumnEquality(seq, k, end, left, right) || !refs.contains(left) || !refs.contains(right))
            return false;
        const QString& current = refs.back();
        rejects = rejects || left != current || right != current;
        k = end + 1;
    }
    return rejects;
}

// One bracketed chain "B LEFT JOIN C ON q ..." rewritten flat after the join
// of B on `p` (seq[from, to) is p); false, and nothing changed, unless the
// rows are provably the same.
bool UnnestOne(std::vector<Node>& seq, size_t group, size_t from, size_t to)
{
    const std::vector<Node>& chain = seq[group].children;
    const size_t n = chain.size();
    QStringList refs;
    QString ref;
    const size_t first = TableItem(chain, 0, n, ref);
    if (first == 0)
        return false;
    refs << ref;
    size_t k = first;
    while (k < n) {
        const size_t table = LeftJoinWords(chain, k, n);
        if (table == k)
            return false;
        const size_t on = TableItem(chain, table, n, ref);
        if (on == table || on >= n || !IsWordNode(chain[on], "ON"))
            return false;
        refs << ref;
        const size_t end = ConditionEnd(chain, on + 1, n);
        if (!RejectsNullsBefore(chain, on + 1, end, refs))
            return false;
        k = end;
    }
    if (refs.size() < 2)
        return false;
    QSet<QString> named;
    if (!QualifiedNames(seq, from, to, named))
        return false;
    for (qsizetype i = 1; i < refs.size(); ++i)
        if (named.contains(refs[i]))
            return false;
    std::vector<Node> out(seq.begin(), seq.begin() + static_cast<std::ptrdiff_t>(group));
    out.insert(out.end(), chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(first));
    out.insert(out.end(), seq.begin() + static_cast<std::ptrdiff_t>(group + 1),
               seq.begin() + static_cast<std::ptrdiff_t>(to));
    out.insert(out.end(), chain.begin() + static_cast<std::ptrdiff_t>(first), chain.end());
    out.insert(out.end(), seq.begin() + static_cast<std::ptrdiff_t>(to), seq.end());
    seq = std::move(out);
    return true;
}

} // namespace

namespace {

// A subquery "SELECT ... FROM T [AS x][, U ...] [WHERE ...]" whose every name
// is qualified: the tables it names outside itself go to `refs`. Its own
// tables hide outer ones of the same name, as SQLite resolves them.
bool SubqueryNames(const std::vector<Node>& sub, QSet<QString>& refs)
{
    size_t from = 1;
    while (from < sub.size() && !IsWordNode(sub[from], "FROM"))
        ++from;
    if (from >= sub.size())
        return false;
    QSet<QString> own, named;
    size_t k = from + 1;
    for (;;) {
        QString ref;
        const size_t next = TableItem(sub, k, sub.size(), ref);
        if (next == k)
            return false;
        own.insert(ref);
        k = next;
        if (k < sub.size() && !sub[k].group && sub[k].tok.kind == Tok::Comma) {
            ++k;
            continue;
        }
        break;
    }
    if (k < sub.size() && !IsWordNode(sub[k], "WHERE"))
        return false;
    if (!QualifiedNames(sub, 1, from, named) || !QualifiedNames(sub, k, sub.size(), named))
        return false;
    for (const QString& r : named)
        if (!own.contains(r))
            refs.insert(r);
    return true;
}

} // namespace

bool QualifiedNames(const std::vector<Node>& seq, size_t from, size_t to, QSet<QString>& refs,
                    QStringList* bare)
{
    for (size_t k = from; k < to; ++k) {
        const Node& n = seq[k];
        if (n.group) {
            const bool subquery = !n.children.empty() && IsWordNode(n.children.front(), "SELECT");
            if (!(subquery ? SubqueryNames(n.children, refs)
                           : QualifiedNames(n.children, 0, n.children.size(), refs, bare)))
                return false;
            continue;
        }
        if (IsWord(n.tok, "SELECT"))
            return false;
        if (!IsNameToken(n))
            continue;
        if (k + 2 < to && IsOp(seq[k + 1], ".")) {
            refs.insert(RefKey(n.tok.text));
            k += 2; // the column
            continue;
        }
        if ((k + 1 < to && seq[k + 1].group) || IsWord(n.tok, "NULL"))
            continue;
        if (!bare)
            return false;
        if (!bare->contains(Unbracketed(n.tok.text), Qt::CaseInsensitive))
            *bare << Unbracketed(n.tok.text);
    }
    return true;
}

void UnnestLeftJoins(std::vector<Node>& seq)
{
    for (Node& n : seq)
        if (n.group)
            UnnestLeftJoins(n.children);
    for (size_t k = 0; k + 1 < seq.size(); ++k) {
        if (!seq[k].group || k < 2 || !IsWordNode(seq[k - 1], "JOIN") || !IsWordNode(seq[k + 1], "ON"))
            continue;
        const bool left = IsWordNode(seq[k - 2], "LEFT") ||
                          (k >= 3 && IsWordNode(seq[k - 2], "OUTER") && IsWordNode(seq[k - 3], "LEFT"));
        if (!left)
            continue;
        UnnestOne(seq, k, k + 2, ConditionEnd(seq, k + 2, seq.size()));
    }
}

} // namespace jetsql
