// The files of an office are shared by the office's accounts: made for the
// owner and the group whatever the umask, and usable by a second account.
#include "platform/automation/MailItem.h"
#include "platform/automation/MailSession.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/RowLock.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/ProfileFile.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/platform/db/LockFileRace.h"
#include "tests/support/FullDisk.h"
#include "tests/support/FuseFolder.h"
#include "tests/support/NetworkFolder.h"
#include "tests/support/NoHardLinks.h"
#include "tests/support/OutsideFile.h"
#include "tests/support/PauseLockFile.h"
#include "tests/support/StopMakingInPlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kHelper = "OfficeFilesHelper.Run";

struct stat Stat(const QString& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Another account of the office's group locks a row, in a helper process:
// what it said.
QByteArray OtherAccountLocks(const CDbFixture& db)
{
    CHelperProcess other(kHelper, QStringLiteral("lock|") + db.Path(), QByteArray());
    return other.Finish();
}

// The message for a lock file of root's that the rest of the group cannot open.
QString NotTheGroupsText(const QString& sidecar)
{
    return QStringLiteral(
               "Súbor zámkov \"%1\" patrí používateľovi root a ostatní používatelia kancelárie ho "
               "nemôžu otvoriť (prístup bol odmietnutý). Prístup im vráti program používateľa root, keď "
               "ho znova použije, alebo správca.")
        .arg(sidecar);
}

// Whether `lock` still holds its row, as what it was taken for asks before
// it writes.
template <class Lock> QByteArray StillHolds(Lock& lock)
{
    if constexpr (requires { lock.Confirm(); }) {
        try {
            lock.Confirm();
        } catch (const CAppError& e) {
            return "held=0 " + e.Description().toUtf8();
        }
    }
    return lock.IsLocked() ? "held=1" : "held=0";
}

// As the account `mode[2]` names ("other": a second account of the office
// group, else this test's), locks `row` of the data file `mode[1]` and says
// how that went. False when the second account cannot be had (said too).
bool LockAs(const QStringList& mode, long row, CRowLock& lock)
{
    if (mode[2] == QLatin1String("other") && !COtherAccount::Become(kOfficeGroup)) {
        HelperSay("no-account");
        return false;
    }
    try {
        lock.Lock(mode[1], QStringLiteral("DokladSpisy"), row);
        HelperSay("lock=ok");
    } catch (const CAppError& e) {
        HelperSay("lock=refused " + e.Description().toUtf8());
    }
    return true;
}

} // namespace

// Not a test of its own: the second account's side of the tests below.
TEST(OfficeFilesHelper, Run)
{
    const QStringList mode = HelperMode();
    if (mode.size() < 2)
        GTEST_SKIP() << "runs only as the helper process";
    if (mode[0] == QLatin1String("account")) {
        // mode: account|data file|ini
        if (!COtherAccount::Become(kOfficeGroup)) {
            HelperSay("no-account");
            return;
        }
        QByteArray said;
        try {
            CSession s;
            s.Open(mode[1]);
            CCommand cmd(s);
            cmd.Prepare(QStringLiteral("UPDATE Partner SET Mesto = 'Piešťany' WHERE ID = 2"));
            said += "wrote=" + QByteArray::number(cmd.Execute());
            said += " held=" +
                    QByteArray(CRowLock::IsLockedElsewhere(mode[1], QStringLiteral("DokladSpisy"), 1) ? "1"
                                                                                                      : "0");
            CRowLock lock;
            lock.Lock(mode[1], QStringLiteral("DokladSpisy"), 2);
            said += " locked=" + QByteArray(lock.IsLocked() ? "1" : "0");
        } catch (const CAppError& e) {
            said += " error=" + e.Description().toUtf8();
        }
        const bool ini = CProfileFile::WriteString(mode[2], QStringLiteral("Ukon"), QStringLiteral("Druhy"),
                                                   QStringLiteral("1"));
        said += " ini=" + QByteArray(ini ? "1" : "0");
        HelperSay(said);
    } else if (mode[0] == QLatin1String("lock")) {
        // mode: lock|data file; says "trying" before it locks.
        if (!COtherAccount::Become(kOfficeGroup)) {
            HelperSay("no-account");
            return;
        }
        HelperSay("trying");
        try {
            CRowLock lock;
            lock.Lock(mode[1], QStringLiteral("DokladSpisy"), 2);
            HelperSay("locked=" + QByteArray(lock.IsLocked() ? "1" : "0"));
        } catch (const CAppError& e) {
            HelperSay("error=" + e.Description().toUtf8());
        }
    } else if (mode[0] == QLatin1String("hold")) {
        // mode: hold|data file|other or own (this test's account); says how
        // its lock went and keeps it until the test ends it.
        CRowLock lock;
        if (!LockAs(mode, 2, lock))
            return;
        ::sleep(60);
    } else if (mode[0] == QLatin1String("race")) {
        // mode: race|data file|other or own; locks row 7, says how that went,
        // and once told says whether it still holds it.
        CRowLock lock;
        if (!LockAs(mode, 7, lock))
            return;
        HelperReadLine();
        HelperSay(StillHolds(lock));
        ::sleep(60);
    } else if (mode[0] == QLatin1String("make")) {
        // mode: make|data file; as this test's account, where a CStopMakingInPlace ends it.
        CRowLock lock;
        lock.Lock(mode[1], QStringLiteral("DokladSpisy"), 1);
        HelperSay("made");
    }
}

