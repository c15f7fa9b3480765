// The answer to a reminder: the pop-up's choices and what each writes into
// the item's row, the snooze arithmetic, an item gone meanwhile, and an
// answer another workstation kept out of the data file.
#include "planning/UpozornenieDlg.h"
#include "core/LockRetry.h"
#include "planning/DiaryDlg.h"
#include "planning/ReminderPass.h"
#include "planning/ReminderThread.h"
#include "platform/sys/Event.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/WorkerThread.h"
#include "tests/support/DateCases.h"
#include "tests/support/HeldDataFile.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

double Ole(const QDateTime& t)
{
    return OleFromDateTime(t);
}

// The tests work on a single item with id 1, which Item() writes and Row() reads back; Record() is
// the same item as the reminder worker would hand it on.
class Upozornenie : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
    // Writes the item as switched off (-1) with no postponement, so that a snooze is seen to turn
    // it on again. Tests that need it due set Neupozornovat to 0 afterwards.
    void Item(double upozornenie)
    {
        // Item() is called once per case, and each time it uses id 1 again.
        Exec(QStringLiteral("DELETE FROM Diar"));
        Exec(QStringLiteral(
                 "INSERT INTO Diar (ID, ID_UdalostTyp, ID_Autor, Zaciatok, Upozornenie, Neupozornovat, "
                 "Nazov, Popis, Miesto) VALUES (1, 2, 1, ?, ?, -1, 'Pojednávanie', 'Spis 12/2024', "
                 "'Okresný súd')"),
             {upozornenie, upozornenie});
    }
    // {Neupozornovat, Reschedule} of item 1 (Reschedule in minutes after `from`; NaN for NULL).
    std::pair<int, double> Row(const QDateTime& from)
    {
        const QVariant r = Scalar(QStringLiteral("SELECT Reschedule FROM Diar WHERE ID = 1"));
        // A day has 1440 minutes. Rounding removes the error of the subtraction: five minutes are
        // about 0.0034722 days, which gives 5. NaN for NULL never equals anything, itself
        // included, so callers test it with isnan.
        const double minutes = r.isNull() ? std::nan("") : std::round((r.toDouble() - Ole(from)) * 1440);
        return {Scalar(QStringLiteral("SELECT Neupozornovat FROM Diar WHERE ID = 1")).toInt(), minutes};
    }
    // Built by hand rather than read from the table. The start is left unset, which ReminderText
    // shows by leaving out its line.
    ReminderRecord Record()
    {
        ReminderRecord r;
        r.ID = 1;
        r.ID_UdalostTyp = 2;
        r.Nazov = QStringLiteral("Pojednávanie");
        r.Popis = QStringLiteral("Spis 12/2024");
        r.Miesto = QString::fromUtf8("Okresný súd");
        return r;
    }
};

