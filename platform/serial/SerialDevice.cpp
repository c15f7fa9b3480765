#include "platform/serial/SerialDevice.h"

#include <QElapsedTimer>
#include <QSerialPortInfo>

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
constexpr QSerialPort::StopBits kStopBits[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                               QSerialPort::TwoStop};

bool ApplyToPort(QSerialPort& port, const SerialLine& line)
{
    return port.setBaudRate(line.baudRate) && port.setDataBits(line.dataBits)
           && port.setParity(line.parity) && port.setStopBits(line.stopBits);
}

std::mutex g_hookMutex;
SerialLineApplier g_applier;
std::function<void(QStringList&)> g_listHook;

SerialLineApplier Applier()
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_applier ? g_applier : SerialLineApplier(&ApplyToPort);
}

bool IsTerminalDevice(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    const QByteArray local = path.toLocal8Bit();
    struct stat st{};
    if (::stat(local.constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const int fd = ::open(local.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tty = ::isatty(fd) == 1;
    ::close(fd);
    return tty;
}

} // namespace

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
    if (hook)
        hook(names);
    return names;
}

void SetSerialDeviceListHook(std::function<void(QStringList&)> hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_listHook = std::move(hook);
}

bool IsSerialDeviceName(const QString& name)
{
    return !name.isEmpty() && (IsTerminalDevice(name) || ListSerialDevices().contains(name));
}

CSerialDevice::~CSerialDevice()
{
    Close();
}

bool CSerialDevice::Open(const QString& name, const SerialLineCodes& codes)
{
    if (m_port)
        return false;
    SerialLine line;
    if (!MapSerialLine(codes, &line) || !IsSerialDeviceName(name))
        return false;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(name);
    if (!port->open(QIODevice::ReadWrite))
        return false;
    if (!Applier()(*port, line)) {
        port->close();
        return false;
    }
    m_port = std::move(port);
    return true;
}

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
            m_port->clearError();
            return false;
        }
        return e != QSerialPort::NoError;
    };
    while (m_port->bytesAvailable() == 0) {
        const qint64 left = firstByteMs - timer.elapsed();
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
        if (m_port->bytesAvailable() == 0 && !m_port->waitForReadyRead(quietMs)) {
            if (failed())
                *ok = false;
            break;
        }
    }
    return out;
}

bool CSerialDevice::Write(const QByteArray& bytes, int timeoutMs)
{
    if (!m_port || m_port->write(bytes) != bytes.size())
        return false;
    while (m_port->bytesToWrite() > 0)
        if (!m_port->waitForBytesWritten(timeoutMs))
            return false;
    return true;
}

void CSerialDevice::Close()
{
    if (m_port) {
        m_port->close();
        m_port.reset();
    }
}
