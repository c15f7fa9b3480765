// The event types, written at once with their two flags, and the default
// overhead fees of the agendas.
#include "codelists/SpisyReziaDlg.h"
#include "codelists/SpisyReziaTrestneDlg.h"
#include "codelists/UdalostTypDlg.h"
#include "codelists/UdalostTypEdDlg.h"
#include "tests/codelists/CodeListFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Drives the event-type list through its dialog and reads the table back with SQL after each
// action, because no final OK gathers the changes. The helpers show a row as name and System
// value, with NULL turned into N so that it differs from 0, and find a list row by its text, since
// its position depends on the order of the list. The fee tests open their dialogs through document
// commands instead: a step is queued first, the command runs it, and the stored row is checked
// once the command has returned.
class EventTypes : public CodeListFixture
{
protected:
    QString Row(long id)
    {
        return Scalar("SELECT Nazov || '|' || IFNULL(System, 'N') FROM Udalost_Typ WHERE ID = ?",
                      {qlonglong(id)})
            .toString();
    }
    // The row of the list that shows a type.
    static int RowOf(CUdalostTypDlg& dlg, const QString& name)
    {
        // Column 2 shows the name; a click in column 0 concerns the System flag and one in column
        // 1 the Outlook flag.
        for (int i = 0; i < dlg.RowCount(); ++i)
            if (dlg.List()->model()->index(i, 2).data().toString() == name)
                return i;
        return -1;
    }
};

TEST_F(EventTypes, FlagClicksCycleAndAreWrittenAtOnce)
{
    const long call = Insert("INSERT INTO Udalost_Typ (Nazov, System) VALUES ('Telefonát', 0)");
    // 129 is 128 for System plus 1 for Outlook, so this type starts with both flags set.
    const long both = Insert("INSERT INTO Udalost_Typ (Nazov, System) VALUES ('Porada', 129)");
    CUdalostTypDlg dlg(*m_doc);
    dlg.show();
    // The two types inserted above join four that the fixture's data file already has.
    ASSERT_EQ(dlg.RowCount(), 6);
    EXPECT_EQ(dlg.List()->model()->index(0, 2).data().toString(), QStringLiteral("Porada")) << "by name";

    struct Click
    {
        long id;
        int column;
        const char* stored;
        bool deletable;
    };
    // The order matters, as each click starts from the value the one before it stored: Telefonát
    // goes 0, 1, 0, 128, 0, 0 and Porada goes from 129 to 0. Delete is disabled only after the
    // click that stores 128.
    const Click clicks[] = {
        {call, 1, "Telefonát|1", true},    // Outlook on
        {call, 1, "Telefonát|0", true},    // and off again
        {call, 0, "Telefonát|128", false}, // System on
        {call, 1, "Telefonát|0", true},    // any flag click clears a flagged row
        {call, 2, "Telefonát|0", true},    // the name column changes nothing
        {both, 0, "Porada|0", true},       // both flags go with one click
    };
    for (const Click& c : clicks) {
        const QString name = c.id == call ? QStringLiteral("Telefonát") : QStringLiteral("Porada");
        dlg.SelectRow(RowOf(dlg, name));
        dlg.OnClickList(c.column);
        EXPECT_EQ(Row(c.id), QString::fromUtf8(c.stored)) << c.column;
        EXPECT_EQ(dlg.DeleteButton()->isEnabled(), c.deletable);
    }
    // A name saved elsewhere after the list showed the row is not put back by a click.
    dlg.SelectRow(RowOf(dlg, "Telefonát"));
    // The list still shows "Telefonát" while the table says "Hovor". The click turns 0 into 1 and
    // leaves the new name, so it must write the flag alone and not the whole row as displayed.
    Exec("UPDATE Udalost_Typ SET Nazov = 'Hovor' WHERE ID = ?", {qlonglong(call)});
    dlg.OnClickList(1);
    EXPECT_EQ(Row(call), QStringLiteral("Hovor|1"));
    dlg.SelectRow(RowOf(dlg, "Úkon"));
    EXPECT_FALSE(dlg.DeleteButton()->isEnabled()) << "a built-in type";
    // Called directly, past the disabled button, so OnDelete itself has to refuse a type with the
    // System flag.
    dlg.OnDelete();
    EXPECT_EQ(Row(1), QStringLiteral("Úkon|128"));
}

