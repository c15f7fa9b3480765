// demodata's values as an office's own would be: every text whole UTF-8 and
// within the length its column declares (what the dialogs and letters show),
// and the invoices of each series numbered in the order they were issued.
#include "platform/db/Session.h"
#include "tests/support/office/OfficeFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The rows of a statement, each column as bytes (NULL as a null array).
std::vector<std::vector<QByteArray>> Rows(CSession& session, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    // The text from toUtf8 lives until this whole expression ends, long enough for the prepare. A
    // failed EXPECT does not stop the function: stmt stays null, the loop is skipped and the
    // caller gets no rows.
    EXPECT_EQ(sqlite3_prepare_v2(session.Handle(), sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
        << sql.toStdString();
    std::vector<std::vector<QByteArray>> rows;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // The blob is read before its byte count, and copied because SQLite's pointer is valid
            // only until the next step. Numbers arrive as their text; an empty text, like NULL,
            // comes back as a null array.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            row.push_back(bytes ? QByteArray(bytes, sqlite3_column_bytes(stmt, i)) : QByteArray());
        }
    }
    sqlite3_finalize(stmt);
    return rows;
}

// The test parameter is the seed. Client count and date are fixed, so the seed alone varies the
// arguments between runs.
class DemoValues : public COfficeFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The base fixture's data file is replaced by a new one before demodata fills it.
        ASSERT_TRUE(QFile::remove(DataFile()));
        CreateDataFile(DataFile());
        ASSERT_TRUE(RunDemoData({QStringLiteral("--seed"), QString::number(GetParam()),
                                 QStringLiteral("--clients"), QStringLiteral("300"), QStringLiteral("--date"),
                                 QStringLiteral("2026-12-16"), DataFile()}));
        AttachDocument();
    }
};

TEST_P(DemoValues, EveryTextIsWholeAndFitsItsColumn)
{
    // Finds the length inside a longer type name too: VARCHAR(50) gives 50. A type without one,
    // such as TEXT, has only its encoding checked.
    const QRegularExpression sized(QStringLiteral("CHAR\\((\\d+)\\)"),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList faults;
    int checked = 0;
    for (const auto& table :
         Rows(Session(),
              QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                             "'sqlite%' ORDER BY name"))) {
        const QString name = QString::fromUtf8(table[0]);
        // In a table_info row, column 1 is the name and column 2 the declared type.
        for (const auto& column : Rows(Session(), QStringLiteral("PRAGMA table_info(\"%1\")").arg(name))) {
            const QString columnName = QString::fromUtf8(column[1]);
            const QRegularExpressionMatch limit = sized.match(QString::fromUtf8(column[2]));
            // SQLite does not enforce declared types or lengths, so the stored type of each value
            // decides whether it is checked.
            for (const auto& value :
                 Rows(Session(), QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE typeof(\"%1\") = 'text'")
                                     .arg(columnName, name))) {
                ++checked;
                // Stateless makes a character cut off at the end an error instead of holding it
                // for a next call.
                QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                const QString text = utf8(value[0]);
                const QString where = name + QLatin1Char('.') + columnName + QStringLiteral(": ");
                // Decoding must come first, as it sets the error. Length is counted in UTF-16
                // units, not bytes: "Krádež" is 6, though 8 bytes.
                if (utf8.hasError())
                    faults << where + QStringLiteral("not UTF-8 (hex %1)")
                                          .arg(QString::fromLatin1(value[0].toHex()));
                else if (limit.hasMatch() && text.size() > limit.captured(1).toInt())
                    faults << where + QStringLiteral("\"%1\" (%2 > %3)")
                                          .arg(text)
                                          .arg(text.size())
                                          .arg(limit.captured(1));
            }
        }
    }
    // Without this, a run that read no texts would pass.
    EXPECT_GT(checked, 10000);
    EXPECT_EQ(faults.size(), 0) << faults.mid(0, 8).join(QLatin1Char('\n')).toStdString();
}

TEST_P(DemoValues, InvoiceNumbersFollowTheirIssueDatesWithinEachSeries)
{
    // Each row is a lower number issued later than a higher one, say 7 on the 10th and 8 on the
    // 9th; equal dates pass. IS lets NULL prefixes match each other. Adding 2415018.5 turns an OLE
    // date into a Julian day: 45000 becomes 2023-03-15.
    const auto pairs =
        Rows(Session(),
             QStringLiteral(
                 "SELECT a.Prefix || a.Cislo2 || a.Postfix || a.Rok, date(a.Vystavene + 2415018.5), "
                 "b.Prefix || b.Cislo2 || b.Postfix || b.Rok, date(b.Vystavene + 2415018.5) "
                 "FROM Faktura a JOIN Faktura b ON a.ID_Druh = b.ID_Druh AND a.Prefix COLLATE BINARY IS "
                 "b.Prefix COLLATE BINARY AND a.Rok = b.Rok AND a.Cislo < b.Cislo AND a.Vystavene > "
                 "b.Vystavene"));
    EXPECT_EQ(pairs.size(), 0u) << (pairs.empty() ? std::string()
                                                  : QByteArray(pairs[0][0] + " issued " + pairs[0][1] + ", " +
                                                               pairs[0][2] + " issued " + pairs[0][3])
                                                        .toStdString());
    // An empty invoice table would yield no pairs either.
    EXPECT_GT(Rows(Session(), QStringLiteral("SELECT ID FROM Faktura")).size(), 50u);
}

// Seed 1 is the office whose users' initials begin with two-byte letters.
INSTANTIATE_TEST_SUITE_P(Seeds, DemoValues, ::testing::Values(1, 2));

} // namespace
