/*
 * Turns stored line codes into Qt serial settings, finds out why a port does not open, and reads
 * and writes with bounded waits. Open checks the codes, probes the path, opens the port, applies
 * the line settings and only then stores the port in m_port; a step that fails leaves its reason
 * in m_failure. Read, Write and Close work on m_port and accept it being null. The line applier
 * and the list hook are shared by the whole process behind one mutex, and are copied out before
 * they are called.
 */
#include "platform/serial/SerialDevice.h"

#include <QElapsedTimer>
#include <QSerialPortInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

// Qt numbers parity and stop bits otherwise than the stored codes do.
constexpr QSerialPort::Parity kParity[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                           QSerialPort::EvenParity, QSerialPort::MarkParity,
                                           QSerialPort::SpaceParity};
// The stored code is the index, so the order is fixed: 0 is one stop bit, 1 is one and a half, 2
// is two.
constexpr QSerialPort::StopBits kStopBits[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                               QSerialPort::TwoStop};

// Runs on a port already open, so a setting the device refuses shows here; the first refusal skips
// the rest.
bool ApplyToPort(QSerialPort& port, const SerialLine& line)
{
    return port.setBaudRate(line.baudRate) && port.setDataBits(line.dataBits)
           && port.setParity(line.parity) && port.setStopBits(line.stopBits);
}

std::mutex g_hookMutex;
SerialLineApplier g_applier;
std::function<void(QStringList&)> g_listHook;

// Returns a copy, so the applier runs without the lock and may itself call SetSerialLineApplier.
SerialLineApplier Applier()
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_applier ? g_applier : SerialLineApplier(&ApplyToPort);
}

// ENXIO and ENODEV count as not found: the path exists, but no device answers behind it.
SerialOpenFailure FailureOfError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
        return SerialOpenFailure::NotFound;
    case EACCES:
    case EPERM:
        return SerialOpenFailure::NoAccess;
    case EBUSY:
        return SerialOpenFailure::Busy;
    default:
        return SerialOpenFailure::Other;
    }
}

// The error stays 0 where the reason does not come from errno, as with a file that is no terminal.
struct Probe
{
    SerialOpenFailure failure = SerialOpenFailure::None;
    int error = 0;
};

// A look at the path itself: None for a character device that is a terminal,
// else why the port would not open.
Probe ProbeTerminal(const QString& path)
{
    // A bare name such as ttyS0 is turned down without touching the file system, so it is not
    // looked up in the current directory.
    if (!path.startsWith(QLatin1Char('/')))
        return {SerialOpenFailure::NotFound};
    const QByteArray local = path.toLocal8Bit();
    struct stat st{};
    if (::stat(local.constData(), &st) != 0)
        return {FailureOfError(errno), errno};
    // Checked before opening, so that an ordinary file or a pipe is never opened for writing.
    if (!S_ISCHR(st.st_mode))
        return {SerialOpenFailure::NotSerial};
    // O_NOCTTY keeps the device from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps the open from waiting for a modem's carrier.
    const int fd = ::open(local.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {FailureOfError(errno), errno};
    const bool tty = ::isatty(fd) == 1;
    ::close(fd);
    return {tty ? SerialOpenFailure::None : SerialOpenFailure::NotSerial};
}

bool IsTerminalDevice(const QString& path)
{
    return ProbeTerminal(path).failure == SerialOpenFailure::None;
}

} // namespace

// Checks the codes before it writes, so on false the line is untouched. A byte size of 8, parity 2
// and stop bits 0 give eight data bits, even parity and one stop bit.
bool MapSerialLine(const SerialLineCodes& codes, SerialLine* line)
{
    if (codes.baudRate <= 0 || codes.byteSize < 5 || codes.byteSize > 8)
        return false;
    if (codes.parity < 0 || codes.parity >= int(std::size(kParity)))
        return false;
    if (codes.stopBits < 0 || codes.stopBits >= int(std::size(kStopBits)))
        return false;
    line->baudRate = codes.baudRate;
    line->dataBits = QSerialPort::DataBits(codes.byteSize);
    line->parity = kParity[codes.parity];
    line->stopBits = kStopBits[codes.stopBits];
    return true;
}

// Returns the previous applier so that the caller can put it back; an empty one brings ApplyToPort
// back.
SerialLineApplier SetSerialLineApplier(SerialLineApplier applier)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    SerialLineApplier previous = g_applier;
    g_applier = std::move(applier);
    return previous;
}

QStringList ListSerialDevices()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.systemLocation();
    std::function<void(QStringList&)> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_listHook;
    }
    // Called after the lock is released, so the hook may set hooks itself. It can add names as
    // well as remove them.
    if (hook)
        hook(names);
    return names;
}

void SetSerialDeviceListHook(std::function<void(QStringList&)> hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_listHook = std::move(hook);
}

