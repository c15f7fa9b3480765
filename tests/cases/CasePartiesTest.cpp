// The pages around a case's people on a real data file: the parties page,
// the client finder, the related cases and the case-files tab of clients and
// contact persons.
#include "cases/KlientNajdiDlg.h"
#include "cases/KlientPickPages.h"
#include "cases/KlientiPage.h"
#include "cases/ProjektyTDlg.h"
#include "cases/SpisDlg.h"
#include "cases/SpisyDruhDlg.h"
#include "cases/SpisySuvisPage.h"
#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "codelists/KlientVztahBox.h"
#include "codelists/SpisyDruhBox.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "controls/PageTabCtrl.h"
#include "core/LockRetry.h"
#include "core/SqlHelpers.h"
#include "frame/DeleteCascade.h"
#include "platform/db/RowLock.h"
#include "tests/cases/CaseDialogsFixture.h"
#include "tests/support/DateCases.h"
#include "tests/support/HoldAtStatement.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// Every row of a list, its cells joined by '|'.
QStringList Rows(const COwnerDrawListCtrl& list, int columns)
{
    // Takes only the first `columns` cells of each row, so Rows(list, 1) gives the plain names or
    // numbers used for lookups.
    QStringList rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << list.GetItemText(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Typed as a user types: the dialogs follow textEdited.
void TypeName(QLineEdit* edit, const QString& text)
{
    // QLineEdit::setText emits textChanged but not textEdited, so the second signal is sent by
    // hand.
    edit->setText(text);
    emit edit->textEdited(text);
}

int Selected(const COwnerDrawListCtrl& list)
{
    // Searches from before the first row and gives -1 when nothing is selected.
    return list.GetNextItem(-1, LVNI_SELECTED);
}

} // namespace

class CaseParties : public CaseDialogs
{
protected:
    // Adds parties of each type and four cases to the data of the base fixture. A party is
    // identified by type and ID together, because clients and contact persons are numbered
    // separately.
    QString DataScript() const override
    {
        // The base script runs first: the rows below refer to clients 1 and 2, which it supplies.
        // Dates are stored as day numbers, so 45000 shows as 15.03.2023 and 45100, a hundred days
        // later, as 23.06.2023.
        return CaseDialogs::DataScript() +
               QStringLiteral(
                   "INSERT INTO Forma (ID, Nazov) VALUES (90, 's.r.o.');"
                   "INSERT INTO Titul (ID, Nazov) VALUES (90, 'Ing.');"
                   "INSERT INTO Partner (ID, Nazov, ID_Forma, Mesto, Ulica, ICO) VALUES"
                   " (30, 'Gama', 90, 'Nitra', NULL, '123'), (40, 'Delta', NULL, NULL, NULL, NULL),"
                   " (42, 'Čierny', NULL, NULL, NULL, NULL);"
                   "INSERT INTO Kontakt (ID, ID_Partner, Meno, Priezvisko, ID_Titul, Mesto, Ulica) VALUES"
                   " (31, 0, 'Eva', 'Nová', NULL, NULL, 'Hlavná 1'), (32, 0, 'Jozef', 'Starý', 90, 'Trnava', "
                   "'Dlhá'),"
                   " (41, 40, 'Ivan', 'Zamestnaný', NULL, NULL, NULL);"
                   // 20: a civil case with four kinds of party; 21: two parties.
                   "INSERT INTO Spisy (ID, Cislo, ID_Druh, Rok, Vec, Prevzate, ID_Vybavuje) VALUES"
                   " (20, 12, 2, 2003, 'Žaloba', 45000, 2), (21, 13, 2, 2003, NULL, 45100, NULL),"
                   " (22, 13, 1, 2003, NULL, NULL, NULL), (23, 14, 3, 2003, 'Cudzí', 45200, NULL);"
                   "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient, ID_Vztah) VALUES"
                   " (20, 30, 1, -1, 1), (20, 31, 2, 0, NULL), (20, 32, 2, -1, NULL), (20, 2, 1, 0, 2),"
                   " (21, 40, 1, 0, NULL), (21, 41, 2, 0, NULL), (23, 41, 2, 0, NULL), (23, 1, 1, -1, "
                   "NULL);");
    }

    // A page of the kind the dialogs host, made and initialised on `host`.
    template <class Page, class... Args> Page* MakePage(QWidget& host, Args&&... args)
    {
        // The page gets its case or owner from the document's context, so a test sets m_Context
        // before calling this. Tests that build pages in a loop delete each one, so the next
        // starts from the stored data.
        auto* page = new Page(*m_doc, std::forward<Args>(args)...);
        page->Create(&host);
        page->resize(600, 300);
        return page;
    }

    QWidget m_host;
};

TEST_F(CaseParties, PartiesShowTheirNamesPlacesAndRelations)
{
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 20;
    auto* page = MakePage<CKlientiPage>(m_host, DruhSporove);
    QStringList rows = Rows(*page->List(), 4);
    // Sorted so that the check doesn't depend on the order in which the page lists the parties.
    rows.sort();
    // The last column joins the client flag and the relation. Gama has both, "Klient/Navrhovateľ";
    // Jozef Starý only the flag; Beta only the relation; Eva Nová neither, so hers is empty. A
    // client's form follows the name, a person's title precedes it.
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("Beta|||Odporca"),
                        QStringLiteral("Eva Nová|Hlavná 1||"),
                        QStringLiteral("Gama s.r.o.|Nitra|123|Klient/Navrhovateľ"),
                        QStringLiteral("Ing. Jozef Starý|Trnava, Dlhá||Klient"),
                    }));
    // A freshly opened page has its first row selected, so its buttons have something to act on.
    EXPECT_EQ(Selected(*page->List()), 0);
}

