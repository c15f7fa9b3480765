// The Slovak text order and LIKE of every connection.
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "platform/db/SlovakCollation.h"
#include "platform/sys/AppError.h"
#include "tests/support/TempOffice.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

// Returns the first column of each row as text, in the order SQLite delivers the rows. A failed
// prepare is recorded by EXPECT without stopping: the statement stays null, stepping it gives no
// SQLITE_ROW, and the caller then compares an empty list.
QStringList Column(CSession& s, const char* sql)
{
    QStringList out;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(s.Handle(), sql, -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(s.Handle());
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}

} // namespace

TEST(SlovakCollation, OrdersNamesAsTheAlphabet)
{
    // Each name sorts strictly before the next.
    const QStringList expected = {
        QStringLiteral(" Ábel"),   QStringLiteral("1. máj"), QStringLiteral("Adam"),
        QStringLiteral("Ádam"),    QStringLiteral("Äbel"),   QStringLiteral("Bača"),
        QStringLiteral("Cibula"),  QStringLiteral("Čapek"),  QStringLiteral("Dlhý"),
        QStringLiteral("Ďurica"),  QStringLiteral("Hudák"),  QStringLiteral("Chalupa"),
        QStringLiteral("Ivan"),    QStringLiteral("Lasica"), QStringLiteral("Ľupták"),
        QStringLiteral("Novak"),   QStringLiteral("Novák"),  QStringLiteral("Nováková"),
        QStringLiteral("Novotný"), QStringLiteral("Oravec"), QStringLiteral("Ôsmy"),
        QStringLiteral("Páleník"), QStringLiteral("Sova"),   QStringLiteral("Šimko"),
        QStringLiteral("Tóth"),    QStringLiteral("Zajac"),  QStringLiteral("Žák"),
    };
    // Neighbours alone are compared here; the ORDER BY further down puts the whole list through a
    // sort. The pairs pin single rules: "Hudák" before "Chalupa" puts ch after h, "Adam" before
    // "Ádam" lets an accent settle a tie, and "Ádam" before "Äbel" makes ä a letter after a.
    for (int i = 0; i + 1 < expected.size(); ++i)
        EXPECT_LT(SlovakCompare(expected[i], expected[i + 1]), 0)
            << expected[i].toStdString() << " / " << expected[i + 1].toStdString();

    CTempOffice office;
    CDataSource source;
    source.Create(office.File(QStringLiteral("Vestoria.db")));
    CSession s;
    s.Open(source);
    s.ExecuteScript(QStringLiteral("CREATE TABLE T(ID INTEGER PRIMARY KEY, Nazov TEXT COLLATE SLOVAK);"));
    // The mixing is fixed, so a failure repeats. Reversed and rotated by 7, the 27 names go in
    // from "Oravec" down to " Ábel", then from "Žák" down to "Ôsmy", so insertion order cannot
    // pass for the sorted one.
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
    for (const QString& n : shuffled) {
        QString lit = n;
        // Doubles an apostrophe so that a name added to the list later cannot end the SQL literal
        // early.
        lit.replace(QLatin1Char('\''), QStringLiteral("''"));
        s.ExecuteScript(QStringLiteral("INSERT INTO T(Nazov) VALUES('%1');").arg(lit));
    }
    // The query names no collation: the order must come from the SLOVAK collation declared on the
    // column.
    EXPECT_EQ(Column(s, "SELECT Nazov FROM T ORDER BY Nazov"), expected);
}

TEST(SlovakCollation, EqualityIgnoresCaseButNotAccents)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Novák", "NOVÁK", true},  {"čaj", "ČAJ", true}, {"chata", "CHATA", true}, {"Chata", "cHATA", true},
        {"Novák", "Novak", false}, {"c", "č", false},    {"ľad", "lad", false},    {"ĺ", "ľ", false},
        {"a", "ä", false},         {"ß", "ss", false},   {"", "", true},           {"abc", "abc ", false},
    };
    // An accent, a trailing space or ß against ss keeps two texts apart; letter case does not,
    // even inside the digraph ch.
    for (const Case& c : cases) {
        const int r = SlovakCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ(r == 0, c.equal) << c.a << " / " << c.b;
        // Swapping the arguments must give exactly the negated number, not just the opposite sign.
        EXPECT_EQ(-r, SlovakCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a)));
    }
}

