// A bracketed LEFT JOIN chain is written flat only where the rows stay the
// same; a statement of LEFT JOINs that is not grouped is counted without the
// joins that find at most one row and read by its first table's keys: rows,
// order and count as the statement as written gives them.
#include "platform/db/JetSql.h"
#include "platform/db/Rowset.h"
#include "tests/platform/db/DbFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace {

// Clients with several contacts, contacts with and without a title, clients
// without a contact, names repeated, a view that finds two rows of one client.
const char* kRows = R"SQL(
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50)
INSERT INTO Partner (Nazov, Mesto, ID_Forma) SELECT 'Meno ' || (x % 7), CASE WHEN x % 4 = 0 THEN NULL ELSE 'M' || (x % 5) END, x % 3 FROM c;
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 45)
INSERT INTO Kontakt (ID_Partner, Priezvisko, ID_Titul) SELECT x % 20 + 1, 'K' || (x % 6), x % 2 FROM c;
CREATE VIEW KontaktDvakrat AS SELECT ID_Partner, Priezvisko FROM Kontakt WHERE ID_Partner = 17
  UNION ALL SELECT ID_Partner, Priezvisko FROM Kontakt WHERE ID_Partner = 17;
CREATE VIEW KontaktPocet AS SELECT k.ID_Partner AS ID_Partner, count(*) AS Pocet, max(k.Priezvisko) AS Posledny
  FROM Kontakt AS k GROUP BY k.ID_Partner;
CREATE VIEW KontaktPrvy AS SELECT s.ID_Partner AS ID_Partner, s.Priezvisko AS Priezvisko FROM Kontakt AS s
  WHERE s.ID_Titul = 1 AND NOT EXISTS (SELECT 1 FROM Kontakt AS t
    WHERE t.ID_Partner = s.ID_Partner AND t.ID_Titul = 1 AND t.ID < s.ID);
CREATE VIEW KontaktNajmensiTitul AS SELECT s.ID_Partner AS ID_Partner, s.Priezvisko AS Priezvisko FROM Kontakt AS s
  WHERE NOT EXISTS (SELECT 1 FROM Kontakt AS t WHERE t.ID_Partner = s.ID_Partner AND t.ID_Titul < s.ID_Titul);
CREATE INDEX IX_Partner_Nazov ON Partner (Nazov);
CREATE INDEX IX_Kontakt_ID_Partner ON Kontakt (ID_Partner);
)SQL";

QString RowText(const CRowset& rowset)
{
    QStringList cells;
    for (int c = 1; c <= rowset.GetColumnCount(); ++c) {
        const QVariant v = rowset.GetValue(c);
        cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    return cells.join(QLatin1Char('|'));
}

QStringList Sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

} // namespace

TEST(JoinRewrite, FlatOnlyWhereTheRowsAreTheSame)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kRows));
    const QString cols = QStringLiteral("SELECT Partner.ID, Partner.Nazov, Kontakt.ID, Kontakt.Priezvisko, "
                                        "Titul.Nazov FROM ");
    const struct
    {
        const char* from;
        bool flat;
    } cases[] = {
        {"Partner LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON Partner.ID = "
         "Kontakt.ID_Partner",
         true},
        {"(Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) LEFT OUTER JOIN (Kontakt AS Kontakt LEFT "
         "JOIN Titul ON Titul.ID = Kontakt.ID_Titul) ON Partner.ID = Kontakt.ID_Partner",
         true},
        {"Partner LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID LEFT JOIN Forma ON "
         "Titul.ID = Forma.ID) ON Partner.ID = Kontakt.ID_Partner AND Partner.Mesto IS NOT NULL",
         true},
        // The inner condition holds with the contact's columns NULL: a client
        // without contacts would get a title.
        {"Partner LEFT JOIN (Kontakt LEFT JOIN Titul ON Titul.ID = 1) ON Partner.ID = Kontakt.ID_Partner",
         false},
        {"Partner LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID OR Titul.ID = 1) ON "
         "Partner.ID = Kontakt.ID_Partner",
         false},
        {"Partner LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID AND Titul.ID = 1) ON "
         "Partner.ID = Kontakt.ID_Partner",
         false},
        // Rejects NULLs, but only equalities of columns are taken as proof.
        {"Partner LEFT JOIN (Kontakt LEFT JOIN Titul ON Titul.ID = Kontakt.ID_Titul AND Kontakt.ID > 3) ON "
         "Partner.ID = Kontakt.ID_Partner",
         false},
        // The outer condition names the chain's second table, or a name of no table.
        {"Partner LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON Partner.ID = "
         "Kontakt.ID_Partner AND Titul.ID IS NULL",
         false},
        {"Partner LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON Partner.ID = "
         "ID_Partner",
         false},
        // Not a LEFT JOIN of a chain of LEFT JOINs.
        {"Partner INNER JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON Partner.ID = "
         "Kontakt.ID_Partner",
         false},
        {"Partner LEFT JOIN (Kontakt INNER JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON Partner.ID = "
         "Kontakt.ID_Partner",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const QString sql =
            cols + QLatin1String(c.from) + QStringLiteral(" ORDER BY Partner.ID, Kontakt.ID, Titul.ID");
        const QString translated = TranslateJetSql(sql);
        EXPECT_EQ(!translated.contains(QLatin1String("JOIN (")), c.flat) << translated.toStdString();
        const QString asWritten = db.Rows(TranslateJetSql(sql, false));
        EXPECT_GT(asWritten.count(QLatin1Char(';')), 20);
        EXPECT_EQ(db.Rows(translated), asWritten);
    }
    // First() takes the row its group meets first, which another join order
    // changes: such a statement stays as written.
    const QString grouped = QStringLiteral("SELECT Partner.ID, First(Kontakt.Priezvisko) FROM Partner LEFT JOIN "
                                           "(Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON "
                                           "Partner.ID = Kontakt.ID_Partner GROUP BY Partner.ID");
    EXPECT_EQ(TranslateJetSql(grouped), TranslateJetSql(grouped, false));
}

