// Opening an office brings its data file forward: steps after the file's
// version run once each, in order; a failing step leaves the file at the
// last version that completed; a newer or foreign file is refused; changed
// collation rules rebuild the text indexes.
#include "core/SchemaMigration.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "platform/db/SlovakCollation.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "tests/core/schema/SchemaSupport.h"
#include "tests/support/office/OfficeFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace SchemaTest;

namespace {

class MigrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDataFile(m_office.File(QStringLiteral("Vestoria.db")));
        m_session.Open(m_office.File(QStringLiteral("Vestoria.db")));
        m_base = CSchemaMigration::FileVersion(m_session);
    }

    COffice m_office;
    CSession m_session;
    int m_base = 0;
};

} // namespace

TEST_F(MigrationTest, StepsRunOnceInOrderAndKeepTheData)
{
    m_session.ExecuteScript(QStringLiteral("INSERT INTO Partner (Nazov) VALUES ('Agrostav')"));
    const QByteArray second =
        QByteArrayLiteral("ALTER TABLE Partner ADD COLUMN Poznamka2 TEXT COLLATE SLOVAK;");
    const QByteArray third = QByteArrayLiteral("UPDATE Partner SET Poznamka2 = Nazov || ' 2';"
                                               "CREATE INDEX IX_Partner_Poznamka2 ON Partner (Poznamka2);");
    const SchemaStep steps[] = {{m_base + 1, second.constData()}, {m_base + 2, third.constData()}};

    CSchemaMigration::Migrate(m_session, steps, m_base + 2, kSlovakCollationVersion);
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), m_base + 2);
    EXPECT_EQ(Column(m_session, QStringLiteral("SELECT Poznamka2 FROM Partner")), QStringList{"Agrostav 2"});
    // A second open finds nothing to do (the ALTER would fail if run again).
    EXPECT_NO_THROW(CSchemaMigration::Migrate(m_session, steps, m_base + 2, kSlovakCollationVersion));
    EXPECT_EQ(Column(m_session, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

TEST_F(MigrationTest, FailingStepStopsAtTheLastCompletedVersion)
{
    const SchemaStep steps[] = {
        {m_base + 1, "CREATE TABLE Novinka (ID INTEGER PRIMARY KEY AUTOINCREMENT);"},
        {m_base + 2, "CREATE TABLE Druha (ID INTEGER PRIMARY KEY); INSERT INTO Chyba VALUES (1);"},
        {m_base + 3, "CREATE TABLE Tretia (ID INTEGER PRIMARY KEY);"},
    };
    try {
        CSchemaMigration::Migrate(m_session, steps, m_base + 3, kSlovakCollationVersion);
        FAIL() << "the failing step was not reported";
    } catch (const CAppError& e) {
        EXPECT_TRUE(e.Description().contains(QString::number(m_base + 2))) << e.Description().toStdString();
    }
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), m_base + 1);
    const QStringList tables = Objects(m_session, "table");
    EXPECT_TRUE(tables.contains(QStringLiteral("Novinka")));
    EXPECT_FALSE(tables.contains(QStringLiteral("Druha"))); // the failed step left nothing behind
    EXPECT_FALSE(tables.contains(QStringLiteral("Tretia")));
}

TEST_F(MigrationTest, AMissingStepIsNeverSkipped)
{
    const SchemaStep steps[] = {{m_base + 2, "CREATE TABLE Druha (ID INTEGER PRIMARY KEY);"}};
    EXPECT_THROW(CSchemaMigration::Migrate(m_session, steps, m_base + 2, kSlovakCollationVersion), CAppError);
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), m_base);
    EXPECT_FALSE(Objects(m_session, "table").contains(QStringLiteral("Druha")));
}