TEST(OfficeFiles, MadeForOwnerAndGroupWhateverTheUmask)
{
    for (const mode_t mask : {022, 077}) {
        SCOPED_TRACE(mask);
        CUmask usual(mask);
        CTempOffice office;
        const QString data = office.File(QStringLiteral("Vestoria.db"));
        CDataSource source;
        CRowLock lock;
        const struct
        {
            const char* name;
            QString path;
            std::function<void()> make;
            mode_t mode;
        } files[] = {
            {"data file", data, [&] { source.Create(data); }, 0660},
            {"lock file", data + QStringLiteral("-locks"),
             [&] { lock.Lock(data, QStringLiteral("DokladSpisy"), 1); }, 0660},
            {"ini file", office.IniPath(),
             [&] {
                 CProfileFile::WriteString(office.IniPath(), QStringLiteral("Ukon"), QStringLiteral("A"),
                                           QStringLiteral("1"));
             },
             0660},
            // Made by the write above: every writer of the group locks on it.
            {"ini's lock file", office.IniPath() + QStringLiteral("-lock"), [] {}, 0660},
            // A rewrite keeps what the administrator set.
            {"ini file rewritten", office.IniPath(),
             [&] {
                 ::chmod(QFile::encodeName(office.IniPath()).constData(), 0640);
                 CProfileFile::WriteString(office.IniPath(), QStringLiteral("Ukon"), QStringLiteral("A"),
                                           QStringLiteral("2"));
             },
             0640},
            {"missing office folder", office.File(QStringLiteral("vzory")),
             [&] {
                 QDir(office.File(QStringLiteral("vzory"))).removeRecursively();
                 EXPECT_TRUE(MakeOfficeFolder(office.File(QStringLiteral("vzory"))));
             },
             02770},
            {"mail kept", office.File(QStringLiteral("dokumenty/1.eml")),
             [&] { WriteMailFile(office.File(QStringLiteral("dokumenty/1.eml")), "Subject: x\r\n\r\n"); },
             0660},
        };
        for (const auto& file : files) {
            SCOPED_TRACE(file.name);
            file.make();
            EXPECT_EQ(Stat(file.path).st_mode & 07777, file.mode);
        }
    }
}