TEST(JoinedWindows, SameRowsOrderAndCountAsTheStatement)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kRows));
    const QString cols = QStringLiteral("SELECT Partner.ID, Partner.Nazov, Forma.Nazov, Kontakt.Priezvisko, "
                                        "Titul.Nazov, Partner.Mesto FROM ");
    const QString joins = QStringLiteral(
        "(((Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) LEFT JOIN (Kontakt LEFT JOIN Titul ON "
        "Kontakt.ID_Titul = Titul.ID) ON Partner.ID = Kontakt.ID_Partner))");
    const QString oneEach = QStringLiteral("Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID LEFT JOIN "
                                           "Uzivatel ON Partner.ID_Autor = Uzivatel.ID");
    struct Case
    {
        QString sql;
        bool keyed;
        QList<QVariant> params = {};
        bool leavesKeys = false; // reads from the statement once its rows are met
    };
    const Case cases[] = {
        {cols + joins + " ORDER BY Partner.Nazov", true},
        {cols + joins + " ORDER BY Partner.Nazov DESC, Kontakt.Priezvisko", true},
        {cols + joins + " ORDER BY Forma.Nazov, Partner.Mesto DESC", true},
        {cols + joins + " WHERE Partner.Mesto LIKE 'm1%' OR Kontakt.Priezvisko = 'K2' ORDER BY Partner.Nazov",
         true},
        {cols + joins + " WHERE Partner.ID_Forma <> ? ORDER BY Titul.Nazov DESC", true, {1}},
        // Names standing alone, each held by one table.
        {cols + joins +
             " WHERE (Mesto LIKE 'm1%' OR Priezvisko LIKE 'K%') AND ID_Titul < 2 ORDER BY Partner.Nazov",
         true},
        {"SELECT Partner.ID, Partner.Nazov, Forma.Nazov, Uzivatel.Meno FROM " + oneEach +
             " WHERE Partner.Mesto IS NOT NULL ORDER BY Partner.Nazov",
         true},
        // A view that finds two rows of one client, who sorts last: from the
        // first window that holds them on, the rows are read from the statement.
        {"SELECT Partner.ID, Partner.Nazov, KontaktDvakrat.Priezvisko FROM Partner LEFT JOIN KontaktDvakrat "
         "ON "
         "Partner.ID = KontaktDvakrat.ID_Partner ORDER BY Partner.Nazov",
         true,
         {},
         true},
        // A grouped view joined on the key finds at most one row: read by keys,
        // narrowed to each window's keys; a condition with a subquery of its own.
        {"SELECT Partner.ID, Partner.Nazov, KontaktPocet.Pocet, KontaktPocet.Posledny, Forma.Nazov FROM "
         "Partner "
         "LEFT JOIN KontaktPocet ON Partner.ID = KontaktPocet.ID_Partner LEFT JOIN Forma ON Partner.ID_Forma "
         "= "
         "Forma.ID WHERE NOT EXISTS (SELECT 1 FROM Kontakt AS k WHERE k.ID_Partner = Partner.ID AND "
         "k.Priezvisko = 'K3') ORDER BY Partner.Nazov DESC",
         true},
        {"SELECT Partner.ID, Partner.Nazov, KontaktPocet.Pocet, Kontakt.Priezvisko FROM Partner LEFT JOIN "
         "KontaktPocet ON KontaktPocet.ID_Partner = Partner.ID LEFT JOIN Kontakt ON Partner.ID = "
         "Kontakt.ID_Partner "
         "ORDER BY KontaktPocet.Pocet, Kontakt.Priezvisko",
         true},
        // A view that keeps each client's first contact by its key finds one
        // row: read by keys. One that keeps the contacts of the smallest title
        // finds every contact of a client (they share the title): read as the
        // statement.
        {"SELECT Partner.ID, Partner.Nazov, KontaktPrvy.Priezvisko FROM Partner LEFT JOIN KontaktPrvy ON "
         "Partner.ID = KontaktPrvy.ID_Partner ORDER BY KontaktPrvy.Priezvisko DESC",
         true},
        {"SELECT Partner.ID, Partner.Nazov, KontaktNajmensiTitul.Priezvisko FROM Partner LEFT JOIN "
         "KontaktNajmensiTitul ON Partner.ID = KontaktNajmensiTitul.ID_Partner ORDER BY Partner.Nazov",
         false},
        // Parameters outside the condition, no order: read as the statement.
        {"SELECT Partner.ID, ? FROM " + oneEach + " ORDER BY Partner.Nazov", false, {7}},
        {cols + joins, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        CRowset rowset;
        rowset.SetWindowRows(16);
        rowset.SetParameters(c.params);
        rowset.OpenRowset(db.session, c.sql, nullptr);
        EXPECT_EQ(rowset.ReadsByKeys(), c.keyed);
        // The statement as written, in the order the windows are read in.
        CJetSelectInfo written = AnalyzeJetSql(c.sql, false);
        QString bare = written.textWithoutOrder;
        if (!rowset.TotalOrder().isEmpty())
            bare += QStringLiteral(" ORDER BY ") + rowset.TotalOrder();
        CCommand cmd(db.session);
        cmd.Prepare(bare, CCommand::kNative | CCommand::kReadOnly);
        for (int i = 0; i < c.params.size(); ++i)
            cmd.Bind(i + 1, c.params[i]);
        QStringList expected;
        while (cmd.Step()) {
            QStringList cells;
            for (int col = 0; col < cmd.ColumnCount(); ++col)
                cells << (cmd.Value(col).isNull() ? QStringLiteral("NULL") : cmd.Value(col).toString());
            expected << cells.join(QLatin1Char('|'));
        }
        ASSERT_GT(expected.size(), 10);
        ASSERT_EQ(rowset.GetRowCount(), expected.size());
        QStringList forward, backward;
        for (long r = 0; r < rowset.GetRowCount(); ++r) {
            ASSERT_EQ(rowset.MoveToRow(r), S_OK);
            forward << RowText(rowset);
        }
        EXPECT_EQ(rowset.ReadsByKeys(), c.keyed && !c.leavesKeys);
        CRowset fromEnd;
        fromEnd.SetWindowRows(16);
        fromEnd.SetParameters(c.params);
        fromEnd.OpenRowset(db.session, c.sql, nullptr);
        for (long r = fromEnd.GetRowCount() - 1; r >= 0; --r) {
            ASSERT_EQ(fromEnd.MoveToRow(r), S_OK);
            backward.prepend(RowText(fromEnd));
        }
        if (rowset.TotalOrder().isEmpty()) {
            EXPECT_EQ(Sorted(forward), Sorted(expected));
            continue;
        }
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(backward, expected);
        const long middle = long(expected.size()) / 2;
        ASSERT_EQ(fromEnd.MoveToRow(middle), S_OK);
        EXPECT_EQ(RowText(fromEnd), expected[middle]);
        EXPECT_EQ(fromEnd.FindValue(1, fromEnd.GetValue(1)),
                  long(std::find_if(expected.begin(), expected.end(),
                                    [&](const QString& row) {
                                        return row.section(QLatin1Char('|'), 0, 0) ==
                                               fromEnd.GetValue(1).toString();
                                    }) -
                       expected.begin()));
    }
}

