// Transactions, lock conflicts between processes, advisory row locks, threads.
#include "platform/db/RowLock.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/FuseFolder.h"
#include "tests/support/LockFileStandIns.h"
#include "tests/support/NoHardLinks.h"
#include "tests/support/PauseLockFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kHelper = "DbHelperProcess.Run";

} // namespace

// Not a test of its own: the helper side of the tests below.
TEST(DbHelperProcess, Run)
{
    const QStringList mode = HelperMode();
    if (mode.size() < 2)
        GTEST_SKIP() << "runs only as the helper process";
    if (mode[0] == QLatin1String("txn")) {
        CSession s;
        s.Open(mode[1]);
        CTransaction t(s);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        ::sleep(60);
    } else if (mode[0] == QLatin1String("check")) {
        // mode[3]: the rows, "1,2,3"; says "locked=1,0,1".
        QByteArray said = "locked=";
        for (const QString& row : mode[3].split(QLatin1Char(',')))
            said += (CRowLock::IsLockedElsewhere(mode[1], mode[2], row.toLong()) ? "1," : "0,");
        said.chop(1);
        HelperSay(said);
    } else if (mode[0] == QLatin1String("write")) {
        // A third workstation writing, waiting for nobody.
        try {
            CSession s;
            s.Open(mode[1]);
            CTransaction t(s, CTransaction::LockWait::Brief);
            CCommand insert(s);
            insert.Prepare(QStringLiteral("INSERT INTO Partner (Nazov) VALUES ('Tretí')"));
            insert.Execute();
            t.Commit();
            HelperSay("write=committed");
        } catch (const CAppError& e) {
            HelperSay("write=refused " + e.Description().toUtf8());
        }
    } else if (mode[0] == QLatin1String("hold")) {
        // Another workstation writing: the whole file (as while it commits),
        // then the write lock, each for the given time.
        CSession s;
        s.Open(mode[1]);
        sqlite3_exec(s.Handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        HelperSay("ready");
        ::usleep(static_cast<useconds_t>(mode[2].toInt()) * 1000);
        sqlite3_exec(s.Handle(), "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(s.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        HelperSay("writing");
        ::usleep(static_cast<useconds_t>(mode[3].toInt()) * 1000);
        sqlite3_exec(s.Handle(), "COMMIT", nullptr, nullptr, nullptr);
        ::sleep(60);
    } else if (mode[0] == QLatin1String("held")) {
        HelperSay(LocksOn(mode[1]));
    } else if (mode[0] == QLatin1String("lock")) {
        CRowLock lock;
        lock.Lock(mode[1], mode[2], mode[3].toLong());
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        ::sleep(60);
    }
}

TEST(Transaction, NestedGuardsAreSavepoints)
{
    CDbFixture db;
    {
        CTransaction outer(db.session);
        db.Rows(QStringLiteral("UPDATE Partner SET Mesto = 'A' WHERE ID = 1"));
        {
            CTransaction inner(db.session);
            EXPECT_EQ(inner.Level(), 2);
            db.Rows(QStringLiteral("UPDATE Partner SET Mesto = 'B' WHERE ID = 2"));
        } // not committed: only the inner part is undone
        {
            CTransaction inner(db.session);
            db.Rows(QStringLiteral("UPDATE Partner SET Mesto = 'C' WHERE ID = 3"));
            inner.Commit();
        }
        EXPECT_EQ(db.session.TransactionDepth(), 1);
        outer.Commit();
    }
    EXPECT_EQ(db.session.TransactionDepth(), 0);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Mesto FROM Partner WHERE ID <= 3 ORDER BY ID")),
              QStringLiteral("A;Košice;C"));
    {
        CTransaction outer(db.session);
        db.Rows(QStringLiteral("DELETE FROM Partner"));
    } // rolled back
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner")), QStringLiteral("4"));
}

TEST(Transaction, LockHeldByAnotherProcessIsAConflict)
{
    CDbFixture db;
    CHelperProcess other(kHelper, QStringLiteral("txn|") + db.Path());
    try {
        // The number series asks whether to retry: it hears of the conflict at once.
        CTransaction t(db.session, CTransaction::LockWait::Brief);
        ADD_FAILURE() << "the write lock was taken twice";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.m_hr, CAppError::kDbLocked);
        EXPECT_TRUE(e.IsLockConflict());
    }
    // A write outside a transaction meets the same lock (after waiting as long
    // as every statement), and reading still works.
    try {
        db.Rows(QStringLiteral("DELETE FROM Partner WHERE ID = 4"));
        ADD_FAILURE() << "wrote past another process's lock";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.m_hr, CAppError::kDbLocked);
    }
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner")), QStringLiteral("4"));
    other.Kill();
    CTransaction t(db.session);
    db.Rows(QStringLiteral("DELETE FROM Partner WHERE ID = 4"));
    t.Commit();
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner")), QStringLiteral("3"));
}

