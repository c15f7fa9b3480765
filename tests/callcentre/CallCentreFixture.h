#pragma once
// The call-centre tests' office with a modem on a pseudo-terminal, and the
// helpers that ring it and look at the incoming-call windows.
#include "callcentre/CallCentreRegistration.h"
#include "callcentre/ComPortSettings.h"
#include "callcentre/HovorDlg.h"
#include "callcentre/SerialPort.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "platform/serial/SerialDevice.h"
#include "platform/sys/WorkerThread.h"
#include "platform/ui/CommandRouter.h"
#include "tests/callcentre/Modem.h"
#include "tests/support/ModalScript.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <functional>

#include <unistd.h>

inline QString Shown(const CHovorDlg& dlg)
{
    return dlg.findChild<QLabel*>("1117")->text();
}

// Waits until the window has looked its caller up (or asked about it), as the
// receptionist sees whom a call may be from before closing its window.
inline bool LookupOver(const CHovorDlg& dlg)
{
    return Until([&dlg] { return dlg.LookupDone(); });
}

// Every incoming-call window open has looked its caller up.
inline bool OpenCallsLookedUp()
{
    const QList<CHovorDlg*> open = OpenCallWindows();
    return std::all_of(open.begin(), open.end(), [](const CHovorDlg* dlg) { return dlg->LookupDone(); });
}

// The incoming-call window on top once its lookup is over; null before.
inline CHovorDlg* CallWindowToClose()
{
    auto* dlg = qobject_cast<CHovorDlg*>(QApplication::activeModalWidget());
    return dlg && dlg->isVisible() && dlg->LookupDone() ? dlg : nullptr;
}

// Answers every incoming-call window as it opens, however many open and from
// whichever event loop: once it looked its caller up, notes the number it
// shows and how many people it lists, then closes it ("Zrušiť"), which
// records the call.
class CCallWindows
{
public:
    CCallWindows()
    {
        m_timer.callOnTimeout([this] {
            CHovorDlg* dlg = CallWindowToClose();
            if (!dlg)
                return;
            m_seen << QStringLiteral("%1, %2 listed")
                          .arg(Shown(*dlg))
                          .arg(dlg->List()->topLevelItemCount());
            dlg->reject();
        });
        m_timer.start(5);
    }
    const QStringList& Seen() const { return m_seen; }

private:
    QTimer m_timer;
    QStringList m_seen;
};

// Waits until the worker has read more than `reads` times, without running
// the user-interface thread's events: the window is held up meanwhile.
inline bool ReadPast(int reads)
{
    QDeadlineTimer deadline(20000);
    while (SerialPortChunksRead() <= reads) {
        if (deadline.hasExpired())
            return false;
        ::usleep(1000);
    }
    return true;
}

// The incoming-call windows open now, named by `name`, from the top of the
// screen down: " < " when a window lies a full step (as much as a title bar,
// the same each way) lower and to the right of the one before, so the title
// bars of both show; else how far it lies from it.
inline QString CallWindowPile(const std::function<QString(const QString& shown)>& name)
{
    QList<CHovorDlg*> open = OpenCallWindows();
    std::sort(open.begin(), open.end(), [](const CHovorDlg* a, const CHovorDlg* b) {
        return std::pair(a->geometry().y(), a->geometry().x()) < std::pair(b->geometry().y(), b->geometry().x());
    });
    QString pile;
    for (qsizetype i = 0; i < open.size(); ++i) {
        if (i > 0) {
            // By the windows' insides: what a window manager tells of a
            // frame reaches the program late.
            const QPoint step = open[i]->geometry().topLeft() - open[i - 1]->geometry().topLeft();
            pile += step.y() >= 20 && step.x() == step.y()
                        ? QStringLiteral(" < ")
                        : QStringLiteral(" (%1 right, %2 lower) ").arg(step.x()).arg(step.y());
        }
        pile += name(Shown(*open[i]));
    }
    return pile;
}

