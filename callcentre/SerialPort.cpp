#include "callcentre/SerialPort.h"

#include "platform/sys/Event.h"
#include "platform/sys/WorkerThread.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {

struct SerialPortState
{
    std::atomic<bool> running{false};
    std::atomic<bool> openRequested{false};
    std::atomic<bool> portOpen{false};
    QString portName;
    int baudRate = 0, byteSize = 0, parity = 0, stopBits = 0;
    QString received;
    QString lastAnnounced;
    QString pending;
    std::mutex textLock;  // the texts and the settings
    std::mutex portLock;  // held by the worker during each pass over the port
    CEvent wake{false, false};
};

SerialPortState& State()
{
    static SerialPortState state;
    return state;
}

} // namespace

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
    // The hand-over: the worker holds this lock through every port operation.
    std::lock_guard<std::mutex> lock(s.portLock);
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

void SerialPortThread(CWorkerThread& self)
{
    SerialPortState& s = State();
    while (s.running) {
        self.WaitWhileSuspended();
        if (!s.running)
            break;
        // Port input and output join here; until then the worker only idles
        // without using the processor until a setup, a close or the stop wakes it.
        s.wake.Wait(std::chrono::milliseconds(500));
    }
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