TEST(RowLock, HeldInThisProcessAndByOthers)
{
    CDbFixture db;
    const QString file = db.Path();
    {
        CRowLock a;
        a.Lock(file, QStringLiteral("DokladSpisy"), 1);
        EXPECT_TRUE(CRowLock::IsLockedElsewhere(file, QStringLiteral("DokladSpisy"), 1));
        EXPECT_FALSE(CRowLock::IsLockedElsewhere(file, QStringLiteral("DokladSpisy"), 2));
        EXPECT_FALSE(CRowLock::IsLockedElsewhere(file, QStringLiteral("DokladFaktury"), 1));
        CRowLock b;
        try {
            b.Lock(file, QStringLiteral("dokladspisy"), 1);
            ADD_FAILURE() << "locked twice in one process";
        } catch (const CAppError& e) {
            EXPECT_EQ(e.m_hr, CAppError::kDbLocked);
        }
        b.Lock(file, QStringLiteral("DokladSpisy"), 2);
        a.Unlock();
        EXPECT_FALSE(CRowLock::IsLockedElsewhere(file, QStringLiteral("DokladSpisy"), 1));
        // b still holds row 2 although a's descriptor work is done.
        EXPECT_TRUE(CRowLock::IsLockedElsewhere(file, QStringLiteral("DokladSpisy"), 2));
    }
    EXPECT_FALSE(CRowLock::IsLockedElsewhere(file, QStringLiteral("DokladSpisy"), 2));

    CHelperProcess other(kHelper, QStringLiteral("lock|%1|DokladSpisy|7").arg(file));
    EXPECT_TRUE(CRowLock::IsLockedElsewhere(file, QStringLiteral("DokladSpisy"), 7));
    CRowLock c;
    EXPECT_THROW(c.Lock(file, QStringLiteral("DokladSpisy"), 7), CAppError);
    other.Kill(); // the system releases a dead program's locks
    EXPECT_FALSE(CRowLock::IsLockedElsewhere(file, QStringLiteral("DokladSpisy"), 7));
    c.Lock(file, QStringLiteral("DokladSpisy"), 7);
    EXPECT_TRUE(c.IsLocked());
}

TEST(Session, BelongsToTheThreadThatOpenedIt)
{
    CDbFixture db;
    bool refused = false;
    std::thread worker([&] {
        try {
            CCommand cmd(db.session);
            cmd.Prepare(QStringLiteral("SELECT 1"));
        } catch (const CAppError&) {
            refused = true;
        }
    });
    worker.join();
    EXPECT_TRUE(refused);
    // A worker opens its own session on the same file.
    QString rows;
    std::thread own([&] {
        CSession s;
        s.Open(db.source);
        CCommand cmd(s);
        cmd.Prepare(QStringLiteral("SELECT COUNT(*) FROM Partner"));
        if (cmd.Step())
            rows = cmd.Value(0).toString();
    });
    own.join();
    EXPECT_EQ(rows, QStringLiteral("4"));
}

TEST(Session, WaitsForOtherWorkstationsAsLongAsEveryStatement)
{
    CDbFixture db;
    // Longer than the open and a plain save used to wait, shorter than a statement waits.
    CHelperProcess other(kHelper, QStringLiteral("hold|%1|4000|1500").arg(db.Path()));
    CDataSource source;
    EXPECT_NO_THROW(source.Open(db.Path()));
    other.WaitFor("writing");
    EXPECT_NO_THROW(db.Rows(QStringLiteral("UPDATE Partner SET Mesto = 'Senec' WHERE ID = 3")));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Mesto FROM Partner WHERE ID = 3")), QStringLiteral("Senec"));
}

