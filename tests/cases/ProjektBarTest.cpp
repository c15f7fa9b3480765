// The case filter bar: each kind's record kept apart, the condition of a
// record, and the case lists in the main window with their two bars.
#include "cases/ProjektBar.h"
#include "cases/CasesRegistration.h"
#include "codelists/AutorBox.h"
#include "codelists/SpisyDruhBox.h"
#include "controls/DateCtrl.h"
#include "frame/MainFrame.h"
#include "resources/CommandIds.h"
#include "tests/cases/CaseListFixture.h"
#include "tests/support/LookTests.h"

#include <QCoreApplication>

namespace {

using CaseBar = CaseListFixture;

int IndexOfId(const QComboBox& box, long id)
{
    return box.findData(QVariant::fromValue<qlonglong>(id));
}

TEST_F(CaseBar, ChangesWriteTheCurrentKindsRecordAndRequery)
{
    {
        // Built with the main window, before the data file is open: empty boxes.
        CTessaroDoc before;
        CProjektBar early(before, nullptr);
        EXPECT_EQ(early.m_boxAutor->count(), 0);
        EXPECT_EQ(early.m_boxDruh->count(), 0);
    }
    OpenDocument(); // the boxes read through the program's one document
    std::vector<int> hints;
    m_doc->AddViewListener([&](const CUpdateHint& h) { hints.push_back(h.m_nCode); });
    m_doc->ListFilter(ViewKind::Trestne).barValues = {0, 1, 3, 2004, 2, 0, 0, 0, 501, 0, 1};
    m_doc->ListFilter(ViewKind::Sporove).barValues = {2, 0, 0, 0, 2, 0, 0, 0, 0, 502, 0};
    const auto sporova = m_doc->ListFilter(ViewKind::Sporove).barValues;
    CProjektBar bar(*m_doc, nullptr);

    m_doc->m_nViewKind = ViewKind::Trestne;
    bar.ShowValues(m_doc->ListFilter(ViewKind::Trestne).barValues);
    EXPECT_EQ(bar.m_dtOd->m_date.GetDate(), QDate(2004, 3, 1));
    EXPECT_FALSE(bar.m_dtDo->m_date.IsValid());
    EXPECT_EQ(bar.m_boxAutor->currentData().toLongLong(), 501);
    EXPECT_EQ(bar.m_boxDruh->currentData().toLongLong(), 1);
    EXPECT_GT(bar.m_boxVybavuje->count(), 2);
    EXPECT_EQ(bar.m_boxDruh->itemText(0), QString()); // the empty first item, then the agendas
    EXPECT_EQ(bar.m_boxDruh->count(), 5);

    // The empty agenda item removes its part; a to-date and a handler are added.
    bar.m_boxDruh->setCurrentIndex(0);
    bar.m_boxVybavuje->setCurrentIndex(IndexOfId(*bar.m_boxVybavuje, 502));
    bar.m_dtDo->SetYMD(2004, 3, 31);
    bar.OnFilterChange();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Trestne).barValues,
              (std::vector<int>{0, 1, 3, 2004, 0, 31, 3, 2004, 501, 502, 0}));
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Sporove).barValues, sporova);
    EXPECT_EQ(hints, (std::vector<int>{UpdateHint::DeletedMany}));
    EXPECT_EQ(
        CProjektBar::Condition(m_doc->ListFilter(ViewKind::Trestne).barValues),
        QStringLiteral(" (Spisy.Prevzate >= #3/1/2004#  AND Spisy.Prevzate <= #3/31/2004 23:59:59#  AND "
                       "Spisy.ID_Autor = 501  AND Spisy.ID_Vybavuje = 502 ) "));

    // Another kind shows its own record; a closed calendar requeries, changing nothing.
    m_doc->m_nViewKind = ViewKind::Sporove;
    bar.ShowValues(m_doc->ListFilter(ViewKind::Sporove).barValues);
    EXPECT_FALSE(bar.m_dtOd->m_date.IsValid());
    EXPECT_FALSE(bar.m_dtDo->m_date.IsValid());
    EXPECT_EQ(bar.m_boxVybavuje->currentData().toLongLong(), 502);
    EXPECT_LE(bar.m_boxAutor->currentData().toLongLong(), 0);
    emit bar.m_dtOd->closeUp();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Sporove).barValues, sporova);
    EXPECT_EQ(hints.size(), 2u);

    // Outside the case lists nothing is written, though the lists requery.
    const auto trestna = m_doc->ListFilter(ViewKind::Trestne).barValues;
    m_doc->m_nViewKind = ViewKind::Dokument;
    bar.m_boxAutor->setCurrentIndex(IndexOfId(*bar.m_boxAutor, 502));
    bar.OnFilterChange();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Sporove).barValues, sporova);
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Trestne).barValues, trestna);
    EXPECT_EQ(hints.size(), 3u);
}