// The quick search in a joined list sorted by its first table's name column
// counts the rows before the text on the index and finds what a pass finds.
TEST(JoinedWindows, QuickSearchFindsWhatAPassFinds)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kRows));
    const QString sql = QStringLiteral(
        "SELECT Partner.ID, Partner.Nazov, Kontakt.Priezvisko FROM Partner LEFT JOIN Kontakt ON Partner.ID = "
        "Kontakt.ID_Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID WHERE Forma.Nazov IS NOT NULL "
        "ORDER BY Partner.Nazov");
    CRowset rowset;
    rowset.SetWindowRows(16);
    rowset.OpenRowset(db.session, sql, nullptr);
    ASSERT_TRUE(rowset.ReadsByKeys());
    for (const char* prefix : {"meno 3", "Meno 6", "alfa", "x", "čierny"}) {
        SCOPED_TRACE(prefix);
        const QString text = QString::fromUtf8(prefix);
        const auto match = [&] {
            return rowset.GetValue(2).toString().startsWith(text, Qt::CaseInsensitive) &&
                   !rowset.GetValue(3).isNull();
        };
        EXPECT_EQ(rowset.FindFirst(match, text), rowset.FindFirst(match));
    }
    // A cell that adds to its key with no blank between ("Alfa/Novák"): the
    // text typed runs past the key.
    for (const char* prefix : {"alfa/nov", "Alfa/K4", "Meno 6/K", "beta/"}) {
        SCOPED_TRACE(prefix);
        const QString text = QString::fromUtf8(prefix);
        const auto match = [&] {
            const QString cell =
                rowset.GetValue(2).toString() + QLatin1Char('/') + rowset.GetValue(3).toString();
            return cell.startsWith(text, Qt::CaseInsensitive);
        };
        const long pass = rowset.FindFirst(match);
        EXPECT_EQ(rowset.FindFirst(match, text), pass);
        EXPECT_GE(pass, 0);
    }
}

