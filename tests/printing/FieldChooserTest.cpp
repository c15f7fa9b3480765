// The report field chooser: moving fields between the two lists with their
// marks and order, the nested choice of a sub-list's fields, and the save
// that replaces a setting's rows in one transaction.
#include "printing/ColumnSettingsDlg.h"
#include "printing/FieldChooserPage.h"
#include "printing/ReportParamsDlg.h"
#include "tests/printing/PrintFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The list's number, used by Run as the dialog's type and by Stored as the default Type to read.
constexpr long kClients = 1;

// The row holds the address of its field, not a copy, so the result lives only as long as the
// field list behind the page. Null when no row is selected.
CPrintField* Selected(QTreeWidget* list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty()
               ? nullptr
               : reinterpret_cast<CPrintField*>(selected.front()->data(0, Qt::UserRole).value<quintptr>());
}

// Chooses the offered fields with these captions, in this order.
void Choose(CFieldChooserPage& page, const QStringList& captions)
{
    // OnChoose works on the selected row, so each caption is selected first; the order of the
    // captions becomes the order in the chosen list.
    for (const QString& caption : captions) {
        SelectRow(page.OfferedList(), caption);
        page.OnChoose();
    }
}

} // namespace

// Run opens the dialog modally, so the test's steps sit in a CModalScript that must exist before
// DoModal starts. Stored reads the rows back from the database, apart from the dialog's own state.
class FieldChooser : public PrintFixture
{
protected:
    // Runs the chooser for the client list's setting; `act` answers it.
    int Run(long setting, std::function<void(CReportParamsDlg&)> act, CReportParamsDlg* dlg = nullptr)
    {
        // The script stays in scope until the inner Run returns, so it is still there to answer
        // when the dialog opens.
        CModalScript script;
        script.Then<CReportParamsDlg>(act);
        return Run(setting, dlg);
    }
    // The same, answered by a script the caller made.
    int Run(long setting, CReportParamsDlg* dlg = nullptr)
    {
        // Callers that save afterwards pass their own dialog, since this one is gone when Run
        // returns.
        CReportParamsDlg own(*m_doc, nullptr);
        CReportParamsDlg& d = dlg ? *dlg : own;
        d.m_nTable = 1;
        d.m_nType = kClients;
        d.m_nSetting = setting;
        return d.DoModal();
    }
    // The setting's rows in order: field, caption, order.
    QStringList Stored(long setting, long type = kClients)
    {
        // Joining with NULL gives NULL in SQL, so without ifnull a row lacking a caption would
        // lose its number and order too. A row reads like "257 Firma 1".
        return Column("SELECT ID_Field || ' ' || ifnull(DisplayName, '<null>') || ' ' || Order FROM "
                      "FieldSetting WHERE ID_Setting = ? AND Type = ? ORDER BY Order",
                      {QVariant::fromValue<qlonglong>(setting), QVariant::fromValue<qlonglong>(type)});
    }
    void StoreSetting5()
    {
        // The first four rows are the setting under test; 516 directly follows the sub-list 386
        // and belongs to it. The last two differ only in the list or the setting and must survive
        // each save.
        Exec("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, Order, NewLine, "
             "Indent) VALUES (258, 5, 1, 'Forma', 20, 0, 0, 0), (257, 5, 1, 'Firma', 60, 1, -1, 5), "
             "(386, 5, 1, 'Kontakty', 0, 2, 0, 0), (516, 5, 1, 'Priezvisko', 40, 3, 0, 0), "
             "(257, 5, 2, 'Zoznam kontaktov', 10, 0, 0, 0), (257, 6, 1, 'Iné nastavenie', 10, 0, 0, 0)");
    }
};

TEST_F(FieldChooser, AFieldChosenAndRemovedAgainCarriesNeitherMark)
{
    StoreSetting5();
    Run(5, [](CReportParamsDlg& dlg) {
        CFieldChooserPage& page = *dlg.Page();
        // Four rows are stored but three are shown: Priezvisko is held inside Kontakty.
        EXPECT_EQ(Rows(page.ChosenList()), (QStringList{"Forma", "Firma", "Kontakty"}));
        // A field offered at the start, and one chosen when loaded.
        for (const QString& caption : {QStringLiteral("IČO"), QStringLiteral("Firma")}) {
            const bool wasChosen = caption == QStringLiteral("Firma");
            QTreeWidget* first = wasChosen ? page.ChosenList() : page.OfferedList();
            QTreeWidget* second = wasChosen ? page.OfferedList() : page.ChosenList();
            SelectRow(first, caption);
            // The pointer is taken before the first move and read after the second, so the test
            // relies on both lists passing on the same field object.
            CPrintField* field = Selected(first);
            wasChosen ? page.OnRemove() : page.OnChoose();
            SelectRow(second, caption);
            wasChosen ? page.OnChoose() : page.OnRemove();
            // The two moves must cancel out in either direction, leaving the field as it was
            // loaded: IČO is chosen and then removed, Firma removed and then chosen.
            EXPECT_EQ(field->m_nFlags &
                          (PrintFieldFlags::ChosenSinceLoading | PrintFieldFlags::RemovedSinceLoading),
                      0)
                << caption.toStdString();
        }
        dlg.reject();
    });
}