TEST(CaseBarCondition, OfARecord)
{
    const struct
    {
        const char* what;
        std::vector<int> values;
        const char* condition;
    } cases[] = {
        {"nothing set", {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}, ""},
        {"from-date", {0, 9, 12, 2005, 2, 0, 0, 0, 0, 0, 0}, " (Spisy.Prevzate >= #12/9/2005# ) "},
        {"to-date and agenda",
         {2, 0, 0, 0, 0, 1, 2, 2006, 0, 0, 3},
         " (Spisy.Prevzate <= #2/1/2006 23:59:59#  AND Spisy.ID_Druh = 3 ) "},
        {"a status other than 0 is no date", {1, 9, 12, 2005, 2, 9, 12, 2005, 0, 0, 0}, ""},
        // A damaged settings row: shown as no date, and no bound that breaks every requery.
        {"a day that does not exist is no bound",
         {0, 31, 2, 2005, 2, 0, 0, 0, 0, 502, 0},
         " (Spisy.ID_Vybavuje = 502 ) "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProjektBar::Condition(c.values), QString::fromUtf8(c.condition)) << c.what;
}

LOOK_TEST_F(CaseBar, CaseListsInTheMainWindowShowTheirBars)
{
    RegisterCases(CSubsystemRegistry::Instance());
    m_doc->ListFilter(ViewKind::Trestne).barValues = {2, 0, 0, 0, 2, 0, 0, 0, 502, 0, 0};
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    auto* bar = dynamic_cast<CProjektBar*>(frame->FilterBarWidget(FrameBar::ProjektBar));
    ASSERT_NE(bar, nullptr);
    frame->InitialUpdateFrame();
    m_doc->m_nViewKind = ViewKind::Trestne; // as the navigation tree sets it
    frame->SwitchView(ViewKind::Trestne, true);
    auto* view = dynamic_cast<CProjektView*>(frame->RightView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Ids(*view), (std::vector<long>{5}));
    EXPECT_EQ(bar->m_boxAutor->currentData().toLongLong(), 502);
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::ProjektBar));
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::ProjektStatus));
    EXPECT_EQ(frame->PaneText(1), QStringLiteral("Počet položiek : 1/2"));
    EXPECT_TRUE(m_doc->IsRecordCommandEnabled(cmd::Export));

    // A change in the bar requeries the shown list from row 0.
    bar->m_boxAutor->setCurrentIndex(0);
    bar->OnFilterChange();
    EXPECT_EQ(Ids(*view), (std::vector<long>{1, 5}));
    EXPECT_EQ(view->GetFirstSelectedItem(), 0);

    // The next agenda: a new list with its own record; the status bar follows its flag.
    m_doc->m_bProjektStatus = 0;
    m_doc->m_nViewKind = ViewKind::Sporove;
    frame->SwitchView(ViewKind::Sporove, true);
    view = dynamic_cast<CProjektView*>(frame->RightView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Ids(*view), (std::vector<long>{2}));
    EXPECT_LE(bar->m_boxAutor->currentData().toLongLong(), 0);
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::ProjektBar));
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::ProjektStatus));

    // Another list hides both.
    m_doc->m_bProjektStatus = 1;
    m_doc->m_nViewKind = ViewKind::Spisy;
    frame->SwitchView(ViewKind::Spisy, true);
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::ProjektStatus));
    m_doc->m_nViewKind = ViewKind::StartPage;
    frame->SwitchView(ViewKind::StartPage, false);
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::ProjektBar));
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::ProjektStatus));
    // The bar leaves the window narrow enough for a 1024-pixel screen.
    EXPECT_LE(frame->minimumSizeHint().width(), 1000);
    frame.reset();
}

} // namespace
