#include "callcentre/SerialPort.h"

#include "callcentre/CallerReports.h"
#include "callcentre/ComPortSettings.h"
#include "frame/LeftView.h"
#include "platform/serial/SerialDevice.h"
#include "platform/sys/Event.h"
#include "platform/sys/WorkerThread.h"
#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// The modem answers within one read: a read ends 3 ms after the line went
// quiet, or after 3 ms a byte over a full buffer when nothing comes.
constexpr int kChunk = 1024;
constexpr int kQuietMs = 3;
constexpr int kFirstByteMs = 3 * kChunk + 2;
constexpr int kWriteMsPerByte = 3;
constexpr auto kSlice = std::chrono::milliseconds(50);

struct SerialPortState
{
    std::atomic<bool> running{false};
    std::atomic<bool> openRequested{false};
    std::atomic<bool> portOpen{false};
    std::atomic<bool> inLoop{false};
    std::atomic<int> chunks{0};  // chunks read since the start, for tests
    QString portName;
    int baudRate = 0, byteSize = 0, parity = 0, stopBits = 0;
    QString received;
    QString lastAnnounced;
    CCallerReports reports;  // every read, until the window takes its reports
    QString pending;
    std::mutex textLock;  // the texts, the reports and the settings
    std::mutex portLock;  // held by the worker during each pass over the port
    std::condition_variable closed;  // the worker closed the device or left its loop
    CEvent wake{false, false};
    std::function<void()> notify;  // empty: the navigation tree
    std::function<void()> lost;    // run before the box of a lost port
    std::function<ReadTime()> clock;  // empty: the system's
    std::unique_ptr<CSerialDevice> device;  // the worker's alone
};

SerialPortState& State()
{
    static SerialPortState state;
    return state;
}

void Announce()
{
    SerialPortState& s = State();
    std::function<void()> notify;
    {
        std::lock_guard<std::mutex> lock(s.textLock);
        notify = s.notify;
    }
    if (notify)
        notify();
    else
        PostCallerId();
}

// A worker never shows a window: the user-interface thread shows the box and
// the worker waits until it is closed, or until `stillWanted` says the port is
// being closed or the worker stopped, so neither thread waits on the other.
// `before` runs on the user-interface thread just before the box.
template <class Pred>
void ShowBoxAndWait(const QString& text, Pred stillWanted, std::function<void()> before = {})
{
    SerialPortState& s = State();
    struct Box
    {
        std::atomic<bool> done{false};
        std::atomic<bool> abandoned{false};
    };
    auto box = std::make_shared<Box>();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [box, text, before] {
            if (box->abandoned)
                return;
            if (before)
                before();
            ShowAppMessage(text, mb::OK | mb::ICONWARNING);
            box->done = true;
            State().wake.Set();
        },
        Qt::QueuedConnection);
    while (!box->done && s.running && stillWanted())
        s.wake.Wait(kSlice);
    box->abandoned = true;
}

// Taken on the worker's thread as the read returns: however long the window
// is held up, a report keeps the time it came from the modem.
ReadTime TimeOfRead()
{
    SerialPortState& s = State();
    std::function<ReadTime()> clock;
    {
        std::lock_guard<std::mutex> lock(s.textLock);
        clock = s.clock;
    }
    if (clock)
        return clock();
    return {.steadyMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count(),
            .local = QDateTime::currentDateTime()};
}

void CloseDevice()
{
    SerialPortState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.portLock);
        if (s.device)
            s.device->Close();
        s.device.reset();
        s.portOpen = false;
    }
    s.closed.notify_all();
}

// The port was given up (it did not open, or the modem went away): whoever
// listens hears of it on the user-interface thread, just before the box. The
// box says what went wrong, that both modes are off, and how to go on.
void GiveUpPort(const QString& problem, const QString& onceFixed)
{
    SerialPortState& s = State();
    std::function<void()> lost;
    {
        std::lock_guard<std::mutex> lock(s.textLock);
        lost = s.lost;
    }
    const QString text =
        problem + QStringLiteral("  \r\n\r\nPríjem hovorov aj vytáčanie sú vypnuté. %1, zvoľte znova "
                                 "„Prijímať“ (alebo „Vytáčať“).  ")
                      .arg(onceFixed);
    ShowBoxAndWait(
        text, [] { return true; }, std::move(lost));
}