TEST_F(MigrationTest, RefusesFilesItCannotUnderstand)
{
    // A file of a newer program.
    m_session.ExecuteScript(QStringLiteral("UPDATE SchemaVersion SET Version = %1").arg(m_base + 5));
    EXPECT_THROW(CSchemaMigration::Migrate(m_session), CAppError);
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), m_base + 5);

    // A database of something else: no version row.
    CDataSource other;
    other.Create(m_office.File(QStringLiteral("Iny.db")));
    CSession session;
    session.Open(other);
    session.ExecuteScript(QStringLiteral("CREATE TABLE Partner (ID INTEGER PRIMARY KEY)"));
    EXPECT_EQ(CSchemaMigration::FileVersion(session), 0);
    EXPECT_THROW(CSchemaMigration::Migrate(session), CAppError);
}

TEST_F(MigrationTest, NewCollationRulesRebuildTheTextIndexes)
{
    m_session.ExecuteScript(
        QStringLiteral("INSERT INTO Partner (Nazov) VALUES ('Chata'), ('Hora'), ('Cibula')"));
    CSchemaMigration::Migrate(m_session, {}, m_base, kSlovakCollationVersion + 1);
    EXPECT_EQ(CSchemaMigration::FileCollationVersion(m_session), kSlovakCollationVersion + 1);
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), m_base);
    EXPECT_EQ(Column(m_session, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

// An office made before the lists' order indexes gains them when opened, and
// the passes they serve then read an index alone, never a row of the table:
// the planning quick search (the names in the list's order: start, then key),
// the communication list's keys by number, an agenda's case numbers in its
// order, a case's client rows in the order of their key, the case numbers
// with each case's parties in the case list's order (the narrower indexes of
// that order it had are gone), an invoice's lines and payments the invoice
// band adds, the document and expense lists' titles in the lists' order, and
// the expenses the expense band adds.
TEST_F(MigrationTest, AnOlderOfficeGainsTheListIndexes)
{
    m_session.ExecuteScript(
        QStringLiteral("DROP INDEX IX_Diar_Zaciatok_Nazov; DROP INDEX IX_Posta_Cislo;"
                       "DROP INDEX IX_Spisy_ID_Druh_Cislo_ID; DROP INDEX IX_Spisy2Klient_ID_Spis_ID;"
                       "DROP INDEX IX_Spisy_Rok_Cislo_ID; DROP INDEX IX_Faktura_body_Sums;"
                       "DROP INDEX IX_Faktura_uhrada_Sums; DROP INDEX IX_Dokument_Cislo_Nazov;"
                       "DROP INDEX IX_Vydavky_Zapisane_Nazov; DROP INDEX IX_Vydavky_Sums;"
                       "CREATE INDEX IX_Spisy_Cislo ON Spisy (Rok, Cislo);"
                       "CREATE INDEX IX_Spisy_ID_Druh_Cislo ON Spisy (ID_Druh, Rok, Cislo);"
                       "UPDATE SchemaVersion SET Version = 12"));
    CSchemaMigration::Migrate(m_session);
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), CSchemaMigration::CurrentVersion());
    const struct
    {
        const char* sql;
        const char* plan;
    } cases[] = {
        {"SELECT Diar.ID, Diar.Nazov FROM Diar ORDER BY Diar.Zaciatok, Diar.ID",
         "SCAN Diar USING COVERING INDEX IX_Diar_Zaciatok_Nazov"},
        {"SELECT Posta.ID FROM Posta ORDER BY Posta.Cislo DESC, Posta.ID DESC",
         "SCAN Posta USING COVERING INDEX IX_Posta_Cislo"},
        {"SELECT Spisy.ID, Spisy.Prefix, Spisy.Postfix FROM Spisy WHERE Spisy.ID_Druh = 2 "
         "ORDER BY Spisy.Rok, Spisy.Cislo, Spisy.ID",
         "SEARCH Spisy USING COVERING INDEX IX_Spisy_ID_Druh_Cislo_ID (ID_Druh=?)"},
        {"SELECT Spisy2Klient.ID FROM Spisy2Klient WHERE Spisy2Klient.ID_Spis = 5 AND "
         "(Spisy2Klient.Klient IS NULL OR Spisy2Klient.Klient = -1) ORDER BY Spisy2Klient.ID",
         "SEARCH Spisy2Klient USING COVERING INDEX IX_Spisy2Klient_ID_Spis_ID (ID_Spis=?)"},
        {"SELECT Spisy.ID, Spisy2Klient.ID, Spisy.Prefix, Spisy.Cislo, Spisy.Postfix, Spisy.Rok FROM Spisy "
         "LEFT JOIN Spisy2Klient ON Spisy.ID = Spisy2Klient.ID_Spis WHERE Spisy2Klient.Klient Is Null OR "
         "Spisy2Klient.Klient = -1 ORDER BY Spisy.Rok, Spisy.Cislo, Spisy.ID, Spisy2Klient.ID",
         "SCAN Spisy USING COVERING INDEX IX_Spisy_Rok_Cislo_ID; "
         "SEARCH Spisy2Klient USING COVERING INDEX IX_Spisy2Klient_ID_Spis_ID (ID_Spis=?) LEFT-JOIN"},
        {"SELECT Sum(iif(b.Druh = 1, b.Suma * ifnull(b.Kurz, 0), b.Suma)), Sum(b.Rezia), "
         "Sum(b.Suma * ifnull(b.DPH, 0) / 100) FROM Faktura_body AS b WHERE b.ID_Faktura = 5",
         "SEARCH b USING COVERING INDEX IX_Faktura_body_Sums (ID_Faktura=?)"},
        {"SELECT Sum(u.Ciastka) FROM Faktura_uhrada AS u WHERE u.ID_Faktura = 5",
         "SEARCH u USING COVERING INDEX IX_Faktura_uhrada_Sums (ID_Faktura=?)"},
        {"SELECT Dokument.ID FROM Dokument WHERE Dokument.Nazov LIKE '%a%' ORDER BY Dokument.Cislo, "
         "Dokument.ID",
         "SCAN Dokument USING COVERING INDEX IX_Dokument_Cislo_Nazov"},
        {"SELECT Vydavky.ID FROM Vydavky WHERE Vydavky.Nazov LIKE '%a%' ORDER BY Vydavky.Zapisane, "
         "Vydavky.ID",
         "SCAN Vydavky USING COVERING INDEX IX_Vydavky_Zapisane_Nazov"},
        {"SELECT Sum(IIf(Vydavky.ID_Mena Is Null OR Vydavky.ID_Mena = 0, Vydavky.Suma * Vydavky.DPH, Null)), "
         "Sum(IIf(Vydavky.ID_Mena <> 0, Vydavky.Suma * Vydavky.Kurz, Null)) FROM Vydavky",
         "SCAN Vydavky USING COVERING INDEX IX_Vydavky_Sums"},
    };
    for (const auto& c : cases) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QByteArray("EXPLAIN QUERY PLAN ") + c.sql;
        ASSERT_EQ(sqlite3_prepare_v2(m_session.Handle(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
        QStringList plan;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        EXPECT_EQ(plan.join(QStringLiteral("; ")), QString::fromUtf8(c.plan)) << c.sql;
    }
}

// A case's criminal and civil detail rows become unique per case when an
// older office is opened, unless it already holds two rows of one case: those
// are kept, with the plain index.
TEST_F(MigrationTest, DetailRowsBecomeOnePerCaseUnlessAnOfficeHoldsTwo)
{
    m_session.ExecuteScript(QStringLiteral(
        "DROP INDEX IX_Spisy_trestne_ID_Spis; DROP INDEX IX_Spisy_sporova_ID_Spis;"
        "CREATE INDEX IX_Spisy_trestne_ID_Spis ON Spisy_trestne (ID_Spis);"
        "CREATE INDEX IX_Spisy_sporova_ID_Spis ON Spisy_sporova (ID_Spis);"
        "INSERT INTO Spisy (ID, Vec) VALUES (1, 'Krádež'), (2, 'Podvod'), (3, 'Náhrada škody');"
        "INSERT INTO Spisy_trestne (ID_Spis, CK1) VALUES (1, 'A'), (2, 'B'), (NULL, 'C'), (NULL, 'D');"
        "INSERT INTO Spisy_sporova (ID_Spis, CK1) VALUES (3, 'E'), (3, 'F');"
        "UPDATE SchemaVersion SET Version = 15"));
    CSchemaMigration::Migrate(m_session);
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), CSchemaMigration::CurrentVersion());
    const QString unique = QStringLiteral("SELECT \"unique\" FROM pragma_index_list('%1') WHERE name = '%2'");
    EXPECT_EQ(Column(m_session, unique.arg("Spisy_trestne", "IX_Spisy_trestne_ID_Spis")), QStringList{"1"});
    EXPECT_EQ(Column(m_session, unique.arg("Spisy_sporova", "IX_Spisy_sporova_ID_Spis")), QStringList{"0"});
    EXPECT_EQ(Column(m_session, QStringLiteral("SELECT CK1 FROM Spisy_sporova ORDER BY CK1")),
              (QStringList{"E", "F"}));
    // A second row of a case is refused from now on; rows of no case stay allowed.
    EXPECT_THROW(m_session.ExecuteScript(QStringLiteral("INSERT INTO Spisy_trestne (ID_Spis) VALUES (1)")),
                 CAppError);
    EXPECT_NO_THROW(m_session.ExecuteScript(QStringLiteral("INSERT INTO Spisy_trestne (ID_Spis) VALUES (NULL)")));
    // A new data file has both unique.
    const QString fresh = m_office.File(QStringLiteral("Nova.db"));
    CreateDataFile(fresh);
    CSession session;
    session.Open(fresh);
    EXPECT_EQ(Column(session, unique.arg("Spisy_sporova", "IX_Spisy_sporova_ID_Spis")), QStringList{"1"});
}