// The path is probed first and the ports are listed only if that fails. A name added by the list
// hook therefore counts even when it is no terminal.
bool IsSerialDeviceName(const QString& name)
{
    return !name.isEmpty() && (IsTerminalDevice(name) || ListSerialDevices().contains(name));
}

CSerialDevice::~CSerialDevice()
{
    Close();
}

// Keeps the text only for Other; the remaining reasons are told by the code alone. Returns false
// so that Open can fail in one statement.
bool CSerialDevice::Fail(SerialOpenFailure failure, const QString& text)
{
    m_failure = failure;
    m_failureText = failure == SerialOpenFailure::Other ? text : QString();
    return false;
}

bool CSerialDevice::Open(const QString& name, const SerialLineCodes& codes)
{
    m_failure = SerialOpenFailure::None;
    m_failureText.clear();
    // A device already open refuses a second Open, and the port it holds stays in use.
    if (m_port)
        return Fail(SerialOpenFailure::Busy);
    SerialLine line;
    if (!MapSerialLine(codes, &line))
        return Fail(SerialOpenFailure::LineSettings);
    if (name.isEmpty())
        return Fail(SerialOpenFailure::NotFound);
    const Probe probe = ProbeTerminal(name);
    // A listed name goes on in spite of a failed probe and lets the real open decide; the probe's
    // reason is kept for a permission error below.
    if (probe.failure != SerialOpenFailure::None && !ListSerialDevices().contains(name))
        return Fail(probe.failure, qt_error_string(probe.error));
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(name);
    if (!port->open(QIODevice::ReadWrite)) {
        switch (port->error()) {
        case QSerialPort::DeviceNotFoundError:
            return Fail(SerialOpenFailure::NotFound);
        case QSerialPort::PermissionError:
            // The device let this user open it a moment ago: another program
            // holds it (its lock, or exclusive use).
            return Fail(probe.failure == SerialOpenFailure::None ? SerialOpenFailure::Busy : probe.failure,
                        port->errorString());
        default:
            return Fail(SerialOpenFailure::Other, port->errorString());
        }
    }
    if (!Applier()(*port, line)) {
        port->close();
        return Fail(SerialOpenFailure::LineSettings);
    }
    // What the device kept while nobody had it open (a modem's reports of
    // calls that rang meanwhile) is no news to whoever opens it now.
    port->clear(QSerialPort::Input);
    // Stored only now, so a failure on the way destroys the local port and leaves the device
    // closed.
    m_port = std::move(port);
    return true;
}

// Waits up to firstByteMs for the first byte, then collects until max bytes are there or the line
// is quiet for quietMs. Silence is no error: if 4 of 10 bytes come and then nothing, the 4 are
// returned with *ok true. *ok turns false only on a port error, and bytes read before it are still
// returned.
QByteArray CSerialDevice::Read(int max, int firstByteMs, int quietMs,
                               const std::function<bool()>& keepWaiting, bool* ok)
{
    *ok = true;
    QByteArray out;
    if (!m_port)
        return out;
    // Short waits, so a close is not kept waiting for the whole time-out.
    constexpr int kSliceMs = 50;
    QElapsedTimer timer;
    timer.start();
    const auto failed = [this] {
        const QSerialPort::SerialPortError e = m_port->error();
        if (e == QSerialPort::TimeoutError) {
            // A time-out is expected here; clearing it keeps it from being taken for a failure
            // later.
            m_port->clearError();
            return false;
        }
        return e != QSerialPort::NoError;
    };
    while (m_port->bytesAvailable() == 0) {
        const qint64 left = firstByteMs - timer.elapsed();
        // Asked before each slice: with firstByteMs at 120 the waits are about 50, 50 and 20, and
        // keepWaiting can end the read between them.
        if (left <= 0 || !keepWaiting())
            return out;
        if (!m_port->waitForReadyRead(int(std::min<qint64>(left, kSliceMs))) && failed()) {
            *ok = false;
            return out;
        }
    }
    while (out.size() < max) {
        out += m_port->read(max - out.size());
        if (out.size() >= max)
            break;
        // The quiet time starts anew after each arrival, so a steady sender can hold the read far
        // longer than quietMs, until max is reached.
        if (m_port->bytesAvailable() == 0 && !m_port->waitForReadyRead(quietMs)) {
            if (failed())
                *ok = false;
            break;
        }
    }
    return out;
}

// The time-out holds for each wait, not for the whole write. After false, part of the bytes may
// already have gone out.
bool CSerialDevice::Write(const QByteArray& bytes, int timeoutMs)
{
    if (!m_port || m_port->write(bytes) != bytes.size())
        return false;
    // write() only fills Qt's buffer; the loop waits until it has been handed to the device.
    while (m_port->bytesToWrite() > 0)
        if (!m_port->waitForBytesWritten(timeoutMs))
            return false;
    return true;
}

// May be called repeatedly; once m_port is null, Open can be used again.
void CSerialDevice::Close()
{
    if (m_port) {
        m_port->close();
        m_port.reset();
    }
}