TEST_F(CaseParties, DeletingPartiesKeepsASelectionWhileRowsRemain)
{
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 21;
    auto* page = MakePage<CKlientiPage>(m_host, DruhSporove);
    CScriptedMessages messages;
    // The answers are used in order: Yes for the first deletion, No for the second, Yes for the
    // third.
    messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES)
        .Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDNO)
        .Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
    // Starts with the last of the two rows, so after the deletion the old position no longer
    // exists and the selection has to move up to row 0.
    SelectListItem(*page->List(), 1);
    page->OnDelete();
    EXPECT_EQ(page->List()->GetItemCount(), 1);
    EXPECT_EQ(Selected(*page->List()), 0) << "the new last row";
    page->OnDelete();
    EXPECT_EQ(page->List()->GetItemCount(), 1) << "No keeps the row";
    page->OnDelete();
    EXPECT_EQ(page->List()->GetItemCount(), 0);
    EXPECT_TRUE(page->IsEmpty());
    // Deleting a party removes its link to the case only; the person's own record must survive, as
    // the next check shows.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = 21")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Kontakt WHERE ID = 41")), 1) << "the person stays";
}

TEST_F(CaseParties, TheRelationChosenInTheContactDialogReachesTheLinkOnlyOnOk)
{
    // Gives the client flag and the relation as one text: "0/0" for the stored link, "-1/2" once
    // the box is checked and relation 2 chosen.
    const QString link = QStringLiteral("SELECT Klient || '/' || IFNULL(ID_Vztah, 0) FROM Spisy2Klient WHERE "
                                        "ID_Spis = 20 AND ID_Klient = 31");
    // Cancel goes first, because the OK pass changes the link and the cancelled pass expects it
    // untouched.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "cancelled");
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 20;
        auto* page = MakePage<CKlientiPage>(m_host, DruhSporove);
        const QStringList rows = Rows(*page->List(), 1);
        // The row is looked up by name, so the test doesn't rely on the page's order.
        SelectListItem(*page->List(), static_cast<int>(rows.indexOf(QStringLiteral("Eva Nová"))));
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CKontaktDlg>([&](CKontaktDlg& d) {
            EXPECT_TRUE(d.VztahBox()->isVisible());
            d.VztahBox()->SelectID(2);
            // The box is found by its object name; checked and confirmed, it ends up as Klient -1
            // in the link.
            d.findChild<QCheckBox*>(QStringLiteral("1094"))->setChecked(true);
            if (ok)
                d.OkButton()->click();
            else
                d.reject();
        });
        // OnChange runs the dialog modally and returns only after it closes, so the script had to
        // be in place before this call.
        page->OnChange();
        EXPECT_EQ(Scalar(link).toString(), ok ? QStringLiteral("-1/2") : QStringLiteral("0/0"));
        EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentSpisId], 20);
        // Removes the page so that the next pass opens a new one on the stored link.
        delete page;
    }
}