// The marks of new records name the lock file they are held on, by its birth
// mark and its number on the file system, and the records they are made
// under. An office made before gains the columns, its marks kept; a file set
// back to an older version (its columns there already) runs the steps again
// and has each column once.
TEST_F(MigrationTest, MarksGainTheirLockFilesNamesOnceWhateverTheFileSays)
{
    const QString columns = QStringLiteral("SELECT name FROM pragma_table_info('Nove_zaznamy') ORDER BY cid");
    const QStringList all{"ID",           "Tabulka",     "ID_Zaznam",   "Subor_zamkov",
                          "Inode_zamkov", "Pod_Partner", "Pod_Kontakt", "Pod_Projekt"};
    EXPECT_EQ(Column(m_session, columns), all) << "a new file";
    m_session.ExecuteScript(
        QStringLiteral("INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam) VALUES ('Partner', 5)"));
    const struct
    {
        const char* name;
        const char* script;
    } olders[] = {
        {"set back before both", "UPDATE SchemaVersion SET Version = 22"},
        {"set back between them", "UPDATE SchemaVersion SET Version = 23"},
        {"made before both", "ALTER TABLE Nove_zaznamy DROP COLUMN Inode_zamkov;"
                             "ALTER TABLE Nove_zaznamy DROP COLUMN Subor_zamkov;"
                             "UPDATE SchemaVersion SET Version = 22"},
        {"made before the number", "ALTER TABLE Nove_zaznamy DROP COLUMN Inode_zamkov;"
                                   "UPDATE SchemaVersion SET Version = 23"},
        {"set back before the owners", "UPDATE SchemaVersion SET Version = 26"},
        {"made before the owners", "ALTER TABLE Nove_zaznamy DROP COLUMN Pod_Projekt;"
                                   "ALTER TABLE Nove_zaznamy DROP COLUMN Pod_Kontakt;"
                                   "ALTER TABLE Nove_zaznamy DROP COLUMN Pod_Partner;"
                                   "UPDATE SchemaVersion SET Version = 26"},
    };
    for (const auto& older : olders) {
        SCOPED_TRACE(older.name);
        m_session.ExecuteScript(QString::fromLatin1(older.script));
        EXPECT_NO_THROW(CSchemaMigration::Migrate(m_session));
        EXPECT_EQ(CSchemaMigration::FileVersion(m_session), CSchemaMigration::CurrentVersion());
        // A column dropped and added again comes last: each is there once.
        QStringList there = Column(m_session, columns);
        there.sort();
        QStringList expected = all;
        expected.sort();
        EXPECT_EQ(there, expected);
        EXPECT_EQ(Column(m_session, QStringLiteral("SELECT Tabulka || ID_Zaznam || ifnull(Subor_zamkov, '-') "
                                                   "|| ifnull(Inode_zamkov, '-') FROM Nove_zaznamy")),
                  QStringList{QStringLiteral("Partner5--")});
    }
}

