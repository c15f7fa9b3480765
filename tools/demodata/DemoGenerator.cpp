/*
 * Fills a new office's database with made-up data in a single transaction, so either all the rows
 * are committed or, after an exception, none. GenerateDemoData() checks the office and its
 * options, then hands over to a builder whose Run() calls the steps in an order that matters:
 * later ones use the IDs that earlier ones left in its members. Rows pass through cached prepared
 * statements, and random choices through one generator seeded from the options. SQLite errors
 * become exceptions, which is what leads to the rollback.
 */
#include "tools/demodata/DemoGenerator.h"

#include "core/Queries.h"
#include "core/SchemaMigration.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "tools/demodata/DemoBuilder.h"
#include "tools/demodata/DemoWords.h"

#include <sqlite3.h>

#include <cmath>

namespace {

// Moves x on by a fixed step and returns a scrambled copy, so repeated calls on one variable give
// a new value each time.
uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63: at 0 the right shift would be by 64, which C++ leaves undefined.
uint64_t Rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// Returns the first column of the first row, or 0 when there is no row. The statement is finalized
// before the error is thrown, so it does not leak.
long long ScalarInt(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    long long value = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_OK)
        ThrowDbError(db, rc);
    return value;
}

void Exec(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowDbError(db, rc);
}

} // namespace

// --- CDemoRandom -----------------------------------------------------------

CDemoRandom::CDemoRandom(uint64_t seed)
{
    // SplitMix advances the local seed, so the words differ from each other. That matters because
    // a state of all zeros would make Next() return 0 forever.
    for (uint64_t& s : m_s)
        s = SplitMix(seed);
}

// One step of xoshiro256**. The result and t are taken from the old state, so both lines must stay
// ahead of the updates.
uint64_t CDemoRandom::Next()
{
    const uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
    const uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 45);
    return result;
}

// Both ends are included: Range(1, 4) has a span of 4 and adds 0 to 3 to 1. When hi is not above
// lo, it returns lo without using up a random number.
int CDemoRandom::Range(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
}

bool CDemoRandom::Chance(int percent)
{
    // The draw is 0 to 99, so 30 succeeds for 0 to 29, 0 never does and 100 always does.
    return Range(0, 99) < percent;
}

double CDemoRandom::Real(double lo, double hi)
{
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so unit is at
    // least 0 and below 1.
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * unit;
}

// --- CDemoStatement --------------------------------------------------------

CDemoStatement::CDemoStatement(sqlite3* db, const char* sql) : m_db(db)
{
    const int rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so the cleanup has to happen here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        ThrowDbError(db, rc);
    }
}

CDemoStatement::~CDemoStatement()
{
    sqlite3_finalize(m_stmt);
}

void CDemoStatement::Bind(int index, int value)
{
    sqlite3_bind_int(m_stmt, index, value);
}