// A view's rows are told apart by the one plain column it is grouped by, or
// by the key of which it keeps the first row by a rank.
TEST(JoinedWindows, GroupedViewKey)
{
    const struct
    {
        const char* select;
        const char* key;
        const char* rank = "";
    } cases[] = {
        {"SELECT k.ID_Partner AS ID_Partner, count(*) AS n FROM Kontakt AS k GROUP BY k.ID_Partner",
         "ID_Partner"},
        {"SELECT ID_Partner, Sum(ID) FROM Kontakt WHERE ID_Partner IS NOT NULL GROUP BY ID_Partner HAVING "
         "count(*) > 1",
         "ID_Partner"},
        // The invoice sums as the schema's migration writes them: sums of
        // CASE expressions over a join.
        {"SELECT b.ID_Faktura AS ID_Faktura, Sum(CASE WHEN b.Druh = 1 THEN b.Suma * ifnull(b.Kurz, 0) ELSE "
         "b.Suma END) AS SumOfSuma, Sum(CASE WHEN ifnull(f.DPH, 0) = 0 THEN 0.0 ELSE b.Rezia END) AS DphOfRezia "
         "FROM Faktura_body AS b LEFT JOIN Faktura AS f ON f.ID = b.ID_Faktura WHERE b.ID_Faktura IS NOT NULL "
         "GROUP BY b.ID_Faktura",
         "ID_Faktura"},
        {"SELECT ID_Partner, Meno FROM Kontakt GROUP BY ID_Partner, Meno", ""},
        {"SELECT ID_Partner + 1 AS ID_Partner FROM Kontakt GROUP BY ID_Partner", ""},
        {"SELECT ID_Partner FROM Kontakt", ""},
        {"SELECT ID_Partner FROM Kontakt GROUP BY ID_Partner UNION ALL SELECT ID_Partner FROM Kontakt GROUP "
         "BY "
         "ID_Partner",
         ""},
        // The first further party of a case as the schema keeps it.
        {"SELECT s.ID_Spis AS ID_Spis, s.Typ AS FirstOfTyp, s.ID_Klient AS FirstOfID_Klient FROM Spisy2Klient "
         "AS s WHERE s.Klient = 0 AND s.ID_Spis IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Spisy2Klient AS t "
         "WHERE t.ID_Spis = s.ID_Spis AND t.Klient = 0 AND t.ID < s.ID)",
         "ID_Spis", "id"},
        // The last row, written the other way round, the outer table unaliased.
        {"SELECT ID_Partner, Priezvisko FROM Kontakt WHERE NOT EXISTS (SELECT 1 FROM Kontakt t WHERE "
         "Kontakt.ID_Partner = t.ID_Partner AND Kontakt.ID < t.ID)",
         "ID_Partner", "id"},
        {"SELECT s.ID_Partner AS P, s.Priezvisko FROM Kontakt AS s WHERE NOT EXISTS (SELECT 1 FROM Kontakt AS t "
         "WHERE t.ID_Partner = s.ID_Partner AND t.ID_Titul < s.ID_Titul)",
         "P", "id_titul"},
        // A condition of the subquery that the outer rows need not meet: an
        // earlier row that fails it lets a second row of the key through.
        {"SELECT s.ID_Partner FROM Kontakt AS s WHERE NOT EXISTS (SELECT 1 FROM Kontakt AS t WHERE "
         "t.ID_Partner = s.ID_Partner AND t.ID_Titul = 1 AND t.ID < s.ID)",
         ""},
        {"SELECT s.ID_Partner FROM Kontakt AS s WHERE s.ID_Titul = 1 AND NOT EXISTS (SELECT 1 FROM Kontakt AS t "
         "WHERE t.ID_Partner = s.ID_Partner AND t.ID_Titul = 2 AND t.ID < s.ID)",
         ""},
        {"SELECT s.ID_Partner FROM Kontakt AS s WHERE s.ID_Titul = 1 OR NOT EXISTS (SELECT 1 FROM Kontakt AS t "
         "WHERE t.ID_Partner = s.ID_Partner AND t.ID < s.ID)",
         ""},
        {"SELECT s.ID_Partner FROM Kontakt AS s WHERE s.ID_Titul = 1 AND NOT EXISTS (SELECT 1 FROM Kontakt AS t "
         "WHERE t.ID_Partner = s.ID_Partner AND t.ID_Titul = s.ID_Titul AND t.ID < s.ID)",
         ""},
        {"SELECT s.ID_Partner FROM Kontakt AS s WHERE NOT EXISTS (SELECT 1 FROM Kontakt AS t WHERE "
         "t.ID_Partner = s.ID_Partner AND t.ID <= s.ID)",
         ""},
        {"SELECT s.ID_Partner FROM Kontakt AS s WHERE NOT EXISTS (SELECT 1 FROM Kontakt AS t WHERE "
         "t.ID_Partner = s.ID_Partner AND t.ID < s.ID LIMIT 0)",
         ""},
        {"SELECT s.ID_Partner FROM Kontakt AS s WHERE NOT EXISTS (SELECT 1 FROM Partner AS t WHERE "
         "t.ID_Partner = s.ID_Partner AND t.ID < s.ID)",
         ""},
        {"SELECT s.ID_Partner FROM Kontakt AS s, Partner AS p WHERE NOT EXISTS (SELECT 1 FROM Kontakt AS t "
         "WHERE t.ID_Partner = s.ID_Partner AND t.ID < s.ID)",
         ""},
        {"SELECT s.ID_Titul FROM Kontakt AS s WHERE NOT EXISTS (SELECT 1 FROM Kontakt AS t WHERE t.ID_Partner = "
         "s.ID_Partner AND t.ID < s.ID)",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        CFirstRowRank rank;
        EXPECT_EQ(GroupedViewKey(QString::fromUtf8(c.select), &rank), QString::fromUtf8(c.key));
        EXPECT_EQ(rank.column, QString::fromUtf8(c.rank));
        // Without a caller to check the rank, a first row is no key.
        if (*c.rank) {
            EXPECT_EQ(GroupedViewKey(QString::fromUtf8(c.select)), QString());
        }
    }
}

// A join on a column that a unique index proves one row per value adds no
// row: the count and the keys leave it out. Any weaker index, or a join that
// compares otherwise than the index orders, keeps the join, and a table that
// then holds two rows of one client shows them both.
TEST(JoinedWindows, AUniqueIndexProvesOneRow)
{
    const struct
    {
        const char* table;
        const char* on;
        bool one;
    } cases[] = {
        {"CREATE TABLE Det (ID INTEGER PRIMARY KEY, ID_Partner INTEGER, Kod TEXT);"
         "CREATE UNIQUE INDEX IX_Det ON Det (ID_Partner);",
         "Partner.ID = Det.ID_Partner", true},
        {"CREATE TABLE Det (ID INTEGER PRIMARY KEY, ID_Partner INTEGER UNIQUE, Kod TEXT);",
         "Det.ID_Partner = Partner.ID", true},
        {"CREATE TABLE Det (ID INTEGER PRIMARY KEY, ID_Partner INTEGER, Kod TEXT);"
         "CREATE INDEX IX_Det ON Det (ID_Partner);",
         "Partner.ID = Det.ID_Partner", false},
        {"CREATE TABLE Det (ID INTEGER PRIMARY KEY, ID_Partner INTEGER, Kod TEXT);"
         "CREATE UNIQUE INDEX IX_Det ON Det (ID_Partner) WHERE Kod = 'a';",
         "Partner.ID = Det.ID_Partner", false},
        {"CREATE TABLE Det (ID INTEGER PRIMARY KEY, ID_Partner INTEGER, Kod TEXT);"
         "CREATE UNIQUE INDEX IX_Det ON Det (ID_Partner, Kod);",
         "Partner.ID = Det.ID_Partner", false},
        // Unique as written, but the client's column compares ignoring case.
        {"CREATE TABLE Det (ID INTEGER PRIMARY KEY, ID_Partner INTEGER, Kod TEXT UNIQUE);",
         "Partner.Nazov1 = Det.Kod", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        CDbFixture db;
        db.session.ExecuteScript(QString::fromUtf8(kRows));
        db.session.ExecuteScript(QString::fromUtf8(c.table));
        // A row for most clients, its code the client's; where the index
        // allows it a second row of some clients, its code in capitals.
        db.session.ExecuteScript(QStringLiteral("UPDATE Partner SET Nazov1 = 'k' || ID;"
                                                "INSERT INTO Det (ID_Partner, Kod) SELECT ID, 'k' || ID "
                                                "FROM Partner WHERE ID % 3 <> 0"));
        if (!c.one)
            db.session.ExecuteScript(QStringLiteral("INSERT INTO Det (ID_Partner, Kod) SELECT ID, 'K' || ID "
                                                    "FROM Partner WHERE ID % 5 = 1"));
        const QString sql = QStringLiteral("SELECT Partner.ID, Partner.Nazov, Det.Kod FROM Partner LEFT JOIN Det "
                                           "ON %1 ORDER BY Partner.Nazov")
                                .arg(QLatin1String(c.on));
        CRowset rowset;
        rowset.SetWindowRows(16);
        rowset.OpenRowset(db.session, sql, nullptr);
        EXPECT_EQ(!rowset.TotalOrder().contains(QLatin1String("Det.")), c.one) << rowset.TotalOrder().toStdString();
        const QString asWritten =
            db.Rows(AnalyzeJetSql(sql, false).textWithoutOrder + " ORDER BY " + rowset.TotalOrder());
        QStringList read;
        for (long r = 0; r < rowset.GetRowCount(); ++r) {
            ASSERT_EQ(rowset.MoveToRow(r), S_OK);
            read << RowText(rowset);
        }
        EXPECT_EQ(read.join(QLatin1Char(';')), asWritten);
        if (!c.one) {
            EXPECT_GT(read.size(), 50);
        }
    }
}

// A sum over a list's rows reads only the joins its items and condition need,
// keeps every join that may multiply the rows, and keeps all of them where a
// name stands alone that no one table holds: the same figure as the whole
// statement, translated.
TEST(JoinedWindows, AnAggregateLeavesOutOnlyTheJoinsNothingNeeds)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kRows));
    const QString from = QStringLiteral(" FROM (Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
                                        "LEFT JOIN KontaktPocet ON Partner.ID = KontaktPocet.ID_Partner");
    const struct
    {
        QString sql;
        QStringList kept; // the joined tables the narrowed statement still reads
    } cases[] = {
        {"SELECT Sum(Partner.ID)" + from + " WHERE Partner.ID > 5", {}},
        {"SELECT Sum(Partner.ID)" + from + " WHERE Forma.Nazov Is Null", {"Forma"}},
        {"SELECT Sum(KontaktPocet.Pocet), count(*)" + from, {"KontaktPocet"}},
        {"SELECT Sum(Partner.ID)" + from + " LEFT JOIN Kontakt ON Partner.ID = Kontakt.ID_Partner",
         {"Kontakt"}},
        // A name standing alone is the column of the one table that has it.
        {"SELECT Sum(Partner.ID)" + from + " WHERE Mesto Is Not Null", {}},
        {"SELECT Sum(Partner.ID)" + from + " WHERE (Pocet > 1 OR length(Mesto) > 1)", {"KontaktPocet"}},
        // One no table lists (a select item's name) may need any table.
        {"SELECT Sum(Partner.ID), Partner.Mesto AS m" + from + " WHERE m Is Not Null",
         {"Forma", "KontaktPocet"}},
    };
    const auto figure = [&](const QString& sql) -> QString {
        CCommand cmd(db.session);
        cmd.Prepare(sql, CCommand::kNative | CCommand::kReadOnly);
        EXPECT_TRUE(cmd.Step());
        return cmd.Value(0).toString() + QLatin1Char('|') + cmd.Value(1).toString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QString narrowed = NarrowedJoinsStatement(db.session, c.sql);
        for (const char* table : {"Forma", "KontaktPocet", "Kontakt "})
            EXPECT_EQ(narrowed.contains(QStringLiteral("JOIN ") + QLatin1String(table)),
                      c.kept.contains(QString::fromLatin1(table).trimmed()))
                << table << " in " << narrowed.toStdString();
        EXPECT_EQ(figure(narrowed), figure(TranslateJetSql(c.sql)));
    }
}