// Any account of the group may put a link in an office file's place: what it
// leads to is never read, written, truncated or given other rights, and a
// file written to replace the link gets the office's rights, not the linked
// file's.
TEST(OfficeFiles, NothingIsReadWrittenOrChangedThroughALink)
{
    CUmask usual(022);
    CTempOffice office;
    const QString link = office.File(QStringLiteral("dokumenty/1.eml"));
    const struct
    {
        const char* name;
        std::function<void()> write;
        bool replaced; // the link is replaced by the office's own file
    } cases[] = {
        {"a file written to replace it",
         [&] {
             QFile made(office.File(QStringLiteral("dokumenty/1.eml.tmp")));
             ASSERT_TRUE(made.open(QIODevice::WriteOnly));
             ShareOfficeFile(made.handle(), link);
             EXPECT_EQ(Stat(made.fileName()).st_mode & 07777, kOfficeFileMode);
         },
         false},
        {"the link itself shared", [&] { EXPECT_FALSE(ShareOfficeFile(link)); }, false},
        {"a document mailed",
         [&] {
             try {
                 ReadOfficeMailAttachment(link, QStringLiteral("Zmluva.eml"));
                 ADD_FAILURE() << "attached through the link";
             } catch (const CAppError& e) {
                 EXPECT_TRUE(e.Description().contains(QStringLiteral("\" je symbolický odkaz")))
                     << e.Description().toStdString();
             }
         },
         false},
        {"mail kept", [&] { WriteMailFile(link, "Subject: x\r\n\r\n"); }, true},
        // The linked file reads as no ini at all: its keys are not the
        // office's, and none of its lines go into the ini that replaces it.
        {"ini file",
         [&] {
             EXPECT_EQ(CProfileFile::GetString(link, QStringLiteral("Ukon"), QStringLiteral("Tajne"),
                                               QStringLiteral("nič")),
                       QStringLiteral("nič"));
             EXPECT_TRUE(CProfileFile::WriteString(link, QStringLiteral("Ukon"), QStringLiteral("A"),
                                                   QStringLiteral("1")));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const COutsideFile outside("[Ukon]\nTajne=tajné\n");
        ASSERT_TRUE(outside.LinkFrom(link));
        c.write();
        EXPECT_EQ(outside.Changed(), "");
        EXPECT_EQ(outside.FoundIn(office.Path(), "tajné"), QStringList());
        EXPECT_EQ(QFileInfo(link).isSymLink(), !c.replaced);
        if (c.replaced) {
            EXPECT_EQ(Stat(link).st_mode & 07777, kOfficeFileMode);
        }
    }
}

// A file of the office opens for reading only as a regular file in its own
// place; a folder linked elsewhere on the way is the administrator's choice.
TEST(OfficeFiles, OpenForReadingOnlyARegularFileInItsOwnPlace)
{
    CTempOffice office;
    const COutsideFile outside("tajné");
    office.WriteFile(QStringLiteral("vzory/1.odt"), "vzor");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), office.File(QStringLiteral("archiv"))));
    QFile moved(elsewhere.filePath(QStringLiteral("2.odt")));
    ASSERT_TRUE(moved.open(QIODevice::WriteOnly) && moved.write("inde") == 4);
    moved.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(office.File(QStringLiteral("rura"))).constData(), 0600), 0);
    ASSERT_TRUE(outside.LinkFrom(office.File(QStringLiteral("odkaz"))));
    ASSERT_TRUE(QFile::link(outside.Beside(QStringLiteral("nikde")), office.File(QStringLiteral("nikam"))));
    const struct
    {
        const char* name;
        OfficeFileOpen result;
        QByteArray content;
    } cases[] = {
        {"vzory/1.odt", OfficeFileOpen::Opened, "vzor"},
        {"archiv/2.odt", OfficeFileOpen::Opened, "inde"},
        {"odkaz", OfficeFileOpen::Link, {}},
        {"nikam", OfficeFileOpen::Link, {}},
        {"chyba", OfficeFileOpen::Missing, {}},
        {"vzory/chyba/1.odt", OfficeFileOpen::Missing, {}},
        {"vzory", OfficeFileOpen::Other, {}},
        {"rura", OfficeFileOpen::Other, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = office.File(QString::fromUtf8(c.name));
        QFile file;
        EXPECT_EQ(OpenOfficeFile(file, path), c.result);
        EXPECT_EQ(file.isOpen(), c.result == OfficeFileOpen::Opened);
        if (file.isOpen()) {
            EXPECT_EQ(file.size(), c.content.size());
            EXPECT_EQ(file.readAll(), c.content);
        }
    }
    EXPECT_EQ(outside.Changed(), "");
    EXPECT_TRUE(
        OfficeLinkText(office.File(QStringLiteral("odkaz")))
            .contains(office.File(QStringLiteral("odkaz")) + QStringLiteral("\" je symbolický odkaz")));
}

TEST(OfficeFiles, LockFileTakesTheDataFilesModeAndGroup)
{
    CUmask usual(022);
    CDbFixture db;
    // The administrator gave the data file to the office's group, readable by the group only.
    gid_t group = ::getegid();
    if (::geteuid() == 0)
        group = kOfficeGroup;
    ASSERT_EQ(::chown(QFile::encodeName(db.Path()).constData(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(db.Path()).constData(), 0640), 0);
    CRowLock lock;
    lock.Lock(db.Path(), QStringLiteral("DokladSpisy"), 1);
    const struct stat st = Stat(db.Path() + QStringLiteral("-locks"));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, group);
}

