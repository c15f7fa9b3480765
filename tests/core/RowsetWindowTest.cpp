// Reading a long result in windows: from either end, after a delete through the
// rowset, and finding a row by a column's value.
#include "core/DbQuery.h"
#include "core/Queries.h"
#include "tests/platform/db/DbFixture.h"

#include <QRandomGenerator>

namespace {

class CRowRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;
    QString m_Mesto;

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C, true);
        map.Column(m_ID);
        map.Column(m_Nazov, 51);
        map.Column(m_Mesto, 51);
    }
};

// 1,200 clients with many equal names and towns, some towns NULL.
void FillPartners(CDbFixture& db)
{
    QString sql = QStringLiteral("BEGIN; DELETE FROM Partner;");
    const char* const names[] = {"Čierny", "Chalupa", "Horák", "cibuľa", "Žák"};
    const char* const towns[] = {"'Žilina'", "'Košice'", "NULL", "'Čadca'"};
    for (int i = 1; i <= 1200; ++i)
        sql += QStringLiteral("INSERT INTO Partner(ID, Nazov, Mesto) VALUES(%1, '%2 %3', %4);")
                   .arg(i)
                   .arg(QString::fromUtf8(names[i % 5]))
                   .arg(i % 13)
                   .arg(QString::fromUtf8(towns[i % 4]));
    db.session.ExecuteScript(sql + QStringLiteral("COMMIT;"));
}

// The clients of FillPartners (and `more` rows) joined to their contacts, a
// join that may repeat a client (the first client has two contacts): the
// list reads by its keys and its passes narrow.
void OpenClientsWithContacts(CDbFixture& db, CDbQuery<CRowRecord>& q, const char* more = "")
{
    FillPartners(db);
    db.session.ExecuteScript(QStringLiteral("INSERT INTO Kontakt (ID_Partner, Priezvisko) SELECT ID, 'K' || ID "
                                            "FROM Partner WHERE ID % 3 = 0;") +
                             QString::fromUtf8(more));
    q.m_strSQL = QStringLiteral("SELECT Partner.ID, Partner.Nazov, Partner.Mesto FROM Partner LEFT JOIN "
                                "Kontakt ON Partner.ID = Kontakt.ID_Partner");
    q.m_strOrderBy = QStringLiteral("Partner.Mesto DESC, Partner.Nazov");
    q.Open(db.session);
}

QString Row(const CDbQuery<CRowRecord>& q)
{
    return QStringLiteral("%1|%2|%3").arg(q.m_ID).arg(q.m_Nazov, q.m_Mesto);
}

} // namespace

