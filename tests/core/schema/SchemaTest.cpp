// A new data file: the schema loads with its seed rows, every text column
// sorts as Slovak, the tables keep the column order that ordinal readers rely
// on, every table answers the statements the program sends it, the saved
// queries give what their readers expect, and the declared relationships hold.
#include "core/SchemaMigration.h"
#include "platform/db/Session.h"
#include "platform/db/SlovakCollation.h"
#include "platform/sys/AppError.h"
#include "tests/core/schema/SchemaSupport.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>

using namespace SchemaTest;

namespace {

class DataFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDataFile(m_office.File(QStringLiteral("Vestoria.db")));
        m_session.Open(m_office.File(QStringLiteral("Vestoria.db")));
    }

    void Exec(const QString& sql) { m_session.ExecuteScript(sql); }

    COffice m_office;
    CSession m_session;
};

} // namespace

TEST_F(DataFileTest, LoadsWithVersionRowAndIntactFile)
{
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), CSchemaMigration::CurrentVersion());
    EXPECT_EQ(CSchemaMigration::FileCollationVersion(m_session), kSlovakCollationVersion);
    EXPECT_EQ(Column(m_session, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    EXPECT_TRUE(Column(m_session, QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
    // Opening runs the migration: on a current file it changes nothing.
    CSchemaMigration::Migrate(m_session);
    EXPECT_EQ(CSchemaMigration::FileVersion(m_session), CSchemaMigration::CurrentVersion());
}

TEST_F(DataFileTest, SeedRowsTheProgramReliesOn)
{
    const int year = QDate::currentDate().year();
    struct
    {
        const char* sql;
        QStringList expected;
    } const cases[] = {
        {"SELECT ID || ':' || Cislo || ':' || Rok FROM DokladSpisy ORDER BY ID",
         {QStringLiteral("1:1:%1").arg(year), QStringLiteral("2:1:%1").arg(year),
          QStringLiteral("3:1:%1").arg(year), QStringLiteral("4:1:%1").arg(year),
          QStringLiteral("5:1:%1").arg(year)}},
        {"SELECT 'Doklad' || ID FROM Doklad UNION ALL SELECT 'Faktury' || ID FROM DokladFaktury UNION ALL "
         "SELECT 'Zalohy' || ID FROM DokladZalohy UNION ALL SELECT 'Pokladna' || ID FROM DokladPokladna",
         {"Doklad1", "Faktury1", "Zalohy1", "Pokladna1"}},
        // The currency IDs name the column pairs of the exchange-rate sheet.
        {"SELECT ID || '=' || Nazov FROM Mena WHERE Platnost_do IS NULL ORDER BY ID",
         {"1=AUD", "2=CZK", "3=DKK", "4=EUR", "5=JPY", "6=CAD", "7=HUF", "8=NOK", "9=PLN", "10=SIT", "11=CHF",
          "12=SEK", "13=USD", "14=GBP", "15=ZAR"}},
        {"SELECT ID || '=' || Nazov FROM Spisy_druh ORDER BY ID",
         {"1=Trestné veci", "2=Sporová agenda", "3=Nesporová obchodná agenda",
          "4=Nesporová agenda - občania"}},
        {"SELECT ID || ':' || Poplatok || ':' || Poplatok2 FROM Spisy_rezia ORDER BY ID",
         {"1:0.0:0.0", "2:0.0:0.0", "3:0.0:0.0", "4:0.0:0.0"}},
        // Built-in event types: 1 new items, 2 note, 3 appointment, 4 task.
        {"SELECT ID || ':' || System FROM Udalost_Typ ORDER BY ID", {"1:128", "2:128", "3:128", "4:128"}},
        {"SELECT ID || '=' || Nazov FROM Telefon_typ ORDER BY ID",
         {"1=Telefón", "2=Mobil", "3=Fax", "4=Ústredňa"}},
        // Party relations by agenda: the case reports list them by these IDs.
        {"SELECT ID || ':' || ID_Druh FROM Klient_vztah ORDER BY ID", {"1:2", "2:2", "3:3", "4:3"}},
        {"SELECT COUNT(*) FROM Zostavy_register WHERE ID BETWEEN 1 AND 15", {"15"}},
        // Every sub-list field names a table that has fields of its own.
        {"SELECT COUNT(*) FROM Fields f WHERE f.ID_Field > 128 AND NOT EXISTS "
         "(SELECT 1 FROM Fields g WHERE g.ID_Table = f.ID_Field - 128)",
         {"0"}},
        {"SELECT COUNT(DISTINCT ID_Table) FROM Fields", {"14"}},
        // No user exists before the office tool makes the administrator.
        {"SELECT COUNT(*) FROM Uzivatel", {"0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Column(m_session, QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST_F(DataFileTest, EveryTextColumnSortsAsSlovak)
{
    sqlite3* db = m_session.Handle();
    int textColumns = 0;
    for (const QString& table : Objects(m_session, "table")) {
        for (const QString& column : ColumnsOf(m_session, table)) {
            const char* type = nullptr;
            const char* collation = nullptr;
            ASSERT_EQ(sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(),
                                                    column.toUtf8().constData(), &type, &collation, nullptr,
                                                    nullptr, nullptr),
                      SQLITE_OK);
            const QString declared = QString::fromLatin1(type ? type : "");
            if (declared.contains(QLatin1String("CHAR")) || declared == QLatin1String("TEXT")) {
                ++textColumns;
                EXPECT_STREQ(collation, "SLOVAK") << table.toStdString() << "." << column.toStdString();
            }
        }
    }
    EXPECT_GT(textColumns, 200);

    // The index on Partner.Nazov serves the Slovak order (ch after h, č after c).
    for (const char* name : {"Chata", "Hora", "Cibula", "Čajka", "Ihla", "Dom"})
        Exec(QStringLiteral("INSERT INTO Partner (Nazov) VALUES ('%1')").arg(QString::fromUtf8(name)));
    EXPECT_EQ(Column(m_session, QStringLiteral("SELECT Nazov FROM Partner ORDER BY Nazov")),
              (QStringList{"Cibula", "Čajka", "Dom", "Hora", "Chata", "Ihla"}));
    EXPECT_EQ(Scalar(m_session, QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov = 'chata'")), 1);
    // An OLE date keeps its time of day.
    Exec(QStringLiteral("UPDATE Partner SET Datum = 45000 WHERE Nazov = 'Dom'"));
    EXPECT_EQ(Column(m_session, QStringLiteral("SELECT typeof(Datum) FROM Partner WHERE Nazov = 'Dom'")),
              QStringList{QStringLiteral("real")});
}

TEST_F(DataFileTest, ColumnOrderThatOrdinalReadersRelyOn)
{
    // Statements that read "SELECT *" bind by position.
    const std::map<QString, QStringList> expected = {
        {"Telefon", {"ID", "ID_Typ", "ID_Subjekt", "Subjekt", "Cislo", "Klapka"}},
        {"Email", {"ID", "ID_Subjekt", "Subjekt", "email"}},
        {"Kategoria", {"ID", "Nazov"}},
        {"Udalost_Typ", {"ID", "Nazov", "System"}},
        {"Forma", {"ID", "Nazov"}},
        {"Vztah_ciselnik", {"ID", "Nazov", "Anotacia"}},
        {"Styky", {"ID", "ID_Kontakt", "ID_StykyCis", "Popis"}},
        {"Vztah", {"ID", "ID_Partner", "ID_VztahCis", "Popis"}},
        {"Banka", {"ID", "Nazov", "Kod"}},
        {"Editor", {"ID", "Nazov", "Path", "Ext"}},
        {"Vzor", {"ID", "Nazov", "ID_Sanon", "ID_Editor"}},
        {"Spisy_suvis", {"ID", "ID_Spis1", "ID_Spis2"}},
        {"Faktura_uhrada", {"ID", "ID_Faktura", "Typ", "ID_Sposob", "Datum", "Doklad", "Ciastka", "ID_Zaloha"}},
        {"Posta_polozky", {"ID", "ID_Posta", "ID_Autor", "ID_Dokument", "Nazov"}},
    };
    for (const auto& [table, columns] : expected)
        EXPECT_EQ(ColumnsOf(m_session, table), columns) << table.toStdString();
    EXPECT_EQ(ColumnsOf(m_session, QStringLiteral("Uzivatel")).size(), 85); // 84 settings columns and Kod
    EXPECT_EQ(ColumnsOf(m_session, QStringLiteral("Uzivatel")).at(83), QStringLiteral("SpisySpolu"));
    EXPECT_EQ(ColumnsOf(m_session, QStringLiteral("Faktura")).size(), 45);
    EXPECT_EQ(ColumnsOf(m_session, QStringLiteral("Diar")).size(), 29);
    EXPECT_EQ(ColumnsOf(m_session, QStringLiteral("Kurzovy_listok")).size(), 32);
}