// Every spelling of the office folder reaches one lock: taking a row through
// a second spelling is refused, and letting go of it drops nobody's lock.
TEST(RowLock, OneLockWhateverThePathSpelling)
{
    CDbFixture db;
    QDir(db.office.Path()).mkdir(QStringLiteral("sub"));
    ASSERT_TRUE(QFile::link(db.office.Path(), db.office.File(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(db.Path(), db.office.File(QStringLiteral("alias.db"))));
    const struct
    {
        const char* name;
        QString path;
    } spellings[] = {
        {"symlinked folder", db.office.File(QStringLiteral("link/Vestoria.db"))},
        {"dot-dot", db.office.File(QStringLiteral("sub/../Vestoria.db"))},
        {"symlinked data file", db.office.File(QStringLiteral("alias.db"))},
    };
    const QString table = QStringLiteral("DokladSpisy");
    CRowLock a;
    a.Lock(db.Path(), table, 1);
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.name);
        CRowLock b;
        EXPECT_THROW(b.Lock(spelling.path, table, 1), CAppError);
        EXPECT_TRUE(CRowLock::IsLockedElsewhere(spelling.path, table, 1));
        b.Lock(spelling.path, table, 2);
        b.Unlock();
        // Another workstation still sees a's lock, and b's gone.
        CHelperProcess row1(kHelper, QStringLiteral("check|%1|%2|1").arg(db.Path(), table), "locked=");
        EXPECT_TRUE(row1.Finish().contains("locked=1"));
        CHelperProcess row2(kHelper, QStringLiteral("check|%1|%2|2").arg(spelling.path, table), "locked=");
        EXPECT_TRUE(row2.Finish().contains("locked=0"));
    }
}

// Any account of the group may put something in the lock file's place. A link
// is never followed (each workstation would lock a file of its own, or
// another account's), nothing is locked anywhere, and the refusal names the
// file and is no lock conflict: no caller takes it for a row held elsewhere,
// nor for a row nobody holds.
TEST(RowLock, OnlyARegularFileInItsOwnPlaceIsTheLockFile)
{
    CDbFixture db;
    const QString table = QStringLiteral("DokladSpisy");
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    ForEachLockFileStandIn(
        sidecar, [&](const CLockFileStandIn& standIn, const COutsideFile&, const QString& target) {
            struct stat before
            {
            };
            const bool leadsToAFile =
                !target.isEmpty() && ::stat(QFile::encodeName(target).constData(), &before) == 0;
            struct stat placed
            {
            };
            ASSERT_EQ(::lstat(QFile::encodeName(sidecar).constData(), &placed), 0);

            CRowLock lock;
            const std::function<void()> uses[] = {
                [&] { lock.Lock(db.Path(), table, 1); },
                [&] { CRowLock::IsLockedElsewhere(db.Path(), table, 1); },
            };
            for (const auto& use : uses) {
                try {
                    use();
                    ADD_FAILURE() << "the lock file was used";
                } catch (const CAppError& e) {
                    EXPECT_FALSE(e.IsLockConflict());
                    EXPECT_TRUE(e.Description().contains(sidecar + QString::fromUtf8(standIn.says)))
                        << e.Description().toStdString();
                }
            }
            EXPECT_FALSE(lock.IsLocked());
            if (leadsToAFile) {
                CHelperProcess look(kHelper, QStringLiteral("held|") + target, "held=");
                EXPECT_TRUE(look.Finish().contains("held=0")) << "locked where the link leads";
                struct stat after
                {
                };
                ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &after), 0);
                EXPECT_EQ(after.st_mode, before.st_mode);
            } else if (!target.isEmpty()) {
                EXPECT_FALSE(QFileInfo::exists(target)) << "made where the link leads";
            }
            struct stat still
            {
            };
            ASSERT_EQ(::lstat(QFile::encodeName(sidecar).constData(), &still), 0);
            EXPECT_EQ(still.st_ino, placed.st_ino) << "what was put there stays";
        });
}

