// Transactions, lock conflicts between processes, advisory row locks, threads.
#include "platform/db/RowLock.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "tests/platform/db/DbFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>

namespace {

// A second process of this test program that holds a lock until it is killed.
class CHelperProcess
{
public:
    explicit CHelperProcess(const QString& mode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VESTORIA_DB_HELPER"), mode);
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=DbHelperProcess.Run")});
        QByteArray out;
        while (!out.contains("ready") && m_process.waitForReadyRead(10000))
            out += m_process.readAllStandardOutput();
        EXPECT_TRUE(out.contains("ready")) << out.toStdString();
    }
    ~CHelperProcess() { Kill(); }
    void Kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

private:
    QProcess m_process;
};

} // namespace

// Not a test of its own: the helper side of the tests below.
TEST(DbHelperProcess, Run)
{
    const QStringList mode = QString::fromLocal8Bit(qgetenv("VESTORIA_DB_HELPER")).split(QLatin1Char('|'));
    if (mode.size() < 2)
        GTEST_SKIP() << "runs only as the helper process";
    if (mode[0] == QLatin1String("txn")) {
        CSession s;
        s.Open(mode[1]);
        CTransaction t(s);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        ::sleep(60);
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
    CHelperProcess other(QStringLiteral("txn|") + db.Path());
    try {
        CTransaction t(db.session);
        ADD_FAILURE() << "the write lock was taken twice";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.m_hr, CAppError::kDbLocked);
        EXPECT_TRUE(e.IsLockConflict());
    }
    // A write outside a transaction meets the same lock, and reading still works.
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

    CHelperProcess other(QStringLiteral("lock|%1|DokladSpisy|7").arg(file));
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