// Another workstation removes a party of the case while this one shows it:
// changing or deleting it says so, and the tab lists the parties as stored.
TEST_F(CaseParties, APartyRemovedElsewhereIsSaidSoAndTheTabListsTheStoredParties)
{
    enum Step
    {
        ChangeIt,             // removed before "Zobraziť..."
        ChangeItWhileEditing, // removed while the person's dialog is open
        DeleteIt,             // removed while the question is up
    };
    struct Case
    {
        const char* what;
        const char* party;
        int typ;
        int klientId;
        Step step;
    };
    const Case cases[] = {
        {"a client subject opened to change", "Gama s.r.o.", KlientTypPartner, 30, ChangeIt},
        {"a contact person being changed", "Eva Nová", KlientTypKontakt, 31, ChangeItWhileEditing},
        {"a party being deleted", "Beta", KlientTypPartner, 2, DeleteIt},
    };
    // A second connection to the same data file; what it deletes is not known to the page until
    // the page reads again.
    CSession other; // the other workstation
    other.Open(DataFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 20;
        auto* page = MakePage<CKlientiPage>(m_host, DruhSporove);
        const int row = static_cast<int>(Rows(*page->List(), 1).indexOf(QString::fromUtf8(c.party)));
        // Stops here if the party isn't listed, since indexOf would then give -1 as the row to
        // select.
        ASSERT_GE(row, 0);
        SelectListItem(*page->List(), row);
        // Deletes by case, type and ID, because the ID alone could also match a party of the other
        // type.
        const auto removeElsewhere = [&] {
            ExecuteSql(
                other,
                QStringLiteral("DELETE FROM Spisy2Klient WHERE ID_Spis = 20 AND Typ = ? AND ID_Klient = ?"),
                {c.typ, c.klientId});
        };
        CScriptedMessages messages;
        CModalScript script;
        // The removal is attached to the question itself, so it happens after the user pressed
        // delete and before the Yes takes effect.
        if (c.step == DeleteIt)
            messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES, removeElsewhere);
        messages.Expect(QStringLiteral("Účastníka spisu medzitým odstránil iný používateľ."));
        switch (c.step) {
        case ChangeIt:
            removeElsewhere();
            // The party is already gone, so the page has to notice it before opening the dialog;
            // the script fails the test if the dialog appears.
            script.Never<CPartnerDlg>();
            page->OnChange();
            break;
        case ChangeItWhileEditing:
            // Here the dialog opens on a party that still exists; the loss can only be found when
            // OK tries to store the link.
            script.Then<CKontaktDlg>([&](CKontaktDlg& d) {
                removeElsewhere();
                d.OkButton()->click();
            });
            page->OnChange();
            break;
        case DeleteIt:
            page->OnDelete();
            break;
        }
        messages.VerifyAllUsed();
        // Guards back(), which must not be called on an empty list if the notice never came.
        if (!messages.Shown().empty()) {
            EXPECT_EQ(messages.Shown().back().style & mb::IconMask, mb::ICONINFORMATION) << "a notice";
        }
        const QStringList rows = Rows(*page->List(), 1);
        EXPECT_FALSE(rows.contains(QString::fromUtf8(c.party)));
        // Each pass removes one more party for good: case 20 goes from four to three, two and one.
        // The list must match what is stored at that moment.
        EXPECT_EQ(rows.size(), Count(QStringLiteral("SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = 20")));
        EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentSpisId], 20);
        delete page;
    }
}

