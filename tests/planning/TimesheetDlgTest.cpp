// The timesheet entry on a real data file: what a new entry writes, what an
// edit keeps, the links, the OK rule by rights, an entry gone meanwhile, and
// a save under another workstation's long write.
#include "planning/TimesheetDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/LockRetry.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "planning/DiaryDlg.h"
#include "platform/sys/OleDate.h"
#include "tests/support/HoldAtCommit.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// OLE dates count days from 30 December 1899 with the time of day as the fraction, so a date
// without a time is a whole number, and Ole(1899, 12, 30, 0, 45) is a bare duration of 45 minutes,
// 0.03125.
double Ole(int y, int m, int d, int h = 0, int min = 0)
{
    return OleFromDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
}

// Every test starts from three clients, one contact person (5, employed by client 2) and
// appointment 7. The appointment has type 4 and author 2, unlike what a new entry gets here (type
// 2, author 1), so an edit that overwrote either would show.
class Timesheet : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta'), (3, 'Gama');"
                              "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno) VALUES (5, 2, 'Novák', "
                              "'Peter');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        // An appointment of 5.3.2004 14:20 with a client and a contact, no case file.
        Exec(QStringLiteral(
                 "INSERT INTO Diar (ID, ID_UdalostTyp, Zaciatok, Kluc, Hodiny, Nazov, ID_Partner, "
                 "ID_Kontakt, ID_Projekt, ID_Posta, ID_Autor) VALUES (7, 4, ?, ?, ?, 'Porada', 1, 5, "
                 "NULL, NULL, 2)"),
             {Ole(2004, 3, 5, 14, 20), Ole(2004, 3, 5), Ole(1899, 12, 30, 0, 45)});
    }
    // A column name cannot be bound as a parameter, so it is pasted into the SQL; pass only
    // literals. A NULL column comes back as a null QVariant, whose toInt() is 0, so tests that
    // care about the difference ask isNull() as well.
    QVariant Col(const char* column, long id)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM Diar WHERE ID = %2").arg(QLatin1String(column)).arg(id));
    }
};

LOOK_TEST_F(Timesheet, ANewEntryTakesTheDateHoursAndTheOwnersLinks)
{
    // With this value the CDiaryDlg below brings up CTimesheetDlg, which is the dialog the script
    // waits for.
    m_doc->m_nDiarTyp = 1;
    // The records the entry is filed under are there: a link to none is refused.
    Exec(QStringLiteral("INSERT INTO Spisy (ID, Cislo, Rok) VALUES (3, 3, 2004)"));
    // Client 1, no contact, case file 3. The checks at the end expect the missing contact as NULL
    // in the new row, not as 0.
    m_doc->m_Context = {1, 0, 3, 0, 0, 0};
    // Taken before the dialog opens, as the lower bound for the start time the entry gets from the
    // clock.
    const QTime opened = QTime::currentTime();
    CModalScript script;
    script.Then<CTimesheetDlg>([](CTimesheetDlg& d) {
        d.DateEdit()->setDate(QDate(2004, 3, 5));
        d.HoursEdit()->setTime(QTime(1, 30));
        // Date and hours alone do not enable OK; the name set next does.
        EXPECT_FALSE(d.OkButton()->isEnabled());
        d.NameEdit()->setText(QString::fromUtf8("Štúdium spisu"));
        EXPECT_TRUE(d.OkButton()->isEnabled());
        // Lets the dialog finish its layout and painting, without which the check for cut texts
        // would measure unsettled controls.
        QApplication::processEvents();
        EXPECT_EQ(CutTexts(&d), QStringList());
        if (const QString folder = ShotsFolder(); !folder.isEmpty()) {
            QApplication::processEvents();
            d.grab().save(folder + QStringLiteral("/TimesheetDlg.png"));
        }
        d.accept();
    });
    // The item dialog hands a timesheet user over to the timesheet.
    CDiaryDlg dlg(*m_doc);
    // The row id is used by all the checks that follow, so a failed save ends the test here.
    ASSERT_TRUE(dlg.RunNew());
    const long id = dlg.m_nId;
    EXPECT_EQ(Col("Kluc", id).toDouble(), Ole(2004, 3, 5));
    // Hours are stored as a fraction of a day: 1:30 is 1.5 / 24 = 0.0625.
    EXPECT_DOUBLE_EQ(Col("Hodiny", id).toDouble(), 1.5 / 24);
    const QDateTime start = DateTimeFromOle(Col("Zaciatok", id).toDouble());
    EXPECT_EQ(start.date(), QDate(2004, 3, 5));
    // The date was typed but the time of day comes from the clock. The bound is loosened on both
    // sides: the milliseconds are cut from the opening time (10:15:20.700 becomes 10:15:20) and a
    // second is added to the stored one, for what is lost in storing the time as a double.
    EXPECT_GE(start.time().addSecs(1), opened.addMSecs(-opened.msec()));
    EXPECT_EQ(Col("ID_UdalostTyp", id).toInt(), 2);
    EXPECT_EQ(Col("Nazov", id).toString(), QString::fromUtf8("Štúdium spisu"));
    EXPECT_EQ(Col("ID_Partner", id).toInt(), 1);
    EXPECT_TRUE(Col("ID_Kontakt", id).isNull());
    EXPECT_EQ(Col("ID_Projekt", id).toInt(), 3);
    EXPECT_EQ(Col("ID_Autor", id).toInt(), 1);
}