// The snooze is added to the reminder's time, and to the time of the answer only if the first sum
// already lies in the past. One day on a 9:00 reminder answered at 9:20 gives 9:00 next day, while
// five minutes on a reminder four days old would be long over and so counts from now.
TEST_F(Upozornenie, TheSnoozeCountsFromTheReminderUnlessThatHasPassed)
{
    const QDateTime nine(QDate(2024, 3, 5), QTime(9, 0));
    struct Case
    {
        const char* name;
        QDateTime reminder, answered;
        // The position in the list of snooze times, not a duration: 0 is five minutes and 9 is one
        // day.
        int snooze;
        double minutesAfterReminder;
    };
    const Case cases[] = {
        {"5 minutes from the reminder", nine, nine.addSecs(60), 0, 5},
        {"1 day answered at 9:20 is 9:00 next day", nine, nine.addSecs(20 * 60), 9, 1440},
        {"an old reminder: 5 minutes from the answer", nine.addDays(-4), nine, 0, 4 * 1440 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item(Ole(c.reminder));
        // The time of the answer is passed in, so the result does not depend on the real clock.
        ASSERT_TRUE(AcknowledgeReminder(*m_doc, 1, ReminderSnooze, c.snooze, c.answered));
        // The 0 is Neupozornovat, which Item() had set to -1: a snooze must also switch the
        // reminder on again, or the new time would never fall due.
        EXPECT_EQ(Row(c.reminder), std::make_pair(0, c.minutesAfterReminder));
    }
}

TEST_F(Upozornenie, ThePopUpsAnswerIsWrittenAndOpenShowsTheItem)
{
    // A reminder of a minute ago, so that "5 minút" lies ahead of it.
    const QDateTime reminder = QDateTime::currentDateTime().addSecs(-60);
    struct Case
    {
        const char* name;
        std::function<void(CUpozornenieDlg&)> answer;
        bool opens;
        int neupozornovat;
        bool snoozed;
    };
    const Case cases[] = {
        {"OK untouched stops", [](CUpozornenieDlg& d) { d.accept(); }, false, -1, false},
        {"Esc stops whatever the controls show",
         [](CUpozornenieDlg& d) {
             // Snooze is chosen and then dismissed with Esc: the expected row is that of a plain
             // OK, without a postponement.
             d.ChoiceButton(ReminderSnooze)->click();
             d.reject();
         },
         false, -1, false},
        {"Upozorniť o 5 minút",
         [](CUpozornenieDlg& d) {
             EXPECT_FALSE(d.SnoozeBox()->isEnabled());
             d.ChoiceButton(ReminderSnooze)->click();
             EXPECT_TRUE(d.SnoozeBox()->isEnabled());
             d.accept();
         },
         false, 0, true},
        {"Otvoriť stops and opens the item",
         [](CUpozornenieDlg& d) {
             d.ChoiceButton(ReminderOpen)->click();
             d.accept();
         },
         true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item(Ole(reminder));
        // Undoes the -1 from Item(); otherwise the cases that expect -1 would pass without
        // anything being written.
        Exec(QStringLiteral("UPDATE Diar SET Neupozornovat = 0"));
        bool opened = false;
        CModalScript script;
        script.Then<CUpozornenieDlg>([&](CUpozornenieDlg& d) {
            EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_FALSE(d.IconLabel()->pixmap().isNull());
            c.answer(d);
        });
        // The step for the item's dialog is queued only where one is expected, after the pop-up's,
        // because the item opens once the answer has been given.
        if (c.opens)
            script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
                opened = true;
                d.reject();
            });
        ShowReminder(*m_doc, Record());
        EXPECT_EQ(opened, c.opens);
        const auto [neupozornovat, minutes] = Row(reminder);
        EXPECT_EQ(neupozornovat, c.neupozornovat);
        // Minutes are NaN where nothing was postponed, so they are compared only for a snooze; the
        // next line checks that NaN appears exactly in the other cases.
        EXPECT_EQ(c.snoozed ? minutes : -1, c.snoozed ? 5 : -1);
        EXPECT_EQ(std::isnan(minutes), !c.snoozed);
    }
}

// Each case runs through four rounds of one pass: an answer refused by the lock and given up, a
// round under the lock, an answer that is retried and written, and a round that must stay silent.
TEST_F(Upozornenie, AnAnswerAnotherWorkstationKeptOutComesAgainAndIsWrittenOnce)
{
    const QDateTime reminder = QDateTime::currentDateTime().addSecs(-60);
    // Must match the box's text exactly, since the scripted messages are expected by their text.
    const QString question =
        LockRetryQuestion(LockRetryKind::Write, QString::fromUtf8("odpoveď na upozornenie „Pojednávanie“"));
    struct Case
    {
        const char* name;
        int choice;
        int neupozornovat;
        bool snoozed;
    };
    const Case cases[] = {
        {"Upozorniť o 5 minút", ReminderSnooze, 0, true},
        {"Otvoriť", ReminderOpen, -1, false},
    };
    // Stands for the running worker. ShowReminderInTurn gets a weak pointer to it, so the owner
    // has to live as long as reminders are to be shown.
    const auto runs = std::make_shared<int>(0);
    const std::weak_ptr<void> workerRuns = runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item(Ole(reminder));
        Exec(QStringLiteral("UPDATE Diar SET Neupozornovat = 0"));
        // Here the pop-up is shown directly inside pass.Run, with no worker thread between.
        // Calling giveBack makes the pass hand the same row on again at its next round, which the
        // third round relies on.
        CReminderPass pass(Session(), [&](const ReminderRecord& r, const ReminderGiveBack& giveBack) {
            ShowReminderInTurn(*m_doc, workerRuns, r, giveBack);
        });
        // The file is released at once so that the round can read the due row; the answer takes
        // the hold again while the pop-up is up.
        CHeldDataFile held(DataFile());
        held.Release();
        // Another workstation's long write begins while the pop-up is up.
        const auto answer = [&](CUpozornenieDlg& d) {
            held.Take();
            d.ChoiceButton(c.choice)->click();
            d.accept();
        };
        {
            CModalScript script;
            script.Then<CUpozornenieDlg>(answer);
            CScriptedMessages boxes;
            // Declining the retry leads to the second box, which tells the user that the reminder
            // will come again.
            boxes.Expect(question, mb::IDNO)
                .Expect(
                    QString::fromUtf8("Odpoveď na upozornenie „Pojednávanie“ nebola zapísaná: upozornenie "
                                      "sa zobrazí znova."));
            pass.Run(1, QDateTime::currentDateTime());
            boxes.VerifyAllUsed();
        }
        {
            // Held still: the round reads nothing and loses nothing.
            CModalScript script;
            script.Never<CUpozornenieDlg>();
            pass.Run(1, QDateTime::currentDateTime());
        }
        // Let go before the row is read back, and so that the next round can read the data file.
        held.Release();
        // The refused answer left no trace: neither the switch nor the postponement was written.
        EXPECT_EQ(Row(reminder).first, 0) << "due still";
        EXPECT_TRUE(std::isnan(Row(reminder).second));
        {
            CModalScript script;
            script.Then<CUpozornenieDlg>(answer);
            if (c.choice == ReminderOpen)
                script.Then<CDiaryDlg>([](CDiaryDlg& d) { d.reject(); });
            CScriptedMessages boxes;
            // The hold ends while the question is on screen, so the retry that follows Yes gets
            // through.
            boxes.Expect(question, mb::IDYES, [&] { held.Release(); });
            pass.Run(1, QDateTime::currentDateTime());
            boxes.VerifyAllUsed();
        }
        const auto [neupozornovat, minutes] = Row(reminder);
        // The final row is the same as if the first answer had been written without any lock.
        EXPECT_EQ(neupozornovat, c.neupozornovat);
        EXPECT_EQ(c.snoozed ? minutes : -1, c.snoozed ? 5 : -1) << "written once";
        EXPECT_EQ(std::isnan(minutes), !c.snoozed);
        // Given: not handed on again.
        CModalScript script;
        script.Never<CUpozornenieDlg>();
        pass.Run(1, QDateTime::currentDateTime());
    }
}