// A hard link of the data file in the lock file's place is no lock file either.
// fcntl locks belong to the process and the inode: a row let go there would
// let go of the data file's own locks, and another workstation would commit
// in the middle of this one's transaction, its row then lost.
TEST(RowLock, AHardLinkOfTheDataFileLeavesTheDataFilesLocksAlone)
{
    CDbFixture db;
    const QString table = QStringLiteral("DokladSpisy");
    ASSERT_EQ(::link(QFile::encodeName(db.Path()).constData(),
                     QFile::encodeName(db.Path() + QStringLiteral("-locks")).constData()),
              0);
    CTransaction t(db.session);
    db.Rows(QStringLiteral("UPDATE Partner SET Mesto = 'Nitra' WHERE ID = 1"));
    CRowLock lock;
    const std::function<void()> uses[] = {
        [&] {
            lock.Lock(db.Path(), table, 1);
            lock.Unlock();
        },
        [&] { CRowLock::IsLockedElsewhere(db.Path(), table, 1); },
        [&] { EXPECT_FALSE(CRowLock::Refusal(db.Path()).isEmpty()); },
    };
    for (const auto& use : uses) {
        try {
            use();
        } catch (const CAppError& e) {
            EXPECT_EQ(e.m_hr, CAppError::kAccessDenied) << e.Description().toStdString();
        }
    }
    CHelperProcess third(kHelper, QStringLiteral("write|") + db.Path(), "write=");
    EXPECT_TRUE(third.Finish().contains("write=refused")) << "written in the middle of a transaction";
    t.Commit();
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Mesto FROM Partner WHERE ID = 1")), QStringLiteral("Nitra"));
    CHelperProcess after(kHelper, QStringLiteral("write|") + db.Path(), "write=");
    EXPECT_TRUE(after.Finish().contains("write=committed"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov = 'Tretí'")),
              QStringLiteral("1"));
}

// Another account of the group removes the lock file, or puts another in its
// place, while rows are held on it; another workstation then locks on the one
// in place. At its next lock or unlock this process takes the locks it holds
// again there, so the other sees them.
TEST(RowLock, LocksHeldAreTakenAgainOnTheLockFileInPlace)
{
    CDbFixture db;
    const QString table = QStringLiteral("Nove_zaznamy");
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    const struct
    {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"removed", [&] { ASSERT_TRUE(QFile::remove(sidecar)); }},
        {"replaced",
         [&] {
             QFile other(sidecar + QStringLiteral(".iny"));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.close();
             ASSERT_EQ(::rename(QFile::encodeName(other.fileName()).constData(),
                                QFile::encodeName(sidecar).constData()),
                       0);
         }},
    };
    const struct
    {
        const char* name;
        bool unlock; // else a third row is locked
        const char* seen;
    } nexts[] = {
        {"next lock", false, "locked=1,1,1"},
        {"next unlock", true, "locked=0,1,0"},
    };
    for (const auto& change : changes) {
        for (const auto& next : nexts) {
            SCOPED_TRACE(std::string(change.name) + ", " + next.name);
            CRowLock first, second, third;
            first.Lock(db.Path(), table, 1);
            second.Lock(db.Path(), table, 2);
            change.change();
            if (next.unlock)
                first.Unlock();
            else
                third.Lock(db.Path(), table, 3);
            CHelperProcess look(kHelper, QStringLiteral("check|%1|%2|1,2,3").arg(db.Path(), table),
                                "locked=");
            EXPECT_TRUE(look.Finish().contains(next.seen)) << look.Output().toStdString();
        }
    }
}