// A label sheet or an envelope keeps its paper and orientation. An office
// made before gains both columns, its media kept with NULL there (printed on
// their kind's default paper); a file set back runs the step again and has
// each column once.
TEST_F(MigrationTest, MediaGainTheirPaperOnceTheirRowsKept)
{
    const QString columns = QStringLiteral("SELECT name FROM pragma_table_info('PrintMedia') ORDER BY cid");
    const QStringList all{
        "ID",        "ID_User",         "Name", "Type", "PageLeftMargin", "PageTopMargin", "Width", "Height",
        "PaperSize", "PaperOrientation"};
    EXPECT_EQ(Column(m_session, columns), all) << "a new file";
    for (const char* script :
         {"UPDATE SchemaVersion SET Version = 24",
          "ALTER TABLE PrintMedia DROP COLUMN PaperOrientation;"
          "ALTER TABLE PrintMedia DROP COLUMN PaperSize;"
          "INSERT INTO PrintMedia (Name, Type, Width, Height) VALUES ('DL', 513, 220, 110);"
          "UPDATE SchemaVersion SET Version = 24"}) {
        SCOPED_TRACE(script);
        m_session.ExecuteScript(QString::fromLatin1(script));
        EXPECT_NO_THROW(CSchemaMigration::Migrate(m_session));
        EXPECT_EQ(CSchemaMigration::FileVersion(m_session), CSchemaMigration::CurrentVersion());
        EXPECT_EQ(Column(m_session, columns), all);
    }
    EXPECT_EQ(
        Column(m_session, QStringLiteral("SELECT Name || Width || 'x' || Height || ifnull(PaperSize, '-') "
                                         "|| ifnull(PaperOrientation, '-') FROM PrintMedia")),
        QStringList{QStringLiteral("DL220x110--")});
}

