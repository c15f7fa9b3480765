#include "platform/sys/ProfileFile.h"

#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SharedLockFile.h"
#include "platform/sys/SystemCause.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A link in the file's place reads as no file: its target, another account's
// own file perhaps, would be written into the shared ini at the next write,
// which replaces the link by a file of the office.
QStringList ReadLines(const QString& path, OfficeFileOpen* found = nullptr)
{
    QFile f;
    const OfficeFileOpen opened = OpenOfficeFile(f, path);
    if (found)
        *found = opened;
    if (opened != OfficeFileOpen::Opened)
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsSection(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return false;
    const int end = t.indexOf(QLatin1Char(']'));
    if (end < 0)
        return false;
    *name = t.mid(1, end - 1).trimmed();
    return true;
}

bool IsKey(const QString& line, const QString& key, QString* value)
{
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    QString v = line.mid(eq + 1).trimmed();
    // Surrounding quotes are dropped, as the profile functions do.
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                          (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

} // namespace

QString CProfileFile::GetString(const QString& path, const QString& section, const QString& key,
                                const QString& def)
{
    const QStringList lines = ReadLines(path);
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (IsSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && IsKey(line, key, &value))
            return value;
    }
    return def;
}

int CProfileFile::GetInt(const QString& path, const QString& section, const QString& key, int def)
{
    const QString marker = QStringLiteral("\x01missing");
    const QString v = GetString(path, section, key, marker);
    if (v == marker)
        return def;
    // Leading integer: digits after an optional sign; anything else ends it.
    int i = 0;
    bool neg = false;
    if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) {
        neg = v[i] == QLatin1Char('-');
        ++i;
    }
    long long n = 0;
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
        n = n * 10 + (v[i].unicode() - '0');
        if (n > 0x7fffffffLL)
            n = 0x7fffffffLL;
    }
    return static_cast<int>(neg ? -n : n);
}

namespace {

using namespace std::chrono_literals;

std::function<void(CProfileFile::WriteStep)> g_writeStepHook;

void Reached(CProfileFile::WriteStep step)
{
    if (g_writeStepHook)
        g_writeStepHook(step);
}

QString LockFileOf(const QString& path)
{
    return path + QStringLiteral("-lock");
}

// A writer holds the lock for a moment only: one held longer is a
// workstation stuck on the way, and the user is told rather than kept waiting.
constexpr auto kLockWait = 10s;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString CannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať: %2").arg(Shown(path), why);
}

// Something else in the lock file's place, as `refusal` says.
QString CannotWriteRefused(const QString& path, const QString& refusal)
{
    return QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať. %2").arg(Shown(path), refusal);
}

QString LockFileFailed(const QString& path, const QString& lockFile, const char* what, int err)
{
    return CannotWrite(path, QStringLiteral("súbor zámku \"%1\" sa nedá %2 (%3)")
                                 .arg(Shown(lockFile), QString::fromUtf8(what), SystemCauseText(err)));
}

// The lock file of an ini ("<ini>-lock", beside it) takes the ini's group and
// the mode of the office's files: every account of that group writes the ini
// (which takes only reading it) and must open the lock file for writing to
// lock on it.
const LockFileKind kIniLockFile{
    .name = "súbor zámku",
    .model = "súbor s nastaveniami",
    .ofModel = "súboru s nastaveniami",
    .source = "ProfileFile",
    .failed =
        [](const QString& lockFile, int err) {
            return QStringLiteral("súbor zámku \"%1\" sa nedá otvoriť (%2)")
                .arg(Shown(lockFile), SystemCauseText(err));
        },
    .mode = kOfficeFileMode,
};

// The lock file of the ini at `path`, opened for locking and marked, made
// when missing: nothing is locked on an empty one, which a removal may take
// as one nobody holds. -1, `error` saying why, when it cannot be used.
int OpenIniLockFile(const QString& path, const QString& lockFile, QString* error)
{
    int fd = -1;
    try {
        fd = ::OpenLockFile(kIniLockFile, path, lockFile);
    } catch (const CAppError& e) {
        *error = e.Result() == CAppError::kAccessDenied ? CannotWriteRefused(path, e.Description())
                                                        : CannotWrite(path, e.Description());
        return -1;
    }
    int failed = 0;
    QByteArray mark;
    if (!MayLockOn(fd, mark, failed)) {
        ::close(fd);
        *error = LockFileFailed(path, lockFile, "otvoriť", failed);
        return -1;
    }
    return fd;
}

// The lock every writer of an ini holds while it reads, changes and replaces
// it, so that no other write comes between: a lock of the open file (not of
// the process), so two writers of one program exclude each other as two
// workstations do, and closing it lets go of no other lock. The ini cannot
// carry it itself: each write puts a new file in its place.
class CIniWriteLock
{
public:
    CIniWriteLock() = default;
    ~CIniWriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CIniWriteLock(const CIniWriteLock&) = delete;
    CIniWriteLock& operator=(const CIniWriteLock&) = delete;