TEST_F(FieldChooser, TheButtonsFollowTheSelection)
{
    Run(0, [](CReportParamsDlg& dlg) {
        CFieldChooserPage& page = *dlg.Page();
        EXPECT_TRUE(Rows(page.ChosenList()).isEmpty()) << "a new setting chooses nothing";
        // All 23 fields of the table are on offer: 14 values and 9 sub-lists.
        EXPECT_EQ(page.OfferedList()->topLevelItemCount(), 23);
        // One digit for each button in the order >> > < << up down, so "100000" means that only >>
        // can be pressed.
        auto enabled = [&page] {
            QString s;
            for (int id : {1045, 1050, 1054, 1057, 1060, 1063})
                s += page.Button(id)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        EXPECT_EQ(enabled(), "100000");
        Choose(page, {"Názov", "IČO"});
        EXPECT_EQ(enabled(), "110100") << "the row after the chosen one is selected";
        // With the offered selection gone, > must be off in the cases below. Názov is the first of
        // two rows and can only go down; IČO is the last and can only go up.
        page.OfferedList()->clearSelection();
        const struct
        {
            const char* row;
            const char* buttons; // >> > < << up down
        } cases[] = {{"Názov", "101101"}, {"IČO", "101110"}};
        for (const auto& c : cases) {
            SelectRow(page.ChosenList(), c.row);
            EXPECT_EQ(enabled(), c.buttons) << c.row;
        }
        // IČO is still selected from the last case. The selection must travel with the row, as the
        // next checks read the moved field through it.
        page.OnMoveUp();
        EXPECT_EQ(Rows(page.ChosenList()), (QStringList{"IČO", "Názov"}));
        EXPECT_EQ(Selected(page.ChosenList())->m_nOrder, 0);
        EXPECT_TRUE(Selected(page.ChosenList())->m_nFlags & PrintFieldFlags::Changed);
        EXPECT_EQ(enabled(), "101101");
        page.OnMoveUp(); // the first row stays first
        EXPECT_EQ(Rows(page.ChosenList()), (QStringList{"IČO", "Názov"}));
        page.OnRemoveAll();
        EXPECT_EQ(enabled(), "100000");
        EXPECT_EQ(page.OfferedList()->topLevelItemCount(), 23);
        dlg.reject();
    });
}

TEST_F(FieldChooser, ASubListIsSavedWithItsChildrenRightBehindIt)
{
    StoreSetting5();
    CReportParamsDlg dlg(*m_doc, nullptr);
    CModalScript script;
    // The steps are used up in the order in which dialogs open, so the sub-list has to be edited
    // before Firma: its dialog takes the second step and the column settings the third.
    script.Then<CReportParamsDlg>([](CReportParamsDlg& outer) {
        CFieldChooserPage& page = *outer.Page();
        // Emptying the list first puts Firma at the top and leaves Forma out. Kontakty keeps its
        // own chosen field through this, as the nested dialog shows.
        page.OnRemoveAll();
        Choose(page, {"Firma", "Kontakty", "Telefóny"}); // the phones get no fields
        SelectRow(page.ChosenList(), "Kontakty");
        // The same call opens another field chooser for a sub-list and the column settings for a
        // plain field.
        page.EditSelected(page.ChosenList());
        SelectRow(page.ChosenList(), "Firma");
        page.EditSelected(page.ChosenList());
        outer.NameEdit()->setText(QStringLiteral("Klienti s kontaktmi"));
        outer.accept();
    });
    script.Then<CReportParamsDlg>([](CReportParamsDlg& sub) {
        EXPECT_TRUE(sub.NameEdit()->isReadOnly());
        EXPECT_EQ(sub.NameEdit()->text(), QStringLiteral("Kontakty"));
        CFieldChooserPage& subPage = *sub.Page();
        for (const CPrintField* f : subPage.GetFieldList(false))
            EXPECT_FALSE(PrintFieldId::IsSubList(f->m_nID)) << "no sub-list inside a sub-list";
        EXPECT_EQ(Rows(subPage.ChosenList()), QStringList{"Priezvisko"}) << "its stored field";
        Choose(subPage, {"Meno", "Mesto"});
        sub.accept();
    });
    script.Then<CColumnSettingsDlg>([](CColumnSettingsDlg& column) {
        auto* name = column.findChild<QLineEdit*>("1183");
        EXPECT_EQ(name->text(), QStringLiteral("Firma"));
        name->setText(QStringLiteral("Obchodné meno"));
        column.LengthEdit()->setText("50");
        column.accept();
    });
    ASSERT_EQ(Run(5, &dlg), mb::IDOK);
    EXPECT_EQ(dlg.m_strName, QStringLiteral("Klienti s kontaktmi"));
    // Accepting the dialog and writing the rows are separate steps; the caller names the setting
    // to write to.
    ASSERT_EQ(dlg.SaveFieldSettings(5), S_OK);
    // Parents and children share one run of order numbers: Kontakty is 1 and its three fields are
    // 2 to 4. Telefóny was chosen without fields and gets no row.
    EXPECT_EQ(Stored(5), (QStringList{"257 Obchodné meno 0", "386 Kontakty 1", "516 Priezvisko 2",
                                      "515 Meno 3", "545 Mesto 4"}));
    EXPECT_EQ(Scalar("SELECT Lenght FROM FieldSetting WHERE ID_Setting = 5 AND Type = 1 AND ID_Field = 257"),
              50);
    // Another list's rows and another setting's stay.
    EXPECT_EQ(Stored(5, 2), QStringList{"257 Zoznam kontaktov 0"});
    EXPECT_EQ(Stored(6), QStringList{"257 Iné nastavenie 0"});

    // Opened again, the choice comes back with the sub-list's fields.
    CModalScript again;
    again.Then<CReportParamsDlg>([](CReportParamsDlg& outer) {
        CFieldChooserPage& page = *outer.Page();
        EXPECT_EQ(Rows(page.ChosenList()), (QStringList{"Obchodné meno", "Kontakty"}));
        SelectRow(page.ChosenList(), "Kontakty");
        page.EditSelected(page.ChosenList());
        outer.reject();
    });
    again.Then<CReportParamsDlg>([](CReportParamsDlg& sub) {
        EXPECT_EQ(Rows(sub.Page()->ChosenList()), (QStringList{"Priezvisko", "Meno", "Mesto"}));
        sub.reject();
    });
    EXPECT_EQ(Run(5), mb::IDCANCEL);
}

TEST_F(FieldChooser, AnEmptyChoiceDeletesEveryRowAndAFailedSaveKeepsThem)
{
    StoreSetting5();
    const QStringList before = Stored(5);
    // Only the insert of field 259 fails, so the setting's other rows do not trip it. The old rows
    // can then be complete only if the whole replacement was undone.
    FailInsertsInto("FieldSetting", "disk plný", "NEW.ID_Field = 259");
    CReportParamsDlg dlg(*m_doc, nullptr);
    ASSERT_EQ(Run(
                  5,
                  [](CReportParamsDlg& d) {
                      Choose(*d.Page(), {"O.r.O.s."});
                      d.accept();
                  },
                  &dlg),
              mb::IDOK);
    {
        CScriptedMessages msgs;
        msgs.Expect("disk plný");
        // Failing HRESULTs are negative, so any error code will do; the user must have seen the
        // cause as well.
        EXPECT_LT(dlg.SaveFieldSettings(5), 0);
    }
    EXPECT_EQ(Stored(5), before);

    CReportParamsDlg empty(*m_doc, nullptr);
    ASSERT_EQ(Run(
                  5,
                  [](CReportParamsDlg& d) {
                      d.Page()->OnRemoveAll();
                      d.accept();
                  },
                  &empty),
              mb::IDOK);
    // An empty choice is a valid one: the old rows go, none are inserted, and the save still
    // succeeds.
    ASSERT_EQ(empty.SaveFieldSettings(5), S_OK);
    EXPECT_TRUE(Stored(5).isEmpty());
    EXPECT_EQ(Stored(6), QStringList{"257 Iné nastavenie 0"});
}

TEST_F(FieldChooser, AStoredChoiceThatCannotBeReadIsNotOfferedForEditing)
{
    // Saving what was half read would replace the stored rows by it.
    CCommand drop(Session());
    drop.Prepare(QStringLiteral("DROP TABLE FieldSetting"), CCommand::kNative);
    drop.Execute();
    CScriptedMessages msgs;
    msgs.Expect("FieldSetting");
    CModalScript script;
    // The failed load has to end the run before any dialog opens, and IDCANCEL then tells the
    // caller that there is nothing to save.
    script.Never<CReportParamsDlg>();
    EXPECT_EQ(Run(5), mb::IDCANCEL);
}