void CDemoStatement::Bind(int index, long long value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void CDemoStatement::Bind(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
}

// Null and empty texts are both stored as NULL. SQLITE_TRANSIENT makes SQLite copy the text, so
// callers may pass temporaries.
void CDemoStatement::Bind(int index, const char* value)
{
    if (value && *value)
        sqlite3_bind_text(m_stmt, index, value, -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(m_stmt, index);
}

void CDemoStatement::Bind(int index, const std::string& value)
{
    if (value.empty())
        sqlite3_bind_null(m_stmt, index);
    else
        sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void CDemoStatement::Bind(int index, DemoNull)
{
    sqlite3_bind_null(m_stmt, index);
}

// Resets the statement and clears its values before checking the result, so it can be used again
// even after a failure. The returned ID is meaningful only after an INSERT; otherwise it is that
// of an earlier one.
long long CDemoStatement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        ThrowDbError(m_db, rc);
    return sqlite3_last_insert_rowid(m_db);
}

// The texts are copied before the reset, which invalidates SQLite's pointers. No row gives an
// empty vector, and NULL reads as an empty text, so a query that must tell them apart needs
// ifnull, as in CodeLists().
std::vector<std::string> CDemoStatement::FirstRow()
{
    const int rc = sqlite3_step(m_stmt);
    std::vector<std::string> row;
    if (rc == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
            row.emplace_back(text ? text : "");
        }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        ThrowDbError(m_db, rc);
    return row;
}

// --- CDemoBuilder: setup and helpers ---------------------------------------

CDemoBuilder::CDemoBuilder(CSession& session, const DemoOptions& options)
    : m_session(session), m_db(session.Handle()), m_options(options), m_rand(options.nSeed)
{
    // Dates are stored as days since 30 December 1899, so 1 January 1900 is 2.
    m_dToday = static_cast<double>(m_options.today.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    m_nYear = m_options.today.year();
}

// Returns 0 when no row has the name, and the lowest ID when several do. The table name becomes
// part of the SQL, since SQLite cannot bind it as a parameter.
long long CDemoBuilder::NamedRow(const char* table, const std::string& name)
{
    // Nazov compares as Slovak text, ignoring case (the column's collation).
    const std::string sql = std::string("SELECT ID FROM ") + table + " WHERE Nazov = ?1 ORDER BY ID LIMIT 1";
    const std::vector<std::string> row = Stmt(sql.c_str()).Row(name);
    return row.empty() ? 0 : std::stoll(row[0]);
}

// Prepares a statement on first use and returns the same one afterwards. The unique_ptr keeps its
// address fixed while the cache grows.
CDemoStatement& CDemoBuilder::Stmt(const char* sql)
{
    auto& slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<CDemoStatement>(m_db, sql);
    return *slot;
}

void CDemoBuilder::Count(const char* table, long long n)
{
    m_counts[table] += n;
}

double CDemoBuilder::Day(int offsetDays, int minutes) const
{
    // The time of day is the fraction of a day: 720 minutes add 0.5.
    return m_dToday + offsetDays + minutes / 1440.0;
}

double CDemoBuilder::SheetRate(double oleDate, int mena, int* units)
{
    // floor drops the time of day before the number becomes a calendar date. The leading ::
    // selects the free function instead of this method.
    return ::SheetRate(m_session, QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(oleDate))), mena,
                       units);
}

DemoCounts CDemoBuilder::Counts() const
{
    DemoCounts counts;
    for (const auto& [table, n] : m_counts)
        counts.rows.emplace_back(table, n);
    return counts;
}

std::string CDemoBuilder::FirstName(bool female)
{
    return female ? m_rand.Pick(DemoWords::FemaleFirstNames()) : m_rand.Pick(DemoWords::MaleFirstNames());
}

std::string CDemoBuilder::PersonSurname(bool female)
{
    std::string name = m_rand.Pick(DemoWords::Surnames());
    if (!female)
        return name;
    // Slovak female surnames: Novák -> Nováková, Dobrovodský -> Dobrovodská,
    // Blaho -> Blahová, Chalupka -> Chalupková.
    static const std::string y = "ý";
    // "ý" takes two bytes in UTF-8, so the ending is compared and cut as a string, not as one
    // character.
    if (name.size() >= y.size() && name.compare(name.size() - y.size(), y.size(), y) == 0)
        return name.substr(0, name.size() - y.size()) + "á";
    if (name.back() == 'o' || name.back() == 'a')
        name.pop_back();
    return name + "ová";
}

std::string CDemoBuilder::Ico()
{
    // Eight digits, the last one the mod-11 check digit of the first seven.
    int digits[8];
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        digits[i] = i == 0 ? m_rand.Range(1, 9) : m_rand.Range(0, 9);
        sum += digits[i] * (8 - i);
    }
    const int r = sum % 11;
    // For 1234567 the weights 8 down to 2 give 112, the remainder is 2 and the check digit 9.
    // Remainders 0 and 1 are set apart because 11 - r would have two digits.
    digits[7] = r == 0 ? 1 : (r == 1 ? 0 : 11 - r);
    std::string text;
    for (int d : digits)
        text += static_cast<char>('0' + d);
    return text;
}

std::string CDemoBuilder::Dic()
{
    // Ten digits starting with 20, divisible by 11 as a firm's DIČ is.
    long long n = 2000000000LL + m_rand.Range(0, 99999999) * 10LL;
    n -= n % 11;
    // Rounding down can fall below the lower limit: 2000000000 becomes 1999999991, and adding 11
    // gives 2000000002, still divisible by 11.
    if (n < 2000000000LL)
        n += 11;
    return std::to_string(n);
}

