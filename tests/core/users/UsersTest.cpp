// The users list of the administrator and the user dialog.
#include "core/UzivatelDlg.h"
#include "core/UzivateliaDlg.h"
#include "tests/core/users/UsersFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using Users = UsersFixture;

// One attempt to confirm the user dialog. The cases run in order on one document and one database,
// with a new dialog for each.
struct PasswordCase
{
    const char* name;
    long editedUser;     // 0 = a new user
    const char* typed;   // into "Heslo :", by keys
    const char* confirm; // into "Potvrdenie :", by keys
    const char* message; // the refusal, nullptr = accepted
    // Compared with the object name of the focused widget. In the table "1001" goes with refusals
    // of the password itself, "1031" with a confirmation that does not match.
    const char* focus;   // the field focused after a refusal
};

TEST_F(Users, PasswordRulesOfTheUserDialog)
{
    // The fixture has already added the administrator as user 1, so Jana becomes user 2, the
    // number the cases below use.
    AddUser("Nováková", "Jana", "jana");
    // TAJNE confirmed by tajne gets past the confirmation and is refused as the administrator's,
    // so case counts in neither comparison. The last case shows that "empty keeps the stored
    // password" needs both fields empty: a lone x in the confirmation is a mismatch.
    const PasswordCase cases[] = {
        {"new user without a password", 0, "", "", "Prázdne heslo nie je dovolené ...", "1001"},
        {"new user with another user's password", 0, "jana", "jana",
         "Zvoľte iné heslo, toto je už priradené ...", "1001"},
        {"capitals are another user's lower-case password", 0, "TAJNE", "tajne",
         "Zvoľte iné heslo, toto je už priradené ...", "1001"},
        {"confirmation differs", 0, "nove", "novy", "Heslo nie je správne potvrdené ...", "1031"},
        {"new user with a free password", 0, "nove", "nove", nullptr, nullptr},
        {"empty fields keep the stored password", 2, "", "", nullptr, nullptr},
        {"his own password again is no other user's", 2, "jana", "jana", nullptr, nullptr},
        {"the administrator's password", 2, "tajne", "tajne", "Zvoľte iné heslo, toto je už priradené ...",
         "1001"},
        {"only a confirmation typed", 2, "", "x", "Heslo nie je správne potvrdené ...", "1031"},
    };
    // The administrator has to run this table: three cases are refused as already taken, and for
    // another user the third such refusal would disable the password fields before the last case
    // could type.
    auto doc = OpenDoc(1);
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedMessages msgs;
        if (c.message)
            msgs.Expect(c.message);
        CUzivatelDlg dlg(doc.get());
        dlg.m_nID = c.editedUser;
        // The dialog gets the stored hash of an edited user from its caller; for a new user the
        // field is left as constructed.
        if (c.editedUser)
            dlg.m_strHesloPovodne =
                Scalar("SELECT Heslo FROM Uzivatel WHERE ID = ?", {qlonglong(c.editedUser)}).toString();
        // The window must be active, because QApplication::focusWidget() reports no widget of an
        // inactive application.
        ShowActive(dlg);
        EXPECT_TRUE(dlg.HesloEdit()->text().isEmpty()) << "the stored password is never shown";
        QTest::keyClicks(dlg.HesloEdit(), QString::fromUtf8(c.typed));
        QTest::keyClicks(dlg.PotvrdenieEdit(), QString::fromUtf8(c.confirm));
        // Pressing OK first moves the focus to the button. The focus checked below was therefore
        // set by the refusal and is not left over from typing in the confirmation field.
        PressOK(dlg.OkButton());
        if (c.message) {
            EXPECT_TRUE(dlg.isVisible());
            // With nothing focused the name is empty, so the check fails with a readable message
            // instead of dereferencing null.
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                      QString(c.focus));
        } else {
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_EQ(dlg.result(), mb::IDOK);
            // The dialog hands back the plain text in lower case, not a hash. When an edited
            // user's fields stay empty the result is empty too, which leaves the stored password
            // alone.
            EXPECT_EQ(dlg.m_strHeslo, QString::fromUtf8(c.typed).toLower());
        }
    }
}

