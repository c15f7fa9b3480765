// A grouped list whose groups are its first table's rows (LEFT JOINs only,
// grouped by that table's key, a condition on that table alone) is counted on
// that table and, sorted by that table's columns, read by its keys; every
// other shape is counted and read as the statement. Either way the rows,
// their order, each group's First() of a joined table and the count are the
// statement's own, read in windows from either end.
#include "platform/db/Rowset.h"
#include "tests/platform/db/DbFixture.h"

#include <string>

namespace {

// More clients than a few windows, names repeated (ties settled by the key),
// towns with NULLs; contacts and case parties that multiply the joined rows.
const char* kMoreRows = R"SQL(
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 70)
INSERT INTO Partner (Nazov, Mesto, ID_Forma) SELECT 'Meno ' || (x % 9), CASE WHEN x % 4 = 0 THEN NULL ELSE 'M' || (x % 5) END, x % 3 FROM c;
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 60)
INSERT INTO Kontakt (ID_Partner, Priezvisko) SELECT x % 25 + 1, 'K' || (x % 11) FROM c;
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 40)
INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Klient, Typ) SELECT x, x % 13 + 1, 0, 1 FROM c;
-- Several contacts of one client inserted out of their ID order, several
-- phones of one client, the phone view as the data file defines it.
INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (500, 40, 'Zeta'), (300, 40, 'Alfa'), (400, 40, 'Beta');
CREATE TABLE Telefon(ID INTEGER PRIMARY KEY AUTOINCREMENT, ID_Typ INTEGER, ID_Subjekt INTEGER, Subjekt INTEGER,
  Cislo TEXT COLLATE SLOVAK);
CREATE INDEX IX_Telefon_Subjekt ON Telefon (ID_Subjekt, Subjekt, ID_Typ);
INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo) VALUES (90, 1, 40, 1, '090'), (70, 1, 40, 1, '070'),
  (80, 1, 40, 1, '080'), (60, 2, 40, 1, 'mobil'), (50, 1, 41, 1, '050');
CREATE VIEW Telefon1 AS SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo FROM Telefon AS t
  WHERE t.Subjekt = 1 AND t.ID_Typ = 1 AND NOT EXISTS (SELECT 1 FROM Telefon AS u
  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 1 AND u.ID_Typ = 1 AND u.ID < t.ID);
CREATE INDEX IX_Kontakt_ID_Partner ON Kontakt (ID_Partner);
CREATE INDEX IX_Partner_Nazov ON Partner (Nazov);
CREATE INDEX IX_Spisy2Klient_ID_Klient ON Spisy2Klient (ID_Klient, Typ);
-- Names the quick search tells apart: ch is a letter of its own, č is not c,
-- accents and letter case, a name without a value.
INSERT INTO Partner (Nazov, ID_Forma) VALUES ('Chalupa', 1), ('cibuľa', 0), ('Novák', 1), ('Novak', 0),
  ('NOVÁKOVÁ', 2), (NULL, 1), ('Alfa', 2), ('Čiapka', 0);
)SQL";

const char* kJoins =
    "(((Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) LEFT JOIN Kontakt ON Partner.ID = "
    "Kontakt.ID_Partner) LEFT JOIN Telefon1 ON Partner.ID = Telefon1.ID_Subjekt) LEFT JOIN Spisy2Klient ON "
    "Partner.ID = Spisy2Klient.ID_Klient";

QString RowText(const CRowset& rowset)
{
    QStringList cells;
    for (int c = 1; c <= rowset.GetColumnCount(); ++c) {
        const QVariant v = rowset.GetValue(c);
        cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    return cells.join(QLatin1Char('|'));
}

} // namespace

