// The fee of an act of a case file paid by the hour: priced by the terms on
// screen while that case's dialog is open, otherwise by the case's stored
// terms, wherever the act is opened from, and only when the act's length
// changes.
#include "cases/CaseFeeTerms.h"
#include "cases/Odmena2Page.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisDlg.h"
#include "codelists/YearMonthFilter.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "planning/DiarTDlg.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiarView.h"
#include "planning/DiaryDlg.h"
#include "planning/PlanningRegistration.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedCalendar.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <functional>

namespace {

// Cases 1 (1000 an hour in steps of 30 minutes) and 2 (600 an hour in steps
// of 15), commercial ones; acts 10 of case 1 and 20 of case 2, each from
// 14:00 to 15:00 on 5 March 2025 with an old fee of 77.
class ActPricing : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Spisy (ID, Cislo, ID_Druh, Rok, Odmena_druh, Odmena_zmluvna, Text_tarif2, "
            "Delenie_hodiny) VALUES (1, 1, 3, 2024, 1, 1000, 'zmluvy', 30), (2, 2, 3, 2024, 1, 600, NULL, "
            "15);");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        RegisterPlanning(CSubsystemRegistry::Instance());
        OpenDocument();
    }
    void TearDown() override
    {
        m_doc->m_pFrame = nullptr;
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    void Reset()
    {
        Exec(QStringLiteral("DELETE FROM Diar"));
        Exec(QStringLiteral(
            "INSERT INTO Diar (ID, ID_UdalostTyp, ID_Projekt, ID_Kategoria, Nazov, Odmena, Zaciatok, Koniec, "
            "Kluc) SELECT ID, 1, Spis, 0, Nazov, 77, julianday('2025-03-05 14:00') - "
            "julianday('1899-12-30'), "
            "julianday('2025-03-05 15:00') - julianday('1899-12-30'), julianday('2025-03-05') - "
            "julianday('1899-12-30') FROM (SELECT 10 AS ID, 1 AS Spis, 'Rokovanie' AS Nazov UNION ALL "
            "SELECT 20, 2, 'Porada')"));
        // As the program starts: no case dialog has published terms.
        m_doc->Part<CaseFeeTerms>() = {};
        m_doc->m_Context = {};
    }

    // The act's end moved to 16:30 (150 minutes) and OK.
    static void MoveEndAndSave(CDiaryDlg& d)
    {
        d.TimeCtrl(CDiaryDlg::End)->setTime(QTime(16, 30));
        d.OkButton()->click();
    }

    // In case 1's dialog: 3000 an hour typed on the fee page, then the
    // planning tab, its list of the case's acts in March 2025 with the first
    // selected; false without that tab.
    static bool TypeRateAndShowActs(CSpisDlg& d)
    {
        d.Tabs()->setCurrentIndex(d.TabOf(2));
        QLineEdit* hourly = d.m_pOdmena->Odmena2()->Edit(1481);
        hourly->setFocus();
        QTest::keyClick(hourly, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(hourly, QStringLiteral("3000"));
        d.Tabs()->setCurrentIndex(d.TabOf(4));
        auto* acts = qobject_cast<CDiarTDlg*>(d.PageWidget(d.TabOf(4)));
        EXPECT_NE(acts, nullptr);
        if (!acts)
            return false;
        acts->Filter()->SetPeriod(2025, 3);
        acts->Reload();
        acts->SelectRow(0);
        return true;
    }

    // The act opened from the planning list, its end moved, OK.
    void RepriceFromTheList(long act) { OpenFromTheList(act, &MoveEndAndSave); }

    // The act opened from the planning list and answered by `step`.
    void OpenFromTheList(long act, std::function<void(CDiaryDlg&)> step)
    {
        m_doc->Layout(ListGroup::Diar).filterShown = 0;
        m_doc->ListFilter(ViewKind::DiarTree).search.clear();
        m_doc->m_nViewKind = ViewKind::DiarList;
        auto view = ShownList<CDiarView>(*m_doc);
        const std::vector<long> ids = ListIds(*view);
        for (int r = 0; r < static_cast<int>(ids.size()); ++r)
            view->SetItemState(r, ids[static_cast<size_t>(r)] == act ? LVIS_SELECTED : 0, LVIS_SELECTED);
        CListHost host(view.get(), *m_doc);
        m_doc->m_bListHasItems[ListGroup::Diar] = 1;
        CModalScript script;
        script.Then<CDiaryDlg>(std::move(step));
        m_doc->OnShow();
    }
};

TEST_F(ActPricing, TheTermsOnScreenPriceActsOnlyWhileTheirCaseIsOpen)
{
    struct Case
    {
        const char* name;
        long act;
        std::function<void()> run;
        double fee;
    };
    const Case cases[] = {
        {"a rate typed in the case, then Zrušiť: the act from the list at the stored rate", 10,
         [this] {
             CModalScript script;
             script.Then<CSpisDlg>([](CSpisDlg& d) {
                 TypeRateAndShowActs(d);
                 d.reject();
             });
             CSpisDlg(*m_doc).RunById(1);
             RepriceFromTheList(10);
         },
         2500},
        {"a case not opened since the start: repriced at its stored rate", 20,
         [this] { RepriceFromTheList(20); }, 1500},
        {"from the planning tab of the open case: the typed rate", 10,
         [this] {
             CModalScript script;
             script.Then<CSpisDlg>([](CSpisDlg& d) {
                 if (TypeRateAndShowActs(d))
                     d.OnPageChange();
                 d.reject();
             });
             script.Then<CDiaryDlg>(&MoveEndAndSave);
             CSpisDlg(*m_doc).RunById(1);
         },
         7500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.run();
        m_doc->m_pFrame = nullptr;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Odmena FROM Diar WHERE ID = ?"), {IdParam(c.act)}).toDouble(),
                  c.fee);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Odmena_zmluvna FROM Spisy WHERE ID = 1")).toDouble(), 1000)
            << "the typed rate is not saved";
    }
}

// A date's calendar opened with its button and left with a key: Escape
// dismisses it, Return takes `day` (an invalid day: the one it opened on).
void DropCalendar(CDateCtrl* date, Qt::Key key, QDate day = {})
{
    QTest::mouseClick(date->findChild<QToolButton*>(QStringLiteral("dropButton")), Qt::LeftButton);
    auto* calendar = date->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    ASSERT_TRUE(calendar->isVisible());
    if (day.isValid())
        calendar->setSelectedDate(day);
    QTest::keyClick(calendar->findChild<QTableView*>(), key);
    EXPECT_FALSE(calendar->isVisible());
}

// Typed and Return, which also presses OK.
void TypeDate(CDateCtrl* date, const QString& text)
{
    auto* edit = date->findChild<QLineEdit*>(QStringLiteral("dateEdit"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void TypeFee(CDiaryDlg& d, const QString& text)
{
    QLineEdit* edit = d.UkonPage()->FeeEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Act 10 moved a day on, to 6 March, by typing its start's date and then its
// end's, each with Return: OK refuses the act in between, as it ends before
// it starts, and saves it after the end's.
void MoveToTheNextDay(CDiaryDlg& d)
{
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Koniec nemôže byť pred začiatkom."));
    TypeDate(d.DateCtrl(CDiaryDlg::Start), QStringLiteral("6.3.2025"));
    TypeDate(d.DateCtrl(CDiaryDlg::End), QStringLiteral("6.3.2025"));
    messages.VerifyAllUsed();
    EXPECT_FALSE(d.isVisible()) << "saved by the end's Return";
}

// Act 10 as a hearing kept in the calendar, and that hearing saved in the
// calendar's window on 6 March from 14:00 to `end`.
struct CalendarHearing
{
    explicit CalendarHearing(const QString& folder)
        : store(folder + QStringLiteral("/a"), folder + QStringLiteral("/t"), folder + QStringLiteral("/n"))
    {
    }

    // A new calendar item for the hearing as it is stored; its ID.
    QString Keep()
    {
        CCalendarAppointment stored = Hearing(QDate(2025, 3, 5), QTime(15, 0));
        store.Save(stored);
        calendar.m_nOpened = 0;
        return stored.strId;
    }

    static CCalendarAppointment Hearing(QDate day, QTime end)
    {
        CCalendarAppointment a;
        a.strSubject = QStringLiteral("Rokovanie");
        a.start = QDateTime(day, QTime(14, 0));
        a.end = QDateTime(day, end);
        return a;
    }

    void Postpone(CDiaryDlg& d, QTime end)
    {
        d.m_calendar = store;
        calendar.m_appointment = Hearing(QDate(2025, 3, 6), end);
        d.CalendarButton()->click();
        EXPECT_EQ(calendar.m_nOpened, 1);
        EXPECT_EQ(d.DateCtrl(CDiaryDlg::End)->m_date.GetDate(), QDate(2025, 3, 6));
    }

    CCalendarStore store;
    CScriptedCalendar calendar;
};

// Act 10 (case 1: 1000 an hour in steps of 30 minutes) was agreed at 77 for
// its hour from 14:00 to 15:00 on 5 March 2025. The fee follows the act's
// length only: while the act lasts the length its fee was stored with (or
// typed by hand at), that fee stands; any other length is priced.
TEST_F(ActPricing, AnAgreedFeeIsRepricedOnlyWhenTheActsLengthChanges)
{
    using D = CDiaryDlg;
    CalendarHearing hearing(m_office.File(QStringLiteral("kalendar")));
    struct Case
    {
        const char* name;
        std::function<void(CDiaryDlg&)> touch;
        double fee;
        bool kept = false; // a hearing kept in the calendar
    };
    const auto endAt = [](QTime end) { return [end](D& d) { d.TimeCtrl(D::End)->setTime(end); }; };
    const Case cases[] = {
        {"the start's calendar opened and dismissed with Escape",
         [](D& d) { DropCalendar(d.DateCtrl(D::Start), Qt::Key_Escape); }, 77},
        {"the start's own date chosen again",
         [](D& d) { DropCalendar(d.DateCtrl(D::Start), Qt::Key_Return, QDate(2025, 3, 5)); }, 77},
        {"the end's calendar dismissed", [](D& d) { DropCalendar(d.DateCtrl(D::End), Qt::Key_Escape); }, 77},
        {"the end's own date typed again",
         [](D& d) { TypeDate(d.DateCtrl(D::End), QStringLiteral("5.3.2025")); }, 77},
        {"the start moved a day back in its calendar: 25 hours",
         [](D& d) { DropCalendar(d.DateCtrl(D::Start), Qt::Key_Return, QDate(2025, 3, 4)); }, 25000},
        {"the end moved a day on in its calendar: 25 hours",
         [](D& d) { DropCalendar(d.DateCtrl(D::End), Qt::Key_Return, QDate(2025, 3, 6)); }, 25000},
        {"the end's date typed a day on: 25 hours",
         [](D& d) { TypeDate(d.DateCtrl(D::End), QStringLiteral("6.3.2025")); }, 25000},
        {"the start's time moved to 13:30: three steps",
         [](D& d) { d.TimeCtrl(D::Start)->setTime(QTime(13, 30)); }, 1500},
        {"the end's time moved to 16:30: five steps", endAt(QTime(16, 30)), 2500},
        {"the end moved and back: the fee agreed for its hour",
         [&](D& d) {
             endAt(QTime(16, 30))(d);
             endAt(QTime(15, 0))(d);
         },
         77},
        {"moved a day on by its start's date, then its end's: the same hour", &MoveToTheNextDay, 77},
        {"its end moved to 16:30, then the act a day on: five steps",
         [&](D& d) {
             endAt(QTime(16, 30))(d);
             MoveToTheNextDay(d);
         },
         2500},
        {"a fee typed by hand, then the start's own date chosen again",
         [](D& d) {
             TypeFee(d, QStringLiteral("90"));
             DropCalendar(d.DateCtrl(D::Start), Qt::Key_Return, QDate(2025, 3, 5));
         },
         90},
        {"a fee typed by hand, then the end moved and back",
         [&](D& d) {
             TypeFee(d, QStringLiteral("90"));
             endAt(QTime(16, 30))(d);
             endAt(QTime(15, 0))(d);
         },
         90},
        {"a fee typed by hand for 16:30, then the act moved a day on",
         [&](D& d) {
             endAt(QTime(16, 30))(d);
             TypeFee(d, QStringLiteral("2000"));
             MoveToTheNextDay(d);
         },
         2000},
        {"a hearing postponed a day in the calendar", [&](D& d) { hearing.Postpone(d, QTime(15, 0)); }, 77,
         true},
        {"a fee typed by hand, then the hearing postponed a day in the calendar",
         [&](D& d) {
             TypeFee(d, QStringLiteral("90"));
             hearing.Postpone(d, QTime(15, 0));
         },
         90, true},
        {"a hearing postponed a day and lengthened to 16:30 in the calendar: five steps",
         [&](D& d) { hearing.Postpone(d, QTime(16, 30)); }, 2500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        if (c.kept) {
            Exec(QStringLiteral("UPDATE Udalost_Typ SET System = 129 WHERE ID = 3"));
            Exec(QStringLiteral("UPDATE Diar SET ID_UdalostTyp = 3, ID_Outlook = ? WHERE ID = 10"),
                 {hearing.Keep()});
        }
        QString shown;
        OpenFromTheList(10, [&](CDiaryDlg& d) {
            c.touch(d);
            shown = d.UkonPage()->FeeEdit()->text();
            d.OkButton()->click();
        });
        m_doc->m_pFrame = nullptr;
        EXPECT_EQ(shown, FormatAmount(c.fee)) << "the fee shown";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Odmena FROM Diar WHERE ID = 10")).toDouble(), c.fee)
            << "the fee stored";
    }
}

} // namespace
