// The system's own SQL texts, translated and run on the fixture tables.
#include "platform/db/JetSql.h"
#include "platform/db/SqlLiteral.h"
#include "platform/sys/AppError.h"
#include "tests/platform/db/DbFixture.h"

#include <gtest/gtest.h>

// Runs each statement through the fixture and compares the flattened result. The cases share one
// database and run in order, so the DELETE and UPDATE cases stand last, where they cannot change
// what the earlier ones count.
TEST(Dialect, TranslatesTheSystemsStatements)
{
    struct Case
    {
        const char* what;
        const char* sql;
        const char* rows;
    };
    // Some expected values, worked out. Expenses 1 and 2 have no currency: 100 * 1.2 + 50 * 1.2 =
    // 180. Integer division would turn 20 / 100 into 0, giving 150 there and 0 instead of 30 in
    // the next case. The IIf case gives 100 + 100 * 20 / 100 = 120 for invoice 1 and 0 for invoice
    // 2, whose fee is NULL. Date literals are month first, so #3/1/2004# is 1 March. The 08:30
    // case uses the same literal as both bounds, so it must translate to exactly the stored day
    // number.
    const Case cases[] = {
        {"True", "SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = 7 AND ID_Klient <> 0 AND Klient = True",
         "1"},
        {"False",
         "SELECT COUNT(*) FROM Spisy2Klient WHERE Spisy2Klient.ID_Spis = 7  AND Spisy2Klient.Klient = False",
         "1"},
        {"Yes/No",
         "SELECT (SELECT COUNT(*) FROM Partner WHERE Privat = Yes), (SELECT COUNT(*) FROM Partner WHERE "
         "Privat = No)",
         "1|3"},
        {"#%d/%d/%d#",
         "SELECT ID FROM Partner WHERE Partner.Datum >= #3/1/2004#  AND Partner.Datum <= #3/1/2004 "
         "23:59:59# ",
         "1"},
        {"#%m/%d/%Y 0:0:0#",
         "SELECT ID FROM Partner WHERE (#03/01/2004 0:0:0# <= Partner.Datum AND Partner.Datum <= #03/02/2004 "
         "23:59:59#) ORDER BY ID",
         "1;2"},
        {"#%s %s# with %H:%M",
         "SELECT ID FROM Diar WHERE Diar.Zaciatok >= #03/01/2004 08:30#  AND Diar.Zaciatok <= #03/01/2004 "
         "08:30# ",
         "1"},
        {"#%d/1/%d 0:0:0#",
         "SELECT COUNT(*) FROM Diar WHERE #3/1/2004 0:0:0# <= Diar.Zaciatok AND Diar.Zaciatok < #4/1/2004 "
         "0:0:0#",
         "2"},
        {"Datum = #%s#", "SELECT COUNT(*) FROM Partner WHERE Datum = #03/02/2004#", "1"},
        {"+ joins texts, NULL propagates",
         "SELECT Partner.Nazov + ' ' + Forma.Nazov FROM Partner LEFT JOIN Forma ON Partner.ID_Forma = "
         "Forma.ID ORDER BY Partner.ID",
         "Alfa s.r.o.;NULL;Beta a.s.;NULL"},
        {"+ adds numbers, / divides as reals",
         "SELECT Sum(Vydavky.Suma * (1 + Vydavky.DPH / 100)) FROM Vydavky WHERE (Vydavky.ID_Mena Is Null OR "
         "Vydavky.ID_Mena = 0)",
         "180"},
        {"/ of integers",
         "SELECT Sum(Vydavky.Suma * (Vydavky.DPH / 100)) FROM Vydavky WHERE (Vydavky.ID_Mena Is Null OR "
         "Vydavky.ID_Mena = 0)",
         "30"},
        {"Is Not Null",
         "SELECT Sum(Vydavky.Suma * Vydavky.Kurz) FROM Vydavky WHERE (Vydavky.ID_Mena <> 0) AND ID_Mena Is "
         "Not Null",
         "300"},
        {"IIf",
         "SELECT iif(Faktura.Zmluvna_odmena Is Null OR Faktura.Kurz Is Null, 0, "
         "Faktura.Zmluvna_odmena*Faktura.Kurz) + iif(Faktura.Zmluvna_odmena Is Null OR Faktura.Kurz Is Null "
         "OR Faktura.DPH_sadzba Is Null OR Faktura.DPH = False, 0, "
         "Faktura.Zmluvna_odmena*Faktura.Kurz*Faktura.DPH_sadzba/100) FROM Faktura ORDER BY ID",
         "120;0"},
        {"First, RIGHT JOIN, nested joins, ORDER BY First",
         "SELECT Partner.ID, First(Partner.Nazov), First(Forma.Nazov) FROM (Forma RIGHT JOIN Partner ON "
         "Forma.ID = Partner.ID_Forma) LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON "
         "Partner.ID = Kontakt.ID_Partner GROUP BY Partner.ID ORDER BY First(Partner.Nazov)",
         "1|Alfa|s.r.o.;3|Beta|a.s.;2|Čierny|NULL;4|Dlhý|NULL"},
        {"RIGHT JOIN of a nested join",
         "SELECT Diar.ID, Kategoria.Nazov, Udalost_Typ.Nazov FROM Udalost_Typ RIGHT JOIN (Kategoria RIGHT "
         "JOIN Diar ON Kategoria.ID = Diar.ID_Kategoria) ON Udalost_Typ.ID = Diar.ID_UdalostTyp WHERE "
         "Diar.ID <= 2 ORDER BY Diar.ID",
         "1|K1|T1;2|NULL|NULL"},
        {"ORDER BY an ordinal", "SELECT ID, Nazov FROM Partner ORDER BY 2 DESC",
         "4|Dlhý;2|Čierny;3|Beta;1|Alfa"},
        {"table name in another case", "SELECT COUNT(*) FROM DIAR WHERE ID IN(1,2)", "2"},
        {"date arithmetic", "SELECT Sum(Koniec - Zaciatok) FROM Diar WHERE ID_Projekt = 5", "0.5"},
        {"sums with True and date bounds",
         "SELECT Sum(Suma*Kurz) FROM Vydavky WHERE (ID_Projekt = 5 AND Fakturovat = True AND #1/1/2004# <= "
         "Uhradene AND Uhradene <= #12/31/2004#)",
         "100"},
        {"LIKE ignores case", "SELECT COUNT(*) FROM Partner WHERE Partner.Nazov LIKE 'č%'", "1"},
        {"= ignores case, keeps accents",
         "SELECT (SELECT ID FROM Partner WHERE Nazov = 'ALFA'), (SELECT COUNT(*) FROM Partner WHERE Nazov = "
         "'Cierny')",
         "1|0"},
        {"Order as a column", "SELECT ID, Order FROM FieldSetting ORDER BY Order", "2|1;1|2"},
        {"doubled apostrophe, double quotes",
         "SELECT COUNT(*) FROM Partner WHERE Nazov = 'O''Neil' OR Nazov = \"Beta\"", "1"},
        {"sub-selects",
         "SELECT COUNT(*) FROM Partner WHERE Partner.ID IN (SELECT Kontakt.ID_Partner FROM Kontakt WHERE "
         "Kontakt.ID_Titul = 1) ",
         "1"},
        {"DELETE * FROM", "DELETE * FROM Kategoria WHERE ID IN(99)", "changed:0"},
        {"DELETE FROM DIAR", "DELETE FROM DIAR WHERE ID IN(5)", "changed:1"},
        {"UPDATE with a date", "UPDATE Vydavky SET Uhradene = #6/1/2004# WHERE ID = 3", "changed:1"},
    };
    CDbFixture db;
    for (const Case& c : cases) {
        try {
            // EXPECT and the catch below keep the loop going, so one run reports every failing
            // case by its label.
            EXPECT_EQ(db.Rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.rows)) << c.what;
        } catch (const CAppError& e) {
            // Shows the translated text beside the message, so that a failure can be traced to
            // what SQLite was given.
            ADD_FAILURE() << c.what << ": " << e.Description().toStdString() << "\n  "
                          << TranslateJetSql(QString::fromUtf8(c.sql)).toStdString();
        }
    }
}