TEST(GroupedWindows, SameRowsOrderAndCountAsTheStatement)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kMoreRows));
    const QString joins = QString::fromLatin1(kJoins);
    const QString cols = QStringLiteral("SELECT Partner.ID, First(Partner.Nazov), First(Forma.Nazov), "
                                        "First(Kontakt.Priezvisko), First(Partner.Mesto), "
                                        "First(Telefon1.Cislo) FROM ");
    struct Case
    {
        QString sql;
        QString tiebreak; // the statement's total order for the bare read
        bool keyed;       // read by the first table's keys
        QList<QVariant> params = {};
        QString bare = {}; // the statement with its parameters written in, when it has some
    };
    const Case cases[] = {
        {cols + joins + " GROUP BY Partner.ID ORDER BY First(Partner.Nazov)", "Partner.ID", true},
        {cols + joins + " GROUP BY Partner.ID ORDER BY First(Partner.Nazov) DESC, Partner.Mesto",
         "Partner.ID", true},
        {cols + joins + " GROUP BY Partner.ID ORDER BY First(Partner.Mesto) DESC", "Partner.ID", true},
        {"SELECT P.ID, First(P.Nazov), First(K.Priezvisko) FROM Partner AS P LEFT JOIN Kontakt AS K ON P.ID "
         "= "
         "K.ID_Partner GROUP BY P.ID ORDER BY First(P.Mesto), First(P.Nazov) DESC",
         "P.ID", true},
        // Sorted by a joined table's column, filtered, inner-joined: read and
        // counted as the statement.
        // Filtered on the first table alone, with and without a parameter.
        {cols + joins +
             " WHERE Partner.Mesto LIKE 'm1%' OR Partner.Mesto IS NULL GROUP BY Partner.ID ORDER BY "
             "First(Partner.Nazov)",
         "Partner.ID", true},
        {cols + joins + " WHERE Partner.ID_Forma <> ? GROUP BY Partner.ID ORDER BY First(Partner.Nazov) DESC",
         "Partner.ID",
         true,
         {1},
         cols + joins +
             " WHERE Partner.ID_Forma <> 1 GROUP BY Partner.ID ORDER BY First(Partner.Nazov) DESC"},
        // Sorted by a joined table's column; filtered by a joined table, by a
        // name of no table or by a subquery; inner-joined: read as the statement.
        {cols + joins + " GROUP BY Partner.ID ORDER BY First(Kontakt.Priezvisko)", "Partner.ID", false},
        {cols + joins +
             " WHERE Kontakt.Priezvisko LIKE 'K1%' GROUP BY Partner.ID ORDER BY First(Partner.Nazov)",
         "Partner.ID", false},
        {cols + joins + " WHERE ID_Autor IS NULL GROUP BY Partner.ID ORDER BY First(Partner.Nazov)",
         "Partner.ID", false},
        {cols + joins +
             " WHERE Partner.ID IN (SELECT ID_Klient FROM Spisy2Klient) GROUP BY Partner.ID ORDER BY "
             "First(Partner.Nazov)",
         "Partner.ID", false},
        {cols + "Partner INNER JOIN Kontakt ON Partner.ID = Kontakt.ID_Partner LEFT JOIN Forma ON "
                "Partner.ID_Forma = Forma.ID LEFT JOIN Telefon1 ON Partner.ID = Telefon1.ID_Subjekt GROUP BY "
                "Partner.ID ORDER BY First(Partner.Nazov)",
         "Partner.ID", false},
        {"SELECT Partner.Mesto, First(Partner.Nazov) FROM Partner LEFT JOIN Kontakt ON Partner.ID = "
         "Kontakt.ID_Partner GROUP BY Partner.Mesto ORDER BY First(Partner.Mesto)",
         "Partner.Mesto", false}, // the shape, but Mesto is no key: read and counted as the statement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QStringList expected =
            db.Rows((c.bare.isEmpty() ? c.sql : c.bare) + QStringLiteral(", ") + c.tiebreak)
                .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        ASSERT_GT(expected.size(), 3);
        // Forwards screen by screen, then backwards from the end (read from
        // the far end), then jumps.
        CRowset rowset;
        rowset.SetWindowRows(16);
        rowset.SetParameters(c.params);
        rowset.OpenRowset(db.session, c.sql, nullptr);
        EXPECT_EQ(rowset.ReadsByKeys(), c.keyed);
        ASSERT_EQ(rowset.GetRowCount(), expected.size());
        QStringList forward, backward;
        for (long r = 0; r < rowset.GetRowCount(); ++r) {
            ASSERT_EQ(rowset.MoveToRow(r), S_OK);
            forward << RowText(rowset);
        }
        EXPECT_EQ(forward, expected);
        CRowset fromEnd;
        fromEnd.SetWindowRows(16);
        fromEnd.SetParameters(c.params);
        fromEnd.OpenRowset(db.session, c.sql, nullptr);
        for (long r = fromEnd.GetRowCount() - 1; r >= 0; --r) {
            ASSERT_EQ(fromEnd.MoveToRow(r), S_OK);
            backward.prepend(RowText(fromEnd));
        }
        EXPECT_EQ(backward, expected);
        for (long r : {long(expected.size()) - 2, 1L, long(expected.size()) / 2}) {
            ASSERT_EQ(fromEnd.MoveToRow(r), S_OK);
            EXPECT_EQ(RowText(fromEnd), expected[r]);
        }
        EXPECT_EQ(fromEnd.FindValue(1, fromEnd.GetValue(1)), long(expected.size()) / 2);
    }
}