TEST(RowsetWindows, FarWindowsReadFromTheEndMatchTheStatementsOrder)
{
    CDbFixture db;
    FillPartners(db);
    struct Case
    {
        const char* from; // the list's statement after SELECT ... FROM
        const char* order;
        const char* expected; // the same order, settled by ID as the rowset settles ties
    };
    const Case cases[] = {
        {"Partner", "Nazov", "Nazov, ID"},
        {"Partner", "Mesto DESC, Nazov", "Mesto DESC, Nazov, ID"},
        {"Partner", "Mesto, Nazov DESC", "Mesto, Nazov DESC, ID"},
        {"Partner AS p", "p.Mesto DESC", "Mesto DESC, ID"},
        {"Partner", "First(Nazov)", "Nazov, ID"}, // grouped: ties settled by the group's key
    };
    for (const Case& c : cases) {
        const QStringList expected =
            db.Rows(QStringLiteral("SELECT ID, Nazov, IfNull(Mesto, '') FROM Partner ORDER BY %1")
                        .arg(QString::fromUtf8(c.expected)))
                .split(QLatin1Char(';'));
        ASSERT_EQ(expected.size(), 1200);
        CDbQuery<CRowRecord> q;
        const QString alias =
            QString::fromUtf8(c.from).endsWith(QLatin1String(" p")) ? QStringLiteral("p.") : QString();
        q.m_strSQL =
            QStringLiteral("SELECT %1ID, %1Nazov, %1Mesto FROM %2").arg(alias, QString::fromUtf8(c.from));
        q.m_strOrderBy = QString::fromUtf8(c.order);
        if (q.m_strOrderBy.startsWith(QLatin1String("First")))
            q.m_strSQL = QStringLiteral("SELECT ID, First(Nazov), First(Mesto) FROM Partner GROUP BY ID");
        q.Open(db.session);
        ASSERT_EQ(q.GetRowCount(), 1200);
        // Backwards from the end, then jumps all over, then forwards: every read
        // sees the same order, whichever end its window was read from.
        for (long r = 1199; r >= 0; --r) {
            ASSERT_EQ(q.MoveToRow(r), S_OK);
            ASSERT_EQ(Row(q), expected[r]) << c.order << " row " << r;
        }
        QRandomGenerator rng(7);
        for (int k = 0; k < 200; ++k) {
            const long r = static_cast<long>(rng.bounded(1200));
            ASSERT_EQ(q.MoveToRow(r), S_OK);
            ASSERT_EQ(Row(q), expected[r]) << c.order << " row " << r;
        }
        q.Restart();
        for (long r = 0; r < 1200; ++r) {
            ASSERT_EQ(q.MoveNext(), S_OK);
            ASSERT_EQ(Row(q), expected[r]) << c.order << " row " << r;
        }
        EXPECT_EQ(q.MoveNext(), DB_S_ENDOFROWSET);
    }
}

TEST(RowsetWindows, ADeleteThroughTheRowsetAndFindingARow)
{
    CDbFixture db;
    FillPartners(db);
    CDbQuery<CRowRecord> q;
    q.m_strSQL = QStringLiteral("SELECT ID, Nazov, Mesto FROM Partner");
    q.m_strOrderBy = QStringLiteral("Nazov");
    q.Open(db.session);
    const QStringList ids =
        db.Rows(QStringLiteral("SELECT ID FROM Partner ORDER BY Nazov, ID")).split(QLatin1Char(';'));

    // Found in one pass, wherever it stands; not found is -1.
    for (long r : {0L, 1L, 599L, 1199L})
        EXPECT_EQ(q.FindValue(1, QVariant::fromValue<qint64>(ids[r].toLongLong())), r);
    EXPECT_EQ(q.FindValue(1, QVariant::fromValue<qint64>(5000)), -1);
    const long zak = q.FindValue(2, QStringLiteral("Žák 12"));
    ASSERT_GE(zak, 0);
    ASSERT_EQ(q.MoveToRow(zak), S_OK);
    EXPECT_EQ(q.m_Nazov, QStringLiteral("Žák 12"));
    ASSERT_EQ(q.MoveToRow(zak - 1), S_OK);
    EXPECT_NE(q.m_Nazov, QStringLiteral("Žák 12")) << "the first of the equal names";
    EXPECT_EQ(q.FindValue(9, 1), -1);

    // A row deleted through the rowset keeps its place; later rows, near the
    // end too, are still where they were.
    ASSERT_EQ(q.MoveToRow(10), S_OK);
    ASSERT_EQ(q.Delete(), S_OK);
    for (long r : {1190L, 11L, 9L, 600L}) {
        ASSERT_EQ(q.MoveToRow(r), S_OK);
        EXPECT_EQ(q.m_ID, ids[r].toLong()) << r;
    }
    EXPECT_EQ(q.FindValue(1, QVariant::fromValue<qint64>(ids[600].toLongLong())), 600);
    EXPECT_EQ(q.FindValue(1, QVariant::fromValue<qint64>(ids[10].toLongLong())), -1);

    // A condition on the record itself (the quick search), also past the
    // deleted row; the current row and the record are put back.
    ASSERT_EQ(q.MoveToRow(5), S_OK);
    const long current = q.m_ID;
    const long found = q.FindFirst([&] { return q.m_ID == ids[600].toLong(); });
    EXPECT_EQ(found, 600);
    EXPECT_EQ(q.GetCurrentRow(), 5);
    EXPECT_EQ(q.m_ID, current);
    EXPECT_EQ(
        q.FindFirst([&] { return q.m_Nazov.startsWith(QStringLiteral("žák 12"), Qt::CaseInsensitive); }),
        zak);
    EXPECT_EQ(q.FindFirst([] { return false; }), -1);
}