    // Another writer held the file past the wait.
    bool IsBusy() const { return m_bBusy; }

    // Waits for the writer before; empty when held, else why not.
    QString Take(const QString& path)
    {
        const QString lockFile = LockFileOf(path);
        const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
        bool waited = false;
        for (int attempt = 0; attempt < 5; ++attempt) {
            QString error;
            m_fd = OpenIniLockFile(path, lockFile, &error);
            if (m_fd < 0)
                return error;
            struct flock fl = LockFileByte(F_WRLCK, 0);
            while (::fcntl(m_fd, F_OFD_SETLK, &fl) != 0) {
                const int err = errno;
                if (err == EINTR)
                    continue;
                if (err != EAGAIN && err != EACCES)
                    return LockFileFailed(path, lockFile, "zamknúť", err);
                if (!waited)
                    Reached(CProfileFile::WriteStep::Waiting);
                waited = true;
                if (std::chrono::steady_clock::now() >= giveUp) {
                    m_bBusy = true;
                    // The holder may be another account of this computer as well.
                    return CannotWrite(path, QStringLiteral("práve doň zapisuje iný používateľ alebo iný "
                                                            "počítač; skúste to o chvíľu znova"));
                }
                std::this_thread::sleep_for(10ms);
            }
            // Removed or replaced while this writer waited: the next one
            // locks on the file in its place, and so must this one.
            struct stat held
            {
            }, inPlace{};
            if (::fstat(m_fd, &held) == 0 &&
                ::lstat(QFile::encodeName(lockFile).constData(), &inPlace) == 0 &&
                held.st_dev == inPlace.st_dev && held.st_ino == inPlace.st_ino)
                return QString();
            ::close(m_fd);
            m_fd = -1;
        }
        return LockFileFailed(path, lockFile, "zamknúť", ENOENT);
    }

private:
    int m_fd = -1;
    bool m_bBusy = false;
};

void Merge(QStringList& lines, const CProfileFile::Entry& e)
{
    int sectionStart = -1;
    int sectionEnd = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (IsSection(lines[i], &name)) {
            if (sectionStart >= 0) {
                sectionEnd = i;
                break;
            }
            if (name.compare(e.section, Qt::CaseInsensitive) == 0)
                sectionStart = i;
        }
    }
    const QString entry = e.key + QLatin1Char('=') + e.value;
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + e.section + QLatin1Char(']') << entry;
        return;
    }
    for (int i = sectionStart + 1; i < sectionEnd; ++i) {
        QString old;
        if (IsKey(lines[i], e.key, &old)) {
            lines[i] = entry;
            return;
        }
    }
    // After the section's last non-empty line.
    int at = sectionEnd;
    while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, entry);
}

} // namespace

int CProfileFile::RemoveLockNamesLeftAside(const QString& path)
{
    return RemoveLockFileNamesLeftAside(LockFileOf(path));
}

void CProfileFile::SetWriteStepHook(std::function<void(WriteStep)> hook)
{
    g_writeStepHook = std::move(hook);
}

bool CProfileFile::WriteString(const QString& path, const QString& section, const QString& key,
                               const QString& value)
{
    return Write(path, {{section, key, value}});
}

bool CProfileFile::Write(const QString& path, const std::vector<Entry>& entries, QString* error, bool* busy)
{
    if (entries.empty())
        return true;
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    CIniWriteLock lock;
    if (const QString why = lock.Take(path); !why.isEmpty()) {
        if (busy)
            *busy = lock.IsBusy();
        return fail(why);
    }
    Reached(WriteStep::Locked);
    OfficeFileOpen found = OfficeFileOpen::Missing;
    QStringList lines = ReadLines(path, &found);
    // A file there that cannot be read would lose all but these entries.
    if (found == OfficeFileOpen::Other) {
        const int err = errno;
        if (const QString refusal = OfficeFileRefusal(path); !refusal.isEmpty())
            return fail(CannotWriteRefused(path, refusal));
        return fail(
            CannotWrite(path, QStringLiteral("súbor sa nedá prečítať (%1)").arg(SystemCauseText(err))));
    }
    for (const Entry& e : entries)
        Merge(lines, e);
    Reached(WriteStep::Read);
    // The office's accounts share the file; a rewritten one (a new file
    // renamed over the old) keeps the old one's mode and group.
    COfficeSaveFile f(path);
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    errno = 0;
    if (!f.Open() || !f.Write(text) || !f.Commit()) {
        const int err = errno;
        return fail(CannotWrite(path, err != 0 ? SystemCauseText(err) : f.ErrorString()));
    }
    Reached(WriteStep::Written);
    return true;
}
