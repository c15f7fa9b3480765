// The contact dialog over the record-dialog host, on a real data file: a new
// person written once however often it is saved, a failing save, the move to
// another employer and the switch button.
#include "clients/KontaktDlg.h"
#include "clients/AdresaTDlg.h"
#include "clients/AttrTDlg.h"
#include "clients/PartnerTDlg.h"
#include "clients/TelefonEmailPanel.h"
#include "controls/OwnerDrawListCtrl.h"
#include "frame/IneTDlg.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "platform/sys/OleDate.h"
#include "tests/clients/ClientDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// A phone, an address and an attribute as the pages take them from the user.
void FillPages(CKontaktDlg& k)
{
    // The surname and street go through their edits, while the phone and the attribute are
    // appended to the pages' vectors as records in state New, which the save then inserts. The
    // tests look for these same values in the tables afterwards.
    TypeInto(k.SurnameEdit(), QStringLiteral("Nový"));
    k.m_pAdresa->Edit(1072)->setText(QStringLiteral("Hlavná 1"));
    k.m_pAdresa->Panel()->m_Telefony.push_back({0, RecordState::New, 1, QStringLiteral("0900")});
    k.m_pStyky->m_aRecords.push_back({0, 0, 501, RecordState::New, QStringLiteral("p"), {}, {}});
}

// Saves twice, once by SaveNow and once by OK. The second save must recognise the rows the first
// one inserted; otherwise the phone and attribute counts would be 2.
TEST_F(ClientDialogs, ANewContactSavedBeforeOkIsWrittenOnce)
{
    long id = 0;
    CModalScript script;
    script.Then<CKontaktDlg>([&](CKontaktDlg& k) {
        // The id is already there before the first save and is kept for the queries that follow
        // once the dialog has gone.
        id = k.RecordId();
        // A new person can be neither moved to another employer nor switched to one.
        EXPECT_FALSE(k.TransferButton()->isEnabled());
        EXPECT_FALSE(k.SwitchButton()->isEnabled());
        FillPages(k);
        // As "&Nový..." on "Spisy " does before the case file is made.
        ASSERT_TRUE(k.SaveNow());
        k.OkButton()->click();
    });
    // From the contact list: no employer.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 0;
    EXPECT_TRUE(CKontaktDlg(*m_doc).RunNew());
    ASSERT_GT(id, 14);
    // Joins the columns into one text to check them together: surname, street, employer 0 and an
    // empty author. In SQLite a NULL in any of them makes the whole result NULL, so a column left
    // NULL fails too.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Priezvisko || '/' || Ulica || '/' || ID_Partner || '/' || Autor FROM "
                              "Kontakt WHERE ID = ?"),
               {QVariant::fromValue<qlonglong>(id)})
            .toString(),
        QStringLiteral("Nový/Hlavná 1/0/"));
    // A contact's phones are found by Subjekt 2 together with the contact's id; the id alone could
    // also match rows of another Subjekt.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM Telefon WHERE Subjekt = 2 AND ID_Subjekt = %1").arg(id)),
        1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Styky WHERE ID_Kontakt = %1").arg(id)), 1);
}

TEST_F(ClientDialogs, AFailingSaveKeepsTheContactDialogOpenAndWritesNothing)
{
    // The trigger lets only the attribute insert fail. The zero counts of phones and persons below
    // therefore hold only if whatever the same save had written before that is rolled back.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER NoStyky BEFORE INSERT ON Styky BEGIN SELECT RAISE(ABORT, 'nie'); END;"));
    const QString before = Counts();
    CModalScript script;
    script.Then<CKontaktDlg>([&](CKontaktDlg& k) {
        FillPages(k);
        {
            CScriptedMessages messages;
            messages.Expect(QString());
            k.OkButton()->click();
        }
        EXPECT_TRUE(k.isVisible());
        // What was typed survives the failed save, so the user could try again without entering it
        // anew.
        EXPECT_EQ(k.SurnameEdit()->text(), QStringLiteral("Nový"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Telefon WHERE Cislo = '0900'")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Kontakt WHERE Priezvisko = 'Nový'")), 0);
        // Ends the modal run without saving, which is why RunNew returns false.
        k.reject();
    });
    EXPECT_FALSE(CKontaktDlg(*m_doc).RunNew());
    EXPECT_EQ(Counts(), before);
}