namespace {

// How a rowset over `sql` counts its rows: the statement it counts with, its
// count, and the count of the statement as written.
struct Counted
{
    QString statement;
    long count = -1;
    long written = -1;
};

Counted CountOf(CDbFixture& db, const QString& sql, const QList<QVariant>& params = {})
{
    Counted counted;
    CCommand written(db.session);
    written.Prepare(
        QStringLiteral("SELECT count(*) FROM (%1)").arg(AnalyzeJetSql(sql, false).textWithoutOrder),
        CCommand::kNative | CCommand::kReadOnly);
    for (int i = 0; i < params.size(); ++i)
        written.Bind(i + 1, params[i]);
    if (written.Step())
        counted.written = static_cast<long>(written.Value(0).toLongLong());
    QStringList counts;
    sqlite3_trace_v2(
        db.session.Handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* stmt, void*) {
            const QString text = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            if ((text.startsWith(QLatin1String("SELECT count(*) FROM ")) ||
                 text.startsWith(QLatin1String("SELECT CASE WHEN")) ||
                 text.startsWith(QLatin1String("SELECT (SELECT count(*)"))) &&
                !text.contains(QLatin1String("pragma_")))
                *static_cast<QStringList*>(ctx) << text;
            return 0;
        },
        &counts);
    CRowset rowset;
    rowset.SetWindowRows(2);
    rowset.SetParameters(params);
    rowset.OpenRowset(db.session, sql, nullptr);
    sqlite3_trace_v2(db.session.Handle(), 0, nullptr, nullptr);
    counted.count = rowset.GetRowCount();
    counted.statement = counts.size() == 1 ? counts.front() : counts.join(QStringLiteral(" ;; "));
    return counted;
}

} // namespace