TEST_F(Users, EnterWalksTheFieldsAndAUserKeepsHisGroup)
{
    // Jana's group is the second of the two, so a box that merely showed its first entry would be
    // noticed.
    Exec("INSERT INTO Skupiny (ID, Nazov) VALUES (5, 'Advokáti'), (6, 'Sekretariát')");
    const long jana = AddUser("Nováková", "Jana", "jana", 6);
    const QString hash = Scalar("SELECT Heslo FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toString();
    // The empty rights words make her an ordinary user, for whom the group box is disabled.
    auto doc = OpenDoc(jana, {});
    int rebuilt = 0;
    doc->SetTreeRebuilder([&] { ++rebuilt; });
    {
        // The script is set up before OnUser, since the dialog opened there is answered from it.
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CUzivatelDlg>([](CUzivatelDlg& dlg) {
            EXPECT_FALSE(dlg.SkupinaCombo()->isEnabled());
            EXPECT_EQ(dlg.SkupinaCombo()->currentText(), QString("Sekretariát"));
            EXPECT_EQ(dlg.MenoEdit()->text(), QString("Jana"));
            dlg.PriezviskoEdit()->setText("Horváthová");
            // Enter in a name field goes on to the next field.
            dlg.MenoEdit()->setFocus();
            // Enter must not reach the OK button here: the dialog stays open and the focus moves
            // from the first name to the surname.
            QTest::keyClick(dlg.MenoEdit(), Qt::Key_Return);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_TRUE(dlg.PriezviskoEdit()->hasFocus());
            // Enter in the confirmation saves.
            dlg.PotvrdenieEdit()->setFocus();
            // Both password fields are still empty, so this save must leave the hash as it was,
            // which is checked against the database below.
            QTest::keyClick(dlg.PotvrdenieEdit(), Qt::Key_Return);
            EXPECT_FALSE(dlg.isVisible());
        });
        doc->OnUser();
    }
    EXPECT_EQ(Scalar("SELECT Priezvisko FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toString(),
              "Horváthová");
    EXPECT_EQ(Scalar("SELECT Heslo FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toString(), hash);
    // A disabled box must not write its state as "no group": the 6 she was added with has to
    // remain.
    EXPECT_EQ(Scalar("SELECT ID_Skupina FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toInt(), 6);
    // The open document takes over the new surname without another login, and the tree is rebuilt
    // once for it.
    EXPECT_EQ(doc->m_strUserName, QString("Horváthová"));
    EXPECT_EQ(rebuilt, 1);
}

// Every row of the users list: surname, first name, blocked mark, ID.
QStringList ListRows(const CUzivateliaDlg& dlg)
{
    // The three texts go in with one arg call and the ID, kept as the row's item data, with the
    // next. An unblocked user has an empty third part, as in Nováková|Jana||2.
    QStringList rows;
    for (int i = 0; i < dlg.m_list->GetItemCount(); ++i)
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(dlg.m_list->GetItemText(i, 0), dlg.m_list->GetItemText(i, 1),
                         dlg.m_list->GetItemText(i, 2))
                    .arg(dlg.m_list->GetItemData(i));
    return rows;
}

void SelectRowOf(CUzivateliaDlg& dlg, long id)
{
    // Looks the row up by ID because the rows are ordered by name and move when users are added.
    // If no row has the ID, the selection stays as it was.
    for (int i = 0; i < dlg.m_list->GetItemCount(); ++i)
        if (dlg.m_list->GetItemData(i) == id)
            SelectListItem(*dlg.m_list, i);
}

TEST_F(Users, NewEditAndBlockInTheList)
{
    Exec("INSERT INTO Skupiny (ID, Nazov) VALUES (5, 'Advokáti')");
    const long jana = AddUser("Nováková", "Jana", "jana");
    const QString janaHash = Scalar("SELECT Heslo FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toString();
    auto doc = OpenDoc(1);
    CUzivateliaDlg dlg(doc.get());
    ShowActive(dlg);
    // The order is by surname, not by ID: user 2 stands before user 1. The administrator has
    // neither first name nor mark, hence three bars in a row.
    EXPECT_EQ(ListRows(dlg), (QStringList{"Nováková|Jana||2", "Správca|||1"}));
    EXPECT_EQ(dlg.m_list->GetNextItem(-1, LVNI_SELECTED), 0);

    {
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CUzivatelDlg>([](CUzivatelDlg& dlg) {
            EXPECT_TRUE(dlg.SkupinaCombo()->isEnabled());
            // A new user starts without a group; left so, it is stored as 0, as checked after the
            // dialog.
            EXPECT_EQ(dlg.SkupinaCombo()->currentIndex(), -1);
            dlg.PriezviskoEdit()->setText("Čierna");
            dlg.MenoEdit()->setText("Eva");
            // Typed with a capital and confirmed without: this is accepted, and the stored hash
            // verifies against the lower-case eva1.
            QTest::keyClicks(dlg.HesloEdit(), "Eva1");
            QTest::keyClicks(dlg.PotvrdenieEdit(), "eva1");
            PressOK(dlg.OkButton());
        });
        dlg.OnNew();
    }
    const long eva = Scalar("SELECT MAX(ID) FROM Uzivatel").toLongLong();
    // Čierna sorts to the top, so Jana moves from row 0 to row 1, the row the later checks read.
    EXPECT_EQ(ListRows(dlg),
              (QStringList{"Čierna|Eva||" + QString::number(eva), "Nováková|Jana||2", "Správca|||1"}));
    EXPECT_EQ(dlg.m_list->GetNextItem(-1, LVNI_SELECTED), 0) << "the new user is selected";
    EXPECT_TRUE(VerifyPassword(
        "eva1", Scalar("SELECT Heslo FROM Uzivatel WHERE ID = ?", {qlonglong(eva)}).toString()));
    EXPECT_EQ(Scalar("SELECT ID_Skupina FROM Uzivatel WHERE ID = ?", {qlonglong(eva)}).toInt(), 0);
    EXPECT_EQ(Scalar("SELECT Blokuj FROM Uzivatel WHERE ID = ?", {qlonglong(eva)}).toInt(), 0);

    // Edited with the password fields left empty: the hash stays, the group changes.
    SelectRowOf(dlg, jana);
    {
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CUzivatelDlg>([](CUzivatelDlg& dlg) {
            dlg.MenoEdit()->setText("Janka");
            dlg.SkupinaCombo()->setCurrentIndex(0);
            // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the
            // test emits it itself. Entry 0 is the one group there is, ID 5.
            emit dlg.SkupinaCombo()->activated(0);
            PressOK(dlg.OkButton());
        });
        dlg.OnEdit();
    }
    EXPECT_EQ(dlg.m_list->GetItemText(1, 1), QString("Janka"));
    EXPECT_EQ(Scalar("SELECT Heslo FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toString(), janaHash);
    EXPECT_EQ(Scalar("SELECT ID_Skupina FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toInt(), 5);

    // Enter in the list opens the selected user.
    {
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CUzivatelDlg>([](CUzivatelDlg& d) {
            EXPECT_EQ(d.MenoEdit()->text(), QString("Janka"));
            d.reject();
        });
        dlg.m_list->setFocus();
        // The key goes to the list, which must open the user without also closing the list dialog;
        // that is why its visibility is checked afterwards.
        QTest::keyClick(dlg.m_list, Qt::Key_Return);
    }
    EXPECT_TRUE(dlg.isVisible());

    // Blocking twice unblocks; the administrator is never blocked.
    CScriptedMessages msgs;
    // Works on the selected row, still Jana's from SelectRowOf above: neither the saved edit nor
    // the cancelled dialog may lose the selection. A blocked user is stored as -1, an unblocked
    // one as 0.
    dlg.OnBlokuj();
    EXPECT_EQ(dlg.m_list->GetItemText(1, 2), QString("ÁNO"));
    EXPECT_EQ(Scalar("SELECT Blokuj FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toInt(), -1);
    dlg.OnBlokuj();
    EXPECT_EQ(dlg.m_list->GetItemText(1, 2), QString());
    EXPECT_EQ(Scalar("SELECT Blokuj FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toInt(), 0);
    SelectRowOf(dlg, 1);
    // The order matches the two calls below. No question is expected before the second message:
    // the administrator is refused before being asked about, unlike the users in the delete test.
    // The trailing blanks belong to the texts.
    msgs.Expect("Správcu nemožno blokovať.  ").Expect("Správcu nemožno vymazať.  ");
    dlg.OnBlokuj();
    dlg.OnDelete();
    EXPECT_EQ(Scalar("SELECT Blokuj FROM Uzivatel WHERE ID = 1").toInt(), 0);
    EXPECT_EQ(dlg.m_list->GetItemCount(), 3);
}

struct DeleteCase
{
    const char* name;
    // Run after user 2 has been inserted and before the list is opened.
    const char* statement; // names user 2 somewhere
    bool refused;
};

TEST_F(Users, DeleteIsRefusedWhileARecordNamesTheUser)
{
    // The records name the user in different tables and in both roles, as author and as handler.
    // The LastSetting row also carries the ID but must not hold up the delete.
    const DeleteCase cases[] = {
        {"handler of a case file", "INSERT INTO Spisy (ID_Autor, ID_Vybavuje) VALUES (1, 2)", true},
        {"author of a client", "INSERT INTO Partner (Nazov, ID_Autor) VALUES ('Alfa', 2)", true},
        {"author of a communication item", "INSERT INTO Posta_polozky (ID_Autor) VALUES (2)", true},
        {"handler of an invoice", "INSERT INTO Faktura (ID_Vybavuje) VALUES (2)", true},
        {"his own print choice only",
         "INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) VALUES (2, 0, 1)", false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused case leaves user 2 behind, so the user is removed and inserted again with the
        // fixed ID that the statements name. The administrator, ID 1, stays.
        Exec("DELETE FROM Uzivatel WHERE ID > 1");
        Exec("INSERT INTO Uzivatel (ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina) VALUES (2, 'Nováková', "
             "'Jana', 'x', 0, 0)");
        Exec(c.statement);
        auto doc = OpenDoc(1);
        CUzivateliaDlg dlg(doc.get());
        ShowActive(dlg);
        SelectRowOf(dlg, 2);
        CScriptedMessages msgs;
        // The question comes first, and the refusal follows the Yes.
        msgs.Expect("Určite vymazať užívateľa?  ", mb::IDYES);
        if (c.refused)
            msgs.Expect("Užívateľ \"Nováková Jana\" má priradené dáta, nebude vymazaný.  ");
        dlg.OnDelete();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Uzivatel WHERE ID = 2").toInt(), c.refused ? 1 : 0);
        EXPECT_EQ(dlg.m_list->GetItemCount(), c.refused ? 2 : 1);
        // Row 0 fits both outcomes: a refused Nováková sorts before the administrator and stays
        // selected there, and after a delete the administrator is the one row left.
        EXPECT_EQ(dlg.m_list->GetNextItem(-1, LVNI_SELECTED), 0);
        if (!c.refused) {
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LastSetting WHERE ID_Uzivatel = 2").toInt(), 0)
                << "his print choices go with him";
        }
        // A record left here would go on naming user 2 and make the next case refuse for the wrong
        // reason.
        for (const char* table : {"Spisy", "Partner", "Posta_polozky", "Faktura"})
            Exec(QStringLiteral("DELETE FROM %1").arg(table));
    }

    // A No keeps the user.
    Exec("INSERT INTO Uzivatel (ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina) VALUES (3, 'Malý', 'Ján', "
         "'x', 0, 0)");
    auto doc = OpenDoc(1);
    CUzivateliaDlg dlg(doc.get());
    ShowActive(dlg);
    SelectRowOf(dlg, 3);
    CScriptedMessages msgs;
    // Nothing in the database names user 3, so a Yes would delete him; the No alone has to keep
    // him.
    msgs.Expect("Určite vymazať užívateľa?  ", mb::IDNO);
    dlg.OnDelete();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Uzivatel WHERE ID = 3").toInt(), 1);
}

} // namespace
