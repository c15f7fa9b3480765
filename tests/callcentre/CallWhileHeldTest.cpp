// A call that rings while another workstation holds the data file (an
// import, a repair, a big delete): its window lists the caller once the file
// is free, and the call is recorded once, at the minute it rang, or told
// plainly as not recorded.
#include "core/LockRetry.h"
#include "frame/MainFrame.h"
#include "platform/db/Session.h"
#include "resources/CommandIds.h"
#include "tests/callcentre/CallCentreFixture.h"
#include "tests/callcentre/UnderWindowManager.h"
#include "tests/support/HeldDataFile.h"
#include "tests/support/ScriptedMessages.h"

#include <QPushButton>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <sqlite3.h>

namespace {

// The texts the incoming-call windows' number label had painted, each as
// its paint began.
class CNumberPaints : public QObject
{
public:
    CNumberPaints() { qApp->installEventFilter(this); }
    ~CNumberPaints() override { qApp->removeEventFilter(this); }
    const QStringList& Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("1117"))
            if (auto* label = qobject_cast<QLabel*>(watched);
                label && qobject_cast<CHovorDlg*>(label->window()))
                m_painted << label->text();
        return false;
    }

private:
    QStringList m_painted;
};

// Runs `then` once, as the program's connection starts its first statement
// that `when` picks.
class CAtStatement
{
public:
    CAtStatement(CSession& program, std::function<bool(const QString&)> when, std::function<void()> then)
        : m_program(program.Handle()), m_when(std::move(when)), m_then(std::move(then))
    {
        sqlite3_trace_v2(m_program, SQLITE_TRACE_STMT, &CAtStatement::Trace, this);
    }
    ~CAtStatement() { sqlite3_trace_v2(m_program, 0, nullptr, nullptr); }
    CAtStatement(const CAtStatement&) = delete;
    CAtStatement& operator=(const CAtStatement&) = delete;

private:
    static int Trace(unsigned, void* self, void*, void* sql)
    {
        auto* me = static_cast<CAtStatement*>(self);
        if (me->m_then && me->m_when(QString::fromUtf8(static_cast<const char*>(sql))))
            std::exchange(me->m_then, nullptr)();
        return 0;
    }
    sqlite3* m_program;
    std::function<bool(const QString&)> m_when;
    std::function<void()> m_then;
};