// A count tests a joined row's column on its table's keys that pass, where a
// kept row needs the test true, and counts what the statement as written
// counts: foreign keys that are NULL or find no row, rows whose column is
// NULL, a parameter that is NULL; under NOT, IS, CASE or BETWEEN, or against
// something other than a constant, the test stays as it is.
TEST(JoinedWindows, ATestOfAJoinedRowCountsOnItsTablesKeys)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kRows));
    db.session.ExecuteScript(QStringLiteral(
        "INSERT OR REPLACE INTO Forma (ID, Nazov) VALUES (1, 's.r.o.'), (2, NULL), (3, 'a.s.');"
        "INSERT OR REPLACE INTO Titul (ID, Nazov) VALUES (1, 'Ing.');"
        "UPDATE Partner SET ID_Forma = NULL WHERE ID % 10 = 0; UPDATE Partner SET ID_Forma = 3 WHERE ID % 10 = 1;"));
    const QString select = QStringLiteral(
        "SELECT Partner.ID, Partner.Nazov, Forma.Nazov, Kontakt.Priezvisko FROM Partner LEFT JOIN Forma ON "
        "Partner.ID_Forma = Forma.ID LEFT JOIN Kontakt ON Partner.ID = Kontakt.ID_Partner LEFT JOIN Titul ON "
        "Kontakt.ID_Titul = Titul.ID WHERE ");
    struct Case
    {
        const char* where;
        bool rewritten;
        QList<QVariant> params = {};
    };
    const Case cases[] = {
        {"Forma.Nazov LIKE 's%'", true},
        {"Forma.Nazov = 'a.s.' OR Titul.Nazov LIKE 'ing%'", true},
        {"(Partner.Mesto = 'M1' AND Forma.Nazov <> 's.r.o.') OR Kontakt.Priezvisko = 'K2'", true},
        {"Titul.Nazov LIKE 'Ing%' AND Kontakt.Priezvisko LIKE 'K%'", true},
        {"Forma.Nazov > ?", true, {QStringLiteral("a")}},
        {"Forma.Nazov > ? OR Partner.ID < 5", true, {QVariant()}},
        {"Forma.ID = 1", true},
        {"((Forma.Nazov LIKE '%o%')) AND NOT EXISTS (SELECT 1 FROM Kontakt AS k WHERE k.ID_Partner = Partner.ID)",
         true},
        {"NOT (Forma.Nazov LIKE 's%')", false},
        {"NOT Forma.Nazov LIKE 's%'", false},
        {"Forma.Nazov IS NULL OR Titul.Nazov IS NULL", false},
        {"Partner.ID BETWEEN 1 AND 40 AND Forma.Nazov LIKE '%'", false},
        {"(Forma.Nazov LIKE 's%') = 0", false},
        {"IIf(Forma.Nazov LIKE 's%', 1, 0) = 1", false},
        {"Forma.Nazov = Partner.Nazov OR Forma.Nazov LIKE 'x' ESCAPE '!'", false},
        {"Kontakt.Priezvisko = 'K2'", false},
    };
    for (const Case& c : cases) {
        const QString sql = select + QString::fromUtf8(c.where) + QStringLiteral(" ORDER BY Partner.Nazov");
        SCOPED_TRACE(sql.toStdString());
        const CJetSelectInfo info = AnalyzeJetSql(sql);
        std::vector<bool> byKey;
        for (const CJetSelectInfo::Join& j : info.joins)
            byKey.push_back(j.table == QLatin1String("Forma") || j.table == QLatin1String("Titul"));
        EXPECT_EQ(!SemiJoinedWhere(sql, info, byKey).where.isEmpty(), c.rewritten);
        const Counted counted = CountOf(db, sql, c.params);
        ASSERT_GE(counted.written, 0);
        EXPECT_EQ(counted.count, counted.written);
        if (c.where == std::string("Forma.Nazov LIKE 's%'")) {
            EXPECT_GT(counted.written, 2);
        }
    }
}