TEST(SlovakCollation, LikeIgnoresCaseForEveryLetter)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"Čierny", "č%", true},
        {"čierny", "Č%", true},
        {"Cierny", "č%", false},
        {"ŽILINA", "%lin%", true},
        {"Žilina", "ž_lina", true},
        {"Žilina", "ž_lin", false},
        {"abc", "%", true},
        {"", "%", true},
        {"", "_", false},
        {"a%b", "a\\%b", true},
        {"axb", "a\\%b", false},
        {"Ľubica", "ľubica", true},
        {"Ľubica", "lubica", false},
        {"aaa", "%a%a%a%", true},
        {"aab", "%ab", true},
    };
    // The pattern comes first and the text second, the reverse of how SQL writes it. The C++
    // literal "a\\%b" is the pattern a\%b, where the escape makes the percent sign an ordinary
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(SlovakLike(c.pattern, c.text, U'\\'), c.match) << c.text << " LIKE " << c.pattern;

    CTempOffice office;
    CDataSource source;
    source.Create(office.File(QStringLiteral("Vestoria.db")));
    CSession s;
    s.Open(source);
    // Each comparison yields 1 and || joins them into "111". SQLite's built-in LIKE folds ASCII
    // letters only, so the first digit shows that the connection uses its own. A NULL in any part
    // would make the whole result NULL.
    EXPECT_EQ(
        Column(s, "SELECT ('Čierny' LIKE 'č%') || ('x' LIKE NULL IS NULL) || ('Č' = 'č' COLLATE SLOVAK)"),
        QStringList{QStringLiteral("111")});
}

TEST(DataSource, OpenNeverCreatesAndRefusesNonDataFiles)
{
    CTempOffice office;
    const QString path = office.File(QStringLiteral("Vestoria.db"));
    CDataSource source;
    try {
        source.Open(path);
        FAIL() << "opened a missing file";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.m_hr, CAppError::kNotFound);
    }
    // SQLite creates a missing file by default, so the refusal has to leave the disk as it was,
    // both through the source and through a session opened by path.
    EXPECT_FALSE(QFile::exists(path));
    CSession s;
    EXPECT_THROW(s.Open(path), CAppError);
    EXPECT_FALSE(QFile::exists(path));

    office.WriteFile(QStringLiteral("Vestoria.db"), QByteArray(4096, 'x'));
    EXPECT_THROW(source.Open(path), CAppError);
    QFile::remove(path);
    // SQLite itself accepts a zero-length file as a new, empty database, so this refusal must come
    // from the data source.
    office.WriteFile(QStringLiteral("Vestoria.db"), QByteArray());
    EXPECT_THROW(source.Open(path), CAppError); // empty: no data file
    QFile::remove(path);

    source.Create(path);
    EXPECT_THROW(CDataSource().Create(path), CAppError); // never over an existing file
    s.Open(source);
    s.ExecuteScript(QStringLiteral("CREATE TABLE A(ID INTEGER PRIMARY KEY);"));
    EXPECT_EQ(Column(s, "PRAGMA journal_mode"), QStringList{QStringLiteral("delete")});
    // SQLite keeps this setting per connection and not in the file, so it is read from the session
    // that was opened.
    EXPECT_EQ(Column(s, "PRAGMA foreign_keys"), QStringList{QStringLiteral("1")});
    s.Close();
    CDataSource again;
    EXPECT_NO_THROW(again.Open(path));
}

// A statement keeps its pattern from row to row only while it stays the same:
// a pattern or an escape that differs per row is read for that row.
TEST(SlovakCollation, LikeInAStatementReadsEachRowsPattern)
{
    CTempOffice office;
    CDataSource source;
    source.Create(office.File(QStringLiteral("Vestoria.db")));
    CSession s;
    s.Open(source);
    s.ExecuteScript(QStringLiteral(
        "CREATE TABLE P(ID INTEGER PRIMARY KEY, Txt TEXT, Pat TEXT, Esc TEXT);"
        "INSERT INTO P(Txt, Pat, Esc) VALUES ('Čierny', 'č%', '!'), ('Čierny', 'x%', '!'), ('a%b', 'a!%b', '!'),"
        " ('a%b', 'a!%b', '#'), ('a!xb', 'a!%b', '#'), ('ŽILINA', '%lin%', '!'), ('ŽILINA', '%lin%', '!');"));
    // Rows 3 and 4 differ only in the escape: with '!' the pattern a!%b means the text a%b, with
    // '#' the '!' is an ordinary character that a%b lacks. Rows 6 and 7 repeat text, pattern and
    // escape.
    EXPECT_EQ(Column(s, "SELECT (Txt LIKE Pat ESCAPE Esc) FROM P ORDER BY ID"),
              QStringList({"1", "0", "1", "0", "1", "1", "1"}));
    // Two LIKEs with different patterns and escapes run in one statement, so neither may use the
    // other's pattern. '%!%%' finds a literal percent sign, which only rows 3 and 4 contain.
    EXPECT_EQ(Column(s, "SELECT (Txt LIKE 'č%') || (Txt LIKE '%!%%' ESCAPE '!') FROM P ORDER BY ID"),
              QStringList({"10", "10", "01", "01", "00", "00", "00"}));
}

