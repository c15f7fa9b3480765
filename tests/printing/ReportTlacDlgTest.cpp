// The print-job dialog: the register's reports in the catalogue's order with
// the first preselected, each entry returning its own file and scope, the
// dates as the user left them, and a register without reports.
#include "codelists/ComboBoxTx.h"
#include "controls/DateCtrl.h"
#include "platform/ui/MessageService.h"
#include "printing/TlacDlg.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QPushButton>

namespace {

// The tests run a CTlacDlg over a few seeded catalogue rows and compare what it returns with those
// rows. SetUp opens the document that each dialog is built on. A CModalScript step is queued
// before DoModal, receives the dialog while DoModal is running, and must close it with accept or
// reject so that the call returns. Only then does the test read the result, file, kind and dates
// from the dialog object.
class ReportTlacDlg : public COfficeFixture
{
protected:
    // 901 and 902 share a name, so only the row's position can tell them apart. 903 has no kind,
    // name or file, and 904 belongs to register 10, so a dialog for register 9 lists three
    // entries.
    QString DataScript() const override
    {
        // Register 9 with these rows only, not the shipped ones.
        return QStringLiteral("DELETE FROM Zostavy WHERE Register = 9;"
                              "INSERT INTO Zostavy (ID, Druh, Nazov, Register, Subor) VALUES "
                              "(901, 0, 'Týždeň', 9, 'a.htm'), (902, 1, 'Týždeň', 9, 'b.htm'),"
                              "(903, NULL, NULL, 9, NULL), (904, 1, 'Iný register', 10, 'c.htm');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
};

struct Pick
{
    const char* what;
    int item; // -1: left as preselected
    // True sets 31 December 2004 to 1 January 2004 and expects both back unswapped; false leaves
    // the date boxes alone and expects null dates.
    bool fromLaterThanTo = false;
    QString subor;
    int druh;
};

TEST_F(ReportTlacDlg, ReturnsTheChosenEntryAndTheDatesAsLeft)
{
    const Pick picks[] = {
        {"preselected", -1, false, QStringLiteral("a.htm"), 0},
        {"same name, second entry", 1, false, QStringLiteral("b.htm"), 1},
        {"NULL columns", 2, true, QString(), 0},
    };
    // Each pick gets its own dialog and script, so no selection or date carries over to the next
    // one.
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.what);
        CTlacDlg dlg(*m_doc, 9);
        CModalScript script;
        script.Then<CTlacDlg>([&](CTlacDlg& d) {
            EXPECT_EQ(d.m_cbZostavy->count(), 3);
            EXPECT_EQ(d.m_cbZostavy->currentIndex(), 0);
            EXPECT_EQ(d.m_cbZostavy->itemText(1), QStringLiteral("Týždeň"));
            if (p.item >= 0)
                d.m_cbZostavy->setCurrentIndex(p.item);
            if (p.fromLaterThanTo) {
                d.m_dtOd->SetYMD(2004, 12, 31);
                d.m_dtDo->SetYMD(2004, 1, 1);
            }
            d.accept();
        });
        ASSERT_EQ(dlg.DoModal(), mb::IDOK);
        EXPECT_EQ(dlg.GetSubor(), p.subor);
        EXPECT_EQ(dlg.m_nDruh, p.druh);
        if (p.fromLaterThanTo) {
            EXPECT_EQ(dlg.GetDatumOd().GetDate(), QDate(2004, 12, 31));
            EXPECT_EQ(dlg.GetDatumDo().GetDate(), QDate(2004, 1, 1));
        } else {
            EXPECT_EQ(dlg.GetDatumOd().GetStatus(), COleDate::null);
            EXPECT_EQ(dlg.GetDatumDo().GetStatus(), COleDate::null);
        }
    }
}

TEST_F(ReportTlacDlg, WithoutAReportPrintKeepsTheDialogOpen)
{
    CTlacDlg dlg(*m_doc, 99); // a register no report names
    CModalScript script;
    script.Then<CTlacDlg>([](CTlacDlg& d) {
        EXPECT_EQ(d.m_cbZostavy->count(), 0);
        d.accept();
        // With no entry to print, accept must not end the dialog. The reject that follows is what
        // lets DoModal return, with IDCANCEL.
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_EQ(dlg.DoModal(), mb::IDCANCEL);
}

LOOK_TEST_F(ReportTlacDlg, LooksRightWithTheShippedReports)
{
    // DataScript deletes only the rows of register 9, so register 4 still has its shipped ones.
    CTlacDlg dlg(*m_doc, 4);
    CModalScript script;
    script.Then<CTlacDlg>([](CTlacDlg& d) {
        EXPECT_EQ(d.m_cbZostavy->itemText(0), QStringLiteral("Zoznam spisov"));
        EXPECT_EQ(d.m_cbZostavy->itemText(1), QStringLiteral("Spis - trestná vec"));
        for (QPushButton* b : d.findChildren<QPushButton*>())
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        const QString out = ShotsFolder();
        if (!out.isEmpty())
            d.grab().save(QDir(out).filePath(QStringLiteral("TlacDlg.png")));
        d.reject();
    });
    dlg.DoModal();
}

} // namespace