// Case 21 is deleted on another workstation, through its list's delete,
// while its parties tab here still shows it: a party added there is refused
// naming the case, in Slovak, never the data file's English words.
TEST_F(CaseParties, APartyAddedToACaseDeletedMeanwhileIsRefusedNamingTheCase)
{
    CSession other;
    other.Open(DataFile());
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 21;
    auto* page = MakePage<CKlientiPage>(m_host, DruhSporove);
    // The page is built before the deletion, so it still shows a case that is gone. A failed
    // deletion ends the test, as nothing after it would mean anything.
    ASSERT_TRUE(RunDeleteCascade(other, &m_doc->m_propsRowset, CSpisDlg::Cascade(), 21));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Spis medzitým zmazal iný používateľ. Záznam sa neuložil."));
    CModalScript script;
    // Typing "Gama" leaves that client as the row to take, so OK goes on to insert a link whose
    // case no longer exists.
    script.Then<CKlientNajdiDlg>([&](CKlientNajdiDlg& d) {
        d.SearchEdit()->setText(QStringLiteral("Gama"));
        d.OkButton()->click();
    });
    page->OnNew();
    messages.VerifyAllUsed();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_FALSE(messages.Shown()[0].text.contains(QStringLiteral("FOREIGN KEY")));
    // A warning, unlike the plain notice for a party removed elsewhere: here the user's entry was
    // not stored.
    EXPECT_EQ(messages.Shown()[0].style & mb::IconMask, mb::ICONWARNING);
    // Nothing may be left behind for the deleted case: neither its old links nor the one just
    // refused.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = 21")), 0);
    delete page;
}

TEST_F(CaseParties, TheFinderSearchesByTheNamesBeginning)
{
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CKlientNajdiDlg>([&](CKlientNajdiDlg& d) {
        COwnerDrawListCtrl& list = *d.ShownPage()->List();
        EXPECT_EQ(list.GetItemCount(), 5) << "every client subject once";
        // The lower-case "č" finds "Čierny", so case is ignored for accented letters too.
        d.SearchEdit()->setText(QStringLiteral("č"));
        EXPECT_EQ(Rows(list, 1), QStringList{QStringLiteral("Čierny")});
        d.SearchEdit()->setText(QStringLiteral("ama"));
        EXPECT_EQ(list.GetItemCount(), 0) << "only the beginning counts";
        // The quotes must be taken as part of the name looked for. Put into the SQL as they are,
        // they would make the condition true for every row.
        d.SearchEdit()->setText(QStringLiteral("x' OR '1'='1"));
        EXPECT_EQ(list.GetItemCount(), 0) << "the text is a value";
        d.OkButton()->click();
        EXPECT_TRUE(d.isVisible()) << "no row: the finder stays";
        // Changing the tab clears the search text, so a name typed for clients doesn't filter the
        // contact persons.
        d.Tabs()->setCurrentIndex(1);
        EXPECT_TRUE(d.SearchEdit()->text().isEmpty());
        EXPECT_EQ(d.ShownPage()->List()->GetItemCount(), 4) << "the contact persons, unfiltered";
        // Matches the surname "Starý", which is contact person 32. No row is selected by hand, so
        // OK takes the one the search leaves.
        d.SearchEdit()->setText(QStringLiteral("st"));
        d.KlientCheck()->setChecked(true);
        d.OkButton()->click();
    });
    CKlientNajdiDlg dlg(*m_doc, DruhSporove);
    EXPECT_EQ(dlg.DoModal(), mb::IDOK);
    // The type has to be read along with the ID, since 32 alone doesn't say whether it is a client
    // or a contact person.
    EXPECT_EQ(dlg.m_nTyp, KlientTypKontakt);
    EXPECT_EQ(dlg.m_nID, 32);
    EXPECT_EQ(dlg.m_bKlient, 1);
    EXPECT_EQ(dlg.VztahId(), 0) << "no relation is required";
}