TEST(Dialect, RefusesWhatItCannotTranslate)
{
    // Each text holds one construct that must be refused rather than passed on. Some would run in
    // SQLite with another meaning: & is a bitwise AND there, not a joining of texts, and an
    // unbound @x counts as NULL. Others are malformed, such as month 13 or a date, bracket or text
    // left open.
    const char* refused[] = {
        "SELECT TOP 5 * FROM Partner",
        "SELECT DISTINCTROW Nazov FROM Partner",
        "SELECT Nazov & ' ' FROM Partner",
        "SELECT ID Mod 2 FROM Partner",
        "SELECT ID \\ 2 FROM Partner",
        "SELECT Nz(Nazov) FROM Partner",
        "SELECT Format(Datum, 'yyyy') FROM Partner",
        "SELECT Left(Nazov, 2) FROM Partner",
        "SELECT * FROM Partner WHERE Datum > #13/1/2004#",
        "SELECT * FROM Partner WHERE Datum > #1/1/2004",
        "SELECT * FROM Partner WHERE ID = 1 -- a comment",
        "SELECT * FROM Partner WHERE ID = 1 /* a comment */",
        "SELECT * FROM Partner; DELETE FROM Partner",
        "SELECT * FROM Partner WHERE (ID = 1",
        "SELECT * FROM Partner WHERE Nazov = 'open",
        "SELECT * FROM Partner WHERE ID = @x",
    };
    CDbFixture db;
    for (const char* sql : refused) {
        try {
            db.Rows(QString::fromUtf8(sql));
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const CAppError& e) {
            // Every refusal must carry the same error code and a description that is not empty.
            EXPECT_EQ(e.m_hr, CAppError::kDbError) << sql;
            EXPECT_FALSE(e.Description().isEmpty());
        }
    }
    // A statement SQLite refuses: its own message, nothing written.
    try {
        // This one is well formed but names a table that does not exist, so the error has to bring
        // SQLite's wording through to the caller.
        db.Rows(QStringLiteral("INSERT INTO Nikde VALUES(1)"));
        ADD_FAILURE();
    } catch (const CAppError& e) {
        EXPECT_TRUE(e.Description().contains(QLatin1String("no such table")))
            << e.Description().toStdString();
    }
    // Still four partners: the DELETE placed after a semicolon in the refused list did not run
    // either.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner")), QStringLiteral("4"));
}

