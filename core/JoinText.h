#pragma once
#include <QString>
#include <vector>

// A FROM clause in the data file's nesting: "((T LEFT JOIN A ON ..) LEFT
// JOIN B ON ..) LEFT JOIN C ON ..", each join given as "LEFT JOIN A ON ..".
inline QString NestedJoins(const char* table, const std::vector<const char*>& joins)
{
    const qsizetype n = static_cast<qsizetype>(joins.size());
    QString text = QString(n > 0 ? n - 1 : 0, QLatin1Char('(')) + QString::fromLatin1(table);
    for (qsizetype i = 0; i < n; ++i) {
        text += QLatin1Char(' ') + QString::fromLatin1(joins[static_cast<size_t>(i)]);
        if (i + 1 < n)
            text += QLatin1Char(')');
    }
    return text;
}

// The joins `a` followed by `b`: a list's joins with those an export adds.
inline std::vector<const char*> ConcatJoins(std::vector<const char*> a, const std::vector<const char*>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