TEST_F(CaseParties, APersonMadeInTheFinderIsSelectedAndBelongsToNoOne)
{
    // Inside a case dialog the context names the case's client.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 1;
    // Both values are set as they would be inside a case dialog, so the test can see whether the
    // new person picks up client 1 and whether the context comes back unchanged.
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 20;
    CScriptedMessages messages;
    CModalScript script;
    // The steps are used in the order the dialogs open. The client and person dialogs are opened
    // by the New buttons inside the finder's step, so their steps run while the first one is still
    // waiting.
    script
        .Then<CKlientNajdiDlg>([&](CKlientNajdiDlg& d) {
            // A search that the new client "Omega" doesn't match: unless it is cleared, the new
            // row would be hidden and couldn't be selected.
            d.SearchEdit()->setText(QStringLiteral("Gam"));
            d.NewButton()->click();
            // What the closed dialog left queued (focus, activation) changes nothing.
            QTest::qWait(50);
            EXPECT_TRUE(d.SearchEdit()->text().isEmpty());
            const int row = Selected(*d.ShownPage()->List());
            ASSERT_GE(row, 0);
            EXPECT_EQ(d.ShownPage()->List()->GetItemText(row, 0), QStringLiteral("Omega"));
            d.Tabs()->setCurrentIndex(1);
            d.NewButton()->click();
            // Confirms without choosing a row, so the result is the person just made only if the
            // finder selected it.
            d.OkButton()->click();
        })
        .Then<CPartnerDlg>([](CPartnerDlg& d) {
            TypeName(d.NameEdit(), QStringLiteral("Omega"));
            d.OkButton()->click();
        })
        .Then<CKontaktDlg>([](CKontaktDlg& d) {
            TypeName(d.SurnameEdit(), QStringLiteral("Nováčik"));
            d.OkButton()->click();
        });
    CKlientNajdiDlg dlg(*m_doc, DruhSporove);
    EXPECT_EQ(dlg.DoModal(), mb::IDOK);
    EXPECT_EQ(dlg.m_nTyp, KlientTypKontakt);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Priezvisko FROM Kontakt WHERE ID = ?"), {IdParam(dlg.m_nID)}).toString(),
        QStringLiteral("Nováčik"));
    // The context names client 1 all the while, and the new person must still be stored without an
    // owner.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT IFNULL(ID_Partner, 0) FROM Kontakt WHERE ID = ?"), {IdParam(dlg.m_nID)}), 0)
        << "not the case client's employee";
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 1);
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentSpisId], 20);
}

TEST_F(CaseParties, RelatedCasesAreLinkedBothWaysAndUnlinkedOneWay)
{
    // Lists the links in the order they were inserted, as "from>to", so both the directions and
    // their sequence can be checked in one text.
    const QString links = QStringLiteral("SELECT group_concat(ID_Spis1 || '>' || ID_Spis2, ' ') FROM "
                                         "(SELECT * FROM Spisy_suvis WHERE ID_Spis1 IN (4, 20, 21, 22) OR "
                                         "ID_Spis2 IN (4, 20, 21, 22) ORDER BY ID)");
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 4;
    auto* page = MakePage<CSpisySuvisPage>(m_host);
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Spis 99/2003 sa nenašiel.  "));
    EXPECT_FALSE(page->LinkCase(QStringLiteral("99"), QStringLiteral("2003")));
    // Number 13/2003 belongs to case 21 and to case 22 of another agenda; 21 is the one linked.
    EXPECT_TRUE(page->LinkCase(QStringLiteral("13"), QStringLiteral("2003"))) << "two agendas: the first";
    CModalScript script;
    script.Then<CSpisCisloDlg>([](CSpisCisloDlg& d) {
        EXPECT_FALSE(d.OkButton()->isEnabled());
        d.CisloEdit()->setText(QStringLiteral("12"));
        d.RokEdit()->setText(QStringLiteral(" "));
        EXPECT_FALSE(d.OkButton()->isEnabled()) << "blanks are no year";
        d.RokEdit()->setText(QStringLiteral("2003"));
        d.OkButton()->click();
    });
    page->OnNew();
    // Each link made two rows, first from case 4 and then back to it.
    EXPECT_EQ(Scalar(links).toString(), QStringLiteral("4>21 21>4 4>20 20>4"));
    EXPECT_EQ(Rows(*page->List(), 4),
              (QStringList{QStringLiteral("13/2003||23.06.2023 00:00|Sporová agenda"),
                           QStringLiteral("12/2003|Žaloba|15.03.2023 00:00|Sporová agenda")}));

    messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
    SelectListItem(*page->List(), 1);
    // Row 1 is case 20, so only 4>20 is deleted; case 20 goes on listing case 4.
    page->OnDelete();
    EXPECT_EQ(Scalar(links).toString(), QStringLiteral("4>21 21>4 20>4")) << "the other direction stays";
    EXPECT_EQ(Selected(*page->List()), 0) << "the new last row";
}

