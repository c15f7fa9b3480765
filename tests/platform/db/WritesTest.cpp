// What the layer writes: literals, the dialect's keyword names, select texts
// with clauses, only the changed columns of a row, and nothing into a damaged
// data file.
#include "platform/db/AccessorRecord.h"
#include "platform/db/DataFileState.h"
#include "platform/db/Rowset.h"
#include "platform/db/SelectText.h"
#include "platform/db/SqlLiteral.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <semaphore>
#include <thread>

namespace {

// A Partner row through value-only bindings (the shared accessors' pattern A).
class CPartnerRecord : public CAccessorRecord
{
public:
    // The Column calls below carry no name, so their order ties each field to its column in
    // kPartnerRow. A field added here needs the same place in that select list.
    long m_ID = 0;
    QString m_Nazov;
    QString m_Ulica;
    QString m_Mesto;
    QString m_Stat;

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::A);
        map.Column(m_ID);
        // The length is short on purpose. The rowset test stores a name of 37 characters in this
        // column, far more than 11 can hold, and expects it to survive a save made through this
        // record.
        map.Column(m_Nazov, 11);
        map.Column(m_Ulica, 51);
        map.Column(m_Mesto, 51);
        map.Column(m_Stat, 51);
    }
};

// The condition on ID leaves one row, so MoveFirst lands on the row that SetData then changes.
const QString kPartnerRow = QStringLiteral("SELECT ID, Nazov, Ulica, Mesto, Stat FROM Partner WHERE ID = 1");

// A failed open only records a test failure and goes on. The hash is then that of no data, so
// equal sums mean something only when both opens passed.
QByteArray Checksum(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(SqlLiteral, WritesWhatTheDataFileHoldsOrRefuses)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each literal is made through a function, so a refusal is thrown inside the loop's try and
    // not while the table is built. The expected texts fix the rules: a NUL is dropped and a quote
    // doubled, so a, NUL, b'c gives 'ab''c'. Dates are written month first with the year in four
    // digits, so 1 March 2004 is #3/1/2004# and the year 100 is 0100. Years 1, 50 and 10000, an
    // invalid date or time, and numbers that are not finite are refused.
    const struct
    {
        const char* name;
        std::function<QString()> make;
        const char* sql; // nullptr: refused
    } cases[] = {
        {"text with NUL", [] { return SqlText(QStringLiteral("a") + QChar(0) + QStringLiteral("b'c")); },
         "'ab''c'"},
        {"date", [] { return SqlDate(QDate(2004, 3, 1)); }, "#3/1/2004#"},
        {"first day", [] { return SqlDate(QDate(100, 1, 1)); }, "#1/1/0100#"},
        {"year 50", [] { return SqlDate(QDate(50, 6, 1)); }, nullptr},
        {"year 1 with time", [] { return SqlDateTime(QDateTime(QDate(1, 1, 1), QTime(8, 0))); }, nullptr},
        {"year 10000", [] { return SqlDateTimeMinutes(QDate(10000, 1, 1), QTime(8, 0)); }, nullptr},
        {"no date", [] { return SqlDate(QDate()); }, nullptr},
        {"no time", [] { return SqlDateTimeMinutes(QDate(2004, 3, 1), QTime()); }, nullptr},
        {"number", [] { return SqlNumber(12.5); }, "12.5"},
        {"NaN", [=] { return SqlNumber(nan); }, nullptr},
        {"infinity", [=] { return SqlNumber(-inf); }, nullptr},
        {"NaN with decimals", [=] { return SqlNumber(nan, 6); }, nullptr},
        {"infinity with decimals", [=] { return SqlNumber(inf, 2); }, nullptr},
    };
    CDbFixture db;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.sql) {
            try {
                // The result is thrown away because the call itself must throw. Reaching the next
                // line means the value was accepted.
                c.make();
                ADD_FAILURE() << "not refused";
            } catch (const CAppError& e) {
                EXPECT_EQ(e.Result(), CAppError::kInvalidArg);
                EXPECT_FALSE(e.Description().isEmpty());
            }
            continue;
        }
        const QString sql = c.make();
        EXPECT_EQ(sql, QString::fromUtf8(c.sql));
        // The literal is one value for SQLite too.
        EXPECT_FALSE(db.Rows(QStringLiteral("SELECT ") + sql).isEmpty());
    }
}