TEST_F(ClientDialogs, APersonWithoutADateShowsNoneAndKeepsNoneUntilOneIsChosen)
{
    // Queries the file at each call, so the same lambda serves the check before the dialog and the
    // one after it.
    auto datum = [&] { return Scalar(QStringLiteral("SELECT Datum FROM Kontakt WHERE ID = 13")); };
    ASSERT_TRUE(datum().isNull());
    const QDateTime chosen(QDate(2024, 3, 1), QTime(10, 30));
    // The order matters: both runs open contact 13, and the second one stores a date, so the run
    // that needs the column NULL has to come first.
    for (bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "a date chosen" : "left empty");
        CModalScript script;
        script.Then<CKontaktDlg>([&](CKontaktDlg& k) {
            auto* edit = k.findChild<QDateTimeEdit*>(QStringLiteral("1065"));
            ASSERT_NE(edit, nullptr);
            // 30.12.1899 is day zero of OLE dates, which a NULL read as the number 0 would show.
            EXPECT_EQ(edit->text().trimmed(), QString()) << "not 30.12.1899";
            if (choose)
                edit->setDateTime(chosen);
            k.OkButton()->click();
        });
        EXPECT_TRUE(CKontaktDlg(*m_doc).RunById(13));
        // The column holds an OLE date, days with the time as a fraction: 1.3.2024 10:30 is
        // 45352.4375. Converting it back must give exactly the chosen moment.
        if (choose)
            EXPECT_EQ(DateTimeFromOle(datum().toDouble()), chosen);
        else
            EXPECT_TRUE(datum().isNull());
    }
}

TEST_F(ClientDialogs, AnOverlongStoredTextShowsCutAndStaysAsStoredUntilEdited)
{
    struct Column
    {
        const char* name;
        int stored, shown; // characters
    };
    // Each stored length is above what its field shows: a street of 70 characters appears as 50, a
    // note of 1500 as 1023.
    const Column columns[] = {
        {"Ulica", 70, 50}, {"Oddelenie", 80, 50}, {"Popis", 2000, 1023}, {"Ine", 1500, 1023}};
    // Written by SQL, past the limits of the dialog, as it would not let such long texts be typed.
    for (const Column& c : columns)
        Exec(QStringLiteral("UPDATE Kontakt SET %1 = ? WHERE ID = 11").arg(QString::fromUtf8(c.name)),
             {QString(c.stored, QLatin1Char('x'))});
    // Starts at 0, so the 1 seen inside the dialog must have been set by opening contact 11.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 0;
    CModalScript script;
    script.Then<CKontaktDlg>([&](CKontaktDlg& k) {
        EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 1) << "the employer";
        // In the same order as the columns above, since the loop pairs the two by index.
        const QString* shown[] = {&k.m_pAdresa->m_strUlica, &k.m_pZamestnavatel->m_strOddelenie,
                                  &k.m_pZamestnavatel->m_strPopis, &k.m_pIne->m_strText};
        for (size_t i = 0; i < std::size(columns); ++i)
            EXPECT_EQ(shown[i]->size(), columns[i].shown) << columns[i].name;
        // Changes a field that is not overlong, so that OK has something to save. The check of
        // Meno afterwards proves that a write took place; without it the kept lengths could simply
        // mean that nothing was saved.
        TypeInto(k.FirstNameEdit(), QStringLiteral("Pavol"));
        k.OkButton()->click();
    });
    EXPECT_TRUE(CKontaktDlg(*m_doc).RunById(11));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Meno FROM Kontakt WHERE ID = 11")).toString(),
              QStringLiteral("Pavol"));
    for (const Column& c : columns)
        EXPECT_EQ(
            Scalar(
                QStringLiteral("SELECT length(%1) FROM Kontakt WHERE ID = 11").arg(QString::fromUtf8(c.name)))
                .toInt(),
            c.stored)
            << c.name;
}

