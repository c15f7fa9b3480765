// The note page and the keys the pages keep from their owner, on real
// widgets in a shown owner dialog.
#include "frame/IneTDlg.h"
#include "clients/ZvlParTDlg.h"
#include "controls/PageTabCtrl.h"
#include "core/Rights.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Printers.h"
#include "tests/support/office/OfficeFixture.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class PageKeys : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
};

// An owner dialog with one tab page, as the record dialogs host them.
struct Owner
{
    // The page is added before the dialog is shown and activated, because the keys and the focus
    // of the tests need a visible, active window.
    Owner(QWidget* page, unsigned id, const QString& label)
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(tabs);
        tabs->AddPage(page, id, label);
        ShowActive(dialog);
    }
    QDialog dialog;
    // Has to follow the dialog, whose address its initializer takes. The dialog is its parent and
    // deletes it.
    CPageTabCtrl* tabs = new CPageTabCtrl(&dialog);
};

struct KeyCase
{
    const char* name;
    bool note; // the note page, else an attribute page
    Qt::Key key;
};

TEST_F(PageKeys, EscAndEnterInAPageLeaveTheOwnerOpen)
{
    const std::vector<KeyCase> cases = {
        {"Esc in the attribute list", false, Qt::Key_Escape},
        {"Enter in the attribute list", false, Qt::Key_Return},
        {"Esc in the note", true, Qt::Key_Escape},
        {"Enter in the note", true, Qt::Key_Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pages are created and the one the case does not use is deleted at once. From then
        // on its pointer dangles, so each later use of note or attr has to be chosen by c.note.
        auto* note = new CIneTDlg;
        note->m_nRights = AccessRight::View | AccessRight::Edit;
        auto* attr = new CZvlParTDlg(*m_doc);
        QWidget* page = c.note ? static_cast<QWidget*>(note) : attr;
        delete (c.note ? static_cast<QWidget*>(attr) : note);
        Owner owner(page, c.note ? 152 : 161, QStringLiteral("Tab"));
        QWidget* target = c.note ? static_cast<QWidget*>(note->TextBox()) : attr->List();
        target->setFocus();
        QTest::keyClick(target, c.key);
        EXPECT_TRUE(owner.dialog.isVisible());
        // 0 rules out an accept through Enter; an Esc that got through would have hidden the
        // dialog, which the line above checks.
        EXPECT_EQ(owner.dialog.result(), 0);
        if (c.note) {
            // Enter belongs to the note and becomes a line break in it, while Esc leaves the text
            // empty.
            EXPECT_EQ(note->TextBox()->toPlainText(),
                      c.key == Qt::Key_Return ? QStringLiteral("\n") : QString());
        }
    }
}

struct NoteCase
{
    const char* name;
    short rights;
    bool editable;
};

TEST_F(PageKeys, NotePageFollowsTheOwnersRightsAndIsReadBackAlive)
{
    const std::vector<NoteCase> cases = {
        {"view only", AccessRight::View, false},
        {"view and edit", AccessRight::View | AccessRight::Edit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* note = new CIneTDlg;
        // Text and rights are set before the page is shown in its owner, so that they are there
        // when the controls are checked.
        note->m_strText = QStringLiteral("Poznámka");
        note->m_nRights = c.rights;
        Owner owner(note, 152, QStringLiteral("Iné"));
        EXPECT_EQ(note->TextBox()->isEnabled(), c.editable);
        EXPECT_EQ(note->TextBox()->toPlainText(), QStringLiteral("Poznámka"));
        if (c.editable) {
            note->TextBox()->setFocus();
            note->TextBox()->moveCursor(QTextCursor::End);
            // Makes the note longer than it may be: 8 characters of "Poznámka" and 1100 more are
            // 1108, of which ReadControls keeps 1023.
            note->TextBox()->insertPlainText(QString(1100, u'x'));
        }
        // Called while the owner is still shown, it copies the text box back into m_strText; the
        // note that was only viewed comes back with its 8 characters.
        note->ReadControls();
        EXPECT_EQ(note->m_strText.size(), c.editable ? 1023 : 8);
    }
}

} // namespace
