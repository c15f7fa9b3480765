#pragma once
#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The line settings as the user's settings store them: the codes of the old
// device-control block (parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop
// bits 0 one, 1 one and a half, 2 two).
struct SerialLineCodes
{
    int baudRate = 0;
    int byteSize = 0;
    int parity = 0;
    int stopBits = 0;
};

// The same settings in Qt's terms.
struct SerialLine
{
    qint32 baudRate = 0;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// False for a code with no Qt counterpart (the port is then not opened).
bool MapSerialLine(const SerialLineCodes& codes, SerialLine* line);

// Sets the four line settings on an open port; nothing else is touched.
// Tests replace it, since a pseudo-terminal has no line settings.
using SerialLineApplier = std::function<bool(QSerialPort& port, const SerialLine& line)>;
// nullptr restores the real one. Returns the previous one.
SerialLineApplier SetSerialLineApplier(SerialLineApplier applier);

// A name the port may be opened by: a listed serial device, or the path of a
// character device that is a terminal. The name comes from the shared data
// file, so nothing else (a file, a socket) is ever opened as the modem.
bool IsSerialDeviceName(const QString& name);

// The machine's serial ports by their system location (/dev/...).
QStringList ListSerialDevices();
// Tests add their pseudo-terminal's path here; nullptr removes the hook.
void SetSerialDeviceListHook(std::function<void(QStringList&)> hook);

// Why a port did not open, for the user's box.
enum class SerialOpenFailure
{
    None,
    NotFound,     // no such device (unplugged, or a wrong name)
    NoAccess,     // the user may not read and write it
    Busy,         // another program holds it
    NotSerial,    // a file or device that is no terminal
    LineSettings, // the line settings have no counterpart or were refused
    Other,        // see the system's text
};

// One open modem port, owned by the thread that opened it.
class CSerialDevice
{
public:
    CSerialDevice() = default;
    ~CSerialDevice();
    CSerialDevice(const CSerialDevice&) = delete;
    CSerialDevice& operator=(const CSerialDevice&) = delete;

    // Opens `name` for reading and writing, exclusively, and sets the line;
    // what waited in its input before is dropped.
    // On failure Failure() and FailureText() (the system's words) say why.
    bool Open(const QString& name, const SerialLineCodes& codes);
    SerialOpenFailure Failure() const { return m_failure; }
    const QString& FailureText() const { return m_failureText; }
    bool IsOpen() const { return m_port != nullptr; }
    // Waits up to `firstByteMs` for the first byte, then reads until the line
    // has been quiet for `quietMs` or `max` bytes came. Empty with `ok` true
    // when nothing came; `keepWaiting` is asked between short waits so a
    // caller can end the wait early.
    QByteArray Read(int max, int firstByteMs, int quietMs, const std::function<bool()>& keepWaiting,
                    bool* ok);
    bool Write(const QByteArray& bytes, int timeoutMs);
    void Close();

private:
    bool Fail(SerialOpenFailure failure, const QString& text = QString());

    std::unique_ptr<QSerialPort> m_port;
    SerialOpenFailure m_failure = SerialOpenFailure::None;
    QString m_failureText;
};
