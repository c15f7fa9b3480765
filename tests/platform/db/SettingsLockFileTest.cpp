// The lock file beside the shared ini ("Vestoria.ini-lock") is the office's:
// whichever account makes it, every other account of the office's group
// writes the settings after it, and one left unusable says whose it is.
#include "platform/sys/ProfileFile.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/platform/db/LockFileRace.h"
#include "tests/support/PauseLockFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kHelper = "SettingsLockFileHelper.Run";
const QByteArray kMarked = "0123456789abcdef0123456789abcdef\n";

struct stat Stat(const QString& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Who writes: this test's account (root in the CI, the lock file's owner
// where a case makes it so), or one of two other accounts of the office's
// group, each with a primary group of its own.
enum class Account
{
    Own,
    Other,
    Second,
};

const char* Named(Account who)
{
    static const char* const names[] = {"own", "other", "second"};
    return names[static_cast<int>(who)];
}

// The office folder with `folderMode`, its ini as an administrator left it
// (the office group's, 0660) and what a case puts in the lock file's place.
struct CIniOffice
{
    CDbFixture db;
    QString ini = db.office.IniPath();
    QString lockFile = ini + QStringLiteral("-lock");

    explicit CIniOffice(mode_t folderMode)
    {
        GiveToTheOfficeGroup(db, folderMode);
        db.office.WriteFile(QStringLiteral("Vestoria.ini"), "[Fakturacia]\nSplatnost=14\n");
        const QByteArray name = QFile::encodeName(ini);
        EXPECT_EQ(::chown(name.constData(), 0, kOfficeGroup), 0);
        EXPECT_EQ(::chmod(name.constData(), 0660), 0);
    }
    // A lock file left with `content`, its owner's and group's, at `mode`.
    void PutLockFile(const QByteArray& content, uid_t owner, gid_t group, mode_t mode) const
    {
        db.office.WriteFile(QStringLiteral("Vestoria.ini-lock"), content);
        const QByteArray name = QFile::encodeName(lockFile);
        EXPECT_EQ(::chown(name.constData(), owner, group), 0);
        EXPECT_EQ(::chmod(name.constData(), mode), 0);
    }
    // `who` writes the key `key` in another process: what it said
    // ("wrote=1", or "wrote=0 " and the message; all it printed when neither).
    QString WriteAs(Account who, const QString& key) const
    {
        CHelperProcess helper(kHelper, QStringLiteral("write|%1|%2|%3").arg(ini, Named(who), key),
                              QByteArray());
        const QByteArray out = helper.Finish();
        const qsizetype at = out.indexOf("wrote=");
        return QString::fromUtf8(at < 0 ? out : out.mid(at, out.indexOf('\n', at) - at));
    }
    QString Value(const QString& key) const
    {
        return CProfileFile::GetString(ini, QStringLiteral("Ukon"), key, QStringLiteral("-"));
    }
    QStringList NamesBeside() const
    {
        return QDir(db.office.Path()).entryList({QStringLiteral("Vestoria.ini-lock.*")}, QDir::AllEntries);
    }
};

// The message for a lock file of `owner`'s that the rest of the group cannot open.
QString NotTheGroupsText(const CIniOffice& office, const QString& owner, bool ownerCanShare)
{
    const QString help =
        ownerCanShare ? QStringLiteral("Prístup im vráti program používateľa %1, keď ho znova použije, alebo "
                                       "správca.")
                            .arg(owner)
                      : QStringLiteral("Používateľ %1 nie je v skupine súboru s nastaveniami, prístup im "
                                       "preto môže vrátiť len správca.")
                            .arg(owner);
    return QStringLiteral(
               "wrote=0 Súbor \"%1\" sa nepodarilo zapísať. Súbor zámku \"%2\" patrí používateľovi "
               "%3 a ostatní používatelia kancelárie ho nemôžu otvoriť (prístup bol odmietnutý). %4")
        .arg(office.ini, office.lockFile, owner, help);
}

} // namespace

// Not a test of its own: the other workstations' side of the tests below.
TEST(SettingsLockFileHelper, Run)
{
    const QStringList mode = HelperMode();
    if (mode.size() < 4 || mode[0] != QLatin1String("write"))
        GTEST_SKIP() << "runs only as the helper process";
    // mode: write|ini|own, other or second|key[|hold]; with "hold" it says
    // "lock=held" once it holds the ini's lock and goes on when told,
    // "lock=waiting" when it waits for another writer first.
    if (mode[2] != QLatin1String("own") &&
        !COtherAccount::Become(kOfficeGroup, mode[2] == QLatin1String("second"))) {
        HelperSay("no-account");
        return;
    }
    if (mode.size() > 4)
        CProfileFile::SetWriteStepHook([](CProfileFile::WriteStep step) {
            if (step == CProfileFile::WriteStep::Waiting)
                HelperSay("lock=waiting");
            if (step != CProfileFile::WriteStep::Locked)
                return;
            HelperSay("lock=held");
            HelperReadLine();
        });
    QString error;
    const bool wrote =
        CProfileFile::Write(mode[1], {{QStringLiteral("Ukon"), mode[3], QStringLiteral("1")}}, &error);
    HelperSay(wrote ? QByteArray("wrote=1") : "wrote=0 " + error.toUtf8());
}

