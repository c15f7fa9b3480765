// The list's WHERE: a search merged by the search frame joined to the bar's
// condition, counted in the rows of a real list over a small data file.
#include "frame/SearchDlg.h"
#include "tests/frame/lists/ListFixture.h"

namespace {

// The test list with a search condition and a bar condition of its own.
class CSearchedKlientView : public CKlientListView
{
public:
    using CKlientListView::CKlientListView;
    using CListViewEx::JoinConditions;

    QString m_strSearch;
    QString m_strBar;

protected:
    QString ListCondition() override { return JoinConditions(m_strSearch, m_strBar); }
};

} // namespace

TEST(ListCondition, TheBarNarrowsTheWholeMergedSearch)
{
    // 60 clients: towns cycle through Bratislava, Košice, Žilina, Nitra, Čadca and none.
    CListOffice db(60);
    auto table = DefaultKlientLayout();
    CSearchedKlientView view(db.doc, table);
    view.resize(400, 300);
    view.OnInitialUpdate();
    ASSERT_EQ(view.GetItemCount(), 60);

    // "Bratislava" or "Košice", searched in two steps as a user does (mode 0, then mode 1).
    int notEmpty = 0;
    ASSERT_EQ(MergeSearchCondition(view.m_strSearch, SearchModeNew,
                                   {SearchCond::Equals("Mesto", "Bratislava")}, notEmpty),
              1);
    ASSERT_EQ(MergeSearchCondition(view.m_strSearch, SearchModeOr, {SearchCond::Equals("Mesto", "Košice")},
                                   notEmpty),
              1);
    const QString bar = QStringLiteral("Ulica LIKE 'Hlavná 1%'");

    struct Case
    {
        const char* what;
        QString search;
        QString bar;
        const char* where; // the same rows, counted straight in the data file
    };
    const Case cases[] = {
        {"search and bar", view.m_strSearch, bar,
         "(Mesto = 'Bratislava' OR Mesto = 'Košice') AND Ulica LIKE 'Hlavná 1%'"},
        {"search only", view.m_strSearch, QString(), "Mesto = 'Bratislava' OR Mesto = 'Košice'"},
        {"bar only", QString(), bar, "Ulica LIKE 'Hlavná 1%'"},
        {"neither", QString(), QString(), "1 = 1"},
    };
    for (const Case& c : cases) {
        view.m_strSearch = c.search;
        view.m_strBar = c.bar;
        view.Requery();
        const int expected =
            db.Column(QStringLiteral("SELECT COUNT(*) FROM Klient WHERE ") + QString::fromUtf8(c.where))
                .value(0)
                .toInt();
        EXPECT_EQ(view.GetItemCount(), expected) << c.what;
        for (int i = 0; i < view.GetItemCount(); ++i) {
            const QString town = view.GetItemText(i, 1);
            const QString street = view.GetItemText(i, 2);
            if (!c.search.isEmpty()) {
                EXPECT_TRUE(town == QStringLiteral("Bratislava") || town == QStringLiteral("Košice"))
                    << c.what << " " << town.toStdString();
            }
            if (!c.bar.isEmpty()) {
                EXPECT_TRUE(street.startsWith(QStringLiteral("Hlavná 1")))
                    << c.what << " " << street.toStdString();
            }
        }
    }
    // The bar keeps some of each town's rows and drops the others.
    view.m_strSearch = cases[0].search;
    view.m_strBar = bar;
    view.Requery();
    EXPECT_GT(view.GetItemCount(), 2);
    EXPECT_LT(view.GetItemCount(), 20);
    EXPECT_EQ(CSearchedKlientView::JoinConditions(QStringLiteral("(a) OR (b)"), QStringLiteral("c")),
              QStringLiteral("((a) OR (b)) AND c"));
}
