// The week grid as a user reaches it: a new office, its administrator logged
// in, the main window shown and "Úkon/Plánovanie" chosen in the navigation
// tree. Its columns are the planning list's, at the widths the list shows,
// and a width dragged in either view is the other's too, also after a restart.
#include "core/ColumnLayouts.h"
#include "core/PasswordHash.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "frame/FrameRegistration.h"
#include "frame/LeftView.h"
#include "frame/MainFrame.h"
#include "planning/DiarGrid.h"
#include "planning/DiarView.h"
#include "planning/PlanningRegistration.h"
#include "platform/sys/OleDate.h"
#include "tests/support/LookTests.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidgetItem>

namespace {

// A header's captions and section widths, left to right.
struct Columns
{
    QStringList captions;
    std::vector<int> widths;
};

Columns ColumnsOf(const QHeaderView* header)
{
    Columns c;
    for (int p = 0; p < header->count(); ++p) {
        c.captions << header->model()->headerData(p, Qt::Horizontal).toString();
        c.widths.push_back(header->sectionSize(p));
    }
    return c;
}

// Drags the right edge of header section p by dx pixels with the mouse.
void DragEdge(QHeaderView* header, int p, int dx)
{
    QWidget* area = header->viewport();
    const QPoint from(header->sectionViewportPosition(p) + header->sectionSize(p) - 1, header->height() / 2);
    const QPoint to = from + QPoint(dx, 0);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

class WeekGridWindow : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // The administrator a new office starts with, and two items of this week.
        const QDate monday = WeekMonday(QDate::currentDate());
        const auto at = [&monday](int day, int hour) {
            return QString::number(OleFromDateTime(monday.addDays(day), QTime(hour, 0)), 'g', 17);
        };
        return QStringLiteral("INSERT INTO Uzivatel (ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina) "
                              "VALUES (1, 'Správca', NULL, '%1', 0, 0);"
                              "INSERT INTO Diar (ID, Nazov, Zaciatok, Koniec, Miesto) VALUES "
                              "(1, 'Pojednávanie o náhradu škody', %2, %3, 'Okresný súd Žilina'),"
                              " (2, 'Porada s klientom', %4, NULL, NULL);")
            .arg(HashPassword(QStringLiteral("tajne")), at(1, 9), at(1, 11), at(3, 14));
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        RegisterFrame(CSubsystemRegistry::Instance());
        RegisterPlanning(CSubsystemRegistry::Instance());
        Start();
    }

    void TearDown() override
    {
        m_frame.reset();
        COfficeFixture::TearDown();
    }

    // The program started: the administrator logged in, the main window shown.
    void Start()
    {
        m_doc = std::make_unique<CTessaroDoc>();
        ASSERT_TRUE(m_doc->OpenDatabase());
        m_doc->m_pfnAskPassword = [](QString& typed) {
            typed = QStringLiteral("tajne");
            return true;
        };
        ASSERT_EQ(m_doc->Login(), 1);
        m_frame = std::make_unique<CMainFrame>(m_doc.get());
        m_frame->resize(1200, 650);
        m_frame->InitialUpdateFrame();
        m_frame->show();
        QApplication::processEvents();
    }

    // The program ended (the user's settings saved as it closes) and started again.
    void Restart()
    {
        m_frame.reset();
        m_doc.reset();
        Start();
    }

    // The view kind's item chosen in the navigation tree; the view it shows.
    template <class View> View* Choose(int kind)
    {
        QTreeWidgetItem* item = m_frame->LeftView()->ItemOfKind(kind);
        if (!item)
            return nullptr;
        if (item->parent())
            item->parent()->setExpanded(true);
        m_frame->LeftView()->setCurrentItem(item);
        QApplication::processEvents();
        return dynamic_cast<View*>(m_frame->RightView());
    }

    CDiarGrid* Grid()
    {
        auto* tree = Choose<CDiarTree>(ViewKind::DiarTree);
        return tree ? &tree->Grid() : nullptr;
    }

    QHeaderView* ListHeader()
    {
        auto* list = Choose<CDiarView>(ViewKind::DiarList);
        return list ? list->horizontalHeader() : nullptr;
    }

    std::span<ColumnEntry> Table() { return m_doc->Layout(ListGroup::Diar).columns; }