// The quick search's pass over the columns a cell is made of: every row's
// values of those columns reach the record, and the first row whose cell
// matches is the one a pass over whole rows finds.
TEST(RowsetWindows, APassOverSomeColumnsFindsWhatAWholePassFinds)
{
    CDbFixture db;
    CDbQuery<CRowRecord> q;
    OpenClientsWithContacts(db, q);
    ASSERT_EQ(q.GetRowCount(), 1201);
    const std::vector<int> cell{1, 2}; // Nazov and Mesto
    for (const auto& [name, town] : {std::pair{"Žák 12", "Čadca"}, {"chalupa 1", "Košice"}, {"Horák 3", ""},
                                     {"Horák 3", "Praha"}}) {
        SCOPED_TRACE(name);
        const auto match = [&] {
            return q.m_Nazov.startsWith(QString::fromUtf8(name), Qt::CaseInsensitive) &&
                   q.m_Mesto == QString::fromUtf8(town);
        };
        EXPECT_EQ(q.FindFirst(match, cell), q.FindFirst(match));
    }
    EXPECT_GE(q.FindFirst([&] { return q.m_Nazov == QStringLiteral("Žák 12") && q.m_Mesto.isEmpty(); }, cell),
              0);
}

// The same pass told that the match needs the name to start with the typed
// text: it tests that in its statement and tries only the rows that pass,
// and still finds what a pass over whole rows finds, for letters in any case,
// LIKE's own characters, trailing blanks, NULLs, accents (not folded) and
// texts the statement cannot test (outside the basic plane, U+FFFD).
TEST(RowsetWindows, APassTestingATypedPrefixFindsWhatAWholePassFinds)
{
    CDbFixture db;
    CDbQuery<CRowRecord> q;
    OpenClientsWithContacts(
        db, q,
        "INSERT INTO Partner(ID, Nazov, Mesto) VALUES (2001, 'Novák', 'Žilina'), (2002, 'NOVAK  ', 'Čadca'),"
        " (2003, 'a%b', NULL), (2004, 'a_b', NULL), (2005, 'a\\b', NULL), (2006, NULL, 'Košice'),"
        " (2007, CAST(x'61C3' AS TEXT), NULL), (2008, 'ß 1', NULL), (2009, '\xF0\x9F\x98\x80 x', NULL);");
    const std::vector<int> cell{1, 2}; // Nazov (the tested one) and Mesto
    const char* const prefixes[] = {"žák 12", "ŽÁK 1", "chalupa 1", "Novak", "novák", "NOVAK  ", "a%", "a_",
                                    "a\\", "%", "_", "a", "ß", "SS", "\xF0\x9F\x98\x80", "a\xEF\xBF\xBD",
                                    "Horák 3 ", "nikto"};
    for (const char* prefix : prefixes) {
        SCOPED_TRACE(prefix);
        const QString text = QString::fromUtf8(prefix);
        int tried = 0;
        const auto match = [&] {
            ++tried;
            return q.m_Nazov.startsWith(text, Qt::CaseInsensitive) && !q.m_Mesto.isEmpty();
        };
        const long whole = q.FindFirst(match);
        tried = 0;
        EXPECT_EQ(q.FindFirst(match, cell, 1, text), whole);
        if (text == QStringLiteral("žák 12")) { // 24 names start so; a whole pass would try ~1,000 rows
            EXPECT_LE(tried, 24);
        }
    }
}