std::string CDemoBuilder::Phone(bool mobile)
{
    char text[32];
    // The numbers are padded with zeros: 7, 45 and 3 give "0907 045 003".
    if (mobile)
        std::snprintf(text, sizeof text, "09%02d %03d %03d", m_rand.Range(0, 49), m_rand.Range(0, 999),
                      m_rand.Range(0, 999));
    else
        std::snprintf(text, sizeof text, "0%d/%03d %02d %02d", m_rand.Range(2, 58), m_rand.Range(100, 999),
                      m_rand.Range(0, 99), m_rand.Range(0, 99));
    return text;
}

std::string CDemoBuilder::Ascii(const std::string& text)
{
    // Slovak letters to their base letters, everything else but letters and
    // digits dropped: the local part of a made-up e-mail address.
    static const std::map<std::string, char> fold = {
        {"á", 'a'}, {"ä", 'a'}, {"č", 'c'}, {"ď", 'd'}, {"é", 'e'}, {"í", 'i'}, {"ĺ", 'l'}, {"ľ", 'l'},
        {"ň", 'n'}, {"ó", 'o'}, {"ô", 'o'}, {"ŕ", 'r'}, {"š", 's'}, {"ť", 't'}, {"ú", 'u'}, {"ý", 'y'},
        {"ž", 'z'}, {"Á", 'a'}, {"Č", 'c'}, {"Ď", 'd'}, {"É", 'e'}, {"Í", 'i'}, {"Ľ", 'l'}, {"Ň", 'n'},
        {"Ó", 'o'}, {"Š", 's'}, {"Ť", 't'}, {"Ú", 'u'}, {"Ý", 'y'}, {"Ž", 'z'},
    };
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (std::isalnum(c))
                out += static_cast<char>(std::tolower(c));
            ++i;
            continue;
        }
        // The first byte tells how long the character is, so one missing from the table is skipped
        // whole.
        const size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : 2;
        const auto it = fold.find(text.substr(i, len));
        if (it != fold.end())
            out += it->second;
        i += len;
    }
    return out;
}

// CodeLists() reuses rows found by name, so the starter lists must be deleted before it runs.
// Users() precedes Clients() and Citizens(), which need authors.
void CDemoBuilder::Run()
{
    // A new office starts with a starter set of these lists; the demo brings
    // its own, so an office without clients yet takes the demo's in their place.
    if (ScalarInt(m_db, "SELECT COUNT(*) FROM Partner") == 0 &&
        ScalarInt(m_db, "SELECT COUNT(*) FROM Kontakt") == 0)
        for (const char* sql :
             {"DELETE FROM Forma", "DELETE FROM Titul", "DELETE FROM Oslovenie", "DELETE FROM DPH"})
            Exec(m_db, sql);
    CodeLists();
    Users();
    Clients();
    Citizens();
    ExchangeRates(); // before the invoices and expenses that take their rates from the sheets
    Cases();
    InvoiceNumbers();
    ReceiptNumbers();
    RelatedCases();
    PlannedItems();
    Counters();
    TemplateFiles();
}

// --- entry point -----------------------------------------------------------

DemoCounts GenerateDemoData(CSession& session, const DemoOptions& options)
{
    // The queries below need the tables to exist. This runs before BEGIN, so the rollback further
    // down does not cover it.
    CSchemaMigration::Migrate(session);
    sqlite3* db = session.Handle();
    if (ScalarInt(db, "SELECT COUNT(*) FROM Partner") > 0 ||
        ScalarInt(db, "SELECT COUNT(*) FROM Kontakt") > 0)
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Súbor s údajmi už obsahuje klientov; ukážkové údaje sa pridávajú len "
                                       "do novej kancelárie."),
                        QStringLiteral("DemoData"));
    if (options.nClients < 1)
        throw CAppError(CAppError::kInvalidArg, QStringLiteral("Počet klientov musí byť aspoň 1."),
                        QStringLiteral("DemoData"));

    // Millions of rows in one transaction: keep the indexes' pages in memory
    // instead of spilling and re-reading them.
    Exec(db, "PRAGMA cache_size = -262144");
    // IMMEDIATE takes the write lock at once, so a competing writer makes this line fail and not
    // some later insert.
    Exec(db, "BEGIN IMMEDIATE");
    try {
        // The builder lives inside the try block, so after an exception it is destroyed before the
        // ROLLBACK runs.
        CDemoBuilder builder(session, options);
        builder.Run();
        Exec(db, "COMMIT");
        return builder.Counts();
    } catch (...) {
        // Called directly and not through Exec(), so a failing rollback cannot replace the
        // original exception.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