// A row another program took on the lock file put in place meanwhile is
// lost to its first holder: taking it again there fails, and what the lock
// was taken for asks first (Confirm) and is refused; the other program keeps
// it. A row nobody took there is taken again and confirmed.
TEST(RowLock, ARowTakenOnTheReplacedLockFileIsLost)
{
    CDbFixture db;
    const QString table = QStringLiteral("DokladCislovanie");
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    CRowLock mine, kept;
    mine.Lock(db.Path(), table, 1);
    kept.Lock(db.Path(), table, 2);
    ASSERT_TRUE(QFile::remove(sidecar));
    CHelperProcess other(kHelper, QStringLiteral("lock|%1|%2|1").arg(db.Path(), table));
    try {
        mine.Confirm();
        ADD_FAILURE() << "a row held by two";
    } catch (const CAppError& e) {
        EXPECT_TRUE(e.IsLockConflict()) << e.Description().toStdString();
    }
    EXPECT_FALSE(mine.IsLocked());
    EXPECT_NO_THROW(kept.Confirm());
    CHelperProcess look(kHelper, QStringLiteral("check|%1|%2|1,2").arg(db.Path(), table), "locked=");
    EXPECT_TRUE(look.Finish().contains("locked=1,1")) << look.Output().toStdString();
    mine.Unlock(); // lets go of nothing the other holds
    CHelperProcess again(kHelper, QStringLiteral("check|%1|%2|1").arg(db.Path(), table), "locked=");
    EXPECT_TRUE(again.Finish().contains("locked=1")) << again.Output().toStdString();
}

namespace {

// Makes the lock file beside the data file as a lock does, and lets go.
void MakeLockFile(const QString& dataFile)
{
    CRowLock made;
    made.Lock(dataFile, QStringLiteral("DokladSpisy"), 1);
}

struct stat LStat(const QString& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

} // namespace

// The lock file is made under a name of its own and linked into place: a
// program that died before it removed that name leaves it as a second name
// of the lock file, for good. That name beside it, of the lock file itself
// and of the pattern a making gives, is no refusal: it goes, and the lock is
// taken where every workstation meets it. A FUSE or NFS folder keeps the
// removed name of a file still open as a hidden name of it beside it, until
// its program closes it: no second name anybody gave it either, and it
// stays. A second name of any other kind is refused as ever, and stays.
TEST(RowLock, ItsOwnNameMadeAsideIsNoSecondName)
{
    enum class Then
    {
        Goes,    // the lock file's own name made aside
        Kept,    // the folder's hidden name of a removed one
        Refused, // a second name somebody gave it
    };
    const struct
    {
        const char* name; // of the second name, in the office folder
        Then then;
    } names[] = {
        {"Vestoria.db-locks.0badf00d", Then::Goes},          // as a making names it
        {"Vestoria.db-locks.kopia", Then::Refused},          // a name of another kind
        {"Vestoria.db-locks.0BADF00D", Then::Refused},       // a making writes its digits small
        {"Vestoria.db-locks.0badf00", Then::Refused},        // and eight of them
        {"Vestoria.db-locks.0badf00d1", Then::Refused},      // nor more
        {"ine/Vestoria.db-locks.0badf00d", Then::Refused},   // not beside it
        {".fuse_hidden0000002a00000001", Then::Kept},        // as a FUSE folder keeps it
        {".nfs00000000004a1b2c00000001", Then::Kept},        // as an NFS folder keeps it
        {"ine/.fuse_hidden0000002a00000001", Then::Refused}, // not beside it
    };
    const QString table = QStringLiteral("DokladSpisy");
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        CDbFixture db;
        const QString sidecar = db.Path() + QStringLiteral("-locks");
        MakeLockFile(db.Path());
        QDir(db.office.Path()).mkdir(QStringLiteral("ine"));
        const QString second = db.office.File(QString::fromLatin1(n.name));
        ASSERT_EQ(::link(QFile::encodeName(sidecar).constData(), QFile::encodeName(second).constData()), 0);
        CRowLock lock;
        if (n.then == Then::Refused) {
            try {
                lock.Lock(db.Path(), table, 1);
                ADD_FAILURE() << "locked on a file of two names";
            } catch (const CAppError& e) {
                EXPECT_TRUE(e.Description().contains(sidecar + QStringLiteral("\" má aj iné meno")))
                    << e.Description().toStdString();
            }
            EXPECT_TRUE(QFileInfo::exists(second));
            EXPECT_EQ(LStat(sidecar).st_nlink, 2u);
            continue;
        }
        EXPECT_NO_THROW(lock.Lock(db.Path(), table, 1));
        EXPECT_EQ(QFileInfo::exists(second), n.then == Then::Kept);
        if (n.then == Then::Goes) {
            EXPECT_EQ(LStat(sidecar).st_nlink, 1u);
        }
        CHelperProcess other(kHelper, QStringLiteral("check|%1|%2|1,2").arg(db.Path(), table), "locked=");
        EXPECT_TRUE(other.Finish().contains("locked=1,0")) << other.Output().toStdString();
    }
}