TEST(Dialect, KeywordNamesAndDatesOutOfRange)
{
    CDbFixture db;
    // The rows come back joined by semicolons. The first and fourth cases together show the data:
    // ID 2 has Order 1 and ID 1 has Order 2, so sorting by Order gives 2;1 and sorting it
    // descending through the alias gives 1;2. The last two cases hold the lower limit for dates
    // inside a statement: the year 50 is refused, the year 100 is not.
    const struct
    {
        const char* sql;
        const char* rows; // nullptr: refused
    } cases[] = {
        {"SELECT ID FROM FieldSetting ORDER BY FieldSetting.Order", "2;1"},
        {"SELECT FieldSetting.Order FROM FieldSetting WHERE FieldSetting.Order > 1", "2"},
        {"SELECT f.ID FROM FieldSetting f ORDER BY f.Order DESC", "1;2"},
        {"SELECT Order FROM FieldSetting ORDER BY Order", "1;2"},
        {"SELECT ID FROM Partner WHERE Datum > #1/1/0050#", nullptr},
        {"SELECT ID FROM Partner WHERE Datum > #1/1/0100#", "1;2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.rows)
            EXPECT_EQ(db.Rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.rows));
        else
            EXPECT_THROW(db.Rows(QString::fromUtf8(c.sql)), CAppError);
    }
}

TEST(SelectText, PutsTheConditionBeforeTheBasesClauses)
{
    // An added condition goes before GROUP BY and ORDER BY, an added group joins the base's own (N
    // becomes N, M), and an added order replaces the base's (Nazov becomes 2). Where the base has
    // a condition, both are put in parentheses: AND binds tighter than OR, so without them the
    // rows with a.ID = b.ID would pass whatever a.ID is. Clause words inside a subquery, square
    // brackets or a quoted text must not be taken for the statement's own clauses.
    const struct
    {
        const char* base;
        const char* where;
        const char* group;
        const char* order;
        const char* sql;
    } cases[] = {
        {"SELECT ID FROM T", "a", "", "d", "SELECT ID FROM T WHERE a ORDER BY d"},
        {"SELECT ID FROM T", "", "", "", "SELECT ID FROM T"},
        {"SELECT ID FROM Forma ORDER BY Nazov", "ID = 1", "", "",
         "SELECT ID FROM Forma WHERE ID = 1 ORDER BY Nazov"},
        {"SELECT ID FROM Forma ORDER BY Nazov", "", "", "2", "SELECT ID FROM Forma ORDER BY 2"},
        {"SELECT a.ID FROM a, b WHERE a.ID = b.ID OR b.X = 1 ORDER BY a.N", "a.ID = 3", "", "",
         "SELECT a.ID FROM a, b WHERE (a.ID = b.ID OR b.X = 1) AND (a.ID = 3) ORDER BY a.N"},
        {"SELECT N, COUNT(*) FROM T GROUP BY N ORDER BY N", "X = 1", "", "",
         "SELECT N, COUNT(*) FROM T WHERE X = 1 GROUP BY N ORDER BY N"},
        {"SELECT N FROM T GROUP BY N", "X = 1", "M", "", "SELECT N FROM T WHERE X = 1 GROUP BY N, M"},
        {"SELECT (SELECT ID FROM U ORDER BY ID) FROM T", "X = 'ORDER BY'", "", "",
         "SELECT (SELECT ID FROM U ORDER BY ID) FROM T WHERE X = 'ORDER BY'"},
        {"SELECT [Where] FROM T", "X = 1", "", "", "SELECT [Where] FROM T WHERE X = 1"},
        {"SELECT ID FROM T ORDER BY ID", "X = 'it''s'", "", "",
         "SELECT ID FROM T WHERE X = 'it''s' ORDER BY ID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        // The fourth argument is empty in every case, so this table says nothing about its effect.
        EXPECT_EQ(ComposeSelect(QString::fromUtf8(c.base), QString::fromUtf8(c.where),
                                QString::fromUtf8(c.group), QString(), QString::fromUtf8(c.order)),
                  QString::fromUtf8(c.sql));
    }
}

// Two workstations change different fields of one client: both changes stay.
TEST(RowsetWrite, SendsOnlyTheChangedColumns)
{
    CDbFixture db;
    // This sets up the two values a record cannot give back faithfully: a NULL, and a name that
    // does not fit its binding of 11.
    db.Rows(QStringLiteral("UPDATE Partner SET Ulica = NULL, Stat = 'SK', "
                           "Nazov = 'Alfa, spoločnosť s ručením obmedzeným' WHERE ID = 1"));
    // The semaphores force one order: the other thread reads, this one reads and writes, then the
    // other writes from its old copy. If the other read after the write here, it would already
    // hold Martin, and a save of the whole row would pass unnoticed.
    std::binary_semaphore otherRead(0), mineWritten(0);
    // Starts at a value other than S_OK. The thread writes it and the test reads it after join, so
    // it needs no lock.
    long otherResult = -1;
    std::thread other([&] {
        CSession s;
        s.Open(db.source);
        CRowset rowset;
        CPartnerRecord record;
        rowset.OpenRowset(s, kPartnerRow, &record);
        rowset.MoveFirst();
        rowset.GetData(1);
        otherRead.release();
        mineWritten.acquire();
        // The record still holds the Mesto read before Martin was written. Sending it along with
        // Stat would undo the first save.
        record.m_Stat = QStringLiteral("CZ");
        otherResult = rowset.SetData(1);
    });
    otherRead.acquire();
    CRowset rowset;
    CPartnerRecord record;
    rowset.OpenRowset(db.session, kPartnerRow, &record);
    ASSERT_EQ(rowset.MoveFirst(), S_OK);
    rowset.GetData(1);
    record.m_Mesto = QStringLiteral("Martin");
    EXPECT_EQ(rowset.SetData(1), S_OK);
    mineWritten.release();
    other.join();
    EXPECT_EQ(otherResult, S_OK);
    // A NULL and a text longer than the buffer, left as read, stay as stored.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Nazov, Ulica, Mesto, Stat FROM Partner WHERE ID = 1")),
              QStringLiteral("Alfa, spoločnosť s ručením obmedzeným|NULL|Martin|CZ"));
}

