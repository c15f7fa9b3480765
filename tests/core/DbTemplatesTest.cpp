// The query and table templates, the records and the rowset under them.
#include "core/Accessors.h"
#include "core/DbQuery.h"
#include "core/DbTable.h"
#include "core/Queries.h"
#include "core/UserSettingsQuery.h"
#include "platform/sys/AppError.h"
#include "tests/platform/db/DbFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the query and table templates against a fixture database. A test sets the SQL and clause
// strings, opens the object on the session, and moves through rows that fill the record's members.
// GetData, SetData and Insert then carry one numbered accessor's columns between record and
// database, with a status per column deciding between value and NULL. Queries throw when opening
// fails, while tables return a code and keep the record as it was filled.
class CKategoriaTable : public CDbTable<CSelectAllRecord>
{
};

// Fills Kategoria with n rows named K001.. in reverse order of their IDs.
void FillKategoria(CDbFixture& db, int n)
{
    db.Rows(QStringLiteral("DELETE FROM Kategoria"));
    // One transaction around the whole script spares a commit for each of the n rows.
    QString sql = QStringLiteral("BEGIN;");
    // The names run against the insertion order: for n = 3 the rows go in as K003, K002, K001.
    // Reading them in rising order therefore proves that ORDER BY was applied.
    for (int i = 1; i <= n; ++i)
        sql += QStringLiteral("INSERT INTO Kategoria(Nazov) VALUES('K%1');")
                   .arg(n + 1 - i, 3, 10, QLatin1Char('0'));
    db.session.ExecuteScript(sql + QStringLiteral("COMMIT;"));
}

} // namespace

TEST(DbQuery, JoinsItsClauses)
{
    struct Case
    {
        const char* where;
        const char* group;
        const char* having;
        const char* order;
        const char* sql;
    };
    // An empty clause drops its keyword too, and each clause stands on its own, so HAVING may
    // appear without GROUP BY. Clause text is copied untrimmed: " x " leaves two spaces after
    // WHERE.
    const Case cases[] = {
        {"", "", "", "", "SELECT ID FROM T"},
        {"", "", "", "Nazov", "SELECT ID FROM T ORDER BY Nazov"},
        {"ID > 1", "", "Count(*) > 1", "", "SELECT ID FROM T WHERE ID > 1 HAVING Count(*) > 1"},
        {"a", "b", "c", "d", "SELECT ID FROM T WHERE a GROUP BY b HAVING c ORDER BY d"},
        {" x ", "", "", "", "SELECT ID FROM T WHERE  x "},
    };
    for (const Case& c : cases) {
        CDbQuery<CSelectAllRecord> q;
        q.m_strSQL = QStringLiteral("SELECT ID FROM T");
        q.m_strWhere = QString::fromUtf8(c.where);
        q.m_strGroupBy = QString::fromUtf8(c.group);
        q.m_strHaving = QString::fromUtf8(c.having);
        q.m_strOrderBy = QString::fromUtf8(c.order);
        EXPECT_EQ(q.GetSQL(), QString::fromUtf8(c.sql));
    }
    // This query builds its text from the table name, always sorts by the second column here, and
    // turns m_strFilter into the WHERE clause.
    CSelectAllQuery all;
    all.m_strTable = QStringLiteral("Kategoria");
    EXPECT_EQ(all.GetSQL(), QStringLiteral("SELECT * FROM Kategoria ORDER BY 2"));
    all.m_strFilter = QStringLiteral("ID = 3");
    EXPECT_EQ(all.GetSQL(), QStringLiteral("SELECT * FROM Kategoria WHERE ID = 3 ORDER BY 2"));
    // Without a text of its own a query uses its record's default select text.
    CDbQuery<CUzivatelAccessor> users;
    EXPECT_EQ(users.GetSQL(),
              QStringLiteral("SELECT ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina FROM Uzivatel "
                             "ORDER BY Priezvisko, Meno"));
}

