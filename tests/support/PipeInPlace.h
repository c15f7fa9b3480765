#pragma once
// A named pipe put in a file's place, as any account of the office's group
// may. Opening one for reading waits until something writes to it, so while
// it lives an alarm stands by: a test that would wait on it is ended and
// fails rather than hanging the run.
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

class CPipeInPlace
{
public:
    explicit CPipeInPlace(const QString& path) : m_path(QFile::encodeName(path))
    {
        ::unlink(m_path.constData());
        m_made = ::mkfifo(m_path.constData(), 0660) == 0;
        ::alarm(kWaitSeconds);
    }
    ~CPipeInPlace()
    {
        ::alarm(0);
        if (IsThere())
            ::unlink(m_path.constData());
    }
    CPipeInPlace(const CPipeInPlace&) = delete;
    CPipeInPlace& operator=(const CPipeInPlace&) = delete;

    bool Made() const { return m_made; }
    // Whether the pipe is still in the file's place (never opened to look).
    bool IsThere() const
    {
        struct stat st
        {
        };
        return ::lstat(m_path.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    // Far past any test's work: only a wait that never ends reaches it.
    static constexpr unsigned kWaitSeconds = 300;

    QByteArray m_path;
    bool m_made = false;
};