// Why the port did not open, in the user's words; %1 the port. Any other
// failure is told with the system's own words.
struct FailureWords
{
    SerialOpenFailure failure;
    const char* text;
};
constexpr FailureWords kFailureWords[] = {
    {SerialOpenFailure::NotFound,
     "Port „%1“ neexistuje: modem nie je pripojený alebo je v „Nastavenia > Call "
     "Centrum...“ zvolený iný port."},
    {SerialOpenFailure::NoAccess,
     "Na port „%1“ nemáte právo čítať a zapisovať. Správca systému vás môže pridať "
     "do skupiny „dialout“ (platí od ďalšieho prihlásenia do systému)."},
    {SerialOpenFailure::Busy, "Port „%1“ práve používa iný program. Ukončite ho alebo v ňom port uvoľnite."},
    {SerialOpenFailure::NotSerial, "„%1“ nie je sériový port."},
    {SerialOpenFailure::LineSettings,
     "Port „%1“ neprijal nastavenie linky (rýchlosť, parita, stop bity alebo "
     "počet bitov): zmeňte ho v „Nastavenia > Call Centrum...“."},
};

QString FailureText(const QString& port, const CSerialDevice& device)
{
    QString text = QStringLiteral("Port „%1“ sa nepodarilo otvoriť.");
    for (const FailureWords& w : kFailureWords)
        if (w.failure == device.Failure())
            text = QString::fromUtf8(w.text);
    text = text.arg(port);
    if (!device.FailureText().isEmpty())
        text += QStringLiteral(" Systém hlási: %1.").arg(device.FailureText());
    return text;
}

// One pass over an open port: the read, then the queued command.
void ReadAndWrite()
{
    SerialPortState& s = State();
    bool readOk = true;
    QByteArray chunk;
    {
        std::lock_guard<std::mutex> lock(s.portLock);
        // A queued command need not wait for the rest of a quiet read.
        const auto keepWaiting = [&s] {
            if (!s.openRequested || !s.running)
                return false;
            std::lock_guard<std::mutex> textLock(s.textLock);
            return s.pending.isEmpty();
        };
        chunk = s.device->Read(kChunk, kFirstByteMs, kQuietMs, keepWaiting, &readOk);
    }
    if (!readOk) {
        // A close during the read is no failure of the port. A failed read
        // means the modem is gone (unplugged, the line ended), and every
        // later read would fail at once: the port is given up as after a
        // failed open, and the user told once.
        if (s.openRequested && s.running) {
            s.openRequested = false;
            CloseDevice();
            GiveUpPort(QStringLiteral("Problém pri čítaní zo sériového portu."),
                       QStringLiteral("Keď bude modem znova pripojený"));
        }
        return;
    }
    if (!chunk.isEmpty()) {
        const ReadTime at = TimeOfRead();
        const int zero = chunk.indexOf('\0');
        const QString text = QString::fromLatin1(zero < 0 ? chunk : chunk.left(zero));
        bool changed = false;
        {
            std::lock_guard<std::mutex> lock(s.textLock);
            s.received = text;
            // Kept even when not announced: a read like the last one may
            // still hold a report of its own.
            s.reports.Add(text, at);
            if (text != s.lastAnnounced) {
                s.lastAnnounced = text;
                changed = true;
            }
        }
        if (changed)
            Announce();
        ++s.chunks;
    }
    if (!s.openRequested || !s.running)
        return;
    QString command;
    {
        std::lock_guard<std::mutex> lock(s.textLock);
        command.swap(s.pending);
    }
    if (command.isEmpty())
        return;
    const QByteArray bytes = (command + QStringLiteral("\r\n")).toLatin1();
    bool written;
    {
        std::lock_guard<std::mutex> lock(s.portLock);
        written = s.device->Write(bytes, kWriteMsPerByte * int(bytes.size()) + 2);
    }
    if (!written)
        ShowBoxAndWait(QStringLiteral("Problém pri zapisovaní na sériový port.  "),
                       [&s] { return bool(s.openRequested); });
}

} // namespace