TEST_F(EventTypes, AddChangeAndDeleteGoStraightToTheTable)
{
    CUdalostTypDlg dlg(*m_doc);
    dlg.show();
    EXPECT_FALSE(dlg.AddButton()->isEnabled());
    // The second round shows that a name already in the list is accepted again and that the
    // emptied edit can be filled anew.
    for (int i = 0; i < 2; ++i) {
        dlg.NameEdit()->setText("Pojednávanie");
        EXPECT_TRUE(dlg.AddButton()->isEnabled());
        dlg.OnAdd();
    }
    EXPECT_EQ(dlg.RowCount(), 6);
    EXPECT_EQ(Column("SELECT IFNULL(System, 'N') FROM Udalost_Typ WHERE Nazov = 'Pojednávanie'"),
              QStringList({"0", "0"}))
        << "the same name twice, no flags";
    // Row 5 is the last of six: a new type is put at the end, where sorting by name would have
    // placed it before "Úkon".
    EXPECT_EQ(dlg.List()->model()->index(5, 2).data().toString(), QStringLiteral("Pojednávanie"));
    EXPECT_TRUE(dlg.NameEdit()->text().isEmpty());

    // Changing: the edit dialog sets the name and both flags; a built-in type
    // freed of its flag can then be deleted.
    CModalScript script;
    script.Then<CUdalostTypEdDlg>([](CUdalostTypEdDlg& ed) {
        EXPECT_EQ(ed.NameEdit()->text(), QStringLiteral("Úkon"));
        EXPECT_TRUE(ed.SystemCheck()->isChecked());
        // An empty name disables OK, so the dialog cannot be confirmed until a name is typed
        // again.
        ed.NameEdit()->clear();
        EXPECT_FALSE(ed.OkButton()->isEnabled());
        ed.NameEdit()->setText("Úkon v spise");
        ed.SystemCheck()->setChecked(false);
        ed.OutlookCheck()->setChecked(true);
        ed.OkButton()->click();
    });
    dlg.SelectRow(RowOf(dlg, "Úkon"));
    dlg.OnChange();
    // The value goes from 128 to 1: System is cleared and Outlook set in one write, and with 128
    // gone the type may be deleted.
    EXPECT_EQ(Row(1), QStringLiteral("Úkon v spise|1"));
    EXPECT_TRUE(dlg.DeleteButton()->isEnabled());
    // Deleting does not ask whether planning items still use the type.
    Exec("INSERT INTO Diar (ID_UdalostTyp) VALUES (1)");
    dlg.OnDelete();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Udalost_Typ WHERE ID = 1").toInt(), 0);
    // Four types from the data file and two added made six; the deletion leaves five.
    EXPECT_EQ(dlg.RowCount(), 5);
    dlg.reject();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Udalost_Typ").toInt(), 5) << "closing keeps every change";
}

using Fees = CodeListFixture;

// Row 1 belongs to the dialog with two fees, while rows 2 and 3 are edited by the one with a
// single fee. The rows are set up so that a missing second fee, a leftover one and a fraction each
// occur once.
TEST_F(Fees, EachAgendaEditsItsRowAndTheOthersStoreNoSecondFee)
{
    Exec("UPDATE Spisy_rezia SET Poplatok = 25, Poplatok2 = NULL WHERE ID = 1");
    Exec("UPDATE Spisy_rezia SET Poplatok = 25.5, Poplatok2 = 7 WHERE ID = 3");
    CModalScript script;
    script.Then<CSpisyReziaTrestneDlg>([](CSpisyReziaTrestneDlg& dlg) {
        EXPECT_EQ(dlg.FeeEdit()->text(), QStringLiteral("25"));
        EXPECT_EQ(dlg.Fee2Edit()->text(), QStringLiteral("0")) << "NULL shows as 0";
        // The decimal comma is accepted on input, and 12,5 is stored as 12.5.
        dlg.Fee2Edit()->setText("12,5");
        dlg.accept();
    });
    m_doc->OnCmdMsg(32830);
    EXPECT_EQ(Column("SELECT Poplatok || '|' || Poplatok2 FROM Spisy_rezia WHERE ID = 1"),
              QStringList{"25.0|12.5"});

    script.Then<CSpisyReziaDlg>([](CSpisyReziaDlg& dlg) {
        // A fraction is shown with two decimals, so 25.5 reads "25.50", while the whole 25 above
        // reads just "25".
        EXPECT_EQ(dlg.FeeEdit()->text(), QStringLiteral("25.50"));
        dlg.FeeEdit()->setText("1.2.3");
        {
            // The inner block ties the expected message to this one accept, so the valid one
            // further down has to pass without any.
            CScriptedMessages msgs;
            msgs.Expect("Prosím zadajte číslo.  ");
            dlg.accept();
        }
        EXPECT_TRUE(dlg.isVisible()) << "a wrong number keeps the dialog open";
        dlg.FeeEdit()->setText("30");
        dlg.accept();
    });
    m_doc->OnCmdMsg(32832);
    // The row held 7 as its second fee; saving through the dialog without that field replaces it
    // with 0.
    EXPECT_EQ(Column("SELECT Poplatok || '|' || Poplatok2 FROM Spisy_rezia WHERE ID = 3"),
              QStringList{"30.0|0.0"});

    script.Then<CSpisyReziaDlg>([](CSpisyReziaDlg& dlg) {
        dlg.FeeEdit()->setText("99");
        dlg.reject();
    });
    m_doc->OnCmdMsg(32831);
    EXPECT_EQ(Column("SELECT Poplatok FROM Spisy_rezia WHERE ID = 2"), QStringList{"0"})
        << "Cancel writes nothing";

    // No row for the agenda: nothing shows.
    Exec("DELETE FROM Spisy_rezia WHERE ID = 4");
    // No step is queued for this command, because no dialog is to open.
    m_doc->OnCmdMsg(32833);
}