// While an entry is edited the document's context holds that entry's links, and the save reads
// them from there. Afterwards the context the caller had must be put back.
TEST_F(Timesheet, AnEditChangesTheDateAndKeepsTimeTypeAndNullLinks)
{
    // The fixture adds no client, contact or case file 9, so a 9 in the saved row would mean the
    // caller's links had leaked into it.
    m_doc->m_Context = {9, 9, 9, 0, 0, 9};
    CModalScript script;
    script.Then<CTimesheetDlg>([this](CTimesheetDlg& d) {
        EXPECT_EQ(d.HoursEdit()->time(), QTime(0, 45));
        d.DateEdit()->setDate(QDate(2004, 3, 8));
        // The contact dropped: 0 over its value; the case file stays NULL.
        m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = 0;
        d.accept();
    });
    // EditItem returns the id when the entry was saved and 0 when it was not.
    EXPECT_EQ(CTimesheetDlg(*m_doc).EditItem(7), 7);
    // Only the day moves: 5.3. 14:20 becomes 8.3. 14:20, while Kluc, checked next, holds the new
    // day without a time.
    EXPECT_DOUBLE_EQ(Col("Zaciatok", 7).toDouble(), Ole(2004, 3, 8, 14, 20));
    EXPECT_EQ(Col("Kluc", 7).toDouble(), Ole(2004, 3, 8));
    EXPECT_EQ(Col("ID_UdalostTyp", 7).toInt(), 4);
    EXPECT_EQ(Col("ID_Kontakt", 7).toInt(), 0);
    // Needed beside the check above, since toInt() gives 0 for NULL too. A link that had a value
    // is overwritten with 0, whereas one that was NULL and has no new value stays NULL.
    EXPECT_FALSE(Col("ID_Kontakt", 7).isNull());
    EXPECT_TRUE(Col("ID_Projekt", 7).isNull());
    EXPECT_EQ(Col("ID_Autor", 7).toInt(), 2);
    // The caller's context is back.
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 9);
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentKontaktId], 9);
}