// A link's two rows are written together while "Súvis" is open: another
// workstation's write is asked about again, and a link given up leaves
// neither direction and the number typed.
TEST_F(CaseParties, ARelatedCaseIsLinkedBothWaysOrNotAtAllWhileAnotherWorkstationWrites)
{
    using H = CHoldAtStatement::Hold;
    const QString question =
        LockRetryQuestion(LockRetryKind::Write, QStringLiteral("súvis so spisom 12/2003"));
    // Each row says when the other workstation takes the data file, whether the user gives up, and
    // which links must then be stored.
    const struct
    {
        const char* name;
        H hold;
        int statement; // held as the link's n-th statement starts (0: its first, 2: the second direction)
        bool givenUp;
        const char* links;
    } cases[] = {
        {"held as OK is pressed", H::All, 0, false, "4>20 20>4"},
        {"held at the second direction", H::Reads, 2, false, "4>20 20>4"},
        {"given up at the second direction", H::Reads, 2, true, ""},
    };
    // group_concat over no rows gives NULL, so ifnull turns it into the empty text expected after
    // giving up.
    const QString links =
        QStringLiteral("SELECT ifnull(group_concat(ID_Spis1 || '>' || ID_Spis2, ' '), '') FROM "
                       "(SELECT * FROM Spisy_suvis WHERE 4 IN (ID_Spis1, ID_Spis2) ORDER BY ID)");
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 4;
    auto* page = MakePage<CSpisySuvisPage>(m_host);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts without links, and the page is reloaded to agree with that, since all
        // passes share it.
        Exec(QStringLiteral("DELETE FROM Spisy_suvis"));
        page->Reload();
        // Stays false until just before OK is clicked, so statements that run while the dialog
        // opens don't trigger the hold.
        bool ok = false;
        int inserts = 0;
        // The callback is asked about the statements run on the session and answers true where the
        // hold is to start. With statement 2 it lets the first insert pass and holds at the
        // second, when one direction is already written but not yet final.
        CHoldAtStatement hold(m_doc->m_session, DataFile(), c.hold, [&](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO Spisy_suvis")))
                ++inserts;
            return ok && (c.statement == 0 || inserts == c.statement);
        });
        CScriptedMessages boxes;
        // On No a second box says the link was not written. On Yes the hold is released before the
        // answer goes back, so the new attempt can succeed.
        if (c.givenUp) {
            boxes.Expect(question, mb::IDNO);
            boxes.Expect(QStringLiteral("Súvis so spisom 12/2003 nebol zapísaný."), mb::IDOK);
        } else {
            boxes.Expect(question, mb::IDYES, [&hold] { hold.Release(); });
        }
        CModalScript script;
        script.Then<CSpisCisloDlg>([&](CSpisCisloDlg& d) {
            d.CisloEdit()->setText(QStringLiteral("12"));
            d.RokEdit()->setText(QStringLiteral("2003"));
            // From here the callback may hold; the next statement belongs to the link being
            // stored.
            ok = true;
            d.OkButton()->click();
            // The dialog closes after success and stays after giving up, with number and year
            // still in it, so the user can try again.
            EXPECT_EQ(d.isVisible(), c.givenUp) << "open with what was typed";
            EXPECT_EQ(d.CisloEdit()->text() + QLatin1Char('/') + d.RokEdit()->text(),
                      QStringLiteral("12/2003"));
            // When the link was given up, no answer has released the hold, and the clean-up of the
            // next pass couldn't write through it.
            hold.Release();
            if (d.isVisible())
                d.reject();
        });
        page->OnNew();
        boxes.VerifyAllUsed();
        // Shows that the hold really took place; without it a pass could succeed without having
        // met a locked file.
        EXPECT_TRUE(hold.Taken());
        EXPECT_EQ(Scalar(links).toString(), QString::fromUtf8(c.links)) << "both directions or neither";
        EXPECT_EQ(page->List()->GetItemCount(), c.givenUp ? 0 : 1);
    }
}