// The office folder on a FUSE pass-through, as a network folder is mounted:
// the lock file one program made and uses is used by the others too (its
// maker keeps no removed name of it open, which such a folder would keep as
// a second name for as long as the maker runs).
TEST(RowLock, ALockFileMadeOnAFuseFolderIsUsedByTheOthers)
{
    const CFuseFolder folder;
    if (!folder.Mounted())
        GTEST_SKIP() << folder.Why().toStdString();
    CDbFixture db;
    ASSERT_TRUE(db.Path().startsWith(folder.Path()));
    const QString table = QStringLiteral("DokladSpisy");
    CRowLock made;
    ASSERT_NO_THROW(made.Lock(db.Path(), table, 1));
    CHelperProcess other(kHelper, QStringLiteral("check|%1|%2|1,2").arg(db.Path(), table), "locked=");
    EXPECT_TRUE(other.Finish().contains("locked=1,0")) << other.Output().toStdString();
}

// A program that died while it made the lock file leaves the name it made it
// under: a start removes such names once they are older than a minute (a
// making under way is younger), and no other name.
TEST(RowLock, AStartRemovesNamesMadeAsideAndLeftOver)
{
    CDbFixture db;
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    MakeLockFile(db.Path());
    const struct
    {
        const char* name;
        int age;         // seconds since it was last written
        bool secondName; // a second name of the lock file (else a file of its own)
        bool goes;
    } files[] = {
        {"Vestoria.db-locks.00c0ffee", 120, false, true},        // died before it linked it into place
        {"Vestoria.db-locks.0badf00d", 120, true, true},         // died before it removed this name
        {"Vestoria.db-locks.12345678", 5, false, false},         // a making under way
        {"Vestoria.db-locks.kopia", 120, false, false},          // a name of another kind
        {"Vestoria.db.00c0ffee", 120, false, false},             // beside the data file
        {"Vestoria.db-locks.0badcafe.stary", 120, false, false}, // longer
    };
    for (const auto& f : files) {
        const QByteArray path = QFile::encodeName(db.office.File(QString::fromLatin1(f.name)));
        if (f.secondName)
            ASSERT_EQ(::link(QFile::encodeName(sidecar).constData(), path.constData()), 0);
        else
            db.office.WriteFile(QString::fromLatin1(f.name), "0123456789abcdef0123456789abcdef\n");
        const struct timeval when[2] = {{::time(nullptr) - f.age, 0}, {::time(nullptr) - f.age, 0}};
        ASSERT_EQ(::utimes(path.constData(), when), 0);
    }
    EXPECT_EQ(CRowLock::RemoveNamesLeftAside(db.Path()), 2);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(db.office.File(QString::fromLatin1(f.name))), !f.goes) << f.name;
    EXPECT_EQ(LStat(sidecar).st_nlink, 1u);
    CRowLock lock;
    EXPECT_NO_THROW(lock.Lock(db.Path(), QStringLiteral("DokladSpisy"), 1));
}

