// The character limits the search dialogs give their edits come from the
// schema the data file is made of: every text column of a new data file has
// its declared limit, a note without one a fixed search length.
#include "frame/SearchDlg.h"
#include "tests/frame/search/SearchFixture.h"

#include <QRegularExpression>

namespace {

using SearchColumns = SearchFixture;

// A search dialog with one edit of its own.
class CProbeSearchDlg : public CSearchDlg
{
public:
    explicit CProbeSearchDlg(CTessaroDoc& doc) : CSearchDlg(doc, nullptr)
    {
        // The limits of these columns are 10, 50 and 255, so the longest comes from the last one.
        m_pEdit = NewEdit("1042", {"Banka.Kod", "Partner.Nazov", "Posta.Obsah"});
        // Names no column, so there is no schema limit to apply.
        m_pNumber = NewEdit("1389");
    }
    QStringList BuildConditions() const override { return {}; }
    QLineEdit* m_pEdit;
    QLineEdit* m_pNumber;
};

TEST_F(SearchColumns, EveryTextColumnOfANewDataFileHasItsLimit)
{
    // Anchored at both ends, so only a plain declaration matches: VARCHAR(50) captures 50.
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Counts the columns that have a limit, so the loop cannot pass by finding hardly any.
    int texts = 0;
    // The fixture's Column returns the names as one comma-separated string, hence the split.
    // SQLite's own tables are left out.
    const QStringList tables =
        Column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT "
                              "LIKE 'sqlite_%' ORDER BY name"))
            .split(QLatin1Char(','));
    // Splitting an empty result would still give one empty name, so the size is checked before the
    // loop relies on it.
    ASSERT_GT(tables.size(), 40);
    for (const QString& table : tables) {
        CCommand info(m_doc->m_session);
        info.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), CCommand::kNative);
        info.Bind(1, table);
        while (info.Step()) {
            const QString column = table + QLatin1Char('.') + info.Value(0).toString();
            const QString type = info.Value(1).toString();
            const QRegularExpressionMatch m = varchar.match(type);
            // VARCHAR(n) expects n, TEXT the fixed search length, and any other type 0, meaning no
            // text limit.
            const int expected = m.hasMatch() ? m.captured(1).toInt()
                                 : type.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0
                                     ? CSearchDlg::kUnlimitedColumnSearch
                                     : 0;
            texts += expected > 0;
            EXPECT_EQ(CSearchDlg::ColumnTextLimit(column), expected)
                << column.toStdString() << " " << type.toStdString();
        }
    }
    EXPECT_GT(texts, 200);

    // The lookup ignores case, and gives 0 for a column that isn't text, an unknown table, a name
    // without a column and an empty name.
    const struct
    {
        const char* column;
        int limit;
    } cases[] = {
        {"Partner.Nazov", 50}, {"partner.NAZOV", 50}, {"Banka.Kod", 10}, {"Posta.Obsah", 255},
        {"Vydavky.Suma", 0},   {"Nikde.Nazov", 0},    {"Partner", 0},    {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSearchDlg::ColumnTextLimit(QString::fromLatin1(c.column)), c.limit) << c.column;
}

TEST_F(SearchColumns, AnEditOverSeveralColumnsTakesTheLongestAndANumberEditIsLeftAlone)
{
    CProbeSearchDlg dlg(*m_doc);
    EXPECT_EQ(dlg.m_pEdit->maxLength(), CSearchDlg::kUnlimitedColumnSearch);
    // A fresh QLineEdit supplies Qt's default length, so equality shows that the dialog set no
    // limit of its own.
    EXPECT_EQ(dlg.m_pNumber->maxLength(), QLineEdit().maxLength());
}

} // namespace