// Handles the user-interface thread's events for `ms`.
void Pause(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QPushButton* ShowButton(CHovorDlg& dlg)
{
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Z&obraziť..."))
            return b;
    return nullptr;
}

// A workstation in the middle of reading the data file: a write goes through
// up to its commit, which waits for the reader to finish.
class CReaderAtCommit
{
public:
    explicit CReaderAtCommit(const QString& dataFile)
    {
        CSession::SetStatementWaitMs(150);
        m_reader.Open(dataFile);
        EXPECT_EQ(
            sqlite3_exec(m_reader.Handle(), "BEGIN; SELECT COUNT(*) FROM Posta;", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    ~CReaderAtCommit()
    {
        Release();
        CSession::SetStatementWaitMs(0);
    }
    CReaderAtCommit(const CReaderAtCommit&) = delete;
    CReaderAtCommit& operator=(const CReaderAtCommit&) = delete;
    void Release() { sqlite3_exec(m_reader.Handle(), "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    CSession m_reader;
};

class CallWhileHeld : public CCallCentreFixture
{
protected:
    void SetUp() override
    {
        CCallCentreFixture::SetUp();
        DeltaCallsFromTwoNumbers();
        m_delta = Scalar("SELECT MAX(ID) FROM Partner").toLongLong();
    }
    void TearDown() override
    {
        SetSerialPortNotify(nullptr);
        CCallCentreFixture::TearDown();
    }
    void Receive()
    {
        Run(cmd::Prijimat);
        EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    }
    static QString LookupQuestion(const char* number)
    {
        return LockRetryQuestion(LockRetryKind::Read,
                                 QStringLiteral("meno volajúceho z čísla %1").arg(number));
    }
    static QString RecordQuestion(const char* number, const QString& minute)
    {
        return LockRetryQuestion(
            LockRetryKind::Write,
            QStringLiteral("záznam hovoru z čísla %1 (%2)").arg(QString::fromLatin1(number), minute));
    }
    // The call records: caller, number and the minute in the diary, one a line.
    QString Recorded()
    {
        return Scalar("SELECT group_concat(p.ID_Partner || ' ' || p.SID || ' ' || "
                      "strftime('%d.%m.%Y %H:%M', d.Zaciatok + 2415018.5), '; ') "
                      "FROM (SELECT * FROM Posta ORDER BY ID) p LEFT JOIN Diar d ON d.ID_Posta = p.ID")
            .toString();
    }
    QString RecordOf(const char* number, qint64 rangMs)
    {
        return QStringLiteral("%1 %2 %3")
            .arg(m_delta)
            .arg(QString::fromLatin1(number), m_clockStart.addMSecs(rangMs).toString("dd.MM.yyyy HH:mm"));
    }
    long m_delta = 0;
};

// The hold at each step of the call: before the caller is looked up, while
// the window is open, at the record's commit. "Áno" once the file is free
// goes on from where it stopped; the window stays open with what rang while
// its record waits. "Nie" at the write says the call was not recorded, and so
// does a window closed after "Nie" at the lookup before it listed anybody.
TEST_F(CallWhileHeld, ACallIsRecordedForItsCallerOnceTheFileIsFreeAtTheMinuteItRang)
{
    enum class At
    {
        Lookup,
        Window,
        Commit,
    };
    struct Answer
    {
        bool lookup; // else the record's question
        int answer;
        bool freeBefore; // the file is free before this answer
    };
    struct Case
    {
        const char* what;
        At at;
        std::vector<Answer> answers;
        int listed;    // the rows the window shows
        bool recorded; // else told as not recorded
    };
    const Case cases[] = {
        {"held at the lookup, free at the second try", At::Lookup, {{true, mb::IDYES, true}}, 1, true},
        {"held at the lookup, still held once",
         At::Lookup,
         {{true, mb::IDYES, false}, {true, mb::IDYES, true}},
         1,
         true},
        {"held at the lookup, given up, free as it closes", At::Lookup, {{true, mb::IDNO, true}}, 0, false},
        {"the lookup given up, still held as it closes", At::Lookup, {{true, mb::IDNO, false}}, 0, false},
        {"held while the window is open, free at the second try",
         At::Window,
         {{false, mb::IDYES, true}},
         1,
         true},
        {"held while the window is open, still held once",
         At::Window,
         {{false, mb::IDYES, false}, {false, mb::IDYES, true}},
         1,
         true},
        {"held while the window is open, given up", At::Window, {{false, mb::IDNO, false}}, 1, false},
        {"a reader at the record's commit", At::Commit, {{false, mb::IDYES, true}}, 1, true},
    };
    TakeNmbrReports();
    Receive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<CHeldDataFile> held;
        std::optional<CReaderAtCommit> reader;
        const auto release = [&] {
            held.reset();
            reader.reset();
        };
        const qint64 rang = m_now + 60000; // as Ring rings it
        const QString minute = m_clockStart.addMSecs(rang).toString("H:mm");
        CScriptedMessages boxes;
        for (const Answer& a : c.answers)
            boxes.Expect(a.lookup ? LookupQuestion("0902328664") : RecordQuestion("0902328664", minute),
                         a.answer, [&, a] {
                             EXPECT_EQ(OpenCallWindows().size(), 1) << "the window shows what rang meanwhile";
                             if (a.freeBefore)
                                 release();
                         });
        if (!c.recorded)
            boxes.Expect(QStringLiteral("Hovor z čísla 0902328664 o %1 nebol zaznamenaný.").arg(minute),
                         mb::IDOK, release);
        ASSERT_NO_FATAL_FAILURE(Ring(
            "\r\nRING\r\n\r\nNMBR = 0902328664\r\n",
            [&](CHovorDlg& dlg) {
                EXPECT_EQ(Shown(dlg), QString("0902328664"));
                EXPECT_EQ(dlg.List()->topLevelItemCount(), c.listed);
                m_now += 180000; // the window open for minutes
                if (c.at == At::Window)
                    held.emplace(DataFile());
                if (c.at == At::Commit)
                    reader.emplace(DataFile());
            },
            [&] {
                if (c.at == At::Lookup)
                    held.emplace(DataFile());
            }));
        release();
        boxes.VerifyAllUsed();
        EXPECT_TRUE(OpenCallWindows().isEmpty());
        EXPECT_EQ(Recorded(), c.recorded ? RecordOf("0902328664", rang) : QString());
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Diar WHERE ID_Posta NOT IN (SELECT ID FROM Posta)").toInt(),
                  0);
        Exec("DELETE FROM Diar");
    }
}

// The receptionist has not answered the lookup's question yet when another
// caller rings: that call's window opens over this one, as it does over any
// open call, and both calls are recorded.
TEST_F(CallWhileHeld, AnotherCallersWindowOpensWhileTheLookupAsks)
{
    CMainFrame frame(m_doc.get());
    frame.InitialUpdateFrame(); // the navigation tree hears of every new read
    ComPort(*m_doc).Clip = "NMBR";
    ComPort(*m_doc).Clip1 = 7;
    Receive();
    const qint64 first = m_now += 60000;
    std::optional<CHeldDataFile> held(DataFile());
    // A window is closed once it lists its caller (one a fault leaves empty
    // after a while, so every loop ends).
    QStringList closed;
    int empty = 0;
    QTimer timer;
    timer.callOnTimeout([&] {
        auto* dlg = qobject_cast<CHovorDlg*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible() || (dlg->List()->topLevelItemCount() == 0 && ++empty < 400))
            return;
        empty = 0;
        closed << CallWindowPile([](const QString& shown) { return shown; });
        dlg->reject();
    });
    timer.start(5);
    qint64 second = 0;
    CScriptedMessages boxes;
    boxes.Expect(LookupQuestion("0902328664"), mb::IDYES, [&] {
        second = m_now += 20000;
        const int before = SerialPortChunksRead();
        m_modem.Say("\r\nRING\r\n\r\nNMBR = 0911222333\r\n");
        ASSERT_TRUE(ReadPast(before));
        ASSERT_TRUE(Until([&] { return closed.size() == 1; }));
    });
    boxes.Expect(LookupQuestion("0911222333"), mb::IDYES, [&] { held.reset(); });
    const int before = SerialPortChunksRead();
    m_modem.Say("\r\nRING\r\n\r\nNMBR = 0902328664\r\n");
    ASSERT_TRUE(ReadPast(before));
    ASSERT_TRUE(Until([&] { return closed.size() == 2; }));
    boxes.VerifyAllUsed();
    EXPECT_EQ(closed, (QStringList{"0902328664 < 0911222333", "0902328664"}));
    EXPECT_EQ(Recorded(), QString(RecordOf("0911222333", second) + "; " + RecordOf("0902328664", first)));
}

// The number is on the screen before its lookup meets another workstation's
// long write: the window does not stand as an empty frame while the lookup
// waits for the file.
TEST_F(CallWhileHeld, TheNumberIsOnTheScreenBeforeTheLookupWaits)
{
    TakeNmbrReports();
    Receive();
    std::optional<CHeldDataFile> held;
    CNumberPaints paints;
    QStringList shownAtLookup;
    qsizetype windowsAtLookup = -1;
    CAtStatement atLookup(
        m_doc->m_session, [](const QString& sql) { return sql.contains("Telefon.Cislo"); },
        [&] {
            windowsAtLookup = OpenCallWindows().size();
            shownAtLookup = paints.Painted();
        });
    CScriptedMessages boxes;
    boxes.Expect(LookupQuestion("0911222333"), mb::IDYES, [&] { held.reset(); });
    ASSERT_NO_FATAL_FAILURE(Ring(
        "\r\nRING\r\n\r\nNMBR = 0911222333\r\n",
        [&](CHovorDlg& dlg) { EXPECT_EQ(dlg.List()->topLevelItemCount(), 1); },
        [&] { held.emplace(DataFile()); }));
    boxes.VerifyAllUsed();
    EXPECT_EQ(windowsAtLookup, 1);
    EXPECT_TRUE(shownAtLookup.contains("0911222333")) << shownAtLookup.join(", ").toStdString();
    EXPECT_EQ(Recorded(), RecordOf("0911222333", m_now));
}

// On an X server a window is mapped and painted a moment after it is shown.
TEST(CallWhileHeldUnderAWindowManager, TheNumberIsOnTheScreenBeforeTheLookupWaits)
{
    RunUnderWindowManager("CallWhileHeld.TheNumberIsOnTheScreenBeforeTheLookupWaits");
}

// "Nie" to the lookup's question: the window lists the callers once the file
// is free, without asking again, and "Z&obraziť..." works then; the call is
// recorded for the one chosen of the two. Held all along, it lists nobody and
// asks nothing more; closed so, the call is said to be unrecorded.
TEST_F(CallWhileHeld, AfterNieTheCallerIsListedOnceTheFileIsFreeAndOnlyAListedPersonIsRecorded)
{
    Exec("INSERT INTO Kontakt (ID_Partner, Priezvisko, Meno) VALUES (?, 'Nováková', 'Jana')",
         {qint64(m_delta)});
    const long kontakt = Scalar("SELECT MAX(ID) FROM Kontakt").toLongLong();
    Exec("INSERT INTO Telefon (ID_Subjekt, Subjekt, Cislo) VALUES (?, 2, '0902/328 664')", {qint64(kontakt)});
    TakeNmbrReports();
    Receive();
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "freed after Nie, the second listed chosen" : "held all along");
        std::optional<CHeldDataFile> held;
        const qint64 rang = m_now + 60000; // as Ring rings it
        CScriptedMessages boxes;
        boxes.Expect(LookupQuestion("0902328664"), mb::IDNO);
        if (!freed)
            boxes.Expect(QStringLiteral("Hovor z čísla 0902328664 o %1 nebol zaznamenaný.")
                             .arg(m_clockStart.addMSecs(rang).toString("H:mm")));
        EXPECT_NO_FATAL_FAILURE(Ring(
            "\r\nRING\r\n\r\nNMBR = 0902328664\r\n",
            [&](CHovorDlg& dlg) {
                EXPECT_EQ(dlg.List()->topLevelItemCount(), 0);
                EXPECT_FALSE(ShowButton(dlg)->isEnabled());
                if (!freed) {
                    Pause(3000); // tried again meanwhile, without asking
                    EXPECT_EQ(dlg.List()->topLevelItemCount(), 0);
                    return;
                }
                held.reset();
                ASSERT_TRUE(Until([&] { return dlg.List()->topLevelItemCount() == 2; }));
                EXPECT_TRUE(ShowButton(dlg)->isEnabled());
                dlg.List()->setCurrentItem(dlg.List()->topLevelItem(1));
            },
            [&] { held.emplace(DataFile()); }));
        held.reset();
        boxes.VerifyAllUsed();
        EXPECT_EQ(Scalar("SELECT group_concat(ID_Partner || ' ' || ID_Kontakt || ' ' || SID) FROM Posta")
                      .toString(),
                  freed ? QStringLiteral("%1 %2 0902328664").arg(m_delta).arg(kontakt) : QString());
        Exec("DELETE FROM Diar");
    }
}

} // namespace
