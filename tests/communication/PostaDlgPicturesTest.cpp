// Pictures of the communication dialog, a stored item of each fixture row and
// a new one, on every tab, for a person to look at (VESTORIA_SHOTS names the
// folder).
#include "communication/PostaDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "tests/communication/PostaFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"

#include <QCoreApplication>

namespace {

using PostaDialog = PostaFixture;

void SaveTabs(CPostaDlg& d, const QString& folder, const QString& name)
{
    for (int tab = 0; tab < d.Tabs()->count(); ++tab) {
        d.Tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/posta-%1-%2.png").arg(name).arg(tab)));
    }
    d.reject();
}

TEST_F(PostaDialog, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    for (long id : {1L, 2L, 3L}) {
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) { SaveTabs(d, folder, QString::number(id)); });
        CPostaDlg(*m_doc).RunById(id);
    }
    SetContext(1, 11, 0);
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) { SaveTabs(d, folder, QStringLiteral("new")); });
    CPostaDlg dlg(*m_doc);
    dlg.m_nPresetDruh = 1;
    dlg.RunNew();
}

} // namespace
