// Every search dialog and the link chooser as they show: no Slovak caption is
// cut. With VESTORIA_SHOTS set to a folder, each window is also written there
// as a PNG for a look.
#include "billing/SeleFakturyDlg.h"
#include "billing/SeleVydavkyDlg.h"
#include "cases/SeleProjektDlg.h"
#include "clients/SeleKontaktDlg.h"
#include "clients/SelePartnerDlg.h"
#include "communication/SelePostaDlg.h"
#include "documents/SeleDokumentDlg.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "planning/SeleDiarDlg.h"
#include "tests/frame/search/SearchFixture.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/Shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>

namespace {

using SearchLook = SearchFixture;

// Shows the window without a modal loop, so no script is needed to close it. The caption check is
// an EXPECT, so the picture is still written when a caption is cut, which is when it is most
// useful.
void Look(QWidget* window, const QString& name)
{
    window->show();
    // Layout and painting happen in posted events. Without this the texts could be measured before
    // the widgets have their final sizes.
    QApplication::processEvents();
    EXPECT_EQ(CutTexts(window), QStringList()) << name.toStdString();
    const QString folder = ShotsFolder();
    if (!folder.isEmpty()) {
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Hiding leaves the window usable, so a caller may change it and look at it again, as the last
    // sheet below does.
    window->hide();
}

// Each dialog lives in its own block, so it is destroyed before the next one is built and the
// windows cannot affect one another.
LOOK_TEST_F(SearchLook, CaptionsFit)
{
    {
        CSelePartnerDlg dlg(*m_doc);
        Look(&dlg, "SelePartnerDlg");
    }
    {
        CSeleKontaktDlg dlg(*m_doc);
        Look(&dlg, "SeleKontaktDlg");
    }
    {
        CSeleProjektDlg dlg(*m_doc);
        Look(&dlg, "SeleProjektDlg");
    }
    {
        CSeleDokumentDlg dlg(*m_doc);
        Look(&dlg, "SeleDokumentDlg");
    }
    {
        CSeleDiarDlg dlg(*m_doc);
        Look(&dlg, "SeleDiarDlg");
    }
    {
        CSelePostaDlg dlg(*m_doc);
        Look(&dlg, "SelePostaDlg");
    }
    {
        CSeleVydavkyDlg dlg(*m_doc);
        Look(&dlg, "SeleVydavkyDlg");
    }
    {
        CSeleFakturyDlg dlg(*m_doc);
        Look(&dlg, "SeleFakturyDlg");
    }
    {
        // The chooser of the search dialogs: client, contact and case-file pages.
        CSuvisSheet sheet("Výber súvisu", false, nullptr, 0);
        // A caption and a kind belong together by position: kind 1 takes 260 and kind 2 takes 259.
        // The numbers are not in ascending order, so the kind cannot be worked out from the
        // caption.
        const unsigned captions[] = {258, 260, 259};
        for (int kind = 0; kind < 3; ++kind) {
            auto* page = new CSuvisPage(captions[kind]);
            page->m_nKind = kind;
            sheet.AddPage(page);
        }
        Look(&sheet, "SuvisSheet");
    }
    {
        CSuvisSheet sheet("Výber súvisu", false, nullptr, 0);
        // The first three entries repeat the chooser above and kinds 3 to 5 follow. Six tabs in
        // one row are the harder case for the captions.
        const unsigned captions[] = {258, 260, 259, 132, 133, 135};
        for (int kind = 0; kind < 6; ++kind) {
            auto* page = new CSuvisPage(captions[kind]);
            page->m_nKind = kind;
            sheet.AddPage(page);
        }
        Look(&sheet, "SuvisSheetAll");
        // Look has hidden the sheet, so it is shown again before the page is switched. Index 2 is
        // the page of kind 2, with caption 259.
        sheet.show();
        sheet.SetActivePage(2);
        Look(&sheet, "SuvisSheetSpis");
    }
}

} // namespace
