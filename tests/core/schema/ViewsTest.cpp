// The saved queries of the data file give their readers one row per owner
// with the right values, and the declared relationships keep the file whole
// when a parent row goes.
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "tests/core/schema/SchemaSupport.h"
#include "tests/support/office/OfficeFixture.h"

#include <gtest/gtest.h>

using namespace SchemaTest;

namespace {

// Runs SQL against a newly created data file and compares what comes back with hand-worked
// results. Before a test body starts, the fixture creates the file and opens a session on it, so
// tests share no rows and may reuse the same IDs. A test inserts its own rows through Exec, then
// reads them back through Rows, or through Column and Scalar for single values. The views are
// checked for compiling and for their values, the table relationships for what a delete removes
// and which statements fail with CAppError.
class SavedQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file has to exist with its tables and views before the session opens it; both calls
        // must build the same path.
        CreateDataFile(m_office.File(QStringLiteral("Vestoria.db")));
        m_session.Open(m_office.File(QStringLiteral("Vestoria.db")));
    }

    // Takes several statements in one string. The UTF-8 conversion matters because some literals
    // hold accented letters, such as 'Novák'.
    void Exec(const char* sql) { m_session.ExecuteScript(QString::fromUtf8(sql)); }
    // Gives one string per result row, so queries with several columns join them with ||. In SQL a
    // NULL operand makes the whole joined string NULL, so a match also proves that no joined
    // column was NULL.
    QStringList Rows(const char* sql) { return Column(m_session, QString::fromUtf8(sql)); }

    // Declared before the session so that it is destroyed after it: members go in reverse order,
    // and the session ends while the office that supplied the file path still exists.
    COffice m_office;
    CSession m_session;
};

} // namespace

TEST_F(SavedQueryTest, EveryViewSelects)
{
    const QStringList views = Objects(m_session, "view");
    // Pins the number of views, so adding or dropping one means changing it here. It also keeps
    // the loop below from passing on an empty list.
    EXPECT_EQ(views.size(), 14);
    // SQLite accepts a view that names a missing table or column and reports it only when the view
    // is used, hence the prepare of a SELECT on each. Names are appended unquoted, so they must be
    // plain identifiers.
    for (const QString& view : views)
        EXPECT_EQ(PrepareError(m_session, QStringLiteral("SELECT * FROM ") + view), QString())
            << view.toStdString();
}

