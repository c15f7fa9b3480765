#include "platform/sys/SharedLockFile.h"

#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <grp.h>
#include <pwd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A lock file made in its place (a file system without hard links) is its
// maker's alone until it has its mode and group, a moment later: another
// account that finds it unreadable tries again for this long, and then takes
// it for one that a program killed at that moment left.
constexpr auto kUnreadableWait = 1s;
// A making removes the name it made the lock file under right after it
// linked it into place.
constexpr auto kAsideMoment = 50ms;
// A name made aside this much older was left by a program that died making it.
constexpr time_t kLeftAsideAge = 60;
// A network folder may tell a new file's link count late (its second name,
// made aside, already gone): looked at again for this long before refused.
constexpr auto kLateCountWait = 1500ms;
// Programs repairing or making the lock file at once: one that lost a race
// looks again, for at most this long.
constexpr auto kRaceWait = 5s;

std::atomic<LockFileStepHook> g_stepHook{nullptr};

void At(LockFileStep step)
{
    if (const LockFileStepHook hook = g_stepHook.load())
        hook(step);
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The lock file's name in a sentence: at its start when `capital`.
QString Named(const LockFileKind& kind, bool capital = false)
{
    QString name = QString::fromUtf8(kind.name);
    if (capital)
        name[0] = name[0].toUpper();
    return name;
}

[[noreturn]] void Failed(const LockFileKind& kind, const QString& path, int err)
{
    throw CAppError(CAppError::kFail, kind.failed(path, err), QString::fromLatin1(kind.source));
}

// Something other than the lock file stands in its place: told by its own
// code, never as a lock held elsewhere nor as no lock at all.
[[noreturn]] void Refused(const LockFileKind& kind, const QString& text)
{
    throw CAppError(CAppError::kAccessDenied, text, QString::fromLatin1(kind.source));
}

QString NotRegularText(const LockFileKind& kind, const QString& path)
{
    return QStringLiteral("%1 \"%2\" nie je obyčajný súbor (na jeho mieste je priečinok, rúra alebo "
                          "zariadenie); program na ňom nič nezamkne. Treba ho odstrániť, program si %3 "
                          "vytvorí znova.")
        .arg(Named(kind, true), Shown(path), Named(kind));
}

QString RandomSuffix()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// The names beside the lock file at `path` of the form "<its name><infix><8
// hex digits>" (and "<its name><infix without its dot>" when `bare`).
QStringList NamesBeside(const QString& path, const QString& infix, bool bare = false)
{
    const QFileInfo info(path);
    const QString own = info.fileName() + infix;
    const auto matches = [&](const QString& name) {
        if (bare && name.size() == own.size() - 1 && own.startsWith(name))
            return true;
        return name.size() == own.size() + 8 && name.startsWith(own) &&
               std::all_of(name.cbegin() + own.size(), name.cend(), [](QChar c) {
                   return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                          (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
               });
    };
    QStringList found;
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort))
        if (matches(name))
            found << folder.filePath(name);
    return found;
}

