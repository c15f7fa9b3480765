// The expense dialog, its note page, the link chooser it opens and the
// expenses tab of a case file as they show: no Slovak caption is cut. With
// VESTORIA_SHOTS set to a folder, each window is also written there as a PNG.
#include "billing/BillingRegistration.h"
#include "billing/VydavkyTDlg.h"
#include "billing/VydavokDlg.h"
#include "billing/VydavokPage.h"
#include "cases/SpisDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/PageTabCtrl.h"
#include "core/SubsystemRegistry.h"
#include "frame/SuvisSheet.h"
#include "platform/sys/OleDate.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

// `checked`: the part whose captions are checked (the whole window by default).
void Look(QWidget* window, const QString& name, QWidget* checked = nullptr)
{
    // Twice: the layout settles, then the lists size their columns to it.
    QApplication::processEvents();
    // The first pass can post new layout and resize events, which this second pass handles before
    // anything is measured or grabbed.
    QApplication::processEvents();
    // A cut caption fails the test without ending it, so the picture is still written and shows
    // the fault.
    EXPECT_EQ(CutTexts(checked ? checked : window), QStringList()) << name.toStdString();
    const QString folder = ShotsFolder();
    if (!folder.isEmpty()) {
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Gives each test an open office document with one case file, number 7, and two expenses on it: 1
// in the home currency with VAT and a note, 2 in yen without either.
class VydavokLook : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // An OLE date counts days from 30 December 1899, so 1 March 2024 becomes "45352", a whole
        // number that goes into the SQL as text.
        const QString day = QString::number(COleDate::FromDate(QDate(2024, 3, 1)).m_dt);
        // The single arg() call fills every %1, so the exchange rate row and both expenses carry
        // the same day. The IDs 1, 2 and 7 are the ones the tests open by.
        return QStringLiteral(
                   "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Šťastná', 'Ľubica');"
                   "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Účtovníctvo Žilina s.r.o.');"
                   "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (7, 12, 2024, 2);"
                   "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (7, 1, 1, 1);"
                   "INSERT INTO Kurzovy_listok (Datum, JPY_kurz, JPY_mnoz) VALUES (%1, 25, 100);"
                   "INSERT INTO Vydavky (ID, ID_Partner, ID_Projekt, ID_Autor, Zapisane, Uhradene, Nazov, Suma, "
                   "DPH, Kurz, Fakturovat, Poznamka) VALUES (1, 1, 7, 1, %1, %1, 'Súdny poplatok za návrh', "
                   "10.33, 20, 1, -1, 'Zaplatené v hotovosti, doklad v spise.');"
                   "INSERT INTO Vydavky (ID, ID_Partner, ID_Projekt, ID_Autor, Zapisane, Uhradene, Nazov, Suma, "
                   "ID_Mena, Kurz, Fakturovat) VALUES (2, 1, 7, 1, %1, %1, 'Ubytovanie, Tokio', 1000, 5, 0.25, 0);")
            .arg(day);
    }
    void SetUp() override
    {
        // The base set-up comes first, and m_doc is used only once OpenDocument has run.
        COfficeFixture::SetUp();
        OpenDocument();
        m_doc->m_bDph = 1;
    }
    // Opens a stored expense, runs the checks in `look` inside its modal loop, then closes it by
    // rejecting.
    void Edit(long id, const std::function<void(CVydavokDlg&)>& look)
    {
        CScriptedMessages messages;
        CModalScript script;
        // Queued before the dialog runs, because RunById returns only after this step has rejected
        // it. Capturing by reference works for the same reason: Edit is still on the stack.
        script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
            look(d);
            d.reject();
        });
        CVydavokDlg(*m_doc).RunById(id);
    }
};

LOOK_TEST_F(VydavokLook, TheExpenseDialogItsNotePageAndTheChooser)
{
    Edit(1, [](CVydavokDlg& d) {
        // 10.33 plus 20 % VAT is 12.396, shown rounded to 12.40.
        EXPECT_EQ(d.m_pPage->m_editSDph->text(), "12.40");
        Look(&d, QStringLiteral("VydavokDlg-home"));
        // The note page is brought to the front first, so that it is laid out and visible when
        // checked.
        d.Tabs()->setCurrentIndex(1);
        Look(&d, QStringLiteral("VydavokDlg-note"));
    });
    Edit(2, [](CVydavokDlg& d) {
        // The rate is shown as the rate row quotes it, 25 per 100 yen, which equals the stored
        // factor 0.25.
        EXPECT_EQ(d.m_pPage->m_editKurz->text(), "25.000/100");
        // 1000 yen times 0.25 gives 250.00.
        EXPECT_EQ(d.m_pPage->m_editVSk->text(), "250.00");
        EXPECT_FALSE(d.m_pPage->m_cbDph.isEnabled());
        Look(&d, QStringLiteral("VydavokDlg-foreign"));
    });
}

LOOK_TEST_F(VydavokLook, ANewExpense)
{
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CVydavokDlg>([](CVydavokDlg& d) {
        Look(&d, QStringLiteral("VydavokDlg-new"));
        d.Tabs()->setCurrentIndex(1);
        Look(&d, QStringLiteral("VydavokDlg-new-note"));
        d.reject();
    });
    CVydavokDlg dlg(*m_doc);
    dlg.RunNew();
}

LOOK_TEST_F(VydavokLook, TheLinkChooser)
{
    CScriptedMessages messages;
    CModalScript script;
    // The steps nest: the second runs while the first is still inside OnReassign.
    script
        .Then<CVydavokDlg>([](CVydavokDlg& d) {
            // Returns once the chooser is rejected by the next step; only then is the expense
            // dialog itself closed.
            d.OnReassign();
            d.reject();
        })
        .Then<CSuvisSheet>([](CSuvisSheet& sheet) {
            Look(&sheet, QStringLiteral("VydavokDlg-chooser"));
            sheet.reject();
        });
    CVydavokDlg(*m_doc).RunById(1);
}

LOOK_TEST_F(VydavokLook, TheExpensesTabOfACaseFile)
{
    // Billing is registered before the case dialog is built, so that its expenses page can be
    // among the tabs.
    RegisterBilling(CSubsystemRegistry::Instance());
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CSpisDlg>([](CSpisDlg& d) {
        // The page is found by its type, so the test doesn't depend on the tab order.
        for (int tab = 0; tab < d.Tabs()->GetItemCount(); ++tab)
            if (auto* page = qobject_cast<CVydavkyTDlg*>(d.PageWidget(tab))) {
                d.Tabs()->setCurrentIndex(tab);
                // The sum is before VAT and in the home currency: 10.33 + 1000 × 0.25 = 260.33.
                EXPECT_EQ(page->m_totals[3]->text(), "260.33");
                // Only the expenses page is checked for cut captions, while the picture shows the
                // whole dialog.
                Look(&d, QStringLiteral("SpisDlg-Vydavky"), page);
            }
        d.reject();
    });
    CSpisDlg(*m_doc).RunById(7);
}

} // namespace