// The lock file takes its name complete, with its mode and group: another
// account opening it the moment it appears can use it (made in place, it had
// the umask's 0600 until changed). Nothing made aside stays behind.
TEST(OfficeFiles, TheLockFileTakesItsNameOnlyWhenComplete)
{
    CUmask usual(077);
    CDbFixture db;
    const gid_t group = ::geteuid() == 0 ? kOfficeGroup : ::getegid();
    ASSERT_EQ(::chown(QFile::encodeName(db.Path()).constData(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(db.Path()).constData(), 0660), 0);
    const QStringList before = QDir(db.office.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_FALSE(before.contains(QStringLiteral("Vestoria.db-locks")));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(db.office.Path()).constData(),
                                  IN_CREATE | IN_MOVED_TO | IN_ATTRIB),
              0);
    CRowLock lock;
    lock.Lock(db.Path(), QStringLiteral("DokladSpisy"), 1);
    // What happened under the lock file's own name.
    QStringList named;
    alignas(struct inotify_event) char events[16384];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (const char* at = events; at < events + n;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(at);
            if (event->len > 0 && QString::fromLocal8Bit(event->name) == QStringLiteral("Vestoria.db-locks"))
                named << (event->mask & IN_ATTRIB ? QStringLiteral("changed") : QStringLiteral("named"));
            at += sizeof(struct inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(named, QStringList{QStringLiteral("named")});
    const struct stat st = Stat(db.Path() + QStringLiteral("-locks"));
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_nlink, 1u);
    QStringList expected = before + QStringList{QStringLiteral("Vestoria.db-locks")};
    expected.sort();
    EXPECT_EQ(QDir(db.office.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              expected);
}

// A second account of the office's group writes the data file, locks rows
// beside the first account's lock and rewrites the ini file.
TEST(OfficeFiles, SecondAccountOfTheGroupWorksAlongside)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    CUmask usual(022);
    CDbFixture db;
    // The office folder as an administrator sets it up: the group's, new files inherit it.
    const QByteArray folder = QFile::encodeName(db.office.Path());
    ASSERT_EQ(::chown(folder.constData(), 0, kOfficeGroup), 0);
    ASSERT_EQ(::chmod(folder.constData(), 02770), 0);
    const QString data = db.office.File(QStringLiteral("Vestoria2.db"));
    {
        CDataSource source;
        source.Create(data);
        CSession s;
        s.Open(source);
        s.ExecuteScript(QString::fromUtf8(kFixtureSchema));
    }
    CProfileFile::WriteString(db.office.IniPath(), QStringLiteral("Ukon"), QStringLiteral("Prvy"),
                              QStringLiteral("1"));
    CRowLock mine;
    mine.Lock(data, QStringLiteral("DokladSpisy"), 1);

    CHelperProcess other(kHelper, QStringLiteral("account|%1|%2").arg(data, db.office.IniPath()),
                         QByteArray());
    const QByteArray said = other.Finish();
    EXPECT_TRUE(said.contains("wrote=1 held=1 locked=1 ini=1")) << said.toStdString();

    CSession s;
    s.Open(data);
    CCommand cmd(s);
    cmd.Prepare(QStringLiteral("SELECT Mesto FROM Partner WHERE ID = 2"));
    ASSERT_TRUE(cmd.Step());
    EXPECT_EQ(cmd.Value(0).toString(), QStringLiteral("Piešťany"));
    EXPECT_EQ(CProfileFile::GetString(db.office.IniPath(), QStringLiteral("Ukon"), QStringLiteral("Prvy"),
                                      QString()),
              QStringLiteral("1"));
    EXPECT_EQ(Stat(db.office.IniPath()).st_mode & 07777, 0660u);
    EXPECT_EQ(Stat(db.office.IniPath()).st_gid, kOfficeGroup);
}

// A data file another account of the office cannot open is named, with the
// cause in the user's words rather than SQLite's English.
TEST(OfficeFiles, ADataFileTheAccountCannotOpenIsNamedInSlovak)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    CDbFixture db;
    GiveToTheOfficeGroup(db);
    ASSERT_EQ(::chmod(QFile::encodeName(db.Path()).constData(), 0600), 0);

    CHelperProcess other(kHelper, QStringLiteral("account|%1|%2").arg(db.Path(), db.office.IniPath()),
                         QByteArray());
    const QByteArray said = other.Finish();
    EXPECT_TRUE(said.contains(QStringLiteral("error=Súbor s údajmi \"%1\" sa nepodarilo otvoriť: "
                                             "prístup bol odmietnutý.")
                                  .arg(QFileInfo(db.Path()).fileName())
                                  .toUtf8()))
        << said.toStdString();
}