TEST_F(Timesheet, OkNeedsANameAndTheRightOfTheKind)
{
    struct Case
    {
        const char* name;
        // 0 stands for a new entry; 7 is the fixture's appointment.
        long id;
        short diarRights;
        const char* text;
        bool enabled;
    };
    const Case cases[] = {
        {"a blank name", 7, AccessRight::Edit, "   ", false},
        {"edit with the edit right", 7, AccessRight::Edit, "Porada", true},
        {"edit with the add right only", 7, AccessRight::Add, "Porada", false},
        {"new with the add right", 0, AccessRight::Add, "Porada", true},
        {"new with the edit right only", 0, AccessRight::Edit, "Porada", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All other rights stay the administrator's, so the Diar word alone decides. It is set
        // before the dialog is made.
        RightsWords rights = AdministratorRights();
        rights[RightsArea::Diar] = c.diarRights;
        m_doc->m_Rights = rights;
        CModalScript script;
        script.Then<CTimesheetDlg>([&](CTimesheetDlg& d) {
            // Appointment 7 is already called "Porada", so in its two cases with that name the
            // text does not change, and the check falls on the state in which the dialog opened.
            d.NameEdit()->setText(QString::fromLatin1(c.text));
            EXPECT_EQ(d.OkButton()->isEnabled(), c.enabled);
            d.reject();
        });
        CTimesheetDlg dlg(*m_doc);
        EXPECT_EQ(c.id == 0 ? dlg.NewItem() : dlg.EditItem(c.id), 0);
    }
}

TEST_F(Timesheet, AnEntryWithoutStartOrHoursShowsTodayAndNoHoursAndAGoneOneNothing)
{
    // Start, key date and hours are all left NULL.
    Exec(QStringLiteral("INSERT INTO Diar (ID, ID_UdalostTyp, Nazov, ID_Partner) VALUES (8, 2, 'Bez času', 3)"));
    {
        CModalScript script;
        script.Then<CTimesheetDlg>([this](CTimesheetDlg& d) {
            EXPECT_EQ(d.DateEdit()->date(), QDate::currentDate());
            EXPECT_EQ(d.HoursEdit()->time(), QTime(0, 0));
            EXPECT_EQ(d.NameEdit()->text(), QString::fromUtf8("Bez času"));
            // The entry's own client is in the context while its dialog is up.
            EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 3);
            d.reject();
        });
        EXPECT_EQ(CTimesheetDlg(*m_doc).EditItem(8), 0);
    }
    // Deleted elsewhere: said so, no dialog.
    CScriptedMessages messages;
    messages.Expect(QString::fromUtf8("Položka plánovania už neexistuje."));
    CModalScript script;
    script.Never<CTimesheetDlg>();
    // Kept as a named object because EditItem returns 0 for a cancelled dialog too; RowWasMissing
    // tells the two apart.
    CTimesheetDlg gone(*m_doc);
    EXPECT_EQ(gone.EditItem(99), 0);
    EXPECT_TRUE(gone.RowWasMissing());
    messages.VerifyAllUsed();
}

TEST_F(Timesheet, AnEntryGoneWhenSavedShowsOneBoxAndWritesNothing)
{
    CScriptedMessages messages;
    messages.Expect(QString::fromUtf8("Záznam medzitým zmazal iný používateľ"));
    CModalScript script;
    script.Then<CTimesheetDlg>([this](CTimesheetDlg& d) {
        // The dialog has already loaded the row, so the loss can only be noticed when saving.
        Exec(QStringLiteral("DELETE FROM Diar WHERE ID = 7"));
        d.accept();
        // Nothing more may be written for it: the dialog closes.
        EXPECT_FALSE(d.isVisible());
    });
    CTimesheetDlg dlg(*m_doc);
    EXPECT_EQ(dlg.EditItem(7), 0);
    EXPECT_TRUE(dlg.RowWasMissing());
    // The save must not bring the deleted entry back as a new row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM Diar")).toInt(), 0);
}

