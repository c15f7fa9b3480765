// The billing settings and the report catalogue as a user sees them: every
// caption fits, every row of a sheet is inside the window, rates and dates
// are formatted. With VESTORIA_SHOTS set to a folder, each window is also
// written there as a PNG.
#include "billing/FaktUdajeDlg.h"
#include "billing/FaktUdajeInfoDlg.h"
#include "billing/FaktVzorDlg.h"
#include "billing/FaktVzorLinkDlg.h"
#include "billing/KurzListDlg.h"
#include "billing/KurzMenaDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SubsystemRegistry.h"
#include "printing/ZostavaVzorDlg.h"
#include "printing/ZostavaVzorSuborDlg.h"
#include "printing/ZostavyDlg.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One long test opens the settings windows in turn, from list to editor and on to a file chooser,
// and passes each one to Look, which checks for cut texts and may save a picture. The fixture
// fills in rates, a billing profile and invoice templates, so that the lists have rows and their
// Change buttons have something to open. The steps for a group of windows are queued just before
// the DoModal that opens the first of them, in the order in which they appear.
class ZostavyLook : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Dates are stored as day numbers counted from 30 December 1899, so 45353 is 2 March 2024,
        // shown as 02.03.2024.
        return QStringLiteral(
            "INSERT INTO Kurzovy_listok (ID, Datum, EUR_kurz, EUR_mnoz, USD_kurz, USD_mnoz, JPY_kurz, "
            "JPY_mnoz) "
            "VALUES (1, 45352, 30.125, 1, 22.5, 1, 19.9, 100), (2, 45353, 30.1846, 1, 22.41, 1, 19.8, 100);"
            "INSERT INTO Fakturacne_udaje (ID, Profil, Nazov, Ulica, PSC, Mesto, ICO) VALUES "
            "(1, 'Čierny a spol.', 'Advokátska kancelária Čierny a spol.', 'Štúrova 12', '811 02', "
            "'Bratislava', '12345678');"
            "DELETE FROM Faktura_vzor; INSERT INTO Faktura_vzor (ID, Nazov, Subor, Druh) VALUES "
            "(1, 'Faktúra – štandard', 'faktura.htm', 1), (2, 'Príjmový doklad', 'pokladna.htm', 4);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        RegisterReportCatalogue(CSubsystemRegistry::Instance());
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }
};

void Look(QDialog& d, const char* name)
{
    // Pending events are handled first, so that layout and painting have caught up before texts
    // are measured and the window is grabbed.
    QApplication::processEvents();
    // Comparing with an empty list makes a failure print the cut texts themselves, along with the
    // window's name.
    EXPECT_EQ(CutTexts(&d), QStringList()) << name;
    const QString shots = ShotsFolder();
    if (!shots.isEmpty()) {
        d.grab().save(shots + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
}

LOOK_TEST_F(ZostavyLook, EveryWindowShowsWhole)
{
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CKurzListDlg>([](CKurzListDlg& d) {
        EXPECT_EQ(d.m_list->GetItemText(1, 0), "02.03.2024");
        // The stored rate 30.1846 is rounded to three decimals for display.
        EXPECT_EQ(d.m_list->GetItemText(1, 4), "30.185");
        const QFontMetrics metrics(d.m_list->font());
        // Each cell of the second row must fit its column with 8 pixels to spare, measured in the
        // list's own font.
        for (int c = 0; c < d.m_list->GetColumnCount(); ++c)
            EXPECT_LE(metrics.horizontalAdvance(d.m_list->GetItemText(1, c)) + 8, d.m_list->GetColumnWidth(c))
                << c;
        Look(d, "KurzListDlg");
        // The click opens the editor and returns only when the next step has rejected it; the list
        // is closed after that.
        d.m_btnChange->click();
        d.reject();
    });
    script.Then<CKurzMenaDlg>([](CKurzMenaDlg& d) {
        Look(d, "KurzMenaDlg");
        d.reject();
    });
    CKurzListDlg kurzy(*m_doc);
    kurzy.DoModal();

    script.Then<CFaktUdajeDlg>([](CFaktUdajeDlg& d) {
        Look(d, "FaktUdajeDlg");
        d.m_btnChange->click();
        d.reject();
    });
    script.Then<CFaktUdajeInfoDlg>([](CFaktUdajeInfoDlg& d) {
        Look(d, "FaktUdajeInfoDlg");
        d.reject();
    });
    CFaktUdajeDlg profily(*m_doc);
    profily.DoModal();

    script.Then<CFaktVzorDlg>([](CFaktVzorDlg& d) {
        Look(d, "FaktVzorDlg");
        d.m_btnChange->click();
        d.reject();
    });
    script.Then<CFaktVzorLinkDlg>([](CFaktVzorLinkDlg& d) {
        Look(d, "FaktVzorLinkDlg");
        d.reject();
    });
    CFaktVzorDlg vzory(*m_doc);
    vzory.DoModal();

    script.Then<CZostavyDlg>([](CZostavyDlg& d) {
        Look(d, "ZostavyDlg");
        // This chain is three windows deep. The chooser closes first, then the editor, then this
        // list, as each click returns to the step that made it.
        d.m_btnChange->click();
        d.reject();
    });
    script.Then<CZostavaVzorDlg>([](CZostavaVzorDlg& d) {
        Look(d, "ZostavaVzorDlg");
        d.m_btnBrowse->click();
        d.reject();
    });
    script.Then<CZostavaVzorSuborDlg>([](CZostavaVzorSuborDlg& d) {
        Look(d, "ZostavaVzorSuborDlg");
        d.reject();
    });
    CZostavyDlg zostavy(*m_doc);
    zostavy.DoModal();
}

} // namespace