bool SerialPortOpen(const QString& port, int baudRate, int byteSize, int parity, int stopBits, QString* why)
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.portLock);
    if (s.portOpen)
        return false;
    if (!PortNameFits(port)) {
        if (why)
            *why = PortNameTooLongText(port);
        return false;
    }
    auto device = std::make_unique<CSerialDevice>();
    if (!device->Open(port, {baudRate, byteSize, parity, stopBits})) {
        if (why)
            *why = FailureText(port, *device);
        return false;
    }
    s.device = std::move(device);
    s.portOpen = true;
    return true;
}

void SerialPortSetup(const QString& port, int baudRate, int byteSize, int parity, int stopBits)
{
    SerialPortState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.textLock);
        s.portName = port;
        s.baudRate = baudRate;
        s.byteSize = byteSize;
        s.parity = parity;
        s.stopBits = stopBits;
    }
    s.openRequested = true;
    s.running = true;
    s.wake.Set();
}

void SerialPortSend(const QString& text)
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    s.pending = text;
}

void SerialPortClose()
{
    SerialPortState& s = State();
    s.openRequested = false;
    s.wake.Set();
    // The device belongs to the worker's thread: it closes it, and a port
    // opened again right after this returns is free.
    std::unique_lock<std::mutex> lock(s.portLock);
    s.closed.wait(lock, [&s] { return !s.portOpen || !s.inLoop; });
    if (s.device) {  // the worker has left its loop
        s.device->Close();
        s.device.reset();
    }
    s.portOpen = false;
}

bool SerialPortStop()
{
    SerialPortClose();
    SerialPortState& s = State();
    s.running = false;
    s.wake.Set();
    return true;
}

bool SerialPortIsOpen()
{
    return State().portOpen;
}

void EnumerateSerialPorts(QStringList& ports)
{
    ports = ListSerialDevices();
}

void SerialPortThread(CWorkerThread& self)
{
    SerialPortState& s = State();
    s.inLoop = true;
    while (s.running) {
        self.WaitWhileSuspended();
        if (!s.running)
            break;
        if (!s.portOpen) {
            if (!s.openRequested) {
                // Idle without using the processor until a setup, a close or the stop.
                s.wake.Wait(std::chrono::milliseconds(500));
                continue;
            }
            QString name;
            int baud, size, parity, stop;
            {
                std::lock_guard<std::mutex> lock(s.textLock);
                name = s.portName;
                baud = s.baudRate;
                size = s.byteSize;
                parity = s.parity;
                stop = s.stopBits;
            }
            QString why;
            const bool opened = SerialPortOpen(name, baud, size, parity, stop, &why);
            {
                std::lock_guard<std::mutex> lock(s.textLock);
                s.lastAnnounced.clear();
                s.reports.Clear();
            }
            if (!opened) {
                s.openRequested = false;
                GiveUpPort(QStringLiteral("Problém pri otváraní sériového portu.  \r\n\r\n") + why,
                           QStringLiteral("Keď to napravíte"));
            }
            continue;
        }
        if (!s.openRequested) {
            CloseDevice();
            continue;
        }
        ReadAndWrite();
    }
    {
        std::lock_guard<std::mutex> lock(s.portLock);
        if (s.device)
            s.device->Close();
        s.device.reset();
        s.portOpen = false;
        s.inLoop = false;
    }
    s.closed.notify_all();
}

bool SerialPortIsRunning()
{
    return State().running;
}

bool SerialPortIsOpenRequested()
{
    return State().openRequested;
}

QString SerialPortPendingText()
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    return s.pending;
}

QString SerialPortName()
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    return s.portName;
}

QString SerialPortReceivedText()
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    return s.received;
}

bool SerialPortTakeCallerReport(const QString& clip, int clip1, QString* number, ReadTime* at)
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    return s.reports.Take(clip, clip1, number, at);
}

void SerialPortDropCallerReports()
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    s.reports.Clear();
}

void SerialPortForgetAnnounced()
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    s.lastAnnounced.clear();
}

void SetSerialPortNotify(std::function<void()> notify)
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    s.notify = std::move(notify);
}

void SetSerialReadClock(std::function<ReadTime()> clock)
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    s.clock = std::move(clock);
}

void SetSerialPortLostHandler(std::function<void()> lost)
{
    SerialPortState& s = State();
    std::lock_guard<std::mutex> lock(s.textLock);
    s.lost = std::move(lost);
}

int SerialPortChunksRead()
{
    return State().chunks;
}