// An invoice an earlier version stored without the rate its currencies need
// takes it from its tax-point day's sheet when the office is opened; a rate
// an invoice has stays, and one whose day's sheet lacks it goes on lacking it.
TEST_F(MigrationTest, InvoicesStoredWithoutTheirRateTakeItFromTheirDaysSheet)
{
    const double day = OleFromDate(QDate(2024, 3, 1));
    const double other = OleFromDate(QDate(2024, 3, 2));
    m_session.ExecuteScript(
        QStringLiteral(
            "INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz, USD_kurz, USD_mnoz) "
            "VALUES (%1, 30, 1, 0, 1);"
            "INSERT INTO Faktura (ID, Dan_plnenie, ID_Mena, ID_FaktMena, Kurz, Kurz2, Mnozstvo2) VALUES "
            "(1, %1, 0, 4, 1, 0, 0),"       // Sk invoiced in EUR
            "(2, %1, 4, 4, 0, NULL, NULL)," // a case kept in EUR
            "(3, %1, 0, 4, 1, 33.6, 1),"    // a rate of its own
            "(4, %1, 0, 13, 1, 0, 0),"      // USD: the sheet has no rate
            "(5, %2, 0, 4, 1, 0, 0),"       // a day without a sheet
            "(6, %1, 0, 0, 1, 0, 0);"       // Sk alone needs no rate
            "UPDATE SchemaVersion SET Version = 28")
            .arg(day)
            .arg(other));
    CSchemaMigration::Migrate(m_session);
    EXPECT_EQ(
        Column(m_session, QStringLiteral("SELECT ID || ':' || ifnull(Kurz, '-') || ':' || ifnull(Kurz2, '-') "
                                         "|| '/' || ifnull(Mnozstvo2, '-') FROM Faktura ORDER BY ID")),
        (QStringList{"1:1.0:30.0/1", "2:30.0:30.0/1", "3:1.0:33.6/1", "4:1.0:0.0/0", "5:1.0:0.0/0",
                     "6:1.0:0.0/0"}));
}