// One account writes the settings, then another: whether or not the folder
// gives new files its group, the lock file the first one made (or an older
// program of its made with its own group) takes the ini's mode and group, so
// the other writes as well.
TEST(SettingsLockFile, AnotherAccountWritesAfterTheFirst)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to other accounts needs root (the CI runs as root)";
    const struct
    {
        const char* name;
        mode_t folderMode;
        bool olderLockFile; // the first account's, of its own group, before it writes
    } cases[] = {
        {"a folder giving its group", 02770, false},
        {"a folder without the setgid bit", 0770, false},
        {"the first account's older lock file of its own group", 0770, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUmask own(077);
        CIniOffice office(c.folderMode);
        if (c.olderLockFile)
            office.PutLockFile({}, COtherAccount::kUid, COtherAccount::kPrimaryGid, 0660);
        EXPECT_EQ(office.WriteAs(Account::Other, QStringLiteral("Prvy")), QStringLiteral("wrote=1"));
        const struct stat st = Stat(office.lockFile);
        EXPECT_EQ(st.st_gid, kOfficeGroup);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(office.WriteAs(Account::Second, QStringLiteral("Druhy")), QStringLiteral("wrote=1"));
        EXPECT_EQ(office.Value(QStringLiteral("Prvy")), QStringLiteral("1"));
        EXPECT_EQ(office.Value(QStringLiteral("Druhy")), QStringLiteral("1"));
        EXPECT_EQ(office.NamesBeside(), QStringList());
    }
}

// A lock file the group cannot open (mode 0600). An empty one, which a writer
// killed before it shared the file leaves and which nobody holds, is removed
// by the next account and made again, in any folder. One that remains (marked,
// or one this account may not move from a sticky folder) is refused naming
// its owner and what helps, and nothing is written; its owner's next write
// gives the group its access back, and the other account writes then.
TEST(SettingsLockFile, ALockFileTheGroupCannotOpenIsRepairedOrNamed)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to other accounts needs root (the CI runs as root)";
    const struct
    {
        const char* name;
        mode_t folderMode;
        QByteArray content;
        Account owner;
        bool refused; // else written, on a lock file of its own
    } cases[] = {
        {"an empty one of another account's", 02770, {}, Account::Other, false},
        {"an empty one in a folder without the setgid bit", 0770, {}, Account::Other, false},
        {"an empty one of this account's", 0770, {}, Account::Own, false},
        {"a marked one", 02770, kMarked, Account::Own, true},
        {"a marked one in a folder without the setgid bit", 0770, kMarked, Account::Own, true},
        {"an empty one it may not move", 03770, {}, Account::Own, true},
        {"a marked one of an account outside the group", 02770, kMarked, Account::Other, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUmask own(077);
        CIniOffice office(c.folderMode);
        const bool ownLockFile = c.owner == Account::Own;
        // The test's account is root; the other one has no entry in the
        // user database, so it is no account of the group as far as anyone can tell.
        office.PutLockFile(c.content, ownLockFile ? ::geteuid() : COtherAccount::kUid,
                           ownLockFile ? ::getegid() : COtherAccount::kPrimaryGid, 0600);
        const QString said = office.WriteAs(Account::Second, QStringLiteral("Druhy"));
        if (!c.refused) {
            EXPECT_EQ(said, QStringLiteral("wrote=1"));
            EXPECT_EQ(Stat(office.lockFile).st_uid, COtherAccount::kSecondUid);
            EXPECT_EQ(Stat(office.lockFile).st_gid, kOfficeGroup);
            EXPECT_EQ(Stat(office.lockFile).st_mode & 07777, 0660u);
            EXPECT_EQ(office.Value(QStringLiteral("Druhy")), QStringLiteral("1"));
            EXPECT_EQ(office.NamesBeside(), QStringList());
            continue;
        }
        const QString owner = ownLockFile ? QStringLiteral("root") : QString::number(COtherAccount::kUid);
        EXPECT_EQ(said, NotTheGroupsText(office, owner, ownLockFile));
        EXPECT_EQ(office.Value(QStringLiteral("Druhy")), QStringLiteral("-"));
        EXPECT_EQ(Stat(office.lockFile).st_mode & 07777, 0600u);
        // Its owner's program can give the access back; in a sticky folder
        // no other account could replace the ini itself either.
        if (!ownLockFile || (c.folderMode & S_ISVTX))
            continue;
        EXPECT_EQ(office.WriteAs(Account::Own, QStringLiteral("Prvy")), QStringLiteral("wrote=1"));
        EXPECT_EQ(Stat(office.lockFile).st_gid, kOfficeGroup);
        EXPECT_EQ(Stat(office.lockFile).st_mode & 07777, 0660u);
        EXPECT_EQ(office.WriteAs(Account::Second, QStringLiteral("Druhy")), QStringLiteral("wrote=1"));
        EXPECT_EQ(office.Value(QStringLiteral("Druhy")), QStringLiteral("1"));
    }
}

