/*
 * Supplies a SQLite connection with the collation and SQL functions that the data file's
 * statements use. SQLite calls back into the small functions here, which read their arguments,
 * hand the real work to the collation, phone and rounding helpers, and set a result or an error on
 * the context. Two of them keep state between rows: LIKE caches its parsed pattern, and First
 * holds a copy of a value until its group ends. Functions added from elsewhere are collected in
 * one list, which must be filled before a connection is registered, because the list is read only
 * at that moment.
 */
#include "platform/db/SqlFunctions.h"

#include "platform/db/SlovakCollation.h"
#include "platform/sys/Format.h"
#include "platform/sys/PhoneNumber.h"

#include <sqlite3.h>

#include <limits>
#include <string_view>
#include <vector>

namespace {

// SQLite passes lengths in bytes and does not promise a terminator, so the views are built from
// the lengths.
int CompareSlovak(void*, int na, const void* a, int nb, const void* b)
{
    return SlovakCompare(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

std::string_view TextOf(sqlite3_value* v)
{
    // The text must be asked for before the byte count: the first call may convert the value, and
    // the count then refers to the converted text. The view points into the value's own memory, so
    // use it only during the callback.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// A statement's pattern, read at its first row and kept while it stays the same.
struct LikeCache
{
    // Part of the cache key: the same pattern read with another escape gives different items.
    std::string escapeText;
    CSlovakLikePattern pattern;
};

// like(pattern, text [, escape]) for "text LIKE pattern [ESCAPE e]".
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A NULL among the arguments, the escape included, makes the result NULL, as SQL expects,
    // rather than false.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    const std::string_view pattern = TextOf(argv[0]);
    const std::string_view escapeText = argc == 3 ? TextOf(argv[2]) : std::string_view();
    // The cached pattern is used only if both its text and its escape still match, so a pattern
    // that changes from row to row is read again.
    if (auto* cached = static_cast<LikeCache*>(sqlite3_get_auxdata(ctx, 0));
        cached && cached->escapeText == escapeText && cached->pattern.ReadFrom(pattern))
        return sqlite3_result_int(ctx, cached->pattern.Matches(TextOf(argv[1])) ? 1 : 0);
    char32_t escape = 0;
    if (argc == 3) {
        // Counted in code points rather than UTF-16 units, so a character outside the basic plane
        // is accepted as one. An empty escape is refused like one that is too long.
        const QString e = QString::fromUtf8(escapeText.data(), static_cast<qsizetype>(escapeText.size()));
        const auto ucs = e.toUcs4();
        if (ucs.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = ucs.front();
    }
    auto* cache = new LikeCache{std::string(escapeText), CSlovakLikePattern(pattern, escape)};
    sqlite3_result_int(ctx, cache->pattern.Matches(TextOf(argv[1])) ? 1 : 0);
    // SQLite may free it at once (a pattern that is no constant): used no more here.
    sqlite3_set_auxdata(ctx, 0, cache, [](void* p) { delete static_cast<LikeCache*>(p); });
}

// SQLite hands this out zeroed for each group, so it starts as not seen and without a value.
struct FirstState
{
    bool seen;
    sqlite3_value* value;
};

void FirstStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* st = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, sizeof(FirstState)));
    if (!st)
        return sqlite3_result_error_nomem(ctx);
    // The flag, not the value, tells whether a row was taken: for rows NULL, 5 the result is NULL,
    // not 5.
    if (st->seen)
        return;
    st->seen = true;
    // The argument is valid only during this call, so a copy is kept; FirstFinal frees it.
    st->value = sqlite3_value_dup(argv[0]);
    if (!st->value && sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_error_nomem(ctx);
}

void FirstFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the state without creating it, so a group with no rows gives a null pointer
    // here and a NULL result.
    auto* st = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->value)
        return sqlite3_result_null(ctx);
    // The result takes its own copy, so the kept value can be freed right after.
    sqlite3_result_value(ctx, st->value);
    sqlite3_value_free(st->value);
    st->value = nullptr;
}