TEST_F(Timesheet, ANewEntryUnderAnotherWorkstationsHoldIsSavedOnceAndNeverToldAsFailed)
{
    const QString name = QString::fromUtf8("Štúdium spisu");
    const QString question =
        LockRetryQuestion(LockRetryKind::Write, QString::fromUtf8("úkon „Štúdium spisu“"));
    for (const SaveHoldCase& c : SaveHoldCases()) {
        SCOPED_TRACE(c.name);
        // Removes the row saved by the previous case, so that the count below concerns this case
        // alone.
        Exec(QStringLiteral("DELETE FROM Diar WHERE Nazov = ?"), {name});
        CSaveUnderHold save(m_doc->m_session, DataFile(), c, question);
        CModalScript script;
        script.Then<CTimesheetDlg>([&](CTimesheetDlg& d) {
            d.NameEdit()->setText(name);
            d.HoursEdit()->setTime(QTime(1, 30));
            // The callback checks that what the user typed is still in the fields.
            save.PressOk(d, *d.OkButton(), [&] {
                EXPECT_EQ(d.NameEdit()->text(), name);
                EXPECT_EQ(d.HoursEdit()->time(), QTime(1, 30));
            });
        });
        const long id = CTimesheetDlg(*m_doc).NewItem();
        save.Verify();
        EXPECT_NE(id, 0) << "saved";
        // group_concat lists every matching id: one row gives "12", a second save would give
        // "12,13". Comparing it with the returned id proves both that there is one row and that it
        // is the one reported.
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT group_concat(ID) FROM Diar WHERE Nazov = ?"), {name}).toString(),
            QString::number(id))
            << "once";
    }
}

// The dialog must restore its caller's links even when the context stack is already twenty deep,
// and must not do it at the cost of an entry below.
TEST_F(Timesheet, AFullStackOfNestedWindowsGetsItsLinksBackWhole)
{
    // Twenty nested windows, each opened over links of its own.
    for (int window = 1; m_doc->ContextDepth() < 20; ++window) {
        m_doc->m_Context = {window, 0, 0, 0, 0, 0};
        ASSERT_TRUE(m_doc->PushContext());
    }
    const std::array<int, OwnerLinkIds::Count> caller{1, 5, 0, 0, 0, 0};
    m_doc->m_Context = caller;
    CModalScript script;
    // The steps nest: OnChooseLink in the first opens the sheet that the second answers, and the
    // first goes on once the sheet has closed.
    script
        .Then<CTimesheetDlg>([](CTimesheetDlg& d) {
            d.OnChooseLink();
            EXPECT_TRUE(d.ClientEdit()->text().startsWith(QStringLiteral("Gama")));
            d.reject();
        })
        .Then<CSuvisSheet>([](CSuvisSheet& sheet) {
            sheet.SetActivePage(0);
            SelectListItem(*sheet.GetPage(0)->m_wndList, 2); // Gama
            sheet.accept();
        });
    EXPECT_EQ(CTimesheetDlg(*m_doc).NewItem(), 0);
    // The choice had put Gama into the context; cancelling the entry must undo that as well.
    EXPECT_EQ(m_doc->m_Context, caller) << "the links it was opened with";
    EXPECT_EQ(m_doc->ContextDepth(), 20) << "the windows under it keep theirs";
}

TEST_F(Timesheet, TheLinkChoiceSetsClientAndContactOrClearsTheContact)
{
    struct Case
    {
        const char* name;
        int page; // 0 clients, 1 contact persons
        int partner, kontakt;
    };
    // Choosing contact 5 also sets client 2, the employer. Choosing client 1 resets the contact to
    // 0, since the old contact need not belong to that client.
    const Case cases[] = {
        {"a contact person with the employer", 1, 2, 5},
        {"a client clears the contact", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A contact is set at the start so that clearing it can be seen; case file 3 must survive
        // both choices.
        m_doc->m_Context = {1, 5, 3, 0, 0, 0};
        CModalScript script;
        script
            .Then<CTimesheetDlg>([&](CTimesheetDlg& d) {
                d.OnChooseLink();
                EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], c.partner);
                EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentKontaktId], c.kontakt);
                EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentSpisId], 3);
                // On the contact page too the field begins with the client, here the employer
                // Beta, not with the person.
                EXPECT_TRUE(d.ClientEdit()->text().startsWith(c.page == 0 ? QStringLiteral("Alfa")
                                                                          : QStringLiteral("Beta")));
                d.reject();
            })
            .Then<CSuvisSheet>([&](CSuvisSheet& sheet) {
                sheet.SetActivePage(c.page);
                CSuvisPage* page = sheet.GetPage(c.page);
                ASSERT_GT(page->m_wndList->GetItemCount(), 0);
                SelectListItem(*page->m_wndList, 0);
                sheet.accept();
            });
        CTimesheetDlg(*m_doc).NewItem();
    }
}

} // namespace