// The quick search in the sorted name column finds the row a pass over the
// whole statement finds, whether the rows before it are counted on the index
// or not: the name with its form as the list shows it, letter case ignored.
TEST(GroupedWindows, QuickSearchFindsWhatAPassFinds)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kMoreRows));
    const QString sql = QStringLiteral("SELECT Partner.ID, First(Partner.Nazov), First(Forma.Nazov), "
                                       "First(Kontakt.Priezvisko) FROM ") +
                        QString::fromLatin1(kJoins) + QStringLiteral(" %1 GROUP BY Partner.ID ORDER BY %2");
    const struct
    {
        const char* where;
        const char* order;
        bool keyed;
        bool byIndex; // the rows before the text are counted, not tried
    } lists[] = {
        {"", "First(Partner.Nazov)", true, true},
        {"WHERE Partner.ID <> 3", "First(Partner.Nazov)", true, true},
        {"", "First(Partner.Nazov) DESC", true, false},                 // searched by a pass
        {"", "First(Partner.ID_Forma), Partner.Nazov", true, false},    // not a text
        {"", "First(Kontakt.Priezvisko), Partner.Nazov", false, false}, // read as the statement
    };
    const struct
    {
        const char* text;
        bool found;
    } prefixes[] = {{"č", true},      {"Č", true},      {"ch", true},    {"c", true},
                    {"ci", true},     {"novák", true},  {"NOVAK", true}, {"nováková", true},
                    {"Alfa a", true}, {"Alfa s", true}, {"Alfa ", true}, {"meno 3", true},
                    {"Meno", true},   {"x", false},     {"zz", false},   {"", true}};
    for (const auto& list : lists) {
        CRowset rowset;
        rowset.SetWindowRows(16);
        rowset.OpenRowset(db.session, sql.arg(QLatin1String(list.where), QLatin1String(list.order)), nullptr);
        ASSERT_EQ(rowset.ReadsByKeys(), list.keyed) << list.where << list.order;
        ASSERT_EQ(rowset.MoveToRow(5), S_OK);
        const QString current = RowText(rowset);
        for (const auto& prefix : prefixes) {
            SCOPED_TRACE(std::string(list.where) + " / " + list.order + " / " + prefix.text);
            const QString text = QString::fromUtf8(prefix.text);
            int tried = 0;
            const auto match = [&] {
                ++tried;
                QString cell = rowset.GetValue(2).toString();
                if (!rowset.GetValue(3).isNull())
                    cell += QLatin1Char(' ') + rowset.GetValue(3).toString();
                return cell.startsWith(text, Qt::CaseInsensitive);
            };
            const long byPass = rowset.FindFirst(match);
            EXPECT_EQ(byPass >= 0, prefix.found);
            const int triedByPass = tried;
            tried = 0;
            EXPECT_EQ(rowset.FindFirst(match, text), byPass);
            // Only rows whose name starts with the text are tried.
            if (list.byIndex && !text.isEmpty()) {
                EXPECT_LT(tried, triedByPass);
            }
            // The position and the row stay as they were.
            EXPECT_EQ(rowset.GetCurrentRow(), 5);
            EXPECT_EQ(RowText(rowset), current);
        }
    }
}