// '+' as the system's dialect means it.
void PlusFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int ta = sqlite3_value_type(argv[0]);
    const int tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Two texts are joined even if both look like numbers: '1' + '2' is '12', while '1' + 2 is 3.
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        const std::string_view a = TextOf(argv[0]);
        const std::string_view b = TextOf(argv[1]);
        std::string joined;
        joined.reserve(a.size() + b.size());
        joined.append(a).append(b);
        return sqlite3_result_text64(ctx, joined.data(), joined.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    // A text beside a number counts as a number if it reads as one wholly; otherwise its type
    // stays text and the addition is refused below. Blobs are refused too.
    const int na = ta == SQLITE_TEXT ? sqlite3_value_numeric_type(argv[0]) : ta;
    const int nb = tb == SQLITE_TEXT ? sqlite3_value_numeric_type(argv[1]) : tb;
    const auto isNumber = [](int t) { return t == SQLITE_INTEGER || t == SQLITE_FLOAT; };
    if (!isNumber(na) || !isNumber(nb))
        return sqlite3_result_error(ctx, "Type mismatch in '+': text and number", -1);
    if (na == SQLITE_INTEGER && nb == SQLITE_INTEGER) {
        const sqlite3_int64 a = sqlite3_value_int64(argv[0]);
        const sqlite3_int64 b = sqlite3_value_int64(argv[1]);
        sqlite3_int64 sum;
        // A sum that does not fit in 64 bits falls through and is added as floating point:
        // 9223372036854775807 + 1 gives about 9.22e18.
        if (!__builtin_add_overflow(a, b, &sum))
            return sqlite3_result_int64(ctx, sum);
    }
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
}

// A phone number as its digits alone, whatever separators it was typed with;
// a leading "+" is the international "00", as it is before a number kept as
// its country code and number (IsCountryCoded: an edit that keeps digits
// alone stores "+420 602 123 456" as 420602123456); the home country's
// "00421" is the trunk "0". So every spelling of one number gives the same
// key, stored or presented.
void PhoneKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::string_view text = TextOf(argv[0]);
    std::string digits;
    // Only a '+' that is the first character after spaces and tabs counts as the international
    // sign.
    const size_t first = text.find_first_not_of(" \t");
    const bool plus = first != std::string_view::npos && text[first] == '+';
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    // Must come before the home country step, which looks for the prefix. "+421 2 123" gives
    // 4212123, then 004212123, and then 02123.
    if (plus || IsCountryCoded(digits))
        digits.insert(0, kInternationalPrefix);
    if (digits.starts_with(kInternationalPrefix) &&
        std::string_view(digits).substr(kInternationalPrefix.size()).starts_with(kHomeCountryCode))
        digits.replace(0, kInternationalPrefix.size() + kHomeCountryCode.size(), "0");
    sqlite3_result_text64(ctx, digits.data(), digits.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// round_half(x, n): x rounded half away from zero to n decimals on its
// decimal value, as the program rounds money (SQLite's round works on the
// binary value).
void RoundHalfFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // The result is a floating-point value even when x is an integer.
    sqlite3_result_double(ctx, RoundDecimal(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

// A static inside the function is built at its first use, so other files can add to the list
// during static initialization, whatever order they run in.
std::vector<SqlFunctionRegistrar>& AddedRegistrars()
{
    static std::vector<SqlFunctionRegistrar> registrars;
    return registrars;
}

} // namespace

void AddSqlFunctions(SqlFunctionRegistrar registrar)
{
    AddedRegistrars().push_back(registrar);
}

// Stops at the first failure: the later steps, the added registrars included, run only while rc is
// SQLITE_OK, so the returned code belongs to the step that failed.
int RegisterSqlFunctions(sqlite3* db)
{
    // SQLITE_DETERMINISTIC promises the same result for the same arguments, which SQLite requires
    // of functions used in an index. First depends on the order of rows and is registered without
    // it.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_collation_v2(db, kSlovakCollationName, SQLITE_UTF8, nullptr,
                                         CompareSlovak, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr);
    // SQLite looks functions up by argument count, so LIKE with ESCAPE needs its own registration;
    // otherwise the built-in one would answer it.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "First", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr,
                                        FirstStep, FirstFinal, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "jet_plus", 2, flags, nullptr, PlusFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "phone_key", 1, flags, nullptr, PhoneKeyFunction, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "round_half", 2, flags, nullptr, RoundHalfFunction, nullptr, nullptr,
                                        nullptr);
    for (const SqlFunctionRegistrar registrar : AddedRegistrars())
        if (rc == SQLITE_OK)
            rc = registrar(db);
    return rc;
}