TEST_F(Upozornenie, ThePopUpSaysWhenTheItemStartsAndWhoseItIs)
{
    Item(Ole(QDateTime::currentDateTime()));
    Exec(QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (7, 'Alfa')"));
    Exec(QStringLiteral("INSERT INTO Spisy (ID, Cislo, Rok, Vec) VALUES (9, 117, 2026, 'Žaloba')"));
    // The links are set in the table only, not in the record, so the text has to look them up by
    // the item's id.
    Exec(QStringLiteral("UPDATE Diar SET ID_Partner = 7, ID_Projekt = 9"));
    ReminderRecord row = Record();
    // The start, by contrast, is taken from the record: the item's row holds the present time, and
    // the text must show this one.
    row.Zaciatok = Ole(QDateTime(QDate(2026, 3, 5), QTime(18, 22)));
    const QStringList lines = ReminderText(*m_doc, row).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"Pojednávanie", "Začiatok: 05.03.2026 18:22"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Partner: Alfa"))) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("117/2026 Žaloba")).size() == 1) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Okresný súd")));

    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // A record holds its start as a double, where NULL would turn into 0, a real OLE date.
        if (c.stored.isNull())
            continue;
        row.Zaciatok = c.stored.toDouble();
        // Section 1 between line ends is the second line, the one with the start.
        EXPECT_EQ(ReminderText(*m_doc, row).section(QStringLiteral("\r\n"), 1, 1),
                  QStringLiteral("Začiatok: ") + QString::fromUtf8(c.dateTime));
    }

    // Without a start or links: title, description and place as before.
    Exec(QStringLiteral("UPDATE Diar SET ID_Partner = NULL, ID_Projekt = NULL"));
    // The row in the table does have a start, but this record has none, so the line is left out.
    EXPECT_EQ(ReminderText(*m_doc, Record()),
              QString::fromUtf8("Pojednávanie\r\n\r\nSpis 12/2024\r\n\r\nOkresný súd"));
}

LOOK_TEST_F(Upozornenie, OpenForAnItemGoneMeanwhileShowsTheBoxAndOpensNothing)
{
    CScriptedMessages messages;
    messages.Expect(QString::fromUtf8("Položka plánovania sa nenašla."));
    CModalScript script;
    // No item is inserted in this test, so opening finds nothing. The script has no step for the
    // item's dialog either.
    script.Then<CUpozornenieDlg>([](CUpozornenieDlg& d) {
        d.ChoiceButton(ReminderOpen)->click();
        // How the pop-up looks, for a check by eye.
        d.ChoiceButton(ReminderSnooze)->click();
        QApplication::processEvents();
        EXPECT_EQ(CutTexts(&d), QStringList());
        if (const QString folder = ShotsFolder(); !folder.isEmpty()) {
            QApplication::processEvents();
            d.grab().save(folder + QStringLiteral("/UpozornenieDlg.png"));
        }
        // The look check left the snooze chosen; opening has to be chosen again before the answer
        // is given.
        d.ChoiceButton(ReminderOpen)->click();
        d.accept();
    });
    ShowReminder(*m_doc, Record());
}

} // namespace

