#pragma once
// The statement as the dialect translator reads it: tokens, and groups of
// nodes in parentheses. Shared by the translator and its join rewriting.
#include <QSet>
#include <QString>

#include <vector>

struct CFirstRowRank;

namespace jetsql {

enum class Tok
{
    Ident,
    Bracket,
    String,
    Number,
    Param,
    Op,
    LParen,
    RParen,
    Comma
};

struct Token
{
    Tok kind;
    QString text;
};

// A token, or a parenthesised group of nodes.
struct Node
{
    Token tok;
    bool group = false;
    std::vector<Node> children;
};

// Words that end an operand: expressions never run across them.
const QSet<QString>& Keywords();

inline bool IsWord(const Token& t, const char* upper)
{
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

inline bool IsKeyword(const Token& t)
{
    return t.kind == Tok::Ident && Keywords().contains(t.text.toUpper());
}

inline bool IsOp(const Node& n, const char* op)
{
    return !n.group && n.tok.kind == Tok::Op && n.tok.text == QLatin1String(op);
}

inline bool IsNameToken(const Node& n)
{
    return !n.group && (n.tok.kind == Tok::Bracket || (n.tok.kind == Tok::Ident && !IsKeyword(n.tok)));
}

// A name without its brackets.
inline QString Unbracketed(const QString& name)
{
    return name.startsWith(QLatin1Char('[')) ? name.mid(1, name.size() - 2) : name;
}

inline bool IsWordNode(const Node& n, const char* upper)
{
    return !n.group && IsWord(n.tok, upper);
}

// A table's reference as compared: without brackets, in lower case.
QString RefKey(const QString& name);
// A table as a join names it: "T", "T x" or "T AS x"; the index after it and
// its reference (RefKey of the alias, else of the table), or `from` when it is none.
size_t TableItem(const std::vector<Node>& seq, size_t from, size_t to, QString& ref);
// "LEFT JOIN" or "LEFT OUTER JOIN" at `k`: the index after it, else `k`.
size_t LeftJoinWords(const std::vector<Node>& seq, size_t k, size_t to);
// Where a join condition from `k` ends: at the next join or clause word.
size_t ConditionEnd(const std::vector<Node>& seq, size_t k, size_t to);
// seq[k, to) is "R.c = S.d": the two references (RefKey).
bool ColumnEquality(const std::vector<Node>& seq, size_t k, size_t to, QString& left, QString& right);

// Rewrites "X LEFT JOIN (B LEFT JOIN C ON q) ON p" as "X LEFT JOIN B ON p
// LEFT JOIN C ON q" wherever that gives the same rows, at every level.
void UnnestLeftJoins(std::vector<Node>& seq);

// The tables a condition names: every name qualified by a table (or a call);
// a subquery over tables of its own names the outer tables it qualifies.
// False when a name stands alone (whose column it is depends on the joins)
// or a subquery is of another shape; with `bare`, names standing alone
// outside a subquery are gathered there instead.
bool QualifiedNames(const std::vector<Node>& seq, size_t from, size_t to, QSet<QString>& refs,
                    QStringList* bare = nullptr);

// One item of a SELECT list (the nodes between SELECT at 0 and FROM at
// fromIdx, split at the commas of the top level): its nodes [begin, end), the
// end of its expression before " AS alias", and the alias (empty without).
struct SelectItem
{
    size_t begin;
    size_t exprEnd;
    size_t end;
    QString alias;
};
std::vector<SelectItem> SelectItems(const std::vector<Node>& seq, size_t fromIdx);

// The key of a view's SELECT that keeps the first row of each key of one
// table (JetFirstRow.cpp), filling `rank`; empty for any other form.
QString FirstRowViewKey(const std::vector<Node>& seq, CFirstRowRank& rank);

} // namespace jetsql