// On a file system without hard links (a FAT volume) the lock file cannot be
// linked into place: it is made in its place, with the data file's mode and
// group and a birth mark of its own, and every workstation locks on it.
TEST(RowLock, MadeInItsPlaceWhereTheFileSystemHasNoHardLinks)
{
    CUmask own(077);
    CDbFixture db;
    ASSERT_EQ(::chmod(QFile::encodeName(db.Path()).constData(), 0640), 0);
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    const QString table = QStringLiteral("DokladSpisy");
    const QStringList before = QDir(db.office.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    CNoHardLinks fat;
    CRowLock lock;
    ASSERT_NO_THROW(lock.Lock(db.Path(), table, 1));
    const struct stat st = LStat(sidecar);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_EQ(lock.FileMark().size(), 32) << lock.FileMark().toStdString();
    QStringList expected = before + QStringList{QStringLiteral("Vestoria.db-locks")};
    expected.sort();
    EXPECT_EQ(QDir(db.office.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              expected);
    // Another workstation (on the same file system) sees the lock, locks
    // beside it, and meets the same file.
    {
        CHelperProcess other(kHelper, QStringLiteral("lock|%1|%2|2").arg(db.Path(), table));
        EXPECT_TRUE(CRowLock::IsLockedElsewhere(db.Path(), table, 2));
        CHelperProcess look(kHelper, QStringLiteral("check|%1|%2|1,2,3").arg(db.Path(), table), "locked=");
        EXPECT_TRUE(look.Finish().contains("locked=1,1,0")) << look.Output().toStdString();
    }
    // Removed by another account, it is made again in its place, with a mark of its own.
    const QByteArray first = lock.FileMark();
    ASSERT_TRUE(QFile::remove(sidecar));
    CRowLock again;
    ASSERT_NO_THROW(again.Lock(db.Path(), table, 3));
    EXPECT_EQ(again.FileMark().size(), 32);
    EXPECT_NE(again.FileMark(), first);
    CHelperProcess look(kHelper, QStringLiteral("check|%1|%2|1,3").arg(db.Path(), table), "locked=");
    EXPECT_TRUE(look.Finish().contains("locked=1,1")) << look.Output().toStdString();
}

// An older program made the lock file without a birth mark, and any empty
// file matched the marks made on it. This version gives it one when it
// first opens it, and every workstation then reads that one.
TEST(RowLock, AnOlderProgramsLockFileGetsABirthMark)
{
    CDbFixture db;
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    const QString table = QStringLiteral("DokladSpisy");
    db.office.WriteFile(QStringLiteral("Vestoria.db-locks"), QByteArray());
    CHelperProcess other(kHelper, QStringLiteral("lock|%1|%2|2").arg(db.Path(), table));
    CRowLock lock;
    lock.Lock(db.Path(), table, 1);
    QFile file(sidecar);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), lock.FileMark() + '\n');
    EXPECT_EQ(lock.FileMark().size(), 32);
    EXPECT_TRUE(CRowLock::IsLockedElsewhere(db.Path(), table, 2)) << "the same file";
}

// Only a lock file that nobody holds a row on may be removed: a program marks
// the file before it locks a row there. One that cannot write its mark (another
// program is in the middle of writing one) locks nothing and says so; once the
// mark is there it locks beside the other.
TEST(RowLock, NothingIsLockedOnALockFileWithoutItsBirthMark)
{
    CDbFixture db;
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    const QString table = QStringLiteral("DokladSpisy");
    db.office.WriteFile(QStringLiteral("Vestoria.db-locks"), QByteArray());
    std::unique_ptr<CHelperProcess> marking;
    {
        const CPauseLockFile pause({CPauseLockFile::Step::Marking});
        marking =
            std::make_unique<CHelperProcess>(kHelper, QStringLiteral("lock|%1|%2|1").arg(db.Path(), table),
                                             CPauseLockFile::Said(CPauseLockFile::Step::Marking));
    }
    CRowLock lock;
    try {
        lock.Lock(db.Path(), table, 2);
        ADD_FAILURE() << "locked on a file without its mark: " << lock.FileMark().toStdString();
    } catch (const CAppError& e) {
        EXPECT_FALSE(e.IsLockConflict());
        EXPECT_TRUE(e.Description().contains(sidecar)) << e.Description().toStdString();
    }
    EXPECT_FALSE(lock.IsLocked());
    marking->Send("go");
    marking->WaitFor("ready");
    ASSERT_NO_THROW(lock.Lock(db.Path(), table, 2));
    QFile file(sidecar);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), lock.FileMark() + '\n');
    EXPECT_TRUE(CRowLock::IsLockedElsewhere(db.Path(), table, 1));
}
