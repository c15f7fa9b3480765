// The record route of the lists: label sheets and envelopes on the page, the
// framework's print commands of the four lists, the dialog and the preview.
#include "printing/RecordPrintRoute.h"
#include "cases/ProjektView.h"
#include "clients/PartnerView.h"
#include "frame/MenuTable.h"
#include "printing/PartnerPrintDlg.h"
#include "printing/PrintSheets.h"
#include "resources/CommandIds.h"
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/LookTests.h"
#include "tests/support/office/ListHost.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace {

// Label pages with records "R0" ... of a list of `m_nRecords`.
class CLabelProbe : public CListPrintBase
{
public:
    CLabelProbe() : CListPrintBase(1) {}
    // Serves zero-based records until `m_nRecords` is reached, then reports the end of the rowset.
    // With the default of 0 the very first request ends the list.
    long GetNextRecordText(int nIndex, QString& text) override
    {
        if (nIndex >= m_nRecords)
            return DB_S_ENDOFROWSET;
        text = QStringLiteral("R%1").arg(nIndex);
        return S_OK;
    }
    void DrawCell(QPainter& painter, const PrintLine& cell) override
    {
        // The cell is noted before the base class paints it, so the test sees the computed
        // rectangle while the real drawing still runs.
        m_cells.push_back(cell);
        CListPrintBase::DrawCell(painter, cell);
    }
    void DrawEnvelope(QPainter& painter, const PrintLine& cell) override
    {
        m_cells.push_back(cell);
        CListPrintBase::DrawEnvelope(painter, cell);
    }
    int m_nRecords = 0;
    std::vector<PrintLine> m_cells;
};

QImage PageAt(int dpi)
{
    QImage page(400, 400, QImage::Format_RGB32); // the positions depend on the resolution only
    // QImage stores its resolution in dots per metre: 300 dpi becomes 11811 and 1200 dpi becomes
    // 47244, which round back to the same dpi when read.
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    page.fill(Qt::white);
    return page;
}

} // namespace

// Prints 60 records on a sheet of 3 by 8 labels and checks each label's text and corner, page by
// page, at two resolutions.
TEST(RecordPrintLabels, ThreeByEightSheetPutsTwentyFourRecordsOnAPage)
{
    CLabelSheet sheet;
    sheet.nCountHorz = 3;
    sheet.nCountVert = 8;
    sheet.nLeftOffset = 7;
    sheet.nTopOffset = 15;
    sheet.nPitchHorz = 66;
    sheet.nPitchVert = 34;
    sheet.nWidth = 64;
    sheet.nHeight = 33;
    sheet.nInnerLeft = 3;
    sheet.nInnerTop = 2;
    for (int dpi : {300, 1200}) {
        SCOPED_TRACE(dpi);
        QImage page = PageAt(dpi);
        CLabelProbe print;
        print.m_nRecords = 60;
        print.m_fnMedia = [sheet](QPaintDevice& device, CListPrintContext& ctx) {
            // The captured sheet is const inside the lambda, so a copy is converted.
            // `ToDeviceUnits` has to run before the `device` values are read below.
            CLabelSheet s = sheet;
            s.ToDeviceUnits(device);
            auto lab = std::make_unique<ListLabelLayout>();
            lab->nColumns = s.nCountHorz;
            lab->nRows = s.nCountVert;
            lab->nLeftOffset = s.device.nLeftOffset;
            lab->nTopOffset = s.device.nTopOffset;
            lab->nPitchHorz = s.device.nPitchHorz;
            lab->nPitchVert = s.device.nPitchVert;
            lab->nWidth = s.device.nWidth;
            lab->nHeight = s.device.nHeight;
            lab->nInnerLeft = s.device.nInnerLeft;
            lab->nInnerTop = s.device.nInnerTop;
            ctx.m_pLabels = std::move(lab);
        };
        print.BeginPrinting(page, true);
        QPainter painter(&page);
        for (int p = 1; p <= 3; ++p) {
            // Emptied for each page, so that the count and the index k below refer to this page
            // alone.
            print.m_cells.clear();
            print.PrintPage(painter, p);
            // 60 records fill two pages of 24 and leave 12 for the third.
            const int expected = p < 3 ? 24 : 12;
            // Stops the test on a wrong count, because the loop below indexes the vector up to
            // `expected`.
            ASSERT_EQ(print.m_cells.size(), static_cast<size_t>(expected));
            for (int k = 0; k < expected; ++k) {
                const PrintLine& c = print.m_cells[static_cast<size_t>(k)];
                EXPECT_EQ(c.text, QStringLiteral("R%1").arg(24 * (p - 1) + k));
                // Labels fill row by row from the left: k = 4 gives column 1, row 1, and k = 23
                // gives column 2, row 7.
                const int col = k % 3, row = k / 3;
                const auto mm = [dpi](int v) { return CDeviceLength::FromMm(v, dpi); };
                // Each length is converted on its own and only then added or multiplied. At 300
                // dpi 66 mm is 779.53 dots, so the third column is expected at twice the converted
                // pitch, which may differ by a dot from a converted 132 mm.
                EXPECT_EQ(c.rc.left(), mm(7) + mm(3) + col * mm(66));
                EXPECT_EQ(c.rc.top(), mm(15) + mm(2) + row * mm(34));
            }
        }
        EXPECT_TRUE(print.Context()->m_bEnd);
        EXPECT_EQ(print.Context()->m_nLastPage, 3);
        // Pages count from 1. Once the records ran out on page 3, preparing page 4 has to be
        // refused.
        EXPECT_FALSE(print.PrepareDC(4));
    }
}