// A count that passes every client and looks up each one's contacts by the
// client's key reads the clients in key order; one that finds its clients by
// an index, or looks nothing up by the key, keeps SQLite's own plan. The
// count is the statement's either way.
TEST(JoinedWindows, ACountLookingUpByTheKeyPassesInTheKeysOrder)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kRows));
    const struct
    {
        const char* from;
        const char* where;
        bool keyOrder;
    } cases[] = {
        {"Partner LEFT JOIN Kontakt ON Partner.ID = Kontakt.ID_Partner",
         "Kontakt.Priezvisko LIKE 'K%' OR Kontakt.ID IS NULL", true},
        {"Partner LEFT JOIN Kontakt ON Kontakt.ID_Partner = Partner.ID",
         "Kontakt.ID_Titul = 1 OR Kontakt.ID IS NULL", true},
        {"Partner LEFT JOIN Kontakt ON Partner.ID = Kontakt.ID_Partner",
         "Partner.Nazov >= 'Meno 2' AND (Kontakt.Priezvisko LIKE 'K%' OR Kontakt.ID IS NULL)", false},
        {"Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID",
         "Forma.Nazov LIKE 's%' OR Forma.ID IS NULL", false},
    };
    for (const auto& c : cases) {
        const QString sql =
            QStringLiteral("SELECT Partner.ID, Partner.Nazov FROM %1 WHERE %2 ORDER BY Partner.Nazov")
                .arg(QString::fromUtf8(c.from), QString::fromUtf8(c.where));
        SCOPED_TRACE(sql.toStdString());
        const Counted counted = CountOf(db, sql);
        EXPECT_GT(counted.written, 16);
        EXPECT_EQ(counted.count, counted.written);
        EXPECT_EQ(counted.statement.contains(QLatin1String("Partner NOT INDEXED")), c.keyOrder)
            << counted.statement.toStdString();
    }
}

// A count joins a table's rows (JOIN, not LEFT JOIN) where its condition is
// never true on a row without one: a test of one of its columns (a name
// standing alone placed by the one table that holds it, a joined row's test
// counted on that row's keys) under AND, or on every side of an OR. A test
// that a NULL may pass, or one it does not know, leaves the LEFT JOIN. The
// count is the statement's either way.
TEST(JoinedWindows, ACountJoinsTheRowsItsConditionNeeds)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kRows));
    db.session.ExecuteScript(QStringLiteral("INSERT OR REPLACE INTO Titul (ID, Nazov) VALUES (1, 'Ing.');"));
    const QString select = QStringLiteral("SELECT Partner.ID, Partner.Nazov FROM Partner LEFT JOIN Kontakt "
                                          "ON Partner.ID = Kontakt.ID_Partner LEFT "
                                          "JOIN Titul ON Kontakt.ID_Titul = Titul.ID WHERE ");
    const struct
    {
        const char* where;
        bool joined;
        QList<QVariant> params = {};
    } cases[] = {
        {"Kontakt.Priezvisko LIKE 'K%'", true},
        {"Priezvisko <> 'K2' OR Kontakt.ID_Titul = 1", true},
        {"(Kontakt.ID_Titul = 1 AND Partner.Mesto IS NOT NULL) OR Kontakt.Priezvisko IN ('K1', 'K3', 'K4', "
         "'K5')",
         true},
        {"Kontakt.Priezvisko > ?", true, {QStringLiteral("A")}},
        {"Titul.Nazov = 'Ing.' AND Partner.ID > 0", true},
        {"Kontakt.Priezvisko LIKE 'K%' OR Partner.Mesto = 'M1'", false},
        {"Kontakt.ID IS NULL OR Kontakt.Priezvisko LIKE 'K%'", false},
        {"NOT (Kontakt.Priezvisko = 'K2')", false},
        {"Kontakt.Priezvisko NOT IN ('K2')", false},
        {"Kontakt.ID_Titul BETWEEN 0 AND 1", false},
        {"Kontakt.Priezvisko LIKE 'K%' ESCAPE '!'", false},
        {"coalesce(Kontakt.Priezvisko, 'x') <> 'K2'", false},
    };
    for (const auto& c : cases) {
        const QString sql = select + QString::fromUtf8(c.where) + QStringLiteral(" ORDER BY Partner.Nazov");
        SCOPED_TRACE(sql.toStdString());
        const Counted counted = CountOf(db, sql, c.params);
        EXPECT_GT(counted.written, 16);
        EXPECT_EQ(counted.count, counted.written);
        EXPECT_EQ(counted.statement.contains(QLatin1String(" JOIN Kontakt")) &&
                      !counted.statement.contains(QLatin1String("LEFT JOIN Kontakt")),
                  c.joined)
            << counted.statement.toStdString();
    }
}