    // The grid shows the list's columns: each caption, each at the list's
    // width (the first also holds the day rows: at least the list's), wide
    // enough for its caption, and the day rows' captions whole.
    void ExpectTheListsColumns(CDiarGrid& grid, const Columns& list, const char* when)
    {
        RequireLookTest();
        SCOPED_TRACE(when);
        const Columns shown = ColumnsOf(grid.GetHeaderCtrl());
        ASSERT_EQ(shown.captions, list.captions);
        const QFontMetrics heading(grid.GetHeaderCtrl()->font());
        for (int p = 0; p < static_cast<int>(shown.widths.size()); ++p) {
            const int w = shown.widths[size_t(p)];
            SCOPED_TRACE(shown.captions[p].toStdString() + " " + std::to_string(w));
            EXPECT_GT(w, heading.horizontalAdvance(shown.captions[p]));
            if (p == 0) {
                EXPECT_GE(w, list.widths[0]);
            } else {
                EXPECT_EQ(w, list.widths[size_t(p)]);
            }
        }
        const QFontMetrics rows(grid.font());
        for (CTreeGridNode* day : grid.GetRoots()) {
            const int row = grid.GetNodeRow(day);
            EXPECT_LE(rows.horizontalAdvance(grid.GetItemText(row, 0)), grid.GetLabelRect(row).width())
                << grid.GetItemText(row, 0).toStdString();
        }
    }

    std::unique_ptr<CMainFrame> m_frame;
};

LOOK_TEST_F(WeekGridWindow, ShowsThePlanningListsColumnsBeforeAndAfterARestart)
{
    int restarts = 0;
    for (const char* when : {"a new office", "after a restart"}) {
        QHeaderView* header = ListHeader();
        ASSERT_NE(header, nullptr) << when;
        const Columns list = ColumnsOf(header);
        const QPixmap listShot = m_frame->grab();
        EXPECT_EQ(list.captions, (QStringList{QStringLiteral("Začiatok"), QStringLiteral("Názov"),
                                              QStringLiteral("Kategória"), QStringLiteral("Koniec"),
                                              QStringLiteral("Vybavené")}))
            << when;
        CDiarGrid* grid = Grid();
        ASSERT_NE(grid, nullptr) << when;
        ExpectTheListsColumns(*grid, list, when);
        EXPECT_EQ(grid->GetRoots().size(), 7);
        // Showing a view stores no width: none was chosen yet.
        for (const ColumnEntry& e : Table()) {
            EXPECT_EQ(e.width, 0) << when << " " << e.caption.toStdString();
        }
        // For a look: the captions whole, the Slovak letters drawn.
        if (const QString folder = ShotsFolder(); !folder.isEmpty()) {
            EXPECT_TRUE(listShot.save(folder + QStringLiteral("/zoznam-%1.png").arg(restarts)));
            EXPECT_TRUE(m_frame->grab().save(folder + QStringLiteral("/tyzden-%1.png").arg(restarts++)));
        }
        Restart();
    }
}

TEST_F(WeekGridWindow, AWidthDraggedInEitherViewIsKeptInBothAndAfterARestart)
{
    CDiarGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const Columns before = ColumnsOf(grid->GetHeaderCtrl());
    ASSERT_EQ(before.widths.size(), 5u);
    // "Začiatok" wider in the grid, "Názov" too; "Koniec" in the list.
    DragEdge(grid->GetHeaderCtrl(), 0, 40);
    DragEdge(grid->GetHeaderCtrl(), 1, 60);
    const int start = before.widths[0] + 40;
    const int name = before.widths[1] + 60;
    EXPECT_EQ(Table()[2].width, start);
    EXPECT_EQ(Table()[8].width, name);

    QHeaderView* header = ListHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->sectionSize(0), start);
    EXPECT_EQ(header->sectionSize(1), name);
    const int end = header->sectionSize(3) + 30;
    DragEdge(header, 3, 30);
    EXPECT_EQ(Table()[3].width, end);

    for (const char* when : {"the grid made again", "after a restart"}) {
        grid = Grid();
        ASSERT_NE(grid, nullptr) << when;
        const Columns shown = ColumnsOf(grid->GetHeaderCtrl());
        ASSERT_EQ(shown.widths.size(), 5u) << when;
        EXPECT_EQ(shown.widths[0], start) << when;
        EXPECT_EQ(shown.widths[1], name) << when;
        EXPECT_EQ(shown.widths[3], end) << when;
        EXPECT_EQ(shown.widths[2], before.widths[2]) << when;
        EXPECT_EQ(shown.widths[4], before.widths[4]) << when;
        Restart();
    }
    header = ListHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(ColumnsOf(header).widths[3], end);
    EXPECT_EQ(ColumnsOf(header).widths[1], name);
}

} // namespace