// Preparing as read-only has to fail for a second statement after the semicolon as well as for a
// plain DELETE or UPDATE. The refusal comes from Prepare itself, before anything is stepped.
TEST(Dialect, StoredConditionsCannotWrite)
{
    CDbFixture db;
    // One command serves all three texts, so a refused Prepare must leave it fit for the next one.
    CCommand cmd(db.session);
    const char* conditions[] = {
        "SELECT * FROM Partner WHERE 1=1; DELETE FROM Partner",
        "DELETE FROM Partner WHERE 1=1",
        "UPDATE Partner SET Nazov = 'x'",
    };
    for (const char* sql : conditions)
        EXPECT_THROW(cmd.Prepare(QString::fromUtf8(sql), CCommand::kReadOnly), CAppError) << sql;
    // A single count covers both kinds of write: a DELETE that ran would leave no rows, and an
    // UPDATE that ran would leave none with a name other than 'x'.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov <> 'x'")),
              QStringLiteral("4"));
}

TEST(Dialect, LiteralsRoundTrip)
{
    CDbFixture db;
    // Holds characters that mean something outside a text literal: the apostrophe would end it,
    // while & and -- are refused in a statement. Inside the literal they must all pass through
    // unchanged.
    const QString name = QStringLiteral("O'Neil & \"syn\" -- %");
    // Partner 4 starts with a NULL date and Privat 0, so the values found afterwards can only come
    // from this update. The three values go into one arg() call, which replaces the markers in a
    // single pass; chained calls would also search the inserted name for markers.
    db.Rows(QStringLiteral("UPDATE Partner SET Nazov = %1, Datum = %2, Privat = %3 WHERE ID = 4")
                .arg(SqlText(name), SqlDateTime(QDateTime(QDate(2004, 3, 1), QTime(8, 30))), SqlBool(true)));
    // Finds the row again through the same helpers, so a text, date or flag that changed on the
    // way would give 0. The date-only literal stands for midnight, which is before 8:30 on the
    // same day, and 19.5 < 19.6 holds only if the number keeps its decimal part as a number.
    EXPECT_EQ(
        db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov = %1 AND Datum = %2 AND Privat = %3 "
                               "AND Datum >= %4 AND %5 < 19.6")
                    .arg(SqlText(name), SqlDateTime(QDateTime(QDate(2004, 3, 1), QTime(8, 30))),
                         SqlBool(true), SqlDate(QDate(2004, 3, 1)), SqlNumber(19.5))),
        QStringLiteral("1"));
}
