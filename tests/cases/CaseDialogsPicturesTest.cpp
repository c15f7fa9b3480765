// Pictures of the case dialog of each agenda, its detail and fee pages, the
// tariff calculator and the boxes they show, for a person to look at
// (VESTORIA_SHOTS names the folder).
#include "cases/Odmena2Page.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisDlg.h"
#include "cases/TarifnaOdmenaDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "tests/cases/CaseDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Takes screenshots of the case dialogs for a person to view, and checks only that each picture is
// saved. It first fills in the fixture's rows so that the pages have something to show, then walks
// the tabs of cases 1 to 4 and of a new case per agenda, and ends with the tariff calculator and
// the box of a delete. Each modal call blocks, so its script of steps is queued beforehand and
// must close what it pictures.
TEST_F(CaseDialogs, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    RegisterStandIns();
    // Dates are day numbers with the time as a fraction: 45400.75 is 18 April 2024, 18:00.
    Exec(QStringLiteral("UPDATE Spisy SET Ukoncene = 45400.75, Znacka = '3T 45/2024', Poznamka = 'Obhajoba "
                        "ustanovená súdom; klient žiada informácie e-mailom.' WHERE ID = 1"));
    // The fixture gives case 1 no criminal detail row, so without this insert its detail page
    // would have no stored data.
    Exec(QStringLiteral(
        "INSERT INTO Spisy_trestne (ID_Spis, Policia, CK1, Prokuratura, CK2, Sud1, CK3, Rozhod1, "
        "Pravoplat1, Vazba1, Text) VALUES (1, 'OR PZ Žilina', 'ČVS:ORP-12/2024', 'OP Žilina', "
        "'1 Pv 45/24', 'OS Žilina', '3T 45/2024', 45400, 45430, 45352, 'väzobná vec')"));
    Exec(QStringLiteral("INSERT INTO Spisy_trestne_vec (Nazov) VALUES ('Krádež'), ('Podvod')"));
    // Today's day number is counted from 30 December 1899, the same scale as the dates above; only
    // the euro columns are filled.
    Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz) VALUES (?, 30.126, 1)"),
         {QDate::currentDate().toJulianDay() - QDate(1899, 12, 30).toJulianDay()});
    for (long id : {1L, 2L, 3L, 4L}) {
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            for (int tab = 0; tab < d.Tabs()->GetItemCount(); ++tab) {
                d.Tabs()->setCurrentIndex(tab);
                // Lets the pending layout and painting of the newly chosen tab run before the
                // grab.
                QCoreApplication::processEvents();
                EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/spis-%1-%2.png").arg(id).arg(tab)));
            }
            // Ends the modal loop, so RunById returns and the next case can open.
            d.reject();
        });
        // Case 1 is in euro, rated today; case 3 in CZK, which has no rate today.
        if (id == 3) {
            // The fixture leaves this case's currency NULL, so it is set before the dialog loads
            // the row.
            Exec(QStringLiteral("UPDATE Spisy SET ID_Mena = 2 WHERE ID = 3"));
            script.Then<QMessageBox>([&](QMessageBox& box) {
                EXPECT_TRUE(box.grab().save(folder + QStringLiteral("/kurz.png")));
                box.accept();
            });
        }
        CSpisDlg(*m_doc).RunById(id);
    }
    // A new case of each agenda, its number from the agenda's series.
    for (int druh : {DruhTrestne, DruhSporove, DruhNesporObch, DruhNesporObcan}) {
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            for (int tab = 0; tab < d.Tabs()->GetItemCount(); ++tab) {
                d.Tabs()->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                // Named by agenda and tab, so these files don't overwrite those of the stored
                // cases.
                EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/spis-novy-%1-%2.png").arg(druh).arg(tab)));
            }
            d.reject();
        });
        CSpisDlg(*m_doc).ForAgenda(druh).RunNew();
    }
    {
        CModalScript script;
        script.Then<CTarifnaOdmenaDlg>([&](CTarifnaOdmenaDlg& d) {
            d.ValueEdit()->setText(QStringLiteral("12345"));
            // Called directly in place of a button press, so the picture holds the results for
            // 12345.
            d.OnCompute();
            EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/tarif.png")));
            d.reject();
        });
        CTarifnaOdmenaDlg().DoModal();
    }
    {
        CModalScript script;
        script.Then<QMessageBox>([&](QMessageBox& box) {
            EXPECT_TRUE(box.grab().save(folder + QStringLiteral("/odmietnutie.png")));
            box.accept();
        });
        // Case 3 is the one case with an invoice in the fixture.
        CSpisDlg(*m_doc).DeleteRecord(3);
    }
}

} // namespace