// Where the file system has no hard links, a workstation makes the lock file
// in its place and only then gives it the data file's mode and group: another
// account that finds it meanwhile, not yet readable, tries again a moment
// later rather than refusing.
TEST(OfficeFiles, TheLockFileNotYetReadableIsWaitedForBriefly)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    CUmask usual(022);
    CDbFixture db;
    const QByteArray folder = QFile::encodeName(db.office.Path());
    ASSERT_EQ(::chown(folder.constData(), 0, kOfficeGroup), 0);
    ASSERT_EQ(::chmod(folder.constData(), 02770), 0);
    const QByteArray data = QFile::encodeName(db.Path());
    ASSERT_EQ(::chown(data.constData(), 0, kOfficeGroup), 0);
    ASSERT_EQ(::chmod(data.constData(), 0660), 0);
    // Made in place by the first account: its own so far.
    const QByteArray sidecar = QFile::encodeName(db.Path() + QStringLiteral("-locks"));
    const int fd = ::open(sidecar.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchown(fd, 0, 0), 0);
    ASSERT_EQ(::write(fd, "0123456789abcdef0123456789abcdef\n", 33), 33);
    CHelperProcess other(kHelper, QStringLiteral("lock|") + db.Path(), "trying");
    ::usleep(300 * 1000);
    ASSERT_EQ(::fchown(fd, static_cast<uid_t>(-1), kOfficeGroup), 0);
    ASSERT_EQ(::fchmod(fd, 0660), 0);
    ::close(fd);
    const QByteArray said = other.Finish();
    EXPECT_TRUE(said.contains("locked=1")) << said.toStdString();
}

// Where the file system has no hard links, a program killed while it makes the
// lock file in its place, before it wrote anything or after its birth mark,
// leaves no file that the rest of the group cannot lock on: the next account
// locks all the same, and the lock file is the group's again.
TEST(OfficeFiles, AProgramKilledMakingTheLockFileInPlaceLocksNobodyOut)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    for (const auto step : {CStopMakingInPlace::Step::Opened, CStopMakingInPlace::Step::Marked}) {
        SCOPED_TRACE(step == CStopMakingInPlace::Step::Opened ? "after its open" : "after its mark");
        CUmask usual(022);
        CDbFixture db;
        GiveToTheOfficeGroup(db);
        const QString sidecar = db.Path() + QStringLiteral("-locks");
        CNoHardLinks fat;
        {
            const CStopMakingInPlace killed(step);
            CHelperProcess maker(kHelper, QStringLiteral("make|") + db.Path(), QByteArray());
            EXPECT_FALSE(maker.Finish().contains("made"));
        }
        ASSERT_TRUE(QFileInfo::exists(sidecar)) << "the making was stopped before it made the file";
        const QByteArray said = OtherAccountLocks(db);
        EXPECT_TRUE(said.contains("locked=1")) << said.toStdString();
        const struct stat st = Stat(sidecar);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_gid, kOfficeGroup);
    }
}