// The office, its document and a modem on a real pseudo-terminal, the port's
// worker running, receiving set to answer with "ATS0=1", and the worker's
// reads timed by the test's clock.
class CCallCentreFixture : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        RegisterCallCentre(CSubsystemRegistry::Instance());
        SetSerialLineApplier([this](QSerialPort&, const SerialLine&) {
            ++m_opens;
            return true;
        });
        SetSerialDeviceListHook([this](QStringList& ports) { ports << m_modem.Path(); });
        AttachDocument();
        m_doc->m_pSerialThread = std::make_unique<CWorkerThread>();
        ASSERT_TRUE(m_doc->m_pSerialThread->Create(&SerialPortThread, true));
        ComPortSettings& s = ComPort(*m_doc);
        s.Port = m_modem.Path();
        s.Ready = "ATS0=1";
        s.Call = "ATDT%s";
        SetSerialReadClock([this] { return ReadTime{.steadyMs = m_now, .local = m_clockStart.addMSecs(m_now)}; });
    }
    void TearDown() override
    {
        SetSerialReadClock(nullptr);
        EndWorker();
        SerialPortSend(QString());
        SetSerialLineApplier(nullptr);
        SetSerialDeviceListHook(nullptr);
        COfficeFixture::TearDown();
        CSubsystemRegistry::Instance().Clear();
    }
    void EndWorker()
    {
        if (m_doc && m_doc->m_pSerialThread) {
            while (m_doc->m_pSerialThread->Resume() > 1) {
            }
            SerialPortStop();
            m_doc->m_pSerialThread->Join();
            m_doc->m_pSerialThread.reset();
        }
    }
    // A new suspended worker, started by the calling thread as it is now.
    void RestartWorker()
    {
        EndWorker();
        m_doc->m_pSerialThread = std::make_unique<CWorkerThread>();
        ASSERT_TRUE(m_doc->m_pSerialThread->Create(&SerialPortThread, true));
    }
    void Run(unsigned id) { ASSERT_TRUE(m_doc->OnCmdMsg(id)); }
    CCmdUI Update(unsigned id)
    {
        CCmdUI ui(id);
        m_doc->OnUpdateCmdUI(ui);
        return ui;
    }

    // Receiving takes caller reports "NMBR = <number>", each counted as it
    // is announced; no communication kind records received calls.
    void TakeNmbrReports()
    {
        SetSerialPortNotify([this] { ++m_announced; });
        ComPort(*m_doc).Clip = "NMBR";
        ComPort(*m_doc).Clip1 = 7;
        Exec("DELETE FROM Posta_druh WHERE Akcia = 2");
    }
    // A client who calls from 0902 328 664 and from 0911 222 333.
    void DeltaCallsFromTwoNumbers()
    {
        Exec("INSERT INTO Partner (Nazov) VALUES ('Delta s.r.o.')");
        Exec("INSERT INTO Telefon (ID_Subjekt, Subjekt, Cislo) VALUES ((SELECT MAX(ID) FROM Partner), 1, "
             "'0902 328 664'), ((SELECT MAX(ID) FROM Partner), 1, '0911 222 333')");
    }
    // The modem says `line`; once it is announced (and `beforeWindow` ran),
    // the incoming-call dialog is looked at once its lookup is over, and
    // closed (the calls recorded before it are gone first).
    void Ring(const char* line, const std::function<void(CHovorDlg&)>& look,
              const std::function<void()>& beforeWindow = {})
    {
        Exec("DELETE FROM Posta");
        m_now += 60000; // a call of its own: the last one rang long ago
        const int before = m_announced;
        m_modem.Say(line);
        ASSERT_TRUE(Until([&] { return m_announced == before + 1; }));
        if (beforeWindow)
            beforeWindow();
        CModalScript script;
        script.Then<CHovorDlg>([&look](CHovorDlg& dlg) {
            ASSERT_TRUE(LookupOver(dlg));
            look(dlg);
            dlg.reject();
        });
        HandleCallerId(*m_doc);
    }

    CModem m_modem;
    std::atomic<int> m_opens{0};
    std::atomic<int> m_announced{0};
    // The clock the worker times each read by, in milliseconds, and the local
    // time its 0 stands for.
    std::atomic<qint64> m_now{0};
    const QDateTime m_clockStart{QDate(2024, 3, 5), QTime(17, 15, 4)};
};