// The names a FUSE or NFS folder keeps, beside `path`, for removed names of
// the file `st` that a program still has open (".fuse_hidden…", ".nfs…"):
// nobody gave them, and they go when its last program closes it.
nlink_t KeptRemovedNames(const QString& path, const struct stat& st)
{
    if (st.st_nlink <= 1)
        return 0;
    const QDir folder = QFileInfo(path).absoluteDir();
    nlink_t kept = 0;
    for (const QString& name : folder.entryList({QStringLiteral(".fuse_hidden*"), QStringLiteral(".nfs*")},
                                                QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        struct stat other
        {
        };
        if (::lstat(Native(folder.filePath(name)).constData(), &other) == 0 &&
            LockFileIdOf(other) == LockFileIdOf(st))
            ++kept;
    }
    return kept;
}

// The names of the file `st` at `path` that somebody gave it.
nlink_t GivenNames(const QString& path, const struct stat& st)
{
    return st.st_nlink - std::min(st.st_nlink, KeptRemovedNames(path, st));
}

// The names a making gives the lock file at `path` before it links it into
// place ("<its name>.<8 hex digits>"), found beside it.
QStringList NamesMadeAside(const QString& path)
{
    return NamesBeside(path, QStringLiteral("."));
}

// The names removals take the lock file out to, each its own
// ("<its name>.removing.<8 hex digits>"; an older program's "<its name>.removing").
QStringList NamesTakenOut(const QString& path)
{
    return NamesBeside(path, QStringLiteral(".removing."), true);
}

bool NamesFile(const QString& name, const struct stat& st)
{
    struct stat other
    {
    };
    return ::lstat(Native(name).constData(), &other) == 0 && S_ISREG(other.st_mode) &&
           LockFileIdOf(other) == LockFileIdOf(st);
}

// The lock file's second name is the one it was made under, beside it: a
// making under way removes it a moment later, one that died there left it
// for good. Or it is being moved without replacing on a file system that
// cannot rename so (a second name made, then the first removed): its mover
// removes that name a moment later. Either way that name is gone when this
// returns true; false when the second name is elsewhere.
bool DropOwnNameAside(const QString& path, const struct stat& st)
{
    if (GivenNames(path, st) != 2)
        return false;
    for (const QString& aside : NamesMadeAside(path)) {
        if (!NamesFile(aside, st))
            continue;
        std::this_thread::sleep_for(kAsideMoment);
        if (NamesFile(aside, st))
            ::unlink(Native(aside).constData());
        return true;
    }
    for (const QString& aside : NamesTakenOut(path))
        if (NamesFile(aside, st)) {
            std::this_thread::sleep_for(kAsideMoment);
            return true;
        }
    return false;
}

QString ModelNameText(const LockFileKind& kind, const QString& path)
{
    return QStringLiteral("%1 \"%2\" je iné meno samotného %3; program na ňom nič nezamkne. Treba "
                          "odstrániť toto meno (%4 zostane), program si %5 vytvorí znova.")
        .arg(Named(kind, true), Shown(path), QString::fromUtf8(kind.ofModel), QString::fromUtf8(kind.model),
             Named(kind));
}

// The lock file open as `fd` in its place, when it has another name too: the
// model itself (letting go of a row would let go of the data file's own
// locks), or a file that is something else under its other name. Empty for a
// lock file of one name, and for one whose second name was its own name made
// aside (gone now). Judged on the open file: a network folder tells a path's
// link count late, and the file open is the one used.
QString SecondNameText(const LockFileKind& kind, const QString& path, int fd, const LockFileId& data)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return QString(); // told by the use that follows
    if (LockFileIdOf(st) == data)
        return ModelNameText(kind, path);
    if (GivenNames(path, st) <= 1)
        return QString();
    // A new file's count may come late: looked at again for a moment.
    const bool isNew = st.st_ctime >= ::time(nullptr) - 2;
    for (const auto until = std::chrono::steady_clock::now() + kLateCountWait;;) {
        if (!DropOwnNameAside(path, st) && isNew)
            std::this_thread::sleep_for(kAsideMoment);
        if (::fstat(fd, &st) == 0 && GivenNames(path, st) <= 1)
            return QString();
        if (!isNew || std::chrono::steady_clock::now() >= until)
            break;
    }
    return QStringLiteral("%1 \"%2\" má aj iné meno (pevný odkaz); program na ňom nič nezamkne. Treba ho "
                          "odstrániť, program si %3 vytvorí znova.")
        .arg(Named(kind, true), Shown(path), Named(kind));
}

// A file just opened as the lock file, looked at again through its
// descriptor: false when it lost its name meanwhile (closed). A descriptor of
// the model itself is never closed: that would drop this process's own
// locks of the data file.
bool CheckOpened(const LockFileKind& kind, int fd, const QString& path, const LockFileId& data)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        Failed(kind, path, err);
    }
    const QString refused = SecondNameText(kind, path, fd, data);
    if (!refused.isEmpty() && LockFileIdOf(st) != data)
        ::close(fd);
    if (!refused.isEmpty())
        Refused(kind, refused);
    if (GivenNames(path, st) == 0) {
        ::close(fd);
        return false;
    }
    return true;
}