// A lock file of one name that the group cannot open (an account's own file,
// put there under a umask of 077, or turned so by a restore or permissions
// tool while its owner holds rows on it): its owner gives the group its
// access when it opens it or uses it again. Another account removes only an
// empty one (a program killed while it made the file left it: nobody can hold
// a row on it), once its wait is over, and makes it again; a marked one holds
// its owner's rows and number series, and the user is told whose it is.
TEST(OfficeFiles, ALockFileTheGroupCannotOpenIsRepairedOrNamed)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    const QByteArray marked = "0123456789abcdef0123456789abcdef\n";
    const QByteArray refused = "refused";
    const struct
    {
        const char* name;
        mode_t folderMode;
        QByteArray content; // "held": the owner holds row 2 on the file it made
        bool ownerOpensFirst;
        QByteArray said; // "refused": NotTheGroupsText
        bool replaced;
        QByteArray saidOnceTheOwnerUsedIt; // empty: not looked at
    } cases[] = {
        {"its owner opens it", 02770, marked, true, "locked=1", false, {}},
        {"another account opens a marked one", 02770, marked, false, refused, false, "locked=1"},
        {"another account opens it under a row its owner holds", 02770, "held", false, refused, false,
         "error=Záznam práve upravuje iný používateľ."},
        {"another account opens an empty one", 02770, {}, false, "locked=1", true, {}},
        {"another account that may not remove an empty one", 03770, {}, false, refused, false, "locked=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUmask own(077);
        CDbFixture db;
        GiveToTheOfficeGroup(db, c.folderMode);
        const QString sidecar = db.Path() + QStringLiteral("-locks");
        CRowLock held;
        if (c.content == "held")
            held.Lock(db.Path(), QStringLiteral("DokladSpisy"), 2);
        else
            db.office.WriteFile(QStringLiteral("Vestoria.db-locks"), c.content);
        ASSERT_EQ(::chmod(QFile::encodeName(sidecar).constData(), 0600), 0);
        const struct stat before = Stat(sidecar);
        if (c.ownerOpensFirst) {
            CRowLock lock;
            ASSERT_NO_THROW(lock.Lock(db.Path(), QStringLiteral("DokladSpisy"), 1));
            EXPECT_EQ(Stat(sidecar).st_mode & 07777, 0660u);
        }
        const QByteArray said = OtherAccountLocks(db);
        const QString expected = c.said == refused ? QStringLiteral("error=") + NotTheGroupsText(sidecar)
                                                   : QString::fromUtf8(c.said);
        EXPECT_TRUE(QString::fromUtf8(said).contains(expected)) << said.toStdString();
        // Made again by the other account, or still this one's: a removed
        // file's inode number may be given to the next file at once.
        const struct stat after = Stat(sidecar);
        EXPECT_EQ(after.st_uid != ::geteuid(), c.replaced);
        if (!c.replaced) {
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_size, before.st_size);
        }
        if (!c.saidOnceTheOwnerUsedIt.isEmpty()) {
            CRowLock again;
            ASSERT_NO_THROW(again.Lock(db.Path(), QStringLiteral("DokladSpisy"), 3));
            EXPECT_EQ(Stat(sidecar).st_mode & 07777, 0660u);
            const QByteArray then = OtherAccountLocks(db);
            EXPECT_TRUE(then.contains(c.saidOnceTheOwnerUsedIt)) << then.toStdString();
        }
    }
}