// A count of "(a OR b) AND rest" that would test both sides on every row
// counts the rows where a holds, and those where b holds and a does not,
// where one side finds its rows by an index; where a side is the same for
// every row (it names only its own subquery's tables), its value picks the
// count of the rest or of the other side and the rest. NULLs on either side
// count as the statement counts them, with the constant side true, false and
// NULL.
TEST(JoinedWindows, ACountOfTwoSidesCountsEachByItsOwnWay)
{
    CDbFixture db;
    db.session.ExecuteScript(QString::fromUtf8(kRows));
    db.session.ExecuteScript(QStringLiteral(
        "INSERT INTO Kontakt (ID_Partner, Priezvisko, ID_Titul) SELECT ID, NULL, 1 FROM Partner WHERE Nazov "
        "= "
        "'Meno 4';"
        "INSERT INTO Kontakt (ID_Partner, Priezvisko, ID_Titul) VALUES (NULL, 'K9', 1), (NULL, NULL, 1), "
        "(999, 'K8', 1);"));
    const QString select =
        QStringLiteral("SELECT Kontakt.ID, Kontakt.Priezvisko, Partner.Nazov FROM Kontakt LEFT "
                       "JOIN Partner ON Kontakt.ID_Partner = Partner.ID WHERE ");
    // True while no title is named 'x', NULL while none is named 'y'.
    const QString none = QStringLiteral("NOT EXISTS (SELECT 1 FROM Titul AS t WHERE t.Nazov = 'x')");
    const QString unknown = QStringLiteral("(SELECT max(t.ID) FROM Titul AS t WHERE t.Nazov = 'y') > 0");
    const struct
    {
        QString where;
        const char* shape; // how the count begins
    } cases[] = {
        {"Kontakt.Priezvisko LIKE 'K%' OR Partner.Nazov = 'Meno 4'", "SELECT (SELECT count(*)"},
        {"(Partner.Nazov = 'Meno 4' OR Kontakt.Priezvisko LIKE 'K%') AND Kontakt.ID_Titul = 1",
         "SELECT (SELECT count(*)"},
        {"(Kontakt.Priezvisko > 'K' OR Partner.Nazov = 'Meno 4') AND (Kontakt.ID_Titul = 1 OR "
         "Kontakt.ID_Titul IS "
         "NULL)",
         "SELECT (SELECT count(*)"},
        {"Kontakt.Priezvisko LIKE 'K%' OR Kontakt.ID_Titul = 1", "SELECT count(*)"},
        {"Kontakt.Priezvisko NOT LIKE 'x%' OR Partner.Nazov NOT IN ('Meno 4')", "SELECT count(*)"},
        {"(" + none + " OR Kontakt.ID NOT IN (SELECT k.ID FROM Kontakt AS k WHERE k.ID_Titul = 1))",
         "SELECT CASE WHEN"},
        {"(Kontakt.Priezvisko LIKE 'K%' OR Partner.Nazov = 'Meno 4') AND (Kontakt.ID_Titul = 0 OR " + none +
             ")",
         "SELECT CASE WHEN"},
        {"(" + unknown + " OR Kontakt.Priezvisko LIKE 'K%') AND Kontakt.ID_Titul IS NOT NULL",
         "SELECT CASE WHEN"},
    };
    for (const bool titled : {false, true}) {
        if (titled)
            db.session.ExecuteScript(
                QStringLiteral("INSERT OR REPLACE INTO Titul (ID, Nazov) VALUES (7, 'x'), (8, 'y');"));
        for (const auto& c : cases) {
            const QString sql = select + c.where + QStringLiteral(" ORDER BY Kontakt.Priezvisko");
            SCOPED_TRACE(sql.toStdString() + (titled ? " (titles x, y)" : ""));
            const Counted counted = CountOf(db, sql);
            EXPECT_GT(counted.written, 16);
            EXPECT_EQ(counted.count, counted.written);
            EXPECT_TRUE(counted.statement.startsWith(QLatin1String(c.shape)))
                << counted.statement.toStdString();
        }
    }
}