// Each part of the result lists the employers in one table's rows of contact 11, with the person's
// own row last. If one table had no such row, its NULL would make the whole text NULL, so the
// comparison also proves that every part was there.
TEST_F(ClientDialogs, AMovedPersonTakesItsRowsAlongOnlyAfterOk)
{
    // Client 2 ("Beta") is the second row of the chooser.
    const char* const moved =
        "SELECT (SELECT group_concat(ID_Partner) FROM Projekt WHERE ID_Kontakt = 11) || '|' || "
        "(SELECT group_concat(ID_Partner) FROM Dokument WHERE ID_Kontakt = 11) || '|' || "
        "(SELECT group_concat(ID_Partner) FROM Diar WHERE ID_Kontakt = 11) || '|' || "
        "(SELECT group_concat(ID_Partner) FROM Posta WHERE ID_Kontakt = 11) || '|' || "
        "(SELECT group_concat(ID_Partner) FROM Vydavky WHERE ID_Kontakt = 11) || '|' || "
        "(SELECT ID_Partner FROM Kontakt WHERE ID = 11)";
    struct Case
    {
        const char* name;
        bool ok;
        const char* after;
    };
    // Cancel comes first because it leaves the rows as they were, which the OK case needs for its
    // own start. After OK "1,0" turns into "2,2": rows of the person that named no client get the
    // new one as well.
    const Case cases[] = {
        {"Cancel", false, "1|1,0|1,0|1|1|1"},
        {"OK", true, "2|2,2|2,2|2|2|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModalScript script;
        script.Then<CKontaktDlg>([&](CKontaktDlg& k) {
            EXPECT_EQ(k.SwitchButton()->text(), QStringLiteral(" Klient"));
            k.TransferButton()->click();
            EXPECT_TRUE(k.windowTitle().contains(QStringLiteral("Beta")));
            // The new employer is only in the dialog so far, as the title shows; until OK there is
            // no switching to it.
            EXPECT_FALSE(k.SwitchButton()->isEnabled());
            EXPECT_EQ(Scalar(QString::fromUtf8(moved)).toString(), QStringLiteral("1|1,0|1,0|1|1|1"))
                << "nothing before OK";
            if (c.ok)
                k.OkButton()->click();
            else
                k.reject();
        });
        // Runs inside the transfer click of the step above, which goes on only after the sheet has
        // been accepted.
        script.Then<CSuvisSheet>([](CSuvisSheet& sheet) {
            // The chooser offers existing clients only: no button to add one, and a single page.
            EXPECT_FALSE(sheet.m_btnAdd->isVisible());
            ASSERT_EQ(sheet.GetPageCount(), 1);
            SelectListItem(*sheet.GetPage(0)->m_wndList, 1);
            sheet.accept();
        });
        EXPECT_EQ(CKontaktDlg(*m_doc).RunById(11), c.ok);
        EXPECT_EQ(Scalar(QString::fromUtf8(moved)).toString(), QString::fromUtf8(c.after));
    }
}

TEST_F(ClientDialogs, TheSwitchButtonOpensTheEmployerWhenThereIsOne)
{
    struct Case
    {
        const char* name;
        long kontakt;
        short partnerRights;
        const char* caption;
        bool enabled;
    };
    // The first and third cases open the same person and differ only in the right, so the disabled
    // button of the third is due to the right and not to a lacking employer.
    const Case cases[] = {
        {"employer", 11, AccessRight::View, " Klient", true},
        {"private client", 13, AccessRight::View, " Prepni", false},
        {"no view right of clients", 11, 0, " Prepni", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, as the document and its rights are shared by the whole loop.
        m_doc->m_Rights[RightsArea::Partner] = c.partnerRights;
        CModalScript script;
        script.Then<CKontaktDlg>([&](CKontaktDlg& k) {
            EXPECT_EQ(k.SwitchButton()->text(), QString::fromUtf8(c.caption));
            EXPECT_EQ(k.SwitchButton()->isEnabled(), c.enabled);
            EXPECT_EQ(k.ArrowButton()->isEnabled(), c.enabled);
            ASSERT_NE(k.SwitchMenu(), nullptr);
            // Emitted by hand because the menu is never popped up here; whatever it does to its
            // actions on showing has to run before they are read.
            emit k.SwitchMenu()->aboutToShow();
            const auto actions = k.SwitchMenu()->actions();
            ASSERT_EQ(actions.size(), 3);
            EXPECT_EQ(actions[0]->isEnabled(), c.enabled);
            EXPECT_FALSE(actions[1]->isEnabled());
            EXPECT_FALSE(actions[2]->isEnabled());
            k.reject();
        });
        CKontaktDlg(*m_doc).RunById(c.kontakt);
    }
}

} // namespace