TEST(DbQuery, CountsRowsAndStandsBeforeTheFirst)
{
    CDbFixture db;
    for (int n : {0, 1, 37, 99, 100, 101, 250}) {
        FillKategoria(db, n);
        CSelectAllQuery q;
        q.m_strTable = QStringLiteral("Kategoria");
        CDbQuery<CSelectAllRecord> query;
        query.m_strSQL = QStringLiteral("SELECT ID, Nazov FROM Kategoria");
        query.m_strOrderBy = QStringLiteral("Nazov");
        query.Open(db.session);
        ASSERT_EQ(query.m_nRowCount, n);
        if (n == 0) {
            // An empty result still opens without an error; the end shows only at the first move.
            EXPECT_EQ(query.MoveNext(), DB_S_ENDOFROWSET);
            continue;
        }
        // The record holds row 1 and the next MoveNext fetches row 1 again.
        EXPECT_EQ(query.m_Nazov, QStringLiteral("K001"));
        // A null QString sorts before every name, so the first comparison holds. The strict rise,
        // together with the final count, shows that no row is skipped or read twice, although Open
        // has already fetched row 1.
        int seen = 0;
        QString last;
        while (query.MoveNext() == S_OK) {
            ++seen;
            EXPECT_LT(last, query.m_Nazov);
            last = query.m_Nazov;
        }
        EXPECT_EQ(seen, n);
        EXPECT_EQ(last, QStringLiteral("K%1").arg(n, 3, 10, QLatin1Char('0')));
        // Random rows, backwards and the end.
        EXPECT_EQ(query.MoveToRow(n / 2), S_OK);
        EXPECT_EQ(query.m_Nazov, QStringLiteral("K%1").arg(n / 2 + 1, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(query.MoveLast(), S_OK);
        EXPECT_EQ(query.m_Nazov, last);
        // With a single row there is nothing before the last one, so MovePrev reports the end, and
        // the following MoveNext fetches that row again.
        EXPECT_EQ(query.MovePrev(), n > 1 ? S_OK : DB_S_ENDOFROWSET);
        EXPECT_EQ(query.MoveNext(), n > 1 ? S_OK : S_OK);
        EXPECT_EQ(query.MoveNext(), DB_S_ENDOFROWSET);
        query.Restart();
        // After Restart the position is before row 1, and the argument is the number of rows to
        // skip before fetching. For n = 1 it is 0 and row 1 is read.
        EXPECT_EQ(query.MoveNext(n - 1), S_OK); // skip to the last row
        EXPECT_EQ(query.m_Nazov, last);
    }
}

TEST(DbQuery, CountsGroupedRowsWithoutTheOrder)
{
    CDbFixture db;
    CDbQuery<CSelectAllRecord> q;
    // The join repeats a partner for each of its contacts, so the row count has to be taken over
    // the groups and not over the joined rows.
    q.m_strSQL = QStringLiteral("SELECT Partner.ID, First(Partner.Nazov) FROM Partner LEFT JOIN Kontakt ON "
                                "Partner.ID = Kontakt.ID_Partner");
    q.m_strGroupBy = QStringLiteral("Partner.ID");
    q.m_strOrderBy = QStringLiteral("First(Partner.Nazov) DESC");
    q.Open(db.session);
    EXPECT_EQ(q.m_nRowCount, 4);
    EXPECT_EQ(q.m_Nazov, QStringLiteral("Dlhý"));
    // A grouped row has no single table row behind it to write to, so SetData must fail with a
    // negative code.
    EXPECT_FALSE(q.IsUpdatable());
    EXPECT_LT(q.SetData(0), 0);
}

TEST(DbQuery, ErrorsRaiseWhileTablesReturnThem)
{
    CDbFixture db;
    CDbQuery<CSelectAllRecord> q;
    // FORM is misspelt on purpose to make the statement fail when it is prepared.
    q.m_strSQL = QStringLiteral("SELECT ID, Nazov FORM Kategoria");
    EXPECT_THROW(q.Open(db.session), CAppError);
    EXPECT_FALSE(q.IsOpen());

    CKategoriaTable t;
    t.m_strSQL = QStringLiteral("SELECT ID, Nazov FORM Kategoria");
    t.m_Nazov = QStringLiteral("kept");
    // The same broken statement does not throw here: the caller must test the returned code and
    // can read the message from OpenError.
    const long hr = t.Open(db.session);
    EXPECT_EQ(hr, CAppError::kDbError);
    EXPECT_TRUE(Failed(hr));
    EXPECT_EQ(t.m_Nazov, QStringLiteral("kept"));
    EXPECT_FALSE(t.OpenError().isEmpty());
    // A statement that writes is no query.
    q.m_strSQL = QStringLiteral("DELETE FROM Kategoria");
    EXPECT_THROW(q.Open(db.session), CAppError);
    // The row is still there, so the DELETE was refused without being carried out.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Kategoria")), QStringLiteral("1"));
}

TEST(DbTable, InsertsThroughAnEmptyOpenWithoutSendingTheId)
{
    CDbFixture db;
    CDbTable<CBankaAccessor> t;
    // The row with ID 5 makes AUTOINCREMENT hand out 6 next, which cannot be mistaken for the 77
    // put into the record below.
    db.session.ExecuteScript(
        QStringLiteral("CREATE TABLE Banka(ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "Nazov TEXT COLLATE SLOVAK, Kod TEXT); INSERT INTO Banka VALUES(5, 'Prvá', '0200');"));
    t.m_strSQL = QStringLiteral("SELECT * FROM Banka");
    // No row has ID 0, so the open yields an empty rowset that serves only for inserting.
    t.m_strFilter = QStringLiteral("ID = 0");
    t.m_ID = 77; // never sent: accessor 1 leaves the ID out
    t.m_Nazov = QStringLiteral("Nová banka");
    t.m_Kod = QStringLiteral("1100");
    ASSERT_EQ(t.Open(db.session), S_OK);
    EXPECT_EQ(t.m_nRowCount, 0);
    EXPECT_EQ(t.m_Nazov, QStringLiteral("Nová banka")); // the filled record survives the open
    ASSERT_EQ(t.Insert(1), S_OK) << t.LastError().toStdString();
    EXPECT_EQ(t.m_ID, 6); // readable at once
    // The new row belongs to the open rowset, although the rowset was empty when opened.
    EXPECT_EQ(t.MoveLast(), S_OK);
    EXPECT_EQ(t.m_ID, 6);
    t.Close();
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT ID, Nazov, Kod FROM Banka ORDER BY ID")),
              QStringLiteral("5|Prvá|0200;6|Nová banka|1100"));

    // Change and delete through a table opened on one row.
    CDbTable<CBankaAccessor> edit;
    edit.m_strSQL = QStringLiteral("SELECT * FROM Banka");
    edit.m_strFilter = QStringLiteral("ID = 5");
    ASSERT_EQ(edit.Open(db.session), S_OK);
    EXPECT_EQ(edit.m_nRowCount, 1);
    EXPECT_EQ(edit.m_Nazov, QString()); // the record as before the open
    // Opening a table loads no row into the record, so a move has to come before the members are
    // read or changed.
    ASSERT_EQ(edit.MoveFirst(), S_OK);
    EXPECT_EQ(edit.m_Nazov, QStringLiteral("Prvá"));
    edit.m_Nazov = QString(60, QLatin1Char('x')); // cut to 50 characters
    ASSERT_EQ(edit.SetData(1), S_OK);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT length(Nazov) FROM Banka WHERE ID = 5")), QStringLiteral("50"));
    ASSERT_EQ(edit.Delete(), S_OK);
    EXPECT_EQ(edit.MoveNext(), DB_S_ENDOFROWSET);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT ID FROM Banka")), QStringLiteral("6"));
}

TEST(DbQuery, PatternBWritesNullForStatusThree)
{
    CDbFixture db;
    CDokladQuery q;
    q.m_strWhere = QStringLiteral("ID = 1");
    q.Open(db.session);
    ASSERT_EQ(q.MoveNext(), S_OK);
    EXPECT_EQ(q.m_ID, 1);
    EXPECT_EQ(q.m_Prefix, QString()); // accessor 1 is read on request only
    // This read has to precede SetData(1), so that the accessor's members hold the stored row
    // before they are sent back.
    ASSERT_EQ(q.GetData(1), S_OK);
    EXPECT_EQ(q.m_Prefix, QStringLiteral("SP"));
    EXPECT_EQ(q.m_Cislo, 41);
    q.m_Cislo = 42;
    q.SetStatus(1, DBSTATUS_S_ISNULL); // Prefix: NULL whatever the buffer holds
    ASSERT_EQ(q.SetData(1), S_OK);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Prefix, Cislo, Postfix, Rok FROM Doklad")),
              QStringLiteral("NULL|42|/A|2004"));
}

TEST(Records, SetColumnStringAndTheExchangeRateSheet)
{
    CDbFixture db;
    CDbQuery<CNazovRecord<51>> r;
    r.m_Nazov = QStringLiteral("staré");
    // An empty text only marks the column as NULL; the old text stays in the member, so the status
    // must be consulted and not the buffer.
    r.SetColumnString(1, QString(), r.m_Nazov, 51);
    EXPECT_EQ(r.GetStatus(1), DBSTATUS_S_ISNULL);
    EXPECT_EQ(r.m_Nazov, QStringLiteral("staré"));
    const QString sixty =
        QString(59, QChar(0x10D)) + QStringLiteral("ž"); // 60 characters, two bytes each in UTF-8
    // The size 51 includes room for a terminator, which leaves 50 characters. The limit counts
    // characters and not UTF-8 bytes: 60 characters, or 120 bytes, are cut to 50 characters.
    r.SetColumnString(1, sixty, r.m_Nazov, 51);
    EXPECT_EQ(r.GetStatus(1), DBSTATUS_S_OK);
    EXPECT_EQ(r.m_Nazov, sixty.left(50));
    // A character outside the basic plane is never split.
    EXPECT_EQ(CAccessorRecord::CutText(
                  QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("c"), 3),
              QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600"));

    CKurzovyListokQuery k;
    // A fresh record starts with every column NULL, so whatever is not set explicitly is stored as
    // NULL.
    for (int i = 0; i < k.StatusCount(); ++i)
        EXPECT_EQ(k.GetStatus(i), DBSTATUS_S_ISNULL);
    EXPECT_EQ(k.StatusCount(), 32);
    k.m_strWhere = QStringLiteral("ID = 0");
    k.Open(db.session);
    EXPECT_EQ(k.m_nRowCount, 0);
    k.m_Kurz[4] = 30.5; // EUR
    // Two columns come first, then two for each currency, so the rate at index 4 has status 2 + 2
    // * 4 = 10. Filling the member is not enough: without this status the rate would go out as
    // NULL, as EUR_mnoz does below.
    k.SetStatus(2 + 2 * 4, DBSTATUS_S_OK);
    k.m_Datum = 38047;
    k.SetStatus(1, DBSTATUS_S_OK);
    ASSERT_EQ(k.Insert(1), S_OK) << k.LastError().toStdString();
    EXPECT_GT(k.m_ID, 0);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Datum, AUD_kurz, EUR_kurz, EUR_mnoz FROM Kurzovy_listok")),
              QStringLiteral("38047|NULL|30.5|NULL"));

    // A rate stored as a double comes back and goes out unchanged.
    CDphQuery dph;
    dph.Open(db.session);
    ASSERT_EQ(dph.MoveNext(), S_OK);
    ASSERT_EQ(dph.GetData(1), S_OK);
    EXPECT_EQ(dph.m_Sadzba, 19.6);
    ASSERT_EQ(dph.SetData(1), S_OK);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Sadzba FROM DPH")), QStringLiteral("19.6"));
}

TEST(Records, UserSettingsBindWholeTexts)
{
    CDbFixture db;
    QString sql =
        QStringLiteral("DROP TABLE Uzivatel; CREATE TABLE Uzivatel(ID INTEGER PRIMARY KEY AUTOINCREMENT");
    CUserSettingsQuery q;
    const QString select = q.m_strSQL;
    // Takes the column list out of the query's own text: "SELECT " is 7 characters long, and the
    // list ends before " FROM ". The table thus has exactly the columns that the query names.
    const QString columns = select.mid(7, select.indexOf(QStringLiteral(" FROM ")) - 7);
    // The first column is skipped because ID is already declared as the key. The others get no
    // type, so SQLite stores the values as they are sent.
    for (const QString& c : columns.split(QStringLiteral(", ")).mid(1))
        sql += QStringLiteral(", ") + c;
    db.session.ExecuteScript(sql +
                             QStringLiteral("); INSERT INTO Uzivatel(ID, Priezvisko) VALUES(3, 'Kováč');"));
    q.m_strWhere = QStringLiteral("ID = 3");
    q.Open(db.session);
    ASSERT_EQ(q.MoveNext(), S_OK);
    ASSERT_EQ(q.GetData(1), S_OK);
    EXPECT_EQ(q.m_Priezvisko, QStringLiteral("Kováč"));
    EXPECT_EQ(q.GetStatus(2), DBSTATUS_S_ISNULL); // Meno
    // Every column now counts as filled, so Meno is written as an empty text and no longer as
    // NULL; the expected row below therefore ends in a bare bar.
    q.SetAllStatus(DBSTATUS_S_OK);
    q.m_Heslo = QString(120, QLatin1Char('h'));
    // Long texts must arrive uncut, and the lengths read back below show it.
    q.m_PartnerLievik = QString(3000, QLatin1Char('c'));
    q.m_Port = QStringLiteral("COM1");
    q.m_BaudRate = 9600;
    ASSERT_EQ(q.SetData(1), S_OK) << q.LastError().toStdString();
    EXPECT_EQ(db.Rows(QStringLiteral(
                  "SELECT length(Heslo), length(PartnerLievik), Port, BaudRate, Meno FROM Uzivatel")),
              QStringLiteral("120|3000|COM1|9600|"));
}
