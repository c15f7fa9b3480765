#pragma once
// The modem of the call-centre tests: the master side of an in-process
// pseudo-terminal, whose slave path the program opens as its port.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

// Waits, handling the user-interface thread's events (the worker's boxes),
// until `done` holds; the bound only keeps a broken build from hanging.
template <class Pred>
bool Until(Pred done)
{
    QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ::usleep(2000);
    }
    return true;
}

// The modem: the master side of an in-process pseudo-terminal.
class CModem
{
public:
    CModem()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_path = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~CModem()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    const QString& Path() const { return m_path; }
    // The modem unplugged: the line ends, and every read of the port fails.
    void HangUp()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }
    // A port nobody has open keeps a terminal's settings, which echo what the
    // modem says back to it and change its line ends: a modem's line does not.
    void LineWithoutEcho()
    {
        termios line{};
        ASSERT_EQ(::tcgetattr(m_master, &line), 0);
        ::cfmakeraw(&line);
        ASSERT_EQ(::tcsetattr(m_master, TCSANOW, &line), 0);
    }
    void Say(const QByteArray& bytes) { ASSERT_EQ(::write(m_master, bytes.data(), size_t(bytes.size())), ssize_t(bytes.size())); }
    // What the program wrote, up to and including the first "\r\n".
    QByteArray Heard()
    {
        QByteArray got;
        QDeadlineTimer deadline(20000);
        while (!got.contains("\r\n") && !deadline.hasExpired()) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
                char buf[256];
                const ssize_t n = ::read(m_master, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, n);
            }
        }
        return got;
    }

private:
    int m_master = -1;
    QString m_path;
};

// A path of this test process short enough for the port settings ("/tmp/vst",
// the process id, "-" and the tail).
inline QString ShortTempPath(const QString& tail)
{
    return QStringLiteral("/tmp/vst%1-").arg(QCoreApplication::applicationPid()) + tail;
}

// A link to a device under a path of exactly `length` characters (from 17),
// for names at and past the width the settings keep.
class CDeviceLink
{
public:
    CDeviceLink(const QString& target, int length)
    {
        m_path = ShortTempPath(QString());
        m_path += QString(length - m_path.size(), QLatin1Char('m'));
        QFile::remove(m_path);
        EXPECT_TRUE(QFile::link(target, m_path)) << m_path.toStdString();
    }
    ~CDeviceLink() { QFile::remove(m_path); }
    CDeviceLink(const CDeviceLink&) = delete;
    CDeviceLink& operator=(const CDeviceLink&) = delete;
    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

// While it lives, the calling thread (and each thread it starts meanwhile)
// is held to the file modes even when the tests run as the administrator, so
// a device the user may not open is felt as such.
class CHeldToFileModes
{
public:
    CHeldToFileModes()
    {
        ::syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            held[cap / 32].effective &= ~(1u << (cap % 32));
        EXPECT_EQ(::syscall(SYS_capset, &m_header, held), 0);
    }
    ~CHeldToFileModes() { ::syscall(SYS_capset, &m_header, m_saved); }
    CHeldToFileModes(const CHeldToFileModes&) = delete;
    CHeldToFileModes& operator=(const CHeldToFileModes&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
};