// Prints one address with the same envelope measures, upright and rotated, and compares the corner
// of its single cell.
TEST(RecordPrintLabels, ARotatedEnvelopeMirrorsTheAddressCorner)
{
    QImage page = PageAt(300);
    for (bool rotated : {false, true}) {
        SCOPED_TRACE(rotated);
        CLabelProbe print;
        print.m_nRecords = 1;
        print.m_fnMedia = [rotated](QPaintDevice&, CListPrintContext& ctx) {
            auto env = std::make_unique<ListEnvelopeLayout>();
            env->nLeft = 100;
            env->nTop = 200;
            env->nWidth = 2000;
            env->nHeight = 1000;
            env->nAddressLeft = 1200;
            env->nAddressTop = 500;
            env->bRotated = rotated;
            ctx.m_pEnvelope = std::move(env);
        };
        print.BeginPrinting(page, false);
        // The line height is read from the context after `BeginPrinting` instead of being fixed
        // here, and the rotated expectation below needs it.
        const int H = print.Context()->m_nLineHeight;
        QPainter painter(&page);
        print.PrintPage(painter, 1);
        ASSERT_EQ(print.m_cells.size(), 1u);
        const QRect rc = print.m_cells[0].rc;
        // Upright, the corner is the envelope's offset plus the address offset: 100 + 1200 = 1300
        // and 200 + 500 = 700. Rotated, the address offset is taken from the far edges, giving 900
        // across and 700 less one line height down.
        if (!rotated)
            EXPECT_EQ(rc.topLeft(), QPoint(1300, 700));
        else // drawn turned from the mirrored corner leftwards and upwards
            EXPECT_EQ(rc.topLeft(), QPoint(100 + 2000 - 1200, 200 + 1000 - 500 - H));
    }
}

// ---------------------------------------------------------------------------

class RecordPrintCommands : public RecordPrintFixture
{
protected:
    void SetUp() override
    {
        RecordPrintFixture::SetUp();
        CAppPrinter::Instance().SetPretendPrinter(0);
        RegisterRecordPrinting(CSubsystemRegistry::Instance());
        SetFields(kClientsKind, {{0x101, "Názov", 40}});
    }
    void TearDown() override
    {
        // The printer object is shared by the whole process, so the pretend printer is withdrawn
        // here and does not carry over into later tests.
        CAppPrinter::Instance().SetPretendPrinter(-1);
        RecordPrintFixture::TearDown();
    }
    template <class TView, class... Args> std::unique_ptr<TView> Build(Args&&... args)
    {
        return ShownList<TView>(*m_doc, std::forward<Args>(args)...);
    }
    // True only if the view's handler set the enabled state itself and set it to enabled. The
    // expectation inside also requires the view to answer for the command, so a list that refuses
    // printing must still handle the update.
    static bool Enabled(CCmdTarget& view, unsigned id)
    {
        CCmdUI ui(id);
        EXPECT_TRUE(view.OnUpdateCmdUI(ui));
        return ui.m_bEnableSet && ui.m_bEnabled;
    }
    static constexpr int kClientsKind = 1;
};

TEST_F(RecordPrintCommands, OnlyTheFourListsWithThePrintRight)
{
    const unsigned ids[] = {cmd::FilePrint, cmd::FilePrintDirect, cmd::FilePrintPreview, cmd::Preview};
    auto clients = Build<CPartnerView>();
    for (unsigned id : ids)
        EXPECT_TRUE(Enabled(*clients, id)) << id;
    // Each of the list kinds 3 to 7 must keep all four commands disabled, although the print right
    // is still granted at this point.
    for (int kind = 3; kind <= 7; ++kind) {
        auto cases = Build<CProjektView>(kind);
        for (unsigned id : ids)
            EXPECT_FALSE(Enabled(*cases, id)) << kind << " " << id;
    }
    // Clears only the print bit. The complement is an int, hence the cast back to short. The view
    // built earlier is asked again, so the right must be read at each update and not once at
    // creation.
    m_doc->m_Rights[RightsArea::Partner] &= static_cast<short>(~AccessRight::Print);
    for (unsigned id : ids)
        EXPECT_FALSE(Enabled(*clients, id)) << id;
}

