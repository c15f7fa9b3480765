/*
 * Merges extra WHERE, GROUP BY, HAVING and ORDER BY parts into a SELECT text by finding clause
 * keywords rather than parsing the statement. TopLevelWords lists the words outside parentheses
 * and quoted parts, and ComposeSelect picks the clause keywords from them as offsets into the base
 * text. The base is cut at those offsets, Joined combines each piece with the caller's part, and
 * Appended writes the clauses back in SQL's order. No state is kept between calls.
 */
#include "platform/db/SelectText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

enum Clause
{
    kWhere,
    kGroupBy,
    kHaving,
    kOrderBy,
    kClauses
};

// Offsets into the scanned text, `end` exclusive; they mean something only against that same
// string.
struct Word
{
    int start = 0;
    int end = 0;
};

// Letters of any alphabet count, so an accented name stays one word and no piece of it can pass
// for a keyword.
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The words of `sql` outside parentheses, texts, [names] and #dates#.
std::vector<Word> TopLevelWords(const QString& sql)
{
    std::vector<Word> words;
    int depth = 0;
    const int n = sql.size();
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            // A doubled quote is an escaped one and is stepped over as a pair: in 'a''b' the scan
            // passes both middle quotes and stops at the last. An unclosed text runs to the end.
            while (j < n && !(sql[j] == c && !(j + 1 < n && sql[j + 1] == c)))
                j += sql[j] == c ? 2 : 1;
            i = j + 1;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('#')) {
            const int j = sql.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('#'), i + 1);
            i = j < 0 ? n : j + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            --depth;
            ++i;
        } else if (IsWordChar(c)) {
            int j = i;
            while (j < n && IsWordChar(sql[j]))
                ++j;
            if (depth == 0)
                words.push_back({i, j});
            i = j;
        } else {
            ++i;
        }
    }
    return words;
}

bool Is(const QString& sql, const Word& w, const char* upper)
{
    return QStringView(sql)
               .mid(w.start, w.end - w.start)
               .compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

QString Joined(const QString& a, const QString& b, const char* glue, bool parenthesise)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    // The parentheses keep an OR inside its own part: "a=1 OR b=2" with "c=3" gives "(a=1 OR b=2)
    // AND (c=3)". The three-argument arg() substitutes in one pass, so a "%2" inside a condition
    // is left alone.
    return parenthesise ? QStringLiteral("(%1) %2 (%3)").arg(a, QLatin1String(glue), b)
                        : a + QLatin1String(glue) + b;
}

QString Appended(const QString& base, const QString& where, const QString& groupBy, const QString& having,
                 const QString& orderBy)
{
    QString sql = base;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupBy;
    if (!having.isEmpty())
        sql += QStringLiteral(" HAVING ") + having;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

} // namespace

QString ComposeSelect(const QString& base, const QString& where, const QString& groupBy,
                      const QString& having, const QString& orderBy)
{
    if (where.isEmpty() && groupBy.isEmpty() && having.isEmpty() && orderBy.isEmpty())
        return base;
    const std::vector<Word> words = TopLevelWords(base);
    // Where each clause of the base starts (its keyword) and where its text starts.
    std::array<int, kClauses> keyword, body;
    // -1 marks a clause the base does not have, since 0 is a valid offset.
    keyword.fill(-1);
    body.fill(-1);
    bool seenFrom = false;
    for (size_t k = 0; k < words.size(); ++k) {
        const Word& w = words[k];
        if (Is(base, w, "UNION") || Is(base, w, "EXCEPT") || Is(base, w, "INTERSECT"))
            return Appended(base, where, groupBy, having, orderBy);
        if (Is(base, w, "FROM"))
            seenFrom = true;
        // Clause words count only once FROM has been seen, so a column or alias in the select list
        // is not mistaken for one.
        if (!seenFrom)
            continue;
        const bool by = k + 1 < words.size() && Is(base, words[k + 1], "BY");
        int clause = -1;
        if (Is(base, w, "WHERE"))
            clause = kWhere;
        else if (Is(base, w, "HAVING"))
            clause = kHaving;
        else if (by && Is(base, w, "GROUP"))
            clause = kGroupBy;
        else if (by && Is(base, w, "ORDER"))
            clause = kOrderBy;
        // The first occurrence of a clause keyword wins; a later one stays part of the text around
        // it.
        if (clause < 0 || keyword[static_cast<size_t>(clause)] >= 0)
            continue;
        keyword[static_cast<size_t>(clause)] = w.start;
        body[static_cast<size_t>(clause)] =
            clause == kGroupBy || clause == kOrderBy ? words[k + 1].end : w.end;
    }
    int head = base.size();
    for (int start : keyword)
        if (start >= 0)
            head = std::min(head, start);
    if (head == base.size())
        return Appended(base, where, groupBy, having, orderBy);

    // Each clause of the base runs to the next one's keyword.
    std::array<QString, kClauses> parts;
    for (size_t c = 0; c < kClauses; ++c) {
        if (keyword[c] < 0)
            continue;
        // The piece ends at the nearest later keyword. In "SELECT * FROM a WHERE x=1 ORDER BY n",
        // WHERE starts at 16 and ORDER at 26, so the condition is cut from 21 to 26 and trimmed to
        // "x=1"; the head is the first 16 characters.
        int end = base.size();
        for (int start : keyword)
            if (start > keyword[c])
                end = std::min(end, start);
        parts[c] = base.mid(body[c], end - body[c]).trimmed();
    }
    return Appended(base.left(head).trimmed(), Joined(parts[kWhere], where, "AND", true),
                    Joined(parts[kGroupBy], groupBy, ", ", false),
                    Joined(parts[kHaving], having, "AND", true),
                    orderBy.isEmpty() ? parts[kOrderBy] : orderBy);
}