TEST_F(CaseParties, ARelatedCaseShowsWhenItWasTakenOnToTheMinute)
{
    // One direction is enough here, because the page of case 4 lists the links that start from it.
    Exec(QStringLiteral("INSERT INTO Spisy_suvis (ID_Spis1, ID_Spis2) VALUES (4, 20)"));
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 4;
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE Spisy SET Prevzate = ? WHERE ID = 20"), {c.stored});
        // The page is made anew for each date, because it reads the cases when it is created.
        auto* page = MakePage<CSpisySuvisPage>(m_host);
        ASSERT_EQ(page->List()->GetItemCount(), 1);
        EXPECT_EQ(page->List()->GetItemText(0, 2), QString::fromUtf8(c.dateTime));
        delete page;
    }
}

TEST_F(CaseParties, TheCaseFilesTabListsTheOwnersCasesOnly)
{
    const auto numbers = [](const COwnerDrawListCtrl& list) { return Rows(list, 1).join(QLatin1Char(' ')); };
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 40;
    // The flag picks the owner: false lists the cases of the client in the context, true those of
    // the contact person.
    auto* client = MakePage<CProjektyTDlg>(m_host, false);
    // Case 21 has both client 40 and its employee 41 as parties and so appears twice; case 23 has
    // only the employee. That gives 14/2003 once and 13/2003 twice.
    EXPECT_EQ(numbers(*client->List()), QStringLiteral("14/2003 13/2003 13/2003"))
        << "its contact person's cases, once per party row, newest first";
    m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = 41;
    auto* person = MakePage<CProjektyTDlg>(m_host, true);
    // For the person alone each case has one party row, so nothing repeats, although the context
    // still names client 40 as well.
    EXPECT_EQ(numbers(*person->List()), QStringLiteral("14/2003 13/2003"));
    EXPECT_EQ(Rows(*person->List(), 4).first(), QStringLiteral("14/2003|Cudzí|Zamestnaný Ivan|"));

    // Case 23's client is someone else; the owner's list stays.
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CSpisDlg>([](CSpisDlg& d) { d.OkButton()->click(); });
    // Row 0 is 14/2003, which is case 23, where client 40 is not a party itself.
    SelectListItem(*client->List(), 0);
    client->OnChange();
    EXPECT_EQ(numbers(*client->List()), QStringLiteral("14/2003 13/2003 13/2003"));
    // Opening a case of another client must not leave that client in the context, or the tab would
    // go on with the wrong owner.
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 40);

    // The OR is true for every case. Joined without parentheses it would get round the owner's
    // condition and list them all.
    client->m_strSearch = QStringLiteral("Spisy.Vec = 'nič' OR Spisy.ID > 0");
    client->Reload();
    EXPECT_EQ(numbers(*client->List()), QStringLiteral("14/2003 13/2003 13/2003"))
        << "the search stays within";
}

TEST_F(CaseParties, ANewCaseFromTheTabHasTheOwnerAsItsOnlyClient)
{
    m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = 31;
    auto* page = MakePage<CProjektyTDlg>(m_host, true);
    // Person 31 is a party of case 20 only, so the list starts with one row and the new case makes
    // it two.
    EXPECT_EQ(page->List()->GetItemCount(), 1);
    CScriptedMessages messages;
    CModalScript script;
    long id = 0;
    script
        .Then<CSpisyDruhDlg>([](CSpisyDruhDlg& d) {
            // No agenda is chosen at first, and OK stays disabled until one is.
            EXPECT_FALSE(d.OkButton()->isEnabled());
            EXPECT_TRUE(d.DruhBox()->isEnabled());
            EXPECT_EQ(d.DruhBox()->count(), 4) << "the agendas, no empty item";
            d.DruhBox()->setCurrentIndex(d.DruhBox()->findData(DruhNesporObcan));
            EXPECT_TRUE(d.OkButton()->isEnabled());
            d.OkButton()->click();
        })
        .Then<CSpisDlg>([&](CSpisDlg& d) {
            // The ID is taken while the dialog is open, as the dialog is not at hand after OnNew
            // returns.
            id = d.RecordId();
            d.OkButton()->click();
        });
    page->OnNew();
    EXPECT_EQ(page->List()->GetItemCount(), 2);
    // Joins all parties of the new case into one text, so an extra party would show as well.
    // "2:31:-1:null" is contact person 31 as the client, without a relation.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Typ || ':' || ID_Klient || ':' || Klient || ':' || "
                                    "IFNULL(ID_Vztah, 'null')) FROM Spisy2Klient WHERE ID_Spis = ?"),
                     {IdParam(id)})
                  .toString(),
              QStringLiteral("2:31:-1:null"));
    EXPECT_EQ(Count(QStringLiteral("SELECT ID_Druh FROM Spisy WHERE ID = ?"), {IdParam(id)}), DruhNesporObcan);
}