TEST_F(RecordPrintCommands, PreviewFromTheDialogBringsTheDialogBack)
{
    auto clients = Build<CPartnerView>();
    int dialogs = 0;
    {
        CModalScript script;
        // The steps answer the modal windows in the order they open: the dialog starts the
        // preview, the preview is closed, and the dialog that returns is cancelled. A count of 2
        // proves the return.
        script
            .Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
                ++dialogs;
                // The button is looked up by its object name, which is its numeric id written as
                // text.
                dlg.findChild<QPushButton*>(QString::number(CPartnerPrintDlg::kPreviewButton))->click();
            })
            .Then<QPrintPreviewDialog>([](QPrintPreviewDialog& preview) { preview.reject(); })
            .Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
                ++dialogs;
                dlg.reject();
            });
        EXPECT_TRUE(clients->OnCmdMsg(cmd::FilePrint));
    }
    EXPECT_EQ(dialogs, 2);
}

TEST_F(RecordPrintCommands, TheFileMenusPreviewOpensThePreview)
{
    auto clients = Build<CPartnerView>();
    bool previewed = false;
    {
        CModalScript script;
        // Only a preview is scripted here: this command is expected to open it without the print
        // dialog coming first.
        script.Then<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
            previewed = true;
            preview.reject();
        });
        EXPECT_TRUE(clients->OnCmdMsg(cmd::Preview));
    }
    EXPECT_TRUE(previewed);
}

TEST_F(RecordPrintCommands, CtrlPOpensThePrintDialogOfTheClientList)
{
    QMainWindow window;
    std::map<QString, QMenu*> popups;
    CCommandRouter& router = CCommandRouter::Instance();
    BuildMainMenu(window.menuBar(), router, popups);
    // The window takes ownership of the view through `setCentralWidget`, so the test does not
    // delete it.
    auto* clients = new CPartnerView(*m_doc);
    window.setCentralWidget(clients);
    clients->OnInitialUpdate();
    router.SetTarget(CCommandRouter::View, clients);
    // Qt does not fire the shortcut of a disabled action, so the command's state is refreshed once
    // the view is the target. The window must also be active before the key is sent.
    router.Update(cmd::FilePrint);
    ShowActive(window);
    bool shown = false;
    {
        CModalScript script;
        script.Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
            shown = true;
            dlg.reject();
        });
        QTest::keyClick(clients, Qt::Key_P, Qt::ControlModifier);
    }
    EXPECT_TRUE(shown);
    // The router outlives this test, so it must let go of the view before the window destroys it.
    router.SetTarget(CCommandRouter::View, nullptr);
}

LOOK_TEST_F(RecordPrintCommands, DirectPrintWritesTheListToThePdfFile)
{
    auto clients = Build<CPartnerView>();
    const QString file = m_tmp.filePath(QStringLiteral("klienti.pdf"));
    CScriptedMessages boxes;
    // The file answer is queued before the command runs. The PDF is read straight after the
    // command returns, so printing must be finished by then.
    boxes.ExpectFile(file);
    EXPECT_TRUE(clients->OnCmdMsg(cmd::FilePrintDirect));
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Partneri"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("Alfa")), text.indexOf(QStringLiteral("Beta")));
}

// A PDF printed into the office folder is a file the user saves there: the
// office's group opens it whatever the user's umask.
TEST_F(RecordPrintCommands, APdfPrintedIntoTheOfficeFolderHasTheOfficesRights)
{
    auto clients = Build<CPartnerView>();
    const QString file = QDir::current().filePath(QStringLiteral("klienti.pdf"));
    // A mask of 077 strips all group and other rights from newly created files, so the group bits
    // checked below can only be there if printing sets them explicitly.
    const mode_t usual = ::umask(077);
    CScriptedMessages boxes;
    boxes.ExpectFile(file);
    // The result is kept and asserted later, because a failing ASSERT returns at once and would
    // leave the process with the changed umask.
    const bool printed = clients->OnCmdMsg(cmd::FilePrintDirect);
    ::umask(usual);
    ASSERT_TRUE(printed);
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::WriteGroup),
              QFile::ReadGroup | QFile::WriteGroup);
    QFile::remove(file);
}
