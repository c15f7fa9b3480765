// A grouped list whose groups are its first table's rows (LEFT JOINs only,
// grouped by that table's key) is counted on that table; every other shape
// counts the statement. Either way the rows, their order and the count are
// the statement's own, read in windows from either end.
#include "platform/db/JetSql.h"
#include "platform/db/Rowset.h"
#include "tests/platform/db/DbFixture.h"

#include <algorithm>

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
)SQL";

const char* kJoins =
    "((Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) LEFT JOIN Kontakt ON Partner.ID = "
    "Kontakt.ID_Partner) LEFT JOIN Spisy2Klient ON Partner.ID = Spisy2Klient.ID_Klient";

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
                                        "First(Kontakt.Priezvisko), First(Partner.Mesto) FROM ");
    struct Case
    {
        QString sql;
        QString tiebreak; // the statement's total order for the bare read
        bool keyed;       // its groups are the first table's rows, sorted by that row alone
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
        {cols + joins + " GROUP BY Partner.ID ORDER BY First(Kontakt.Priezvisko)", "Partner.ID", false},
        {cols + joins +
             " WHERE Kontakt.Priezvisko LIKE 'K1%' GROUP BY Partner.ID ORDER BY First(Partner.Nazov)",
         "Partner.ID", false},
        {cols + "Partner INNER JOIN Kontakt ON Partner.ID = Kontakt.ID_Partner LEFT JOIN Forma ON "
                "Partner.ID_Forma = Forma.ID GROUP BY Partner.ID ORDER BY First(Partner.Nazov)",
         "Partner.ID", false},
        {"SELECT Partner.Mesto, First(Partner.Nazov) FROM Partner LEFT JOIN Kontakt ON Partner.ID = "
         "Kontakt.ID_Partner GROUP BY Partner.Mesto ORDER BY First(Partner.Mesto)",
         "Partner.Mesto", true}, // the shape, but Mesto is no key: the rowset counts the statement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const CJetSelectInfo info = AnalyzeJetSql(c.sql);
        const bool keyed =
            !info.driverTable.isEmpty() && !info.orderItems.empty() &&
            std::all_of(info.orderItems.begin(), info.orderItems.end(),
                        [](const CJetSelectInfo::OrderItem& i) { return !i.driverExpr.isEmpty(); });
        EXPECT_EQ(keyed, c.keyed);
        const QStringList expected =
            db.Rows(c.sql + QStringLiteral(", ") + c.tiebreak).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        ASSERT_GT(expected.size(), 3);
        // Forwards screen by screen, then backwards from the end (read from
        // the far end), then jumps.
        CRowset rowset;
        rowset.SetWindowRows(16);
        rowset.OpenRowset(db.session, c.sql, nullptr);
        ASSERT_EQ(rowset.GetRowCount(), expected.size());
        QStringList forward, backward;
        for (long r = 0; r < rowset.GetRowCount(); ++r) {
            ASSERT_EQ(rowset.MoveToRow(r), S_OK);
            forward << RowText(rowset);
        }
        EXPECT_EQ(forward, expected);
        CRowset fromEnd;
        fromEnd.SetWindowRows(16);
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
