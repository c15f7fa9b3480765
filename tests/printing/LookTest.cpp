// The print settings' windows as a user sees them: no Slovak caption is cut
// and the order buttons show their icons. With VESTORIA_SHOTS set to a
// folder, each window is also written there as a PNG.
#include "printing/ColumnSettingsDlg.h"
#include "printing/DiarPrintFieldsDlg.h"
#include "printing/FieldChooserPage.h"
#include "printing/MediumDlg.h"
#include "printing/PrintHeaderDlg.h"
#include "printing/ReportParamsDlg.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/Shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Checks the window in its present state without showing or closing it, so the scripted steps
// below can call it on a dialog that is already open. The name labels a failure and becomes the
// picture's file name, so each call needs its own.
void Look(QWidget* window, const QString& name)
{
    // Comparing with an empty list makes a failure print the cut texts themselves; being nonfatal,
    // it still lets the picture be written.
    EXPECT_EQ(CutTexts(window), QStringList()) << name.toStdString();
    const QString folder = ShotsFolder();
    if (!folder.isEmpty()) {
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

void Show(QWidget* window, const QString& name)
{
    window->show();
    // Handles the events that showing the window has queued, such as layout and painting, before
    // its captions are measured.
    QApplication::processEvents();
    Look(window, name);
    window->hide();
}

} // namespace

using PrintLook = PrintFixture;

// Each dialog lives in its own block, so it is destroyed before the next one is built.
LOOK_TEST_F(PrintLook, SmallDialogsShowWholeCaptions)
{
    {
        CPrintHeaderDlg dlg;
        dlg.m_bHeader = 1;
        dlg.m_bHeaderDate = 1;
        dlg.m_strHeader = QStringLiteral("Zoznam klientov – advokátska kancelária");
        Show(&dlg, "PrintHeaderDlg");
    }
    {
        CMediumDlg dlg;
        Show(&dlg, "MediumDlg");
    }
    {
        CColumnSettingsDlg dlg;
        dlg.m_strDisplayName = QStringLiteral("Priezvisko");
        dlg.m_nLength = 40;
        dlg.m_bNewLine = 1;
        dlg.m_nIndent = 10;
        Show(&dlg, "ColumnSettingsDlg");
    }
    {
        CDiarPrintFieldsDlg dlg;
        Show(&dlg, "DiarPrintFieldsDlg");
    }
}

LOOK_TEST_F(PrintLook, TheFieldChooserShowsItsListsAndOrderIcons)
{
    // The rows belong to setting 3 of type 1 and must agree with m_nSetting and m_nType below.
    // Order runs from 0 to 5, and "IČO" and "Kontakty" are the captions the script selects by.
    Exec("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, Order, NewLine, Indent) "
         "VALUES (257, 3, 1, 'Názov', 60, 0, 0, 0), (261, 3, 1, 'IČO', 20, 1, 0, 0), "
         "(386, 3, 1, 'Kontakty', 0, 2, 0, 0), (516, 3, 1, 'Priezvisko', 40, 3, -1, 10), "
         "(515, 3, 1, 'Meno', 30, 4, 0, 0), (290, 3, 1, 'PSČ', 12, 5, 0, 0)");
    CReportParamsDlg dlg(*m_doc, nullptr);
    dlg.m_nTable = 1;
    dlg.m_nType = 1;
    dlg.m_nSetting = 3;
    dlg.m_strName = QStringLiteral("Klienti s kontaktmi");
    CModalScript script;
    // Steps are queued before DoModal, which blocks until the dialog closes. This one takes the
    // outer dialog; editing "Kontakty" brings up a second CReportParamsDlg, left to the next step.
    script.Then<CReportParamsDlg>([](CReportParamsDlg& outer) {
        CFieldChooserPage& page = *outer.Page();
        for (int id : {1060, 1063})
            EXPECT_FALSE(page.Button(id)->icon().isNull()) << id;
        SelectRow(page.ChosenList(), "IČO");
        Look(&outer, "ReportParamsDlg");
        SelectRow(page.ChosenList(), "Kontakty");
        page.EditSelected(page.ChosenList());
        outer.reject();
    });
    // Closing the inner dialog here is what lets the outer step go on to its own reject.
    script.Then<CReportParamsDlg>([](CReportParamsDlg& sub) {
        QApplication::processEvents();
        Look(&sub, "ReportParamsDlg-Kontakty");
        sub.reject();
    });
    dlg.DoModal();
}