// Pictures for a person to look at (VESTORIA_SHOTS names the folder).
TEST_F(CaseParties, Pictures)
{
    const QString folder = ShotsFolder();
    // Without a folder there is nowhere to save, so the test counts as skipped and not as passed.
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    // Pending events are handled first, so the picture shows the window after its latest change.
    const auto shot = [&folder](QWidget& w, const char* name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            w.grab().save(folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png")));
    };
    {
        // The retry question while the series is held.
        CRowLock held;
        held.Lock(DataFile(), QStringLiteral("DokladSpisy"), 1);
        CModalScript script;
        script.Then<QMessageBox>([&](QMessageBox& box) {
            shot(box, "newcase-locked");
            // Answers No when the box has that button and otherwise closes it, so that the modal
            // call returns either way.
            box.button(QMessageBox::No) ? box.button(QMessageBox::No)->click() : box.reject();
        });
        CSpisDlg(*m_doc).ForAgenda(DruhSporove).RunNew();
    }
    {
        CModalScript script;
        // The case dialog's step clicks New and thereby opens the finder, whose step comes third;
        // the case dialog is rejected only after the finder has closed.
        script
            .Then<CSpisyDruhDlg>([&](CSpisyDruhDlg& d) {
                d.DruhBox()->showPopup();
                shot(d, "newcase-agenda");
                d.DruhBox()->hidePopup();
                d.DruhBox()->setCurrentIndex(1);
                shot(d, "newcase-agenda-chosen");
                d.OkButton()->click();
            })
            .Then<CSpisDlg>([&](CSpisDlg& d) {
                d.Tabs()->setCurrentIndex(d.TabOf(1));
                shot(d, "newcase-parties");
                d.Tabs()->setCurrentIndex(d.TabOf(7));
                shot(d, "newcase-related");
                d.Tabs()->setCurrentIndex(d.TabOf(1));
                d.Button(RecordDlgIds::New)->click();
                d.reject();
            })
            .Then<CKlientNajdiDlg>([&](CKlientNajdiDlg& d) {
                shot(d, "finder-clients");
                d.Tabs()->setCurrentIndex(1);
                d.SearchEdit()->setText(QStringLiteral("N"));
                shot(d, "finder-persons");
                d.reject();
            });
        m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 30;
        // A host of its own for this block, so the page goes together with it and not with the
        // shared one.
        QWidget host;
        auto* page = MakePage<CProjektyTDlg>(host, false);
        page->OnNew();
    }
    {
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 21;
        // Gives case 21 two related cases, so the picture shows a filled list.
        Exec(QStringLiteral("INSERT INTO Spisy_suvis (ID_Spis1, ID_Spis2) VALUES (21, 20), (21, 22)"));
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            d.Tabs()->setCurrentIndex(d.TabOf(7));
            shot(d, "case-related");
            d.reject();
        });
        CSpisDlg(*m_doc).RunById(21);
    }
    {
        CModalScript script;
        script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
            d.Tabs()->setCurrentIndex(2);
            shot(d, "client-cases");
            d.reject();
        });
        // Client 40 is opened because its cases are the ones with repeated numbers, which the
        // picture then shows.
        CPartnerDlg(*m_doc).RunById(40);
    }
}
