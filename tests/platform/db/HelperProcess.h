#pragma once
// A second process of the running test program: the other workstation (or
// the other account) of a test. It runs the test `helperTest` with the
// environment variable VESTORIA_DB_HELPER set to `mode`; that test does its
// part when it finds the variable and is skipped otherwise.
#include "platform/db/RowLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

class CHelperProcess
{
public:
    // Starts the helper and waits until it printed `until` (empty: wait for nothing).
    CHelperProcess(const char* helperTest, const QString& mode, const QByteArray& until = "ready")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VESTORIA_DB_HELPER"), mode);
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=") + QString::fromLatin1(helperTest)});
        if (!until.isEmpty())
            WaitFor(until);
    }
    ~CHelperProcess() { Kill(); }

    // Reads the helper's output until it holds `text`.
    void WaitFor(const QByteArray& text)
    {
        while (!m_out.contains(text) && m_process.waitForReadyRead(20000))
            m_out += m_process.readAllStandardOutput();
        EXPECT_TRUE(m_out.contains(text)) << m_out.toStdString();
    }
    // Everything the helper printed so far (as far as WaitFor read it).
    const QByteArray& Output() const { return m_out; }
    // A line to the helper's standard input (HelperReadLine reads it).
    void Send(const QByteArray& line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(10000);
    }
    // Waits for the helper's end; returns everything it printed.
    QByteArray Finish()
    {
        m_process.waitForFinished(30000);
        m_out += m_process.readAllStandardOutput();
        return m_out;
    }
    void Kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

private:
    QProcess m_process;
    QByteArray m_out;
};

// The helper's side: its mode, split at '|'; empty in the ordinary test run.
inline QStringList HelperMode()
{
    const QByteArray mode = qgetenv("VESTORIA_DB_HELPER");
    return mode.isEmpty() ? QStringList() : QString::fromLocal8Bit(mode).split(QLatin1Char('|'));
}

inline void HelperSay(const QByteArray& text)
{
    std::fputs(QByteArray(text + "\n").constData(), stdout);
    std::fflush(stdout);
}

// The helper's side of CHelperProcess::Send: the next line, without its end.
inline QByteArray HelperReadLine()
{
    char line[256] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return QByteArray();
    return QByteArray(line).trimmed();
}

// The helper's side of a row lock held on another workstation: takes it,
// says "ready" and keeps it until the test kills the helper.
inline void HoldRowLock(const QString& dataFile, const QString& table, long id)
{
    CRowLock lock;
    lock.Lock(dataFile, table, id);
    HelperSay("ready");
    ::sleep(60);
}

// Another account for tests that need one: a user and a primary group of its
// own, a member of `group` (the office's group). Only root can become it.
struct COtherAccount
{
    static constexpr uid_t kUid = 54322;
    static constexpr gid_t kPrimaryGid = 54323;
    // A third account of the group, with a user and a primary group of its own too.
    static constexpr uid_t kSecondUid = 54324;
    static constexpr gid_t kSecondPrimaryGid = 54325;
    static bool Possible() { return ::geteuid() == 0; }
    // In the helper process: becomes the account (the third one when
    // `second`); false when that failed.
    static bool Become(gid_t group, bool second = false)
    {
        const gid_t groups[] = {group};
        return ::setgroups(1, groups) == 0 && ::setgid(second ? kSecondPrimaryGid : kPrimaryGid) == 0 &&
               ::setuid(second ? kSecondUid : kUid) == 0;
    }
};

// The umask of a login for the life of a test (a helper process started
// meanwhile works under it too).
class CUmask
{
public:
    explicit CUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~CUmask() { ::umask(m_previous); }
    CUmask(const CUmask&) = delete;
    CUmask& operator=(const CUmask&) = delete;

private:
    mode_t m_previous;
};