// Damage found while the program runs: told once, and nothing more is
// written into the file by any session, whatever path it opened.
TEST(DamagedFile, NothingMoreIsWrittenAfterTheDamageIsFound)
{
    CDbFixture db;
    db.Rows(QStringLiteral("CREATE TABLE Velka(ID INTEGER PRIMARY KEY, Text TEXT)"));
    // 2000 texts of 100 characters make about 200,000 bytes, far more than one page of 4096, so
    // the table's root page leads to other pages.
    db.Rows(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO Velka SELECT i, printf('%0100d', i) FROM n"));
    long long root = 0;
    {
        CCommand cmd(db.session);
        cmd.Prepare(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'Velka'"),
                    CCommand::kNative);
        ASSERT_TRUE(cmd.Step());
        // Page numbers start at 1, so the root begins at (root - 1) * 4096. For root 5 that would
        // be byte 16384.
        root = cmd.Value(0).toLongLong();
    }
    CSession other;
    // The second session opens the same file under another name. It must still learn of the damage
    // that the first one finds.
    ASSERT_TRUE(QFile::link(db.Path(), db.office.File(QStringLiteral("alias.db"))));
    other.Open(db.office.File(QStringLiteral("alias.db")));
    {
        // Another program spoils the table's root page.
        QFile f(db.Path());
        // ReadWrite leaves the rest of the file as it is. The block closes the file, so both
        // writes have reached it before the checksum is taken.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((root - 1) * 4096);
        f.write(QByteArray(4096, '\x5A'));
        f.seek(24); // the change counter: the sessions read the file afresh
        f.write(QByteArray("\x7F\x7F\x7F\x7F", 4));
    }
    // Taken after the spoiling and before the first read, so any byte the layer writes from here
    // on shows in the last check.
    const QByteArray before = Checksum(db.Path());
    CScriptedMessages msgs;
    msgs.Expect(QStringLiteral("Súbor s údajmi je poškodený"));
    try {
        // Counting the rows has to go through the table's root page, which is where the damage is
        // met.
        db.Rows(QStringLiteral("SELECT COUNT(*) FROM Velka"));
        ADD_FAILURE() << "read a damaged table";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.Description(), CDataFileState::DamagedText());
    }
    EXPECT_TRUE(db.session.IsDamaged());
    EXPECT_TRUE(other.IsDamaged());
    // Both sessions are tried, with single statements, a transaction and a script. For the
    // transaction, constructing it must already throw.
    const struct
    {
        const char* name;
        std::function<void()> write;
    } writes[] = {
        {"plain save", [&] { db.Rows(QStringLiteral("UPDATE Partner SET Mesto = 'X' WHERE ID = 1")); }},
        {"transaction", [&] { CTransaction t(db.session); }},
        {"other session's save",
         [&] {
             CCommand cmd(other);
             cmd.Prepare(QStringLiteral("DELETE FROM Partner"));
             cmd.Execute();
         }},
        {"script", [&] { other.ExecuteScript(QStringLiteral("DELETE FROM Forma;")); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        EXPECT_THROW(w.write(), CAppError);
    }
    // Reading the sound tables goes on.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner")), QStringLiteral("4"));
    // The spoiled table still fails when read again, but this second failure must not bring a
    // second message.
    EXPECT_THROW(db.Rows(QStringLiteral("SELECT MAX(Text) FROM Velka")), CAppError);
    // Lets queued events run, so a message still waiting in the queue is counted below.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The sessions are closed before the last checksum, so that a write made on closing would be
    // seen too.
    other.Close();
    db.session.Close();
    msgs.VerifyAllUsed();
    EXPECT_EQ(msgs.Shown().size(), 1u);
    EXPECT_EQ(Checksum(db.Path()), before);
}