struct flock ByteLock(short type, long long offset)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    return fl;
}

QByteArray NewMarkLine()
{
    QByteArray mark(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(mark.data()), mark.size() / 4);
    return mark.toHex() + '\n';
}

QByteArray ReadMark(int fd)
{
    char text[64] = {};
    const ssize_t n = ::pread(fd, text, sizeof text, 0);
    const QByteArray read(text, n > 0 ? static_cast<qsizetype>(n) : 0);
    const qsizetype end = read.indexOf('\n');
    return end > 0 ? read.left(end) : QByteArray();
}

// The birth mark of the open lock file. One without (made in its place a
// moment ago, or by an older program) is given one first: written under a
// lock of byte 0, which is no row's (a row's byte is never below 1) and which
// a writer of an ini locks only once the file is marked, so that
// workstations doing so at once agree on one; and only into an empty file,
// so that nothing else is ever written over. Empty when it has none still,
// `failed` then saying why.
QByteArray EnsureMark(int fd, int* failed = nullptr)
{
    if (QByteArray mark = ReadMark(fd); !mark.isEmpty())
        return mark;
    int err = 0;
    struct flock fl = ByteLock(F_WRLCK, 0);
    for (const auto until = std::chrono::steady_clock::now() + kUnreadableWait;
         ::fcntl(fd, F_SETLK, &fl) != 0;) {
        if ((errno != EACCES && errno != EAGAIN) || std::chrono::steady_clock::now() >= until) {
            if (failed)
                *failed = errno;
            return QByteArray();
        }
        std::this_thread::sleep_for(2ms);
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) == 0 && st.st_size == 0) {
        const QByteArray line = NewMarkLine();
        At(LockFileStep::Marking);
        if (::pwrite(fd, line.constData(), static_cast<size_t>(line.size()), 0) != line.size())
            err = errno != 0 ? errno : EIO;
    }
    const QByteArray mark = ReadMark(fd);
    if (failed && mark.isEmpty())
        *failed = err != 0 ? err : EIO;
    fl.l_type = F_UNLCK;
    ::fcntl(fd, F_SETLK, &fl);
    return mark;
}

// The lock file open as `fd` gets the model's group and its kind's mode (the
// model's, when it has none of its own).
void Share(const LockFileKind& kind, int fd, const QString& model)
{
    ShareOfficeFile(fd, model);
    if (kind.mode != 0)
        ::fchmod(fd, kind.mode);
}

// Where the file system has no hard links (a FAT volume): made in its place,
// given the model's mode and group before anything is written to it, then
// its birth mark. Another account that opens it in the moment before it has
// its mode finds it unreadable and tries again (Open); one that finds
// it without its mark waits for the byte the mark is written under. -1 when
// something stands in the place by then.
int MakeInPlace(const LockFileKind& kind, const QString& model, const QString& path)
{
    const int fd = ::open(Native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        if (err == EEXIST)
            return -1;
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Súborový systém priečinka kancelárie neudrží %1 \"%2\": nemá pevné "
                                       "odkazy a súbor sa nedal vytvoriť ani priamo (%3).")
                            .arg(Named(kind), Shown(path), SystemCauseText(err)),
                        QString::fromLatin1(kind.source));
    }
    // A program killed after this leaves a file every account of the group can use.
    Share(kind, fd, model);
    EnsureMark(fd);
    return fd;
}

