// The templates dialog run by the code lists' templates command: names unique
// within a binder, new templates written back with their file, and what was
// added and deleted again leaving nothing.
#include "documents/VzorDlg.h"
#include "documents/VzorPjDlg.h"
#include "platform/ui/CommandRouter.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The same number is used to ask for the command's state and to run it.
constexpr unsigned kTemplatesCommand = 32796;

// The list's own order is kept, so the comparisons also check where a new item lands.
QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

using TemplatesDialog = DocumentsFixture;

TEST_F(TemplatesDialog, TheCommandWaitsForTheDialogOfTheDocuments)
{
    // With the registry empty the command has no dialog to open. Each question below gets its own
    // CCmdUI, so the first answer cannot carry over into the second.
    CSubsystemRegistry::Instance().Clear();
    CCmdUI before(kTemplatesCommand);
    m_doc->OnUpdateCmdUI(before);
    EXPECT_FALSE(before.m_bEnabled);
    RegisterDocuments(CSubsystemRegistry::Instance());
    CCmdUI after(kTemplatesCommand);
    m_doc->OnUpdateCmdUI(after);
    EXPECT_TRUE(after.m_bEnabled);
}

// The second script entry runs nested in the first: the accepted Add click opens CVzorPjDlg while
// CVzorDlg is still open. The refused click opens none, so one entry is enough.
TEST_F(TemplatesDialog, ANameIsRefusedOnlyWhenTheBinderListsItInAnyCase)
{
    CModalScript script;
    script.Then<CVzorDlg>([&](CVzorDlg& d) {
        EXPECT_EQ(Items(d.List()), QStringList{"Žiadosť"});
        EXPECT_EQ(d.EditorField()->text(), QStringLiteral("Text"));
        TypeInto(d.NameEdit(), QStringLiteral("ŽIADOSŤ"));
        {
            // The inner block limits the expected message to the refused click.
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Duplicitný názov vzoru ...  "));
            d.AddButton()->click();
        }
        EXPECT_EQ(d.NameEdit()->text(), QStringLiteral("ŽIADOSŤ"));
        // The typed name stays in the field across the change of binder, so the same text is
        // accepted here without typing it again.
        Pick(d.BinderCombo(), QStringLiteral("Zmluvy"));
        EXPECT_EQ(Items(d.List()), (QStringList{"Plná moc", "Zmluva"}));
        d.AddButton()->click();
        EXPECT_EQ(Items(d.List()), (QStringList{"Plná moc", "Zmluva", "ŽIADOSŤ"}));
        EXPECT_EQ(d.EditorField()->text(), QStringLiteral("Písanie"));
        EXPECT_TRUE(d.NameEdit()->text().isEmpty());
        d.reject();
    });
    script.Then<CVzorPjDlg>([](CVzorPjDlg& p) {
        EXPECT_EQ(p.NameEdit()->text(), QStringLiteral("ŽIADOSŤ"));
        EXPECT_TRUE(p.OkButton()->isEnabled());
        p.OkButton()->click();
    });
    m_doc->OnCmdMsg(kTemplatesCommand);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vzor")), 6) << "Cancel writes nothing";
}

TEST_F(TemplatesDialog, ANewTemplateIsWrittenWithItsFileUnlessDeletedBeforeOk)
{
    // The deleting pass comes first: it leaves no row behind, so the second pass can use the same
    // name in the same binder.
    for (const bool deleteAgain : {true, false}) {
        // Kept outside the script because the path is checked after the dialog has gone.
        QString temporary;
        CModalScript script;
        script.Then<CVzorDlg>([&](CVzorDlg& d) {
            Pick(d.BinderCombo(), QStringLiteral("Podania"));
            TypeInto(d.NameEdit(), QStringLiteral("Odvolanie"));
            d.AddButton()->click();
            // The entry just added is the last one; until OK its file is a temporary one.
            temporary = d.Entries().back().strSubor;
            EXPECT_TRUE(QFileInfo::exists(temporary));
            if (deleteAgain) {
                CScriptedMessages messages;
                messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
                d.OnDelete();
            }
            d.accept();
        });
        script.Then<CVzorPjDlg>([](CVzorPjDlg& p) {
            Pick(p.EditorCombo(), QStringLiteral("Text"));
            p.OkButton()->click();
        });
        m_doc->OnCmdMsg(kTemplatesCommand);
        // Count hands back the query's first value, here the ID itself; zero is read as no such
        // row.
        const long id =
            Count(QStringLiteral("SELECT ID FROM Vzor WHERE Nazov = 'Odvolanie' AND ID_Sanon = 2 AND "
                                 "ID_Editor = 2"));
        EXPECT_EQ(id != 0, !deleteAgain);
        // The temporary file must be gone in both passes, whether the template was saved or
        // dropped.
        EXPECT_FALSE(QFileInfo::exists(temporary)) << deleteAgain;
        const QStringList files = QDir(m_doc->m_strAppDir + QStringLiteral("vzory"))
                                      .entryList({QStringLiteral("*.txt")}, QDir::Files);
        // The stored file is named after the record's ID. In the deleting pass the ID is 0, so the
        // check is that there is no 0.txt.
        EXPECT_EQ(files.contains(QStringLiteral("%1.txt").arg(id)), !deleteAgain)
            << files.join(' ').toStdString();
    }
}

TEST_F(TemplatesDialog, WithoutEditorsANewTemplateCannotBeConfirmed)
{
    // The editors are removed before the dialog is constructed, so it has none to offer.
    Exec(QStringLiteral("DELETE FROM Editor"));
    CVzorPjDlg p(*m_doc, QStringLiteral("Návrh"));
    CModalScript script;
    script.Then<CVzorPjDlg>([](CVzorPjDlg& dlg) {
        EXPECT_FALSE(dlg.OkButton()->isEnabled());
        dlg.reject();
    });
    EXPECT_EQ(p.DoModal(), mb::IDCANCEL);
}

} // namespace
