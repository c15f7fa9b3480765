/*
 * Compares UTF-8 texts in Slovak order and matches LIKE patterns; both start from the same decoder
 * but treat a character differently. For ordering, each text is turned into a stream of elements,
 * a primary weight for class and letter and a secondary one for the accent, and two streams are
 * read in step until a primary differs or one ends. For LIKE, the pattern is read once into items
 * and compared code point by code point after case folding, so "ch" is one letter when sorting but
 * two characters for '_'. The numeric order of the enums is the sort order, so reordering them
 * changes results that stored indexes rely on.
 */
#include "platform/db/SlovakCollation.h"

#include <QChar>

#include <cstdint>
#include <vector>

namespace {

// Letters of the alphabet in their order; letters not listed sort after ž.
enum Letter : std::uint8_t {
    // Zero doubles as "no letter" in the tables and as "nothing pending" in CElementReader, so no
    // real letter may take it.
    L_none = 0,
    L_a, L_auml, L_b, L_c, L_ccaron, L_d, L_e, L_f, L_g, L_h, L_ch, L_i, L_j, L_k, L_l, L_m,
    L_n, L_o, L_ocirc, L_p, L_q, L_r, L_s, L_scaron, L_t, L_u, L_v, L_w, L_x, L_y, L_z,
    L_zcaron, L_thorn,
};

// Accents that keep otherwise equal texts apart, in their order.
enum Accent : std::uint8_t {
    // A_none must stay lowest: it puts the plain letter before its accented forms when the rest of
    // the text is equal.
    A_none = 0, A_acute, A_caron, A_circ, A_diaer, A_ring, A_grave, A_tilde, A_cedilla,
    A_ogonek, A_macron, A_breve, A_dot, A_dblacute, A_stroke, A_other, A_other2,
};

// What a Latin letter contributes to the order. A letter with its own place in the alphabet has
// its own Letter and no accent (ä is L_auml, A_none); one that sorts with its base keeps the base
// letter and an accent (á is L_a, A_acute).
struct LatinEntry
{
    Letter letter;   // L_none: not a letter (symbol)
    Accent accent;
    Letter second;   // expansion (æ = a e, ß = s s), L_none when none
};

// Primary weight classes, in their order.
enum Class : std::uint32_t {
    // Starts at 1 and goes into the top byte of the weight, so the class decides before any value
    // within it: a digit sorts before a letter whatever the two are.
    C_space = 1, C_punct = 2, C_digit = 3, C_letter = 4, C_other = 5, C_invalid = 6,
};

// The value must stay below 2^24 or it would spill into the class byte. The largest code point the
// decoder can build is 0x1FFFFF, which fits. Example: "ch" is class 4, letter 11, giving
// 0x0400000B.
constexpr std::uint32_t Weight(Class c, std::uint32_t value)
{
    return (static_cast<std::uint32_t>(c) << 24) | value;
}

// U+00E0..U+00FF (lower case; U+00C0..U+00DE map here by +0x20).
constexpr LatinEntry kLatin1[32] = {
    {L_a, A_grave, L_none},  {L_a, A_acute, L_none},   {L_a, A_circ, L_none},   {L_a, A_tilde, L_none},
    {L_auml, A_none, L_none}, {L_a, A_ring, L_none},   {L_a, A_other, L_e},     {L_c, A_cedilla, L_none},
    {L_e, A_grave, L_none},  {L_e, A_acute, L_none},   {L_e, A_circ, L_none},   {L_e, A_diaer, L_none},
    {L_i, A_grave, L_none},  {L_i, A_acute, L_none},   {L_i, A_circ, L_none},   {L_i, A_diaer, L_none},
    {L_d, A_stroke, L_none}, {L_n, A_tilde, L_none},   {L_o, A_grave, L_none},  {L_o, A_acute, L_none},
    {L_ocirc, A_none, L_none}, {L_o, A_tilde, L_none}, {L_o, A_diaer, L_none},  {L_none, A_none, L_none},
    {L_o, A_stroke, L_none}, {L_u, A_grave, L_none},   {L_u, A_acute, L_none},  {L_u, A_circ, L_none},
    {L_u, A_diaer, L_none},  {L_y, A_acute, L_none},   {L_thorn, A_none, L_none}, {L_y, A_diaer, L_none},
};

// U+0100..U+017F; case pairs share an entry value.
constexpr LatinEntry kLatinExtA[128] = {
    /*100*/ {L_a, A_macron, L_none}, {L_a, A_macron, L_none}, {L_a, A_breve, L_none}, {L_a, A_breve, L_none},
    /*104*/ {L_a, A_ogonek, L_none}, {L_a, A_ogonek, L_none}, {L_c, A_acute, L_none}, {L_c, A_acute, L_none},
    /*108*/ {L_c, A_circ, L_none}, {L_c, A_circ, L_none}, {L_c, A_dot, L_none}, {L_c, A_dot, L_none},
    /*10C*/ {L_ccaron, A_none, L_none}, {L_ccaron, A_none, L_none}, {L_d, A_caron, L_none}, {L_d, A_caron, L_none},
    /*110*/ {L_d, A_stroke, L_none}, {L_d, A_stroke, L_none}, {L_e, A_macron, L_none}, {L_e, A_macron, L_none},
    /*114*/ {L_e, A_breve, L_none}, {L_e, A_breve, L_none}, {L_e, A_dot, L_none}, {L_e, A_dot, L_none},
    /*118*/ {L_e, A_ogonek, L_none}, {L_e, A_ogonek, L_none}, {L_e, A_caron, L_none}, {L_e, A_caron, L_none},
    /*11C*/ {L_g, A_circ, L_none}, {L_g, A_circ, L_none}, {L_g, A_breve, L_none}, {L_g, A_breve, L_none},
    /*120*/ {L_g, A_dot, L_none}, {L_g, A_dot, L_none}, {L_g, A_cedilla, L_none}, {L_g, A_cedilla, L_none},
    /*124*/ {L_h, A_circ, L_none}, {L_h, A_circ, L_none}, {L_h, A_stroke, L_none}, {L_h, A_stroke, L_none},
    /*128*/ {L_i, A_tilde, L_none}, {L_i, A_tilde, L_none}, {L_i, A_macron, L_none}, {L_i, A_macron, L_none},
    /*12C*/ {L_i, A_breve, L_none}, {L_i, A_breve, L_none}, {L_i, A_ogonek, L_none}, {L_i, A_ogonek, L_none},
    /*130*/ {L_i, A_dot, L_none}, {L_i, A_other, L_none}, {L_i, A_other, L_j}, {L_i, A_other, L_j},
    /*134*/ {L_j, A_circ, L_none}, {L_j, A_circ, L_none}, {L_k, A_cedilla, L_none}, {L_k, A_cedilla, L_none},
    /*138*/ {L_k, A_other, L_none}, {L_l, A_acute, L_none}, {L_l, A_acute, L_none}, {L_l, A_cedilla, L_none},
    /*13C*/ {L_l, A_cedilla, L_none}, {L_l, A_caron, L_none}, {L_l, A_caron, L_none}, {L_l, A_dot, L_none},
    /*140*/ {L_l, A_dot, L_none}, {L_l, A_stroke, L_none}, {L_l, A_stroke, L_none}, {L_n, A_acute, L_none},
    /*144*/ {L_n, A_acute, L_none}, {L_n, A_cedilla, L_none}, {L_n, A_cedilla, L_none}, {L_n, A_caron, L_none},
    /*148*/ {L_n, A_caron, L_none}, {L_n, A_other, L_none}, {L_n, A_other2, L_none}, {L_n, A_other2, L_none},
    /*14C*/ {L_o, A_macron, L_none}, {L_o, A_macron, L_none}, {L_o, A_breve, L_none}, {L_o, A_breve, L_none},
    /*150*/ {L_o, A_dblacute, L_none}, {L_o, A_dblacute, L_none}, {L_o, A_other, L_e}, {L_o, A_other, L_e},
    /*154*/ {L_r, A_acute, L_none}, {L_r, A_acute, L_none}, {L_r, A_cedilla, L_none}, {L_r, A_cedilla, L_none},
    /*158*/ {L_r, A_caron, L_none}, {L_r, A_caron, L_none}, {L_s, A_acute, L_none}, {L_s, A_acute, L_none},
    /*15C*/ {L_s, A_circ, L_none}, {L_s, A_circ, L_none}, {L_s, A_cedilla, L_none}, {L_s, A_cedilla, L_none},
    /*160*/ {L_scaron, A_none, L_none}, {L_scaron, A_none, L_none}, {L_t, A_cedilla, L_none}, {L_t, A_cedilla, L_none},
    /*164*/ {L_t, A_caron, L_none}, {L_t, A_caron, L_none}, {L_t, A_stroke, L_none}, {L_t, A_stroke, L_none},
    /*168*/ {L_u, A_tilde, L_none}, {L_u, A_tilde, L_none}, {L_u, A_macron, L_none}, {L_u, A_macron, L_none},
    /*16C*/ {L_u, A_breve, L_none}, {L_u, A_breve, L_none}, {L_u, A_ring, L_none}, {L_u, A_ring, L_none},
    /*170*/ {L_u, A_dblacute, L_none}, {L_u, A_dblacute, L_none}, {L_u, A_ogonek, L_none}, {L_u, A_ogonek, L_none},
    /*174*/ {L_w, A_circ, L_none}, {L_w, A_circ, L_none}, {L_y, A_circ, L_none}, {L_y, A_circ, L_none},
    /*178*/ {L_y, A_diaer, L_none}, {L_z, A_acute, L_none}, {L_z, A_acute, L_none}, {L_z, A_dot, L_none},
    /*17C*/ {L_z, A_dot, L_none}, {L_zcaron, A_none, L_none}, {L_zcaron, A_none, L_none}, {L_s, A_other2, L_none},
};

// Indexed by the lower case letter minus 'a'. The numbers are not consecutive, because ä, č, ch
// and others stand between the plain letters.
constexpr Letter kAsciiLetter[26] = {
    L_a, L_b, L_c, L_d, L_e, L_f, L_g, L_h, L_i, L_j, L_k, L_l, L_m,
    L_n, L_o, L_p, L_q, L_r, L_s, L_t, L_u, L_v, L_w, L_x, L_y, L_z,
};

// One step of the comparison. Primaries decide at once; secondaries count only when the primaries
// of both whole texts agree.
struct Element
{
    std::uint32_t primary;
    std::uint8_t secondary;
};

// Decodes one code point; an invalid byte yields 0x80000000 | byte.
inline char32_t DecodeUtf8(const unsigned char*& p, const unsigned char* end)
{
    // The first byte is consumed whatever follows, so a caller's loop advances even on broken
    // input. The caller must make sure that p < end.
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra;
    char32_t cp;
    // The lead byte gives the number of continuation bytes and the top bits of the code point. A
    // stray continuation byte fits none of the three forms and is returned as invalid.
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return 0x80000000u | c;
    // A sequence cut off by the end gives up its lead byte alone; the bytes after it are decoded
    // afresh. E2 82 at the end gives 0x800000E2, then 0x80000082.
    if (end - p < extra)
        return 0x80000000u | c;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0x80000000u | c;
        // Each continuation byte adds six bits: č is C4 8D, so 4 becomes (4 << 6) | 0x0D = 0x10D.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // p moves past the continuation bytes only after all of them have been checked, so a failure
    // above leaves it just behind the lead byte.
    p += extra;
    return cp;
}

// Produces the collation elements of a UTF-8 text one by one.
class CElementReader
{
public:
    // Keeps pointers into the text without copying it, so the text must outlive the reader.
    CElementReader(std::string_view s)
        : m_p(reinterpret_cast<const unsigned char*>(s.data())), m_end(m_p + s.size())
    {
    }