// Another account removes the owner's empty lock file of mode 0600 (its making
// killed) while the owner opens and repairs it, each paused at any step: the
// removal after its look, after it took the file out and after it looked at
// what it took out; the owner before it writes its birth mark, before it
// settles the file it found taken out and before it links the new file it
// made into the empty place. A third program may find the place empty
// meanwhile. Whatever the order, one row is held by one program, on the file
// in its place, where a third one meets it; no file is left taken out or
// under a name it was made under.
TEST(OfficeFiles, ARemovalRacingTheOwnersRepairLeavesOneHolder)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    using Step = CPauseLockFile::Step;
    enum Who
    {
        kOther, // the account that cannot open the file: it removes it
        kOwner,
        kThird, // another account locking the row once, in its turn
    };
    const struct Turn
    {
        Who who;
        const char* until;
    } ownerDone = {kOwner, "lock="}, otherDone = {kOther, "lock="};
    const struct
    {
        const char* name;
        std::initializer_list<Step> removalPauses;
        std::initializer_list<Step> ownerPauses;
        std::vector<Turn> turns; // after the owner started: who goes on, and until it says what
        Who holder;
    } cases[] = {
        {"the owner locks after the look", {Step::Looked}, {}, {otherDone}, kOwner},
        {"the owner locks after the take-out", {Step::TakenOut}, {}, {otherDone}, kOwner},
        {"the owner locks after the check", {Step::Checked}, {}, {otherDone}, kOwner},
        {"the owner opened it after the look and marks it once it is gone",
         {Step::Looked},
         {Step::Marking},
         {otherDone, ownerDone},
         kOther},
        {"the owner opened it after the look and marks it while it is out",
         {Step::Looked, Step::TakenOut},
         {Step::Marking},
         {{kOther, CPauseLockFile::Said(Step::TakenOut)}, ownerDone, otherDone},
         kOwner},
        {"a third finds the place empty while the owner's marked file is out",
         {Step::Looked, Step::TakenOut},
         {},
         {{kOther, CPauseLockFile::Said(Step::TakenOut)},
          {kThird, "error=Záznam práve upravuje iný používateľ."},
          otherDone},
         kOwner},
        // The owner finds the place empty: the file is out.
        {"the owner settles the file taken out before the removal looks at it",
         {Step::TakenOut},
         {Step::Settling},
         {ownerDone, otherDone},
         kOwner},
        {"the owner settles the file taken out once the removal removed it",
         {Step::TakenOut},
         {Step::Settling},
         {otherDone, ownerDone},
         kOther},
        {"the owner settles the file taken out while the removal, having looked, removes it",
         {Step::TakenOut, Step::Checked},
         {Step::Settling},
         {{kOther, CPauseLockFile::Said(Step::Checked)}, ownerDone, otherDone},
         kOwner},
        {"the owner links its new file before the removal looks at what it took out",
         {Step::TakenOut},
         {Step::Making},
         {ownerDone, otherDone},
         kOwner},
        {"the owner links its new file once the removal made one",
         {Step::TakenOut},
         {Step::Making},
         {otherDone, ownerDone},
         kOther},
        {"a third makes the file and lets go while the owner links its own",
         {Step::TakenOut},
         {Step::Making},
         {{kThird, "locked=1"}, ownerDone, otherDone},
         kOwner},
    };
    // And on a FUSE pass-through, as a network folder is mounted: it renames
    // only over what is there, keeps a removed name of an open file as a
    // hidden one and its locks by name.
    for (const bool fuse : {false, true}) {
        std::optional<CFuseFolder> folder;
        if (fuse && !folder.emplace().Mounted()) {
            std::cout << "not on a FUSE folder: " << folder->Why().toStdString() << '\n';
            continue;
        }
        SCOPED_TRACE(fuse ? "FUSE folder" : "local folder");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            CUmask own(077);
            CDbFixture db;
            GiveToTheOfficeGroup(db);
            const QString sidecar = db.Path() + QStringLiteral("-locks");
            db.office.WriteFile(QStringLiteral("Vestoria.db-locks"), QByteArray());
            ASSERT_EQ(::chmod(QFile::encodeName(sidecar).constData(), 0600), 0);
            const std::unique_ptr<CHelperProcess> helpers[2] = {
                StartPaused(kHelper, QStringLiteral("hold|%1|other").arg(db.Path()), c.removalPauses, {}),
                StartPaused(kHelper, QStringLiteral("hold|%1|own").arg(db.Path()), c.ownerPauses, "lock="),
            };
            for (const Turn& turn : c.turns) {
                if (turn.who == kThird) {
                    const QByteArray said = OtherAccountLocks(db);
                    EXPECT_TRUE(said.contains(turn.until)) << said.toStdString();
                    continue;
                }
                helpers[turn.who]->Send("go");
                helpers[turn.who]->WaitFor(turn.until);
            }
            const Who other = c.holder == kOwner ? kOther : kOwner;
            EXPECT_TRUE(helpers[c.holder]->Output().contains("lock=ok"))
                << helpers[c.holder]->Output().toStdString();
            EXPECT_TRUE(
                helpers[other]->Output().contains("lock=refused Záznam práve upravuje iný používateľ."))
                << helpers[other]->Output().toStdString();
            const QByteArray third = OtherAccountLocks(db);
            EXPECT_TRUE(third.contains("error=Záznam práve upravuje iný používateľ.")) << third.toStdString();
            EXPECT_EQ(
                QDir(db.office.Path()).entryList({QStringLiteral("Vestoria.db-locks.*")}, QDir::AllEntries),
                QStringList());
        }
    }
}

// Whatever another account puts at a name removals take the lock file out
// to is no removal's: never followed, moved or removed, and no reason to
// refuse the lock. The owner's empty file of mode 0600 is removed all the
// same, and a lock file a program of its owner cannot give back to the group
// (its owner is no account of the group) names the administrator alone.
TEST(OfficeFiles, ARepairMeetsOnlyItsOwnNames)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    CUmask own(077);
    CDbFixture db;
    GiveToTheOfficeGroup(db);
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    const COutsideFile outside("0123456789abcdef0123456789abcdef\n");
    ASSERT_TRUE(QDir(db.office.Path()).mkdir(QStringLiteral("Vestoria.db-locks.removing")));
    ASSERT_TRUE(QFile::link(outside.Path(), sidecar + QStringLiteral(".removing.0badf00d")));
    db.office.WriteFile(QStringLiteral("Vestoria.db-locks"), QByteArray());
    ASSERT_EQ(::chmod(QFile::encodeName(sidecar).constData(), 0600), 0);
    const QByteArray said = OtherAccountLocks(db);
    EXPECT_TRUE(said.contains("locked=1")) << said.toStdString();
    EXPECT_TRUE(QFileInfo(sidecar + QStringLiteral(".removing")).isDir());
    EXPECT_TRUE(QFileInfo(sidecar + QStringLiteral(".removing.0badf00d")).isSymLink());
    EXPECT_EQ(outside.Changed(), "");

    // Marked, of an owner outside the group.
    CDbFixture other;
    GiveToTheOfficeGroup(other);
    const QString marked = other.Path() + QStringLiteral("-locks");
    other.office.WriteFile(QStringLiteral("Vestoria.db-locks"), "0123456789abcdef0123456789abcdef\n");
    ASSERT_EQ(::chown(QFile::encodeName(marked).constData(), 54329, 54329), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(marked).constData(), 0600), 0);
    const QByteArray refused = OtherAccountLocks(other);
    EXPECT_TRUE(QString::fromUtf8(refused).contains(
        QStringLiteral(
            "error=Súbor zámkov \"%1\" patrí používateľovi 54329 a ostatní používatelia kancelárie "
            "ho nemôžu otvoriť (prístup bol odmietnutý). Používateľ 54329 nie je v skupine súboru s "
            "údajmi, prístup im preto môže vrátiť len správca.")
            .arg(marked)))
        << refused.toStdString();
}