// Three reminders are queued to the application thread at once. Each pop-up runs an event loop of
// its own, which delivers the calls still queued, so without the waiting in turn the second would
// open on top of the first.
TEST_F(Upozornenie, DueRemindersComeOneAfterAnotherNotAsAPileOfWindows)
{
    Item(Ole(QDateTime::currentDateTime().addSecs(-60)));
    int answered = 0, mostShown = 0;
    const auto answer = [&](CUpozornenieDlg& d) {
        // The reminders handed over behind this one get their turn now, and must wait.
        QApplication::processEvents();
        // Counts the pop-ups visible at this moment, this one included, so the expected maximum is
        // 1 and a 0 would mean the count itself had failed.
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += qobject_cast<CUpozornenieDlg*>(w) && w->isVisible() ? 1 : 0;
        mostShown = std::max(mostShown, shown);
        ++answered;
        d.accept();
    };
    CModalScript script;
    script.Then<CUpozornenieDlg>(answer).Then<CUpozornenieDlg>(answer).Then<CUpozornenieDlg>(answer);
    const auto runs = std::make_shared<int>(0); // the worker goes on running
    const std::weak_ptr<void> workerRuns = runs;
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(
            qApp, [this, &workerRuns] { ShowReminderInTurn(*m_doc, workerRuns, Record()); },
            Qt::QueuedConnection);
    // Runs the event loop, without which the queued calls would not be delivered.
    QTRY_COMPARE_WITH_TIMEOUT(answered, 3, 10000);
    EXPECT_EQ(mostShown, 1);
}

// Handing a reminder on does not write to the data file; its answer does. So with six handed on,
// one answered and the second closed by the program's end, rows 2 to 6 must still be due, the one
// on screen among them.
TEST_F(Upozornenie, AProgramEndedWithRemindersQueuedLeavesEveryUnansweredOneDue)
{
    Exec(QStringLiteral("DELETE FROM Diar"));
    const double past = Ole(QDateTime::currentDateTime().addSecs(-3600));
    // The reminders lie one second apart (id / 1440 / 60 of a day), so that their order is that of
    // the ids and the lists below can be compared as text.
    for (int id = 1; id <= 6; ++id)
        Exec(QStringLiteral(
                 "INSERT INTO Diar (ID, ID_UdalostTyp, ID_Autor, Upozornenie, Neupozornovat, Nazov) "
                 "VALUES (?, 1, 1, ?, 0, 'Lehota')"),
             {id, past + id / 1440.0 / 60});
    const auto due = [this] {
        return Scalar(
                   QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM Diar WHERE Neupozornovat = 0 "
                                  "ORDER BY ID)"))
            .toString();
    };
    CEvent stop;
    CWorkerThread worker;
    ASSERT_TRUE(worker.Create([&](CWorkerThread& self) { ReminderThread(*m_doc, self, stop); }, false));
    bool ended = false;
    CModalScript script;
    // The first pop-up is answered with OK, which takes row 1 off the due list; the second is left
    // unanswered.
    script.Then<CUpozornenieDlg>([](CUpozornenieDlg& d) { d.accept(); })
        .Then<CUpozornenieDlg>([&](CUpozornenieDlg&) {
            // The worker has handed on all six meanwhile; only the answer writes.
            QTest::qWait(300);
            EXPECT_EQ(due(), QStringLiteral("2,3,4,5,6"));
            // The program ends with this one on screen (a logout): it closes its
            // windows, and the document stops the worker.
            QApplication::closeAllWindows();
            // The stop must be set before Join, which would otherwise wait for a worker that has
            // no reason to end.
            stop.Set();
            worker.Join();
            ended = true;
        });
    // Waits without leaving the test early, so a failure never leaves a worker running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    // If the script never reached the second pop-up, the worker is still running and uses locals
    // of this test, so it is ended here.
    if (!ended) {
        stop.Set();
        worker.Join();
    }
    // Gives reminders still queued a chance to run after the worker's end: they must neither open
    // a pop-up nor write anything.
    QTest::qWait(100);
    EXPECT_EQ(due(), QStringLiteral("2,3,4,5,6"));

    // The next start shows every one of them again.
    QStringList shown;
    CEvent stopNext;
    // Matches ID_Autor of the six rows.
    std::atomic<int> user{1};
    CWorkerThread next;
    ASSERT_TRUE(next.Create(
        [&](CWorkerThread& self) {
            // The poster only notes the ids and answers nothing, so each row is handed on once in
            // this run. It is called on the application thread, while the wait below runs the
            // event loop.
            RunReminderWorker(
                self, stopNext, DataFile(), user,
                [&](const ReminderRecord& r, const ReminderGiveBack&) { shown << QString::number(r.ID); });
        },
        false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 5; }, 10000));
    stopNext.Set();
    next.Join();
    // The order counts too: earliest reminder first.
    EXPECT_EQ(shown.join(QLatin1Char(',')), QStringLiteral("2,3,4,5,6"));
}