    bool Next(Element& e)
    {
        // The second half of an expansion goes out before any more text is read. It carries no
        // accent; the first half already has the one that keeps æ apart from "ae".
        if (m_pending) {
            e = {Weight(C_letter, m_pending), A_none};
            m_pending = L_none;
            return true;
        }
        if (m_p >= m_end)
            return false;
        const char32_t cp = DecodeUtf8(m_p, m_end);
        if (cp & 0x80000000u) {
            e = {Weight(C_invalid, cp & 0xFF), A_none};
            return true;
        }
        if (cp < 0x80) {
            const char32_t lower = (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
            if (lower >= 'a' && lower <= 'z') {
                // "ch" is one letter, after h.
                if (lower == 'c' && m_p < m_end && (*m_p == 'h' || *m_p == 'H')) {
                    // The h is consumed here too, in either case, so "ch", "Ch", "cH" and "CH"
                    // give one and the same element.
                    ++m_p;
                    e = {Weight(C_letter, L_ch), A_none};
                    return true;
                }
                e = {Weight(C_letter, kAsciiLetter[lower - 'a']), A_none};
            } else if (cp >= '0' && cp <= '9') {
                e = {Weight(C_digit, cp - '0'), A_none};
            } else if (cp <= 0x20 || cp == 0x7F) {
                // Control characters count as spaces but keep their own code as the value, so a
                // tab (9) sorts before a space (32) and is not equal to it.
                e = {Weight(C_space, cp), A_none};
            } else {
                e = {Weight(C_punct, cp), A_none};
            }
            return true;
        }
        const LatinEntry* entry = nullptr;
        // Capitals borrow the lower case entry: É is 0xC9, and 0xC9 + 0x20 - 0xE0 = 9, the entry
        // of é.
        if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
            entry = &kLatin1[cp + 0x20 - 0xE0];
        else if (cp == 0xDF)
            return Expand(e, L_s, A_other, L_s);
        else if (cp >= 0xE0 && cp <= 0xFF)
            entry = &kLatin1[cp - 0xE0];
        else if (cp >= 0x100 && cp <= 0x17F)
            entry = &kLatinExtA[cp - 0x100];
        // The entry of ÷ has no letter and falls through to punctuation below.
        if (entry && entry->letter != L_none)
            return Expand(e, entry->letter, entry->accent, entry->second);
        if (cp < 0x180) {
            e = {Weight(cp == 0xA0 ? C_space : C_punct, cp), A_none};
            return true;
        }
        // Beyond the tables Qt's character data picks the class, and the code point itself is the
        // weight. There is no secondary weight here, so an accented letter differs from its base
        // in the primary.
        if (QChar::isSpace(cp))
            e = {Weight(C_space, cp), A_none};
        else if (QChar::isLetterOrNumber(cp))
            e = {Weight(C_other, QChar::toCaseFolded(cp)), A_none};
        else
            e = {Weight(C_punct, cp), A_none};
        return true;
    }

private:
    // Returns the first letter now and leaves the second for the next call of Next. L_none as the
    // second letter leaves nothing pending.
    bool Expand(Element& e, Letter letter, Accent accent, Letter second)
    {
        e = {Weight(C_letter, letter), accent};
        m_pending = second;
        return true;
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
    Letter m_pending = L_none;
};

// Case folding for LIKE, applied to pattern and text alike. Accents stay: Č becomes č, never c.
// Marked invalid bytes pass unchanged, so such a byte matches only the same byte or a wildcard.
inline char32_t Fold(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (cp & 0x80000000u)
        return cp;
    return QChar::toCaseFolded(cp);
}

} // namespace

int SlovakCompare(std::string_view a, std::string_view b)
{
    CElementReader ra(a), rb(b);
    // The first accent difference met, kept as the answer in case the primaries never differ.
    int secondary = 0;
    for (;;) {
        Element ea, eb;
        const bool ha = ra.Next(ea);
        const bool hb = rb.Next(eb);
        // A text that ends first sorts first, even against an accent difference: "Novák" precedes
        // "Novako", although á alone would come after a. Only when both end together does the
        // accent decide.
        if (!ha || !hb)
            return ha ? 1 : (hb ? -1 : secondary);
        if (ea.primary != eb.primary)
            return ea.primary < eb.primary ? -1 : 1;
        // Later accent differences are ignored once one is found, so the leftmost decides.
        if (!secondary && ea.secondary != eb.secondary)
            secondary = ea.secondary < eb.secondary ? -1 : 1;
    }
}

int SlovakCompare(const QString& a, const QString& b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return SlovakCompare(std::string_view(ua.constData(), ua.size()),
                         std::string_view(ub.constData(), ub.size()));
}

bool SlovakLike(std::string_view pattern, std::string_view text, char32_t escape)
{
    return CSlovakLikePattern(pattern, escape).Matches(text);
}

CSlovakLikePattern::CSlovakLikePattern(std::string_view pattern, char32_t escape)
    : m_text(pattern)
{
    // An item takes at least one byte of the pattern, so the byte count is enough room.
    m_items.reserve(pattern.size());
    auto p = reinterpret_cast<const unsigned char*>(pattern.data());
    const auto end = p + pattern.size();
    while (p < end) {
        char32_t cp = DecodeUtf8(p, end);
        // Tested before the wildcards, so an escaped '%' or '_' becomes a plain character. The
        // escape is compared without folding. At the very end of the pattern it has nothing to
        // escape and is read like any other character.
        if (escape && cp == escape && p < end) {
            m_items.push_back({Item::Char, Fold(DecodeUtf8(p, end))});
            continue;
        }
        if (cp == '%') {
            // A run of '%' means the same as one, so only the first is stored.
            if (m_items.empty() || m_items.back().kind != Item::Any)
                m_items.push_back({Item::Any, 0});
        } else if (cp == '_') {
            m_items.push_back({Item::One, 0});
        } else {
            m_items.push_back({Item::Char, Fold(cp)});
        }
    }
}

// Walks text and pattern together and, on a mismatch, returns to the last '%'. Earlier ones need
// no retry: the part between them was matched as early as possible, which leaves the most text for
// the rest. With "%ab" on "aab", the second a fails against b, '%' takes the first a, and "ab"
// then matches.
bool CSlovakLikePattern::Matches(std::string_view text) const
{
    const std::vector<Item>& pat = m_items;
    // Greedy matching with one backtrack point: enough for '%' and '_'.
    auto t = reinterpret_cast<const unsigned char*>(text.data());
    const auto tend = t + text.size();
    size_t pi = 0;
    // SIZE_MAX means that no '%' has been met, so a mismatch is final.
    size_t starPi = SIZE_MAX;
    const unsigned char* starT = nullptr;
    while (t < tend) {
        if (pi < pat.size() && pat[pi].kind == Item::Any) {
            starPi = ++pi;
            starT = t;
            continue;
        }
        const unsigned char* next = t;
        const char32_t cp = Fold(DecodeUtf8(next, tend));
        // When the pattern is used up but text remains, this fails as well, and the last '%' has
        // to take more.
        if (pi < pat.size() && (pat[pi].kind == Item::One || pat[pi].cp == cp)) {
            ++pi;
            t = next;
            continue;
        }
        if (starPi == SIZE_MAX)
            return false;
        // Let the last '%' take one more character and try again.
        DecodeUtf8(starT, tend);
        // starT has moved by a whole character, not a byte, so matching resumes on a character
        // boundary.
        t = starT;
        pi = starPi;
    }
    // The text is used up, so only a '%' may remain, since it can match nothing. An empty pattern
    // therefore matches only an empty text.
    while (pi < pat.size() && pat[pi].kind == Item::Any)
        ++pi;
    return pi == pat.size();
}
