// The client and contact dialogs as a user sees them, grabbed to PNG files
// when VESTORIA_SHOTS names a folder.
#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "frame/SuvisSheet.h"
#include "tests/clients/ClientDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Queues one handler per expected modal dialog and then opens the dialogs in that same order, so
// each handler drives the dialog it was written for. Client 1 comes first, then contact 11, whose
// transfer button brings up the sheet that the third handler grabs. A second script covers a new
// contact. Handlers end their dialog with reject, which lets the modal call return.
TEST_F(ClientDialogs, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    Exec(QStringLiteral("UPDATE Kontakt SET Ulica = 'Hlavná 12', Mesto = 'Žilina' WHERE ID_Partner = 1"));
    Exec(QStringLiteral(
        "INSERT INTO Kontakt (ID_Partner, Priezvisko, Meno, Ulica, Mesto) VALUES "
        "(1, 'Šťastný', 'Ľubomír', 'Dlhá 4', 'Košice'), (1, 'Ďurčová', 'Žofia', NULL, 'Nitra')"));
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        for (int tab = 0; tab < d.Tabs()->GetItemCount(); ++tab) {
            d.Tabs()->setCurrentIndex(tab);
            // Lets pending layout and paint events of the new page run before the grab.
            QCoreApplication::processEvents();
            EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/klient-%1.png").arg(tab)));
        }
        // What a disabled tab holds until its part is there.
        QWidget* pending = d.PageWidget(3);
        // This page was not necessarily laid out by the tab control, so it borrows the size of the
        // first page.
        pending->resize(d.PageWidget(0)->size());
        EXPECT_TRUE(pending->grab().save(folder + QStringLiteral("/klient-pending.png")));
        d.reject();
    });
    const auto everyTab = [&](CKontaktDlg& k, const QString& name) {
        for (int tab = 0; tab < k.Tabs()->GetItemCount(); ++tab) {
            k.Tabs()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            EXPECT_TRUE(k.grab().save(folder + QStringLiteral("/%1-%2.png").arg(name).arg(tab)));
        }
    };
    script.Then<CKontaktDlg>([&](CKontaktDlg& k) {
        everyTab(k, QStringLiteral("kontakt"));
        k.Tabs()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        // The dialog with its switch menu open beside the arrow.
        QPixmap dialog = k.grab();
        QMenu* menu = k.SwitchMenu();
        // Grabbing does not pop the menu up, so the signal is sent by hand for whatever is
        // connected to it.
        emit menu->aboutToShow();
        menu->adjustSize();
        const QPixmap popup = menu->grab();
        const QPoint at = k.SwitchButton()->mapTo(&k, QPoint(-1, k.SwitchButton()->height()));
        // The canvas grows when the menu hangs below the dialog: a dialog 400 high with a 100 high
        // menu at y 380 needs 480.
        QPixmap both(dialog.width(), std::max(dialog.height(), at.y() + popup.height()));
        // A new QPixmap holds undefined pixels, which would show beside the menu.
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, dialog);
        painter.drawPixmap(at, popup);
        painter.end();
        EXPECT_TRUE(both.save(folder + QStringLiteral("/kontakt-menu.png")));
        // Opens the sheet while this dialog is still up, so its handler must be queued directly
        // after this one.
        k.TransferButton()->click();
        k.reject();
    });
    script.Then<CSuvisSheet>([&](CSuvisSheet& sheet) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(sheet.grab().save(folder + QStringLiteral("/preradit.png")));
        sheet.reject();
    });
    CPartnerDlg(*m_doc).RunById(1);
    CKontaktDlg(*m_doc).RunById(11);
    CModalScript fresh;
    fresh.Then<CKontaktDlg>([&](CKontaktDlg& k) {
        everyTab(k, QStringLiteral("kontakt-novy"));
        k.reject();
    });
    // Must be set before RunNew, so that client 1 is the current one when the new contact opens.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 1;
    CKontaktDlg(*m_doc).RunNew();
}

} // namespace