// Its owner's program gives the group its access back when it starts, not
// only when it next locks a row.
TEST(OfficeFiles, TheOwnersStartGivesTheGroupItsAccessBack)
{
    CUmask own(077);
    CDbFixture db;
    ASSERT_EQ(::chmod(QFile::encodeName(db.Path()).constData(), 0660), 0);
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    db.office.WriteFile(QStringLiteral("Vestoria.db-locks"), "0123456789abcdef0123456789abcdef\n");
    ASSERT_EQ(::chmod(QFile::encodeName(sidecar).constData(), 0600), 0);
    CRowLock::ShareOwnSidecar(db.Path());
    EXPECT_EQ(Stat(sidecar).st_mode & 07777, 0660u);
}

// Two removals of the owner's empty lock file of mode 0600 and its owner at
// once, one removal slow to move the file (out and back) and the other slow
// to remove what it took out, a third account coming later; on a local folder and on a
// network one that refuses a rename without replacing and tells a new file's
// link count late. Whatever the owner's moment, row 7 is held by one program
// at most when they all look again, and no hard-link box is seen.
TEST(OfficeFiles, SlowRemovalsAndTheOwnerNeverHoldARowTwice)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    const int rounds = qEnvironmentVariableIntValue("VESTORIA_RACE_ROUNDS");
    const struct
    {
        const char* name;
        CNetworkFolder::Traits folder;
    } folders[] = {
        {"local folder", {}},
        {"network folder", {.noReplaceRename = true, .lateLinkCount = true}},
    };
    for (const auto& f : folders) {
        int twice = 0, boxes = 0, n = 0;
        for (const int ownerMs : OwnerMoments(rounds)) {
            SCOPED_TRACE(std::string(f.name) + ", owner at " + std::to_string(ownerMs) + " ms");
            const RaceRound round =
                RunRace(kHelper, QStringLiteral("race"), SlowRemovalsAndTheOwner(ownerMs, f.folder));
            ++n;
            twice += round.holders > 1 ? 1 : 0;
            boxes += round.hardLinkBoxes;
            EXPECT_LE(round.holders, 1) << round.said.join("\n---\n").toStdString();
            EXPECT_EQ(round.hardLinkBoxes, 0) << round.said.join("\n---\n").toStdString();
        }
        std::printf("%s: row 7 held twice in %d of %d rounds, %d hard-link boxes\n", f.name, twice, n, boxes);
    }
}

// A file of the office that meets a full disk says so, in the system's words,
// whether the disk fills in the middle of a large write or while a small one
// is flushed; nothing is left of it.
TEST(OfficeFiles, AFullDiskIsNamedAsSuch)
{
    const struct
    {
        const char* name;
        qint64 room; // left on the disk
        qsizetype size;
    } cases[] = {
        {"a large attachment", 64 * 1024, 1 << 20},
        {"a small attachment on a nearly full disk", 4096, 10 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CFullDisk disk(256 * 1024);
        if (!disk.Mounted())
            GTEST_SKIP() << "mounting a small disk needs root (the CI runs as root)";
        disk.Fill(c.room);
        const QString path = disk.File(QStringLiteral("482.pdf.tmp"));
        try {
            WriteMailFile(path, QByteArray(c.size, 'p'));
            ADD_FAILURE() << "written on a full disk";
        } catch (const CAppError& e) {
            EXPECT_EQ(e.Description(),
                      QStringLiteral("Súbor \"%1\" sa nedá zapísať: na disku nie je miesto").arg(path));
        }
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("vypln")});
    }
}
