// The document dialogs as a user sees them, grabbed to PNG files when
// VESTORIA_SHOTS names a folder.
#include "controls/MultiPageTabCtrl.h"
#include "documents/DokumentDlg.h"
#include "documents/VDokumentDlg.h"
#include "documents/VzorDlg.h"
#include "documents/VzorPjDlg.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

using DocumentPictures = DocumentsFixture;

// Neither setCurrentIndex nor the setText calls further down send the signals that stand for user
// input, so activated and textEdited are emitted by hand. A text missing from the box fails here
// and ends only this helper; the calling step goes on.
void Pick(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0);
    box->setCurrentIndex(i);
    emit box->activated(i);
}

TEST_F(DocumentPictures, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    auto save = [&folder](QWidget& w, const char* name) {
        // Pending layout and paint events are handled first, so that the picture shows the
        // finished dialog.
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            w.grab().save(folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png")));
    };
    // The steps are queued before any dialog opens and stand in the order in which the calls at
    // the end open the dialogs. Each ends its dialog with reject, or the modal call would not
    // return.
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        Pick(d.BinderCombo(), QStringLiteral("Zmluvy"));
        Pick(d.TemplateCombo(), QStringLiteral("Zmluva"));
        d.NameEdit()->setText(QStringLiteral("Kúpna zmluva – Žilina"));
        emit d.NameEdit()->textEdited(d.NameEdit()->text());
        save(d, "dokument-novy");
        d.reject();
    });
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        for (int tab = 0; tab < d.Tabs()->GetItemCount(); ++tab) {
            d.Tabs()->setCurrentIndex(tab);
            save(d, QStringLiteral("dokument-%1").arg(tab).toUtf8().constData());
        }
        d.reject();
    });
    script.Then<CVzorDlg>([&](CVzorDlg& d) {
        Pick(d.BinderCombo(), QStringLiteral("Zmluvy"));
        d.NameEdit()->setText(QStringLiteral("Odvolanie"));
        emit d.NameEdit()->textEdited(d.NameEdit()->text());
        save(d, "vzor");
        // The click opens the CVzorPjDlg modally inside this step, so the next queued step runs
        // and closes it before the reject below is reached.
        d.AddButton()->click();
        d.reject();
    });
    script.Then<CVzorPjDlg>([&](CVzorPjDlg& p) {
        save(p, "vzor-pridaj");
        p.reject();
    });
    script.Then<CVDokumentDlg>([&](CVDokumentDlg& d) {
        d.NameEdit()->setText(QStringLiteral("S"));
        save(d, "vyber-dokumentu");
        d.reject();
    });
    CDokumentDlg(*m_doc).ForOwners(1, 11, 0).RunNew();
    CDokumentDlg(*m_doc).RunById(1);
    m_doc->OnCmdMsg(32796);
    CVDokumentDlg(*m_doc).DoModal();
}

} // namespace