TEST_F(SavedQueryTest, PhoneAndMailQueriesGiveTheFirstEntryPerOwnerAndKind)
{
    // Client 1: two telephones, a mobile, a fax; client 2: only a switchboard.
    // Contact 7 at the employer (Subjekt 3) and privately (Subjekt 2).
    Exec("INSERT INTO Partner (ID) VALUES (1), (2); INSERT INTO Kontakt (ID) VALUES (1), (7);"
         "INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo) VALUES "
         "(1, 1, 1, 1, '02/111'), (2, 1, 1, 1, '02/222'), (3, 2, 1, 1, '0905 1'), (4, 3, 1, 1, 'fax 1'), "
         "(5, 4, 2, 1, 'ustr 2'), (6, 1, 7, 3, 'praca 7'), (7, 1, 7, 2, 'doma 7'), (8, 2, 7, 3, 'mobil 7'), "
         "(9, 3, 1, 3, 'fax kontaktu 1');"
         "INSERT INTO Email (ID, ID_Subjekt, Subjekt, email) VALUES (1, 1, 1, 'a@x'), (2, 1, 1, 'b@x'), "
         "(3, 7, 2, 'doma@x'), (4, 7, 3, 'praca@x');");
    // The digit ending a view name matches the Subjekt value it reads, and the first part matches
    // ID_Typ: 1 Telefon, 2 Mobil, 3 Fax, 4 Ustredna. ID_Subjekt alone does not identify an owner:
    // 'fax 1' and 'fax kontaktu 1' both carry 1, and only Subjekt keeps them in Fax1 and Fax3.
    // Contact 7's private 'doma@x' has a lower ID than 'praca@x', yet Mail3 must skip it.
    struct
    {
        const char* sql;
        QStringList expected;
    } const cases[] = {
        {"SELECT ID_Subjekt || ':' || Cislo FROM Telefon1 ORDER BY ID_Subjekt", {"1:02/111"}},
        {"SELECT ID_Subjekt || ':' || Cislo FROM Mobil1 ORDER BY ID_Subjekt", {"1:0905 1"}},
        {"SELECT ID_Subjekt || ':' || Cislo FROM Fax1 ORDER BY ID_Subjekt", {"1:fax 1"}},
        {"SELECT ID_Subjekt || ':' || Cislo FROM Ustredna1 ORDER BY ID_Subjekt", {"2:ustr 2"}},
        {"SELECT ID_Subjekt || ':' || Cislo FROM Telefon3 ORDER BY ID_Subjekt", {"7:praca 7"}},
        {"SELECT ID_Subjekt || ':' || Cislo FROM Mobil3 ORDER BY ID_Subjekt", {"7:mobil 7"}},
        {"SELECT ID_Subjekt || ':' || Cislo FROM Fax3 ORDER BY ID_Subjekt", {"1:fax kontaktu 1"}},
        {"SELECT COUNT(*) FROM Ustredna3", {"0"}},
        {"SELECT ID_Subjekt || ':' || email FROM Mail1", {"1:a@x"}},
        {"SELECT ID_Subjekt || ':' || email FROM Mail3", {"7:praca@x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(c.sql), c.expected) << c.sql;
}

TEST_F(SavedQueryTest, OtherPartyOfACaseIsItsFirstPartyThatIsNotTheClient)
{
    Exec("INSERT INTO Spisy (ID, ID_Druh) VALUES (1, 2), (2, 2), (3, 4);"
         "INSERT INTO Partner (ID) VALUES (5), (6), (9); INSERT INTO Kontakt (ID) VALUES (3), (4), (8);"
         "INSERT INTO Spisy2Klient (ID, ID_Klient, ID_Spis, ID_Vztah, Klient, Typ) VALUES "
         "(10, 5, 1, 1, -1, 1), (11, 8, 1, 2, 0, 2), (12, 9, 1, 2, 0, 1), "
         "(13, 6, 2, 1, -1, 1), "
         "(14, 3, 3, NULL, 0, 2), (15, 4, 3, NULL, -1, 2);");
    // In case 1, row 10 is the client, so row 11 wins with Typ 2 and ID_Klient 8. Both values must
    // come from that one row: separate minimums would give Typ 1, taken from row 12. Case 2 has
    // only its client and yields no row. In case 3 the client is row 15, leaving row 14.
    EXPECT_EQ(Rows("SELECT ID_Spis || ':' || FirstOfTyp || ':' || FirstOfID_Klient FROM Spis2Klient2 ORDER "
                   "BY ID_Spis"),
              (QStringList{"1:2:8", "3:2:3"}));
}

TEST_F(SavedQueryTest, InvoiceSumsOfLinesAndPayments)
{
    Exec("INSERT INTO Spisy (ID, ID_Druh) VALUES (1, 2);"
         "INSERT INTO Faktura (ID, ID_Spis, ID_Druh, DPH) VALUES (1, 1, 1, 1), (2, 1, 1, 0), (3, 1, 2, 0);"
         "INSERT INTO Faktura_body (ID_Faktura, Druh, Suma, Kurz, Rezia, DPH) VALUES "
         "(1, 1, 100, 1, 10, 20), (1, 1, 50, 1, 5, 20), (1, 2, 30, NULL, NULL, NULL), (2, 1, 200, 1, 0, 20);"
         "INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (1, 1, 100), (1, 2, 80.5), (3, 1, "
         "500);");
    // Invoice 1 sums to 100 + 50 + 30 = 180, with 20 % of 150 = 30 as DphOfSuma and 20 % of 10 + 5
    // = 3 as DphOfRezia. Its third line has NULLs, which must add nothing rather than turn a total
    // NULL. Invoice 2 has DPH 0 in its header, so the 20 on its line is ignored. Invoice 3 has no
    // lines and no row.
    EXPECT_EQ(Rows("SELECT ID_Faktura || ':' || SumOfSuma || ':' || DphOfSuma || ':' || SumOfRezia || ':' || "
                   "DphOfRezia FROM FakturaBody ORDER BY ID_Faktura"),
              (QStringList{"1:180.0:30.0:15.0:3.0", "2:200.0:0.0:0.0:0.0"}));
    // Payments of both Typ values add up, 100 + 80.5. Invoice 2 has no payments and is absent, not
    // listed with 0.
    EXPECT_EQ(Rows("SELECT ID_Faktura || ':' || SumOfCiastka FROM FakturaUhrady ORDER BY ID_Faktura"),
              (QStringList{"1:180.5", "3:500.0"}));
}

TEST_F(SavedQueryTest, RelationshipsKeepTheFileWhole)
{
    // Parents are inserted ahead of the rows that refer to them. Case 1 stands on either side of
    // Spisy_suvis, so deleting it must clear both rows.
    Exec("INSERT INTO Partner (ID, Nazov) VALUES (1, 'Firma');"
         "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (2, 1, 'Novák');"
         "INSERT INTO Vztah (ID_Partner, ID_VztahCis) VALUES (1, 0);"
         "INSERT INTO Zameranie (ID_Partner, ID_ZamCis) VALUES (1, 0);"
         "INSERT INTO Bank_ucet (ID_Partner, Ucet) VALUES (1, 'SK00');"
         "INSERT INTO Styky (ID_Kontakt, ID_StykyCis) VALUES (2, 0);"
         "INSERT INTO Spisy (ID, ID_Druh) VALUES (1, 1), (2, 2);"
         "INSERT INTO Spisy_trestne (ID_Spis) VALUES (1);"
         "INSERT INTO Spisy_sporova (ID_Spis) VALUES (2);"
         "INSERT INTO Spisy_suvis (ID_Spis1, ID_Spis2) VALUES (1, 2), (2, 1);"
         "INSERT INTO Spisy2Klient (ID_Klient, ID_Spis, ID_Vztah, Klient, Typ) VALUES (1, 1, NULL, -1, 1);"
         "INSERT INTO Posta (ID) VALUES (1);"
         "INSERT INTO Posta_polozky (ID_Posta, ID_Dokument, Nazov) VALUES (1, 0, 'list');"
         "INSERT INTO Faktura (ID, ID_Spis) VALUES (1, 2);"
         "INSERT INTO Faktura_body (ID_Faktura, Suma) VALUES (1, 10);"
         "INSERT INTO Faktura_uhrada (ID_Faktura, Ciastka) VALUES (1, 10);"
         "INSERT INTO PrintMedia (ID, Name) VALUES (1, 'Štítky');"
         "INSERT INTO Label (ID, CountHorz) VALUES (1, 3);");

    // The rows that belong to a parent go with it.
    Exec("DELETE FROM Partner WHERE ID = 1; DELETE FROM Kontakt WHERE ID = 2; DELETE FROM Spisy WHERE ID = 1;"
         "DELETE FROM Posta WHERE ID = 1; DELETE FROM PrintMedia WHERE ID = 1;");
    for (const char* table : {"Vztah", "Zameranie", "Bank_ucet", "Styky", "Spisy_trestne", "Spisy_suvis",
                              "Spisy2Klient", "Posta_polozky", "Label"})
        EXPECT_EQ(Scalar(m_session, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), 0)
            << table;
    // Case 2 was not deleted, so its row stays; the deletes reach only the children of the removed
    // parents.
    EXPECT_EQ(Scalar(m_session, QStringLiteral("SELECT COUNT(*) FROM Spisy_sporova")), 1);

    // References that must name an existing row refuse a wrong one; an
    // invoice with payments cannot go.
    const char* refused[] = {
        "DELETE FROM Faktura WHERE ID = 1",
        "INSERT INTO Spisy2Klient (ID_Spis, Klient, Typ) VALUES (99, -1, 1)",
        "INSERT INTO Spisy2Klient (ID_Spis, ID_Vztah, Klient, Typ) VALUES (2, 99, 0, 1)",
        "INSERT INTO Spisy (ID_Druh) VALUES (5)",
        "INSERT INTO Faktura (ID_KS) VALUES (7)",
        "INSERT INTO Vydavky (ID_Druh) VALUES (7)",
    };
    // Each entry is a single statement run on its own, so one refusal cannot hide another.
    for (const char* sql : refused)
        EXPECT_THROW(Exec(sql), CAppError) << sql;
    // A category in use by a planning item is refused; an unused one goes.
    Exec("INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd'), (2, 'Interné');"
         "INSERT INTO Diar (ID_Kategoria) VALUES (1), (0), (NULL);");
    // Only category 1 is in use, but the statement fails as a whole: category 2 must survive too,
    // which the count of 2 confirms.
    EXPECT_THROW(Exec("DELETE FROM Kategoria WHERE ID IN (1, 2)"), CAppError);
    EXPECT_EQ(Scalar(m_session, QStringLiteral("SELECT COUNT(*) FROM Kategoria")), 2);
    EXPECT_NO_THROW(Exec("DELETE FROM Kategoria WHERE ID = 2"));
    EXPECT_EQ(Scalar(m_session, QStringLiteral("SELECT COUNT(*) FROM Kategoria")), 1);
    // "None" is NULL in these columns, and a 0 elsewhere stays allowed.
    EXPECT_NO_THROW(
        Exec("INSERT INTO Spisy (ID_Druh, ID_Autor, ID_Mena) VALUES (NULL, 0, 0);"
             "INSERT INTO Dokument (ID_Partner, ID_Kontakt, ID_Projekt, ID_Sanon) VALUES (0, 0, 0, 0);"));
    EXPECT_TRUE(Column(m_session, QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
}
