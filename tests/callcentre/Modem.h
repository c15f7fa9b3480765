#pragma once
// The modem of the call-centre tests: the master side of an in-process
// pseudo-terminal, whose slave path the program opens as its port.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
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
