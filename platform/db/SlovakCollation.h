#pragma once
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text order of the data file: Slovak alphabet order (a < ä < b < c < č < d
// ... h < ch < i ... o < ô ... s < š ... z < ž), ignoring letter case but
// not accents. Letters such as á, ď, ľ, ň, é sort with their base letter
// and come right after it only when the rest of the text is equal
// (Novak < Novák < Nováková); they never compare equal to it (c ≠ č,
// Novák ≠ Novak). Spaces sort before punctuation, punctuation before
// digits, digits before letters.
//
// The rules are fixed here by table, not taken from a locale library, so an
// index built today stays valid on every machine. If they ever change,
// raise kSlovakCollationVersion: the schema migration reindexes then.

// SQL name of the collation registered on every connection.
inline constexpr const char* kSlovakCollationName = "SLOVAK";
inline constexpr int kSlovakCollationVersion = 1;

// <0, 0, >0 like strcmp; UTF-8 input (invalid bytes sort after all letters).
int SlovakCompare(std::string_view a, std::string_view b);
int SlovakCompare(const QString& a, const QString& b);

// LIKE of the data file: '%' any run, '_' one character, ignoring letter case
// for every letter (Č matches č) but not accents. `escape` 0 = none.
bool SlovakLike(std::string_view pattern, std::string_view text, char32_t escape = 0);

// A LIKE pattern read once, for a statement that matches it against every row.
class CSlovakLikePattern
{
public:
    CSlovakLikePattern(std::string_view pattern, char32_t escape);
    // Whether it was read from `pattern`.
    bool ReadFrom(std::string_view pattern) const { return pattern == m_text; }
    bool Matches(std::string_view text) const;

private:
    struct Item
    {
        enum Kind : std::uint8_t { Char, One, Any } kind;
        char32_t cp;
    };
    std::string m_text;
    std::vector<Item> m_items;
};