// Made aside under a name of its own and linked into place complete, with its
// mode, group and birth mark: an account opening it the moment it has its
// name can use it (never a file of the umask's 0600), and link, unlike a
// rename, replaces nothing another workstation made meanwhile (the name made
// aside is a second name of it for that moment: NamesMadeAside). -1 when
// something stands in the place by then.
int Make(const LockFileKind& kind, const QString& model, const QString& path)
{
    QString aside;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        aside = path + QLatin1Char('.') + RandomSuffix();
        fd = ::open(Native(aside).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && (errno != EEXIST || attempt >= 10))
            Failed(kind, path, errno);
    }
    const QByteArray line = NewMarkLine();
    int err = 0;
    if (::write(fd, line.constData(), static_cast<size_t>(line.size())) != line.size())
        err = errno != 0 ? errno : EIO;
    if (err == 0) {
        Share(kind, fd, model); // its mode and the model's group, whatever the umask
        At(LockFileStep::Making);
        if (::link(Native(aside).constData(), Native(path).constData()) != 0)
            err = errno;
    }
    if (err == 0) {
        // Used through its name in place, the name made aside no longer open:
        // a FUSE or NFS folder keeps an open file's removed name as a hidden
        // second name of it (".fuse_hidden…", ".nfs…") for as long as it is
        // open, and every program would then refuse the lock file as one with
        // another name.
        const int placed = ::open(Native(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (placed >= 0 && LockFileIdOf(placed) == LockFileIdOf(fd)) {
            ::close(fd);
            ::unlink(Native(aside).constData());
            return placed;
        }
        if (placed >= 0)
            ::close(placed);
        err = EEXIST; // replaced in the moment since the link: what stands there is opened as found
    }
    ::unlink(Native(aside).constData());
    ::close(fd);
    if (err == EEXIST)
        return -1;
    if (NoHardLinks(err))
        return MakeInPlace(kind, model, path);
    Failed(kind, path, err);
}

// A lock file of this account's that the group cannot open (made in its
// place by a program killed before it gave it the model's mode and group, made
// by an older program with its maker's own group, or put there under a umask
// of 077) gets them when it is opened: no other account could ever lock on
// it. With no model yet, the rights of a new file of the office.
void RestoreGroupAccess(const LockFileKind& kind, int fd, const QString& model)
{
    struct stat own
    {
    };
    struct stat data
    {
    };
    if (::fstat(fd, &own) != 0 || own.st_uid != ::geteuid())
        return;
    const bool modelThere = ::stat(Native(model).constData(), &data) == 0;
    const mode_t wanted = kind.mode != 0 ? kind.mode : modelThere ? data.st_mode : kOfficeFileMode;
    if ((wanted & ~own.st_mode & 0060) != 0 || (modelThere && own.st_gid != data.st_gid))
        Share(kind, fd, model);
}

QString OwnerName(uid_t uid)
{
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// Whether the owner `uid` of a lock file can give the group of its model
// its access: only an account of that group may hand a file to it.
bool OwnerCanShare(uid_t uid, gid_t group)
{
    if (uid == 0)
        return true;
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return false;
    if (found->pw_gid == group)
        return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<size_t>(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// Moves `from` to `to` in one step, never over something there (EEXIST).
int MoveNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return -1;
    // A file system that cannot rename so (a network one, a FUSE folder):
    // looked at first, then renamed. Not moved by a second name (a link, then
    // the first name removed): such a folder keeps the removed name of a file
    // another program has open as a hidden name of it, and one that keeps
    // locks by name would part that program's locks from those of the
    // programs opening the moved file. A file made there in the moment
    // between is replaced: its holders follow the lock file in place.
    struct stat st
    {
    };
    if (::lstat(to.constData(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (errno != ENOENT)
        return -1;
    return ::rename(from.constData(), to.constData());
}

// Lock files taken out of their place that their removals have not settled
// yet (or never will: they died there): removed when empty, as nobody holds a
// lock on one; put back when marked. Whoever finds the place empty settles
// them before making anything there, so no new file is made while a marked
// one stands aside, whose holders would lock what is held on it. What stands
// there that no removal put there (not a file of one name) is left alone.
// False when none was there.
bool SettleTakenOut(const QString& path)
{
    bool found = false;
    for (const QString& aside : NamesTakenOut(path)) {
        const QByteArray out = Native(aside);
        struct stat st
        {
        };
        if (::lstat(out.constData(), &st) != 0 || !S_ISREG(st.st_mode) || GivenNames(aside, st) != 1)
            continue; // never a removal's: it takes out a file of one name only
        found = true;
        At(LockFileStep::Settling);
        // Only its own removal or a settler ever moves a file away from this
        // name, and none puts another there: removed only if still that empty file.
        struct stat now
        {
        };
        if (::lstat(out.constData(), &now) != 0 || LockFileIdOf(now) != LockFileIdOf(st))
            continue;
        if (now.st_size == 0)
            ::unlink(out.constData());
        else
            MoveNoReplace(out, Native(path));
    }
    return found;
}

[[noreturn]] void NotTheGroupsRefused(const LockFileKind& kind, const QString& path, const struct stat& st,
                                      const QString& model, int err)
{
    struct stat data
    {
    };
    const bool ownerCan =
        ::stat(Native(model).constData(), &data) == 0 && OwnerCanShare(st.st_uid, data.st_gid);
    const QString text =
        ownerCan
            ? QStringLiteral("%1 \"%2\" patrí používateľovi %3 a ostatní používatelia kancelárie ho "
                             "nemôžu otvoriť (%4). Prístup im vráti program používateľa %3, keď ho znova "
                             "použije, alebo správca.")
            : QStringLiteral("%1 \"%2\" patrí používateľovi %3 a ostatní používatelia kancelárie ho "
                             "nemôžu otvoriť (%4). Používateľ %3 nie je v skupine %5, prístup im preto "
                             "môže vrátiť len správca.");
    const QString owner = OwnerName(st.st_uid);
    Refused(kind, text.arg(Named(kind, true), Shown(path), owner, SystemCauseText(err),
                           QString::fromUtf8(kind.ofModel)));
}

// A regular lock file of one name that this account still cannot open after
// its wait. Only an empty one, which a program killed while it made the file
// in place left, is removed to be made again: nobody holds a lock on it (a
// holder marks it before it locks, then makes sure it still stands in its
// place). It is taken out of its place in one step under a name of this
// removal's own, which nobody else puts a file at, and removed only if still
// the empty file looked at; anything else taken out is put back. A marked one
// may hold its owner's rows and number series: the user is told whose it is
// and what helps. Returns when the place changed meanwhile (a race lost).
void RemoveUnreadable(const LockFileKind& kind, const QString& model, const QString& path, int err)
{
    const QByteArray name = Native(path);
    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) != 0)
        return; // gone meanwhile: made again
    if (!S_ISREG(st.st_mode))
        return; // replaced meanwhile: told when opened
    const nlink_t names = GivenNames(path, st);
    if (names != 1 || st.st_size != 0) {
        // Replaced by a file this account can open (a new one, whose count a
        // network folder may tell late): a race lost.
        const bool here = kind.openHere && kind.openHere(st.st_dev, st.st_ino);
        const int fd = here ? -1 : ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (here || fd >= 0) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        if (names != 1)
            Failed(kind, path, err);
        NotTheGroupsRefused(kind, path, st, model, err);
    }
    const LockFileId looked = LockFileIdOf(st);
    At(LockFileStep::Looked);
    QString aside;
    for (int attempt = 0;; ++attempt) {
        aside = path + QStringLiteral(".removing.") + RandomSuffix();
        if (MoveNoReplace(name, Native(aside)) == 0)
            break;
        if (errno == ENOENT)
            return; // gone meanwhile
        if (errno != EEXIST)
            NotTheGroupsRefused(kind, path, st, model, err); // may not move it (a sticky folder)
        if (attempt >= 3)
            Refused(kind, QStringLiteral("Na mieste \"%1\", kam program odkladá %2 pri jeho oprave, už "
                                         "niečo je; program ho nepoužije. Treba ho odstrániť.")
                              .arg(Shown(aside), Named(kind)));
    }
    At(LockFileStep::TakenOut);
    const QByteArray out = Native(aside);
    struct stat taken
    {
    };
    const bool same = ::lstat(out.constData(), &taken) == 0 && LockFileIdOf(taken) == looked &&
                      S_ISREG(taken.st_mode) && GivenNames(aside, taken) == 1 && taken.st_size == 0;
    At(LockFileStep::Checked);
    if (same)
        ::unlink(out.constData());
    else
        MoveNoReplace(out, name); // settled meanwhile, or a new one made: its holders follow it
}

// Opens the lock file only as a regular file of one name in its own place.
// Any account of the group may put a link there: followed, it would lead each
// workstation to a file of its own (or to another account's), and each would
// lock alone. Made when missing.
int Open(const LockFileKind& kind, const QString& model, const QString& path)
{
    const LockFileId data = LockFileIdOf(model);
    auto unreadableUntil = std::chrono::steady_clock::now() + kUnreadableWait;
    // Two workstations making or repairing it at once: the one that comes
    // second opens the other's (and refuses whatever was put there
    // meanwhile). A race lost is no failure: looked at again.
    for (const auto until = std::chrono::steady_clock::now() + kRaceWait;;) {
        if (std::chrono::steady_clock::now() >= until)
            Failed(kind, path, EBUSY);
        // The model under a second name is better never opened at all.
        struct stat st
        {
        };
        if (::lstat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && LockFileIdOf(st) == data)
            Refused(kind, ModelNameText(kind, path));
        int fd = -1;
        switch (OpenOfficeFile(fd, path, O_RDWR)) {
        case OfficeFileOpen::Opened:
            if (CheckOpened(kind, fd, path, data)) {
                RestoreGroupAccess(kind, fd, model);
                return fd;
            }
            continue;
        case OfficeFileOpen::Link:
            Refused(kind, OfficeLinkText(path));
        case OfficeFileOpen::Other: {
            const int err = errno;
            if (::lstat(Native(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
                Refused(kind, S_ISLNK(st.st_mode) ? OfficeLinkText(path) : NotRegularText(kind, path));
            // Made in its place by another account a moment ago: readable
            // once its maker gave it its mode and group.
            if (err == EACCES && std::chrono::steady_clock::now() < unreadableUntil) {
                std::this_thread::sleep_for(20ms);
                continue;
            }
            if (err != EACCES)
                Failed(kind, path, err);
            RemoveUnreadable(kind, model, path, err);
            // The one made next, by this account or another, gets its moment too.
            unreadableUntil = std::chrono::steady_clock::now() + kUnreadableWait;
            continue;
        }
        case OfficeFileOpen::Missing:
            break;
        }
        if (SettleTakenOut(path))
            continue;
        fd = Make(kind, model, path);
        // Its second name is gone before it is looked at.
        if (fd >= 0 && CheckOpened(kind, fd, path, data))
            return fd;
        std::this_thread::sleep_for(2ms);
    }
}

} // namespace

LockFileId LockFileIdOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

LockFileId LockFileIdOf(int fd)
{
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 ? LockFileIdOf(st) : LockFileId{};
}

LockFileId LockFileIdOf(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(Native(path).constData(), &st) == 0 ? LockFileIdOf(st) : LockFileId{};
}

int OpenLockFile(const LockFileKind& kind, const QString& model, const QString& path)
{
    return Open(kind, model, path);
}

QString LockFileSecondNameText(const LockFileKind& kind, const QString& path, int fd, const LockFileId& model)
{
    return SecondNameText(kind, path, fd, model);
}

void RestoreLockFileAccess(const LockFileKind& kind, int fd, const QString& model)
{
    RestoreGroupAccess(kind, fd, model);
}

bool MayLockOn(int fd, QByteArray& mark, int& failed)
{
    mark = EnsureMark(fd, &failed);
    struct stat st
    {
    };
    return !mark.isEmpty() || (::fstat(fd, &st) == 0 && st.st_size != 0);
}

bool SettleTakenOutLockFiles(const QString& path)
{
    return SettleTakenOut(path);
}

int RemoveLockFileNamesLeftAside(const QString& path)
{
    int removed = 0;
    for (const QString& aside : NamesMadeAside(path)) {
        const QByteArray name = Native(aside);
        struct stat st
        {
        };
        if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_mtime < ::time(nullptr) - kLeftAsideAge && ::unlink(name.constData()) == 0)
            ++removed;
    }
    return removed;
}

struct flock LockFileByte(short type, long long offset)
{
    return ByteLock(type, offset);
}

void SetLockFileStepHook(LockFileStepHook hook)
{
    g_stepHook.store(hook);
}
