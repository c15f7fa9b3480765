#include "tests/core/users/LoginFixture.h"

#include "core/PravaDlg.h"
#include "core/SkupinyDlg.h"
#include "tests/support/ScriptedMessages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr int V = 1, E = 2, A = 4, D = 8, P = 16;

// Runs the rights dialog on `words` and closes it with OK after `act`.
template <typename Fn> RightsWords RunPrava(RightsWords words, Fn act)
{
    CPravaDlg dlg;
    dlg.m_Rights = words;
    dlg.show();
    act(dlg);
    dlg.accept();
    return dlg.m_Rights;
}

TEST(PravaDlg, RowRulesAndTheAllBoxes)
{
    RightsWords start;
    start.fill(0);
    start[RightsArea::Partner] = V | E | A; // three of five: "Všetky" partly set
    start[RightsArea::Kontakt] = 31;
    start[RightsArea::Ciselnik] = 31;           // a new group's 31 becomes 15 or 0
    start[RightsArea::ProjPolozka] = V | E | D; // hidden bits stay with view set
    start[RightsArea::Diar] = V | P;

    const RightsWords out = RunPrava(start, [](CPravaDlg& dlg) {
        EXPECT_EQ(dlg.Box("Partner", 0)->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(dlg.Box("Kontakt", 0)->checkState(), Qt::Checked);
        dlg.Box("Partner", 0)->click();  // a click on a partly set row clears it
        dlg.Box("Kontakt", V)->click();  // clearing view clears the row
        dlg.Box("Dokument", E)->click(); // edit without view does not stay
        dlg.Box("Ciselnik", V)->click(); // off: the code-list word becomes 0
        dlg.Box("Ciselnik", V)->click(); // on again: 15
        dlg.Box("Vydavky", 0)->click();  // an unchecked "all" sets the row
        dlg.Box("Diar", E)->click();
    });
    EXPECT_EQ(out[RightsArea::Partner], 0);
    EXPECT_EQ(out[RightsArea::Kontakt], 0);
    EXPECT_EQ(out[RightsArea::Dokument], 0);
    EXPECT_EQ(out[RightsArea::Ciselnik], 15);
    EXPECT_EQ(out[RightsArea::Vydavky], 31);
    EXPECT_EQ(out[RightsArea::Diar], V | E | P);
    EXPECT_EQ(out[RightsArea::ProjPolozka], V | E | D);

    const RightsWords cleared = RunPrava(start, [](CPravaDlg& dlg) { dlg.Box("ProjPolozka", V)->click(); });
    EXPECT_EQ(cleared[RightsArea::ProjPolozka], 0) << "clearing view clears the hidden boxes too";

    CPravaDlg defaults;
    EXPECT_EQ(defaults.m_Rights[RightsArea::PIne], 19);
    EXPECT_EQ(defaults.m_Rights[RightsArea::Ciselnik], 31);
    EXPECT_EQ(defaults.m_Rights[RightsArea::Faktury], 1);
}

using Groups = LoginFixture;

TEST_F(Groups, TheListDialogWritesOnOkByState)
{
    AddUser("Správca", "", "tajne");
    Exec("INSERT INTO Skupiny (Nazov, Partner) VALUES ('Advokáti', 31)");
    Exec("INSERT INTO Skupiny (Nazov, Partner) VALUES ('Sekretariát', 1)");
    Exec("INSERT INTO Skupiny (Nazov, Partner) VALUES ('Staré', 1)");
    AddUser("Nováková", "", "jana", 2);

    CSkupinyDlg dlg;
    dlg.m_Items = {{1, 0, "Advokáti", {}}, {2, 0, "Sekretariát", {}}, {3, 0, "Staré", {}}};
    dlg.m_pfnEditRights = [](QString&, RightsWords& words) {
        words[RightsArea::Diar] = 3;
        return int(mb::IDOK);
    };
    dlg.show();
    CScriptedMessages messages;
    // A duplicate in other letter case is refused.
    dlg.NameEdit()->setText("advokáti");
    messages.Expect("Duplicitný názov skupiny ...  ");
    dlg.OnAdd();
    EXPECT_EQ(dlg.List()->count(), 3);
    // A new group, then one added and deleted in the same dialog.
    dlg.NameEdit()->setText("Koncipienti   ");
    dlg.OnAdd();
    dlg.NameEdit()->setText("Omyl");
    dlg.OnAdd();
    messages.Expect("Určite zrušiť položku?  ", mb::IDYES);
    dlg.OnDelete();
    // Edit "Advokáti", delete "Sekretariát" (still used) and "Staré".
    dlg.List()->setCurrentRow(0);
    dlg.OnEdit();
    dlg.List()->setCurrentRow(1);
    messages.Expect("Určite zrušiť položku?  ", mb::IDYES);
    dlg.OnDelete();
    dlg.List()->setCurrentRow(1);
    messages.Expect("Určite zrušiť položku?  ", mb::IDYES);
    dlg.OnDelete();
    ASSERT_EQ(dlg.m_Items.size(), 5u);
    EXPECT_EQ(dlg.m_Items[3].Nazov, QString("Koncipienti"));
    EXPECT_EQ(dlg.m_Items[4].state, 3);

    CTessaroDoc doc;
    ASSERT_TRUE(doc.OpenDatabase());
    messages.Expect("Skupina \"Sekretariát\" je použitá, nebude vymazaná.  ");
    doc.SaveGroups(dlg.m_Items);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Skupiny").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT Diar FROM Skupiny WHERE Nazov = 'Advokáti'").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT Diar FROM Skupiny WHERE Nazov = 'Koncipienti'").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT PIne FROM Skupiny WHERE Nazov = 'Koncipienti'").toInt(), 19);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Skupiny WHERE Nazov = 'Staré'").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Skupiny WHERE Nazov = 'Omyl'").toInt(), 0);
}

} // namespace
