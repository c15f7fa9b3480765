// The invoice and receipt templates: what a box of one kind offers, what the
// list shows, and what the editor accepts and writes.
#include "billing/FaktVzorBox.h"
#include "billing/FaktVzorDlg.h"
#include "billing/FaktVzorLinkDlg.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Five templates whose order tells the tests something: "Záloha B" (10) stands before "Záloha A"
// (13), so a list sorted by name would show. Row 12 has no kind and row 14 holds a path that
// leaves its folder, the two edge cases the tests come back to.
class FaktVzor : public COfficeFixture
{
protected:
    // The DELETE comes first so that the table holds exactly these five rows and the fixed IDs 10
    // to 14 cannot clash with rows already there.
    QString DataScript() const override
    {
        return QStringLiteral(
            "DELETE FROM Faktura_vzor;"
            "INSERT INTO Faktura_vzor (ID, Nazov, Subor, Druh) VALUES "
            "(10, 'Záloha B', 'b.htm', 2), (11, 'Faktúra', 'f.htm', 1), (12, 'Bez druhu', 'x.htm', NULL),"
            "(13, 'Záloha A', 'a.htm', 2), (14, 'Mimo', '../mimo.htm', 2);");
    }
    void SetUp() override
    {
        // The base fixture has to be set up before the document is opened; the dialogs below are
        // built on *m_doc.
        COfficeFixture::SetUp();
        OpenDocument();
    }
};

TEST_F(FaktVzor, ABoxOffersItsKindInTableOrderByEntryIndex)
{
    struct Case
    {
        int druh;
        QStringList names;
    };
    // Kind 4 has no row and must give an empty box. The row with a NULL kind turns up under none
    // of the three kinds.
    const Case cases[] = {
        {1, {QStringLiteral("Faktúra")}},
        {2, {QStringLiteral("Záloha B"), QStringLiteral("Záloha A"), QStringLiteral("Mimo")}},
        {4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.druh);
        CFaktVzorBox box(c.druh);
        box.Subclass();
        QStringList names;
        for (int i = 0; i < box.count(); ++i) {
            names << box.itemText(i);
            // The item data is a position in m_entries, not a database ID: the second entry of
            // kind 2 carries 1, although its row is 13.
            EXPECT_EQ(box.GetItemData(i), i);
        }
        EXPECT_EQ(names, c.names);
        ASSERT_EQ(box.m_entries.size(), size_t(c.names.size()));
    }
    CFaktVzorBox box(2);
    box.Subclass();
    EXPECT_EQ(box.ChosenFile(), "b.htm"); // the first preselected
    box.SetCurSel(1);
    EXPECT_EQ(box.ChosenFile(), "a.htm");
    box.SetCurSel(2);
    EXPECT_EQ(box.ChosenFile(), ""); // a path out of Sablony/ is never used
}

TEST_F(FaktVzor, TheListShowsEveryKindAndTheKindlessRow)
{
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CFaktVzorDlg>([](CFaktVzorDlg& d) {
        QStringList names;
        for (int i = 0; i < d.m_list->count(); ++i)
            names << d.m_list->item(i)->text();
        EXPECT_EQ(names, (QStringList{"Záloha B", "Faktúra", "Bez druhu", "Záloha A", "Mimo"}));
        EXPECT_EQ(d.m_list->currentRow(), 0);
        // DoModal returns once the dialog is closed, so the step has to close it itself.
        d.reject();
    });
    CFaktVzorDlg dlg(*m_doc);
    dlg.DoModal();
}

TEST_F(FaktVzor, TheEditorNeedsANameAndAFileAndSavesTheNameAsTyped)
{
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CFaktVzorLinkDlg>([](CFaktVzorLinkDlg& d) {
        EXPECT_EQ(d.m_editNazov->text(), "Bez druhu");
        // A NULL kind selects nothing instead of falling back to the first kind.
        EXPECT_EQ(d.m_cbDruh->currentIndex(), -1);
        // Order matters: the last name stays in the field and is the one saved. Blanks alone do
        // not count as a name, yet the two trailing blanks of "Nový  " are kept.
        const std::pair<const char*, bool> names[] = {{"   ", false}, {"", false}, {"Nový  ", true}};
        for (const auto& [name, enabled] : names) {
            d.m_editNazov->setText(QString::fromUtf8(name));
            EXPECT_EQ(d.m_btnOK->isEnabled(), enabled) << '"' << name << '"';
        }
        // The stored kind is the index plus one, so index 3 is read back below as Druh 4.
        d.m_cbDruh->setCurrentIndex(3);
        d.accept();
    });
    CFaktVzorLinkDlg dlg(*m_doc);
    ASSERT_TRUE(dlg.Edit(12));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Faktura_vzor WHERE ID = 12")).toString(), "Nový  ");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Druh FROM Faktura_vzor WHERE ID = 12")).toInt(), 4);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Subor FROM Faktura_vzor WHERE ID = 12")).toString(), "x.htm");
}

TEST_F(FaktVzor, AStoredPathOutOfSablonyIsNotSavedAgain)
{
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("../mimo.htm"));
    CModalScript script;
    script.Then<CFaktVzorLinkDlg>([](CFaktVzorLinkDlg& d) {
        d.m_editNazov->setText(QStringLiteral("Iný"));
        d.accept();
        // The refused accept leaves the dialog open, so the step must reject it to let Edit return
        // false.
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    CFaktVzorLinkDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.Edit(14));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Faktura_vzor WHERE ID = 14")).toString(), "Mimo");
}

} // namespace