// Another account removes the owner's empty lock file of mode 0600 while the
// owner writes, each paused at any step of the repair: the removal after its
// look, after it took the file out and after it looked at what it took out;
// the owner before it writes its birth mark, before it settles the file it
// found taken out and before it links the new file it made into the empty
// place. Whatever the order, one of them holds the ini's lock at a time, each
// writes once the other let go, both values stay, and nothing is left beside
// the lock file.
TEST(SettingsLockFile, ARemovalRacingTheOwnersRepairLetsOneWriteAtATime)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to other accounts needs root (the CI runs as root)";
    using Step = CPauseLockFile::Step;
    enum Who
    {
        kOther, // the account that cannot open the file: it removes it
        kOwner,
    };
    const struct
    {
        const char* name;
        std::initializer_list<Step> removalPauses;
        std::initializer_list<Step> ownerPauses;
        std::vector<std::pair<Who, const char*>> turns; // who goes on, and until it says what
    } cases[] = {
        {"the owner writes after the look", {Step::Looked}, {}, {{kOther, "lock="}}},
        {"the owner writes after the take-out", {Step::TakenOut}, {}, {{kOther, "lock="}}},
        {"the owner writes after the check", {Step::Checked}, {}, {{kOther, "lock="}}},
        {"the owner opened it after the look and marks it once it is gone",
         {Step::Looked},
         {Step::Marking},
         {{kOther, "lock="}, {kOwner, "lock="}}},
        {"the owner opened it after the look and marks it while it is out",
         {Step::Looked, Step::TakenOut},
         {Step::Marking},
         {{kOther, CPauseLockFile::Said(Step::TakenOut)}, {kOwner, "lock="}, {kOther, "lock="}}},
        {"the owner settles the file taken out before the removal looks at it",
         {Step::TakenOut},
         {Step::Settling},
         {{kOwner, "lock="}, {kOther, "lock="}}},
        {"the owner settles the file taken out once the removal removed it",
         {Step::TakenOut},
         {Step::Settling},
         {{kOther, "lock="}, {kOwner, "lock="}}},
        {"the owner settles the file taken out while the removal, having looked, removes it",
         {Step::TakenOut, Step::Checked},
         {Step::Settling},
         {{kOther, CPauseLockFile::Said(Step::Checked)}, {kOwner, "lock="}, {kOther, "lock="}}},
        {"the owner links its new file before the removal looks at what it took out",
         {Step::TakenOut},
         {Step::Making},
         {{kOwner, "lock="}, {kOther, "lock="}}},
        {"the owner links its new file once the removal made one",
         {Step::TakenOut},
         {Step::Making},
         {{kOther, "lock="}, {kOwner, "lock="}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUmask own(077);
        CIniOffice office(02770);
        office.PutLockFile({}, ::geteuid(), ::getegid(), 0600);
        const QString keys[] = {QStringLiteral("Druhy"), QStringLiteral("Prvy")};
        const std::unique_ptr<CHelperProcess> helpers[2] = {
            StartPaused(kHelper, QStringLiteral("write|%1|other|%2|hold").arg(office.ini, keys[kOther]),
                        c.removalPauses, {}),
            StartPaused(kHelper, QStringLiteral("write|%1|own|%2|hold").arg(office.ini, keys[kOwner]),
                        c.ownerPauses, "lock="),
        };
        for (const auto& [who, until] : c.turns) {
            helpers[who]->Send("go");
            helpers[who]->WaitFor(until);
        }
        // One holds the lock; the other waits for it.
        const bool otherHolds = helpers[kOther]->Output().contains("lock=held");
        const bool ownerHolds = helpers[kOwner]->Output().contains("lock=held");
        ASSERT_NE(otherHolds, ownerHolds) << helpers[kOther]->Output().toStdString() << "\n---\n"
                                          << helpers[kOwner]->Output().toStdString();
        const Who first = otherHolds ? kOther : kOwner;
        const Who second = otherHolds ? kOwner : kOther;
        EXPECT_TRUE(helpers[second]->Output().contains("lock=waiting"))
            << helpers[second]->Output().toStdString();
        helpers[first]->Send("go");
        helpers[second]->WaitFor("lock=held");
        helpers[second]->Send("go");
        for (const Who who : {first, second})
            EXPECT_TRUE(helpers[who]->Finish().contains("wrote=1")) << helpers[who]->Output().toStdString();
        for (const QString& key : keys)
            EXPECT_EQ(office.Value(key), QStringLiteral("1")) << key.toStdString();
        EXPECT_EQ(office.NamesBeside(), QStringList());
        EXPECT_EQ(Stat(office.lockFile).st_mode & 07777, 0660u);
    }
}
