// The case lists' export: the kind's title, the chosen columns of the list's
// rows in the list's order, a row repeating the one before left out; and a
// look at the five lists in the main window.
#include "cases/CasesRegistration.h"
#include "frame/ColumnChooserDlg.h"
#include "frame/LeftView.h"
#include "frame/MainFrame.h"
#include "tests/cases/CaseListFixture.h"
#include "tests/support/RecordedExport.h"
#include "tests/support/Shots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

using CaseExport = CaseListFixture;

using CProjektExport = CRecordedExport<CProjektView>;

struct ExportCase
{
    const char* what;
    int kind;
    const char* search;      // switched on when not empty
    std::vector<int> fields; // export order
    QStringList calls;
};

TEST_F(CaseExport, TheKindsTitleAndTheListsRowsWithoutRepeats)
{
    const char* party =
        "(((Typ = 1 AND Partner.Nazov LIKE '%r%') OR (Typ = 2 AND Kontakt.Priezvisko LIKE '%r%')) )";
    const ExportCase cases[] = {
        {"criminal, number and client",
         ViewKind::Trestne,
         "",
         {0, 7},
         {"title Trestné veci", "head* Číslo spisu", "head Klient", "5* T1/2004",
          "5 Alfa s.r.o., Bratislava, Hlavná 1", "6* 2/2005", "6 Čierny, Dlhá 2", "autofit", "show"}},
        // Case 1 is listed once per matching party: the same number is written once.
        {"a party search, the number alone",
         ViewKind::Spisy,
         party,
         {0},
         {"title Zoznam spisov", "head* Číslo spisu", "5* T1/2004", "6* 2-S/2004", "7* 1/2005", "8* 2/2005",
          "autofit", "show"}},
        {"a party search, number and party: both rows of case 1",
         ViewKind::Spisy,
         party,
         {7, 0},
         {"title Zoznam spisov", "head* Klient", "head Číslo spisu", "5* Ďurica Eva Ing., Nitra", "5 T1/2004",
          "6* Čierny, Dlhá 2", "6 T1/2004", "7* Hruška", "7 2-S/2004", "8* Chrobák, Nitra", "8 1/2005",
          "9* Čierny, Dlhá 2", "9 2/2005", "autofit", "show"}},
        {"citizens, the closed date: an empty row is left out",
         ViewKind::NesporObcan,
         "",
         {3},
         {"title Nesporová agenda - občania", "head* Ukončené", "autofit", "show"}},
        {"civil and commercial titles",
         ViewKind::Sporove,
         "",
         {2},
         {"title Sporová agenda", "head* Prevzaté", "5*t 01.03.2004 15:45", "autofit", "show"}},
        {"commercial",
         ViewKind::NesporObch,
         "",
         {1},
         {"title Nesporová obchodná agenda", "head* Druh agendy", "5* Nesporová obchodná agenda", "autofit",
          "show"}},
        {"nothing chosen writes nothing", ViewKind::Spisy, "", {}, {}},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& e : m_doc->Layout(ListGroup::Spisy).exportColumns)
            e.order = 0;
        for (size_t i = 0; i < c.fields.size(); ++i)
            m_doc->Layout(ListGroup::Spisy).exportColumns[static_cast<size_t>(c.fields[i])].order =
                static_cast<int>(i) + 1;
        m_doc->m_nViewKind = c.kind;
        m_doc->ListFilter(ViewKind::Spisy).search = QString::fromUtf8(c.search);
        auto view = std::make_unique<CProjektExport>(*m_doc, c.kind);
        view->OnInitialUpdate();
        if (*c.search)
            view->ToggleFilter();
        view->Export();
        EXPECT_EQ(view->calls, c.calls);
        if (!c.fields.empty()) {
            EXPECT_EQ(view->m_export.m_strWhere, view->m_query.m_strWhere);
            EXPECT_EQ(view->m_export.m_strOrderBy, view->m_query.m_strOrderBy);
        }
    }
}

// A look at the five lists of a generated office in the main window, with the
// bar set, a descending sort mark and every column shown: VESTORIA_SHOTS
// names the folder the pictures go to; without it there is nothing to look at.
TEST_F(CaseExport, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/demodata");
    // A new data file of the schema alone, filled by the tool.
    m_doc.reset();
    ASSERT_TRUE(QFile::remove(DataFile()));
    CreateDataFile(DataFile());
    QProcess demo;
    demo.start(tool, {QStringLiteral("--clients"), QStringLiteral("300"), QStringLiteral("--date"),
                      QStringLiteral("2026-01-01"), DataFile()});
    ASSERT_TRUE(demo.waitForFinished(-1));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    OpenDocument();
    RegisterCases(CSubsystemRegistry::Instance());
    ShowAllColumns();
    m_doc->Layout(ListGroup::Spisy).columns[7].flag = 2; // "Klient" descending
    for (auto* v :
         {&m_doc->ListFilter(ViewKind::Spisy).barValues, &m_doc->ListFilter(ViewKind::Trestne).barValues,
          &m_doc->ListFilter(ViewKind::Sporove).barValues, &m_doc->ListFilter(ViewKind::NesporObch).barValues,
          &m_doc->ListFilter(ViewKind::NesporObcan).barValues})
        *v = {0, 1, 1, 2020, 2, 0, 0, 0, 0, 3, 0};
    for (size_t i = 0; i < m_doc->Layout(ListGroup::Spisy).exportColumns.size(); ++i)
        m_doc->Layout(ListGroup::Spisy).exportColumns[i].order = i < 3 ? static_cast<int>(i) + 1 : 0;
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    frame->resize(1500, 700);
    frame->InitialUpdateFrame();
    frame->show();
    const int widths[8] = {70, 150, 115, 115, 170, 100, 260, 260};
    for (int kind = ViewKind::Spisy; kind <= ViewKind::NesporObcan; ++kind) {
        for (int c = 0; c < 8; ++c)
            m_doc->Layout(ListGroup::Spisy).columns[static_cast<size_t>(c)].width = widths[c];
        // As the user does it: the item in the navigation tree.
        QTreeWidgetItem* item = frame->LeftView()->ItemOfKind(kind);
        ASSERT_NE(item, nullptr);
        if (item->parent())
            item->parent()->setExpanded(true);
        frame->LeftView()->setCurrentItem(item);
        ASSERT_NE(dynamic_cast<CProjektView*>(frame->RightView()), nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/spisy-%1.png").arg(kind)));
    }
    // The export column chooser, as the export opens it.
    QTimer::singleShot(300, [&folder] {
        if (QWidget* dlg = QApplication::activeModalWidget()) {
            EXPECT_TRUE(dlg->grab().save(folder + QStringLiteral("/spisy-export.png")));
            dlg->close();
        }
    });
    CProjektExportColumnsDlg chooser(*m_doc, frame.get());
    chooser.DoModal();
}

} // namespace
