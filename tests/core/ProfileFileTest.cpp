/*
 * Checks reading and writing of an ini file, through the ReadIni and WriteIni helpers and through
 * CProfileFile itself, each on a file in a temporary office. The first tests pin how names are
 * matched and values converted; the later ones pin what a write does when a second writer, a
 * foreign object in the lock file's place or an unreadable ini meets it. Refused writes are judged
 * by result, message and what the ini holds afterwards. The write step hook is set for the whole
 * class, so the test that sets it also clears it.
 */
#include "platform/sys/ProfileFile.h"
#include "core/Utilities.h"
#include "tests/support/TempOffice.h"

#include "tests/support/OutsideFile.h"

#include <QFile>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(ProfileFile, SectionsAndKeysIgnoreCaseAndMissingGivesDefault)
{
    CTempOffice office;
    const QString ini = office.IniPath();
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_EQ(ReadIniInt("Fakturacia", "Splatnost", 14, ini), 14);
    EXPECT_EQ(ReadIniString("Font", "Pismo", "Arial", ini), QString("Arial"));
    EXPECT_FALSE(QFile::exists(ini)) << "reading must not create the file";

    ASSERT_TRUE(WriteIniInt("Fakturacia", "Splatnost", 30, ini));
    EXPECT_TRUE(QFile::exists(ini)) << "created on first write";
    ASSERT_TRUE(WriteIniString("Font", "Pismo", "DejaVu Sans", ini));
    ASSERT_TRUE(WriteIniInt("FAKTURACIA", "DPH", 20, ini));
    ASSERT_TRUE(WriteIniInt("fakturacia", "SPLATNOST", -7, ini)); // replaces, not adds

    EXPECT_EQ(ReadIniInt("fakturacia", "splatnost", 0, ini), -7);
    EXPECT_EQ(ReadIniInt("Fakturacia", "DPH", 0, ini), 20);
    EXPECT_EQ(ReadIniString("FONT", "pismo", "", ini), QString("DejaVu Sans"));
    // QString() compares equal to any empty string, so a null and an empty result both pass.
    EXPECT_EQ(ReadIniString("Font", "Vyska", "", ini), QString());

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Counted in the raw text because reading back would not show a duplicate: a second Splatnost
    // line could hide behind the one the reader takes.
    EXPECT_EQ(text.count("Splatnost=", Qt::CaseInsensitive), 1);
    EXPECT_EQ(text.count("[Fakturacia]", Qt::CaseInsensitive), 1);
}

TEST(ProfileFile, IntegersAndBooleans)
{
    CTempOffice office;
    const QString ini = office.IniPath();
    // The blank before 15min and the letters after it are deliberate: the integer read skips the
    // one and stops at the other, giving 15.
    office.WriteFile("Vestoria.ini", "[Ukon]\nDelenieHodiny= 15min\nZle=abc\nPrazdne=\n"
                                     "[Flags]\na=yes\nb=Y\nc=1\nd=ano\ne=Ano\nf=on\ng=O\n"
                                     "h=N\ni=0\nj=Nie\nk=x\nl=\n");
    EXPECT_EQ(ReadIniInt("Ukon", "DelenieHodiny", 0, ini), 15);
    // A key that is present but holds no number reads as 0; the default 9 is not used for it.
    EXPECT_EQ(ReadIniInt("Ukon", "Zle", 9, ini), 0);
    EXPECT_EQ(ReadIniInt("Ukon", "Prazdne", 9, ini), 0);

    struct Case
    {
        const char* key;
        int def;
        int expected;
    };
    // For keys a to k the default is the opposite of the expected value, so a fallback cannot pass
    // for a parsed one. An unknown word such as x reads as 0, while an empty value, unlike with
    // integers, gives the default; hence l is tried with both.
    const Case cases[] = {
        {"a", 0, 1}, {"b", 0, 1}, {"c", 0, 1}, {"d", 0, 1},       {"e", 0, 1},
        {"f", 0, 1}, {"g", 0, 1}, {"h", 1, 0}, {"i", 1, 0},       {"j", 1, 0},
        {"k", 1, 0}, {"l", 1, 1}, {"l", 0, 0}, {"missing", 1, 1}, {"missing", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadIniBool("Flags", c.key, c.def, ini), c.expected) << c.key << " default " << c.def;

    ASSERT_TRUE(WriteIniBool("Flags", "a", 0, ini));
    // Any number but 0 is expected to be stored as a plain Y; the 5 itself is not kept.
    ASSERT_TRUE(WriteIniBool("Flags", "h", 5, ini));
    EXPECT_EQ(ReadIniString("Flags", "a", "", ini), QString("N"));
    EXPECT_EQ(ReadIniString("Flags", "h", "", ini), QString("Y"));
    // Other lines survive a write.
    EXPECT_EQ(ReadIniInt("Ukon", "DelenieHodiny", 0, ini), 15);
}

// Two workstations write at once, each its own key: whichever step of the
// first one's write the second comes in at (paused there as a slow network
// folder pauses it), neither value is lost.
TEST(ProfileFile, TwoWritersAtOnceLoseNoValue)
{
    using Step = CProfileFile::WriteStep;
    for (const Step pauseAt : {Step::Locked, Step::Read, Step::Written}) {
        SCOPED_TRACE(int(pauseAt));
        CTempOffice office;
        const QString ini = office.IniPath();
        // The old value makes a loss visible: a second writer working from a stale copy would
        // bring 14 back, and a first one doing so would drop DelenieHodiny, which then reads as 0.
        office.WriteFile("Vestoria.ini", "[Fakturacia]\nSplatnost=14\n");

        const std::thread::id first = std::this_thread::get_id();
        std::mutex m;
        std::condition_variable cv;
        // Guarded by m and used as the wait's predicate, so a tell() that comes before the wait
        // begins is not missed.
        bool secondWaitsOrIsDone = false;
        // Set by the second thread and read only after the join, so it needs no lock.
        bool secondWrote = false;
        std::thread second;
        const auto tell = [&] {
            const std::lock_guard<std::mutex> lock(m);
            secondWaitsOrIsDone = true;
            cv.notify_all();
        };
        CProfileFile::SetWriteStepHook([&](Step step) {
            // The hook runs on whichever thread is writing. The second one must leave here, before
            // it touches `second`, which the first may still be assigning.
            if (std::this_thread::get_id() != first) {
                if (step == Step::Waiting)
                    tell();
                return;
            }
            // Pauses once only: assigning to a thread that is still joinable would end the
            // program.
            if (step != pauseAt || second.joinable())
                return;
            // The other workstation writes while this one stands here; this
            // one goes on once that one waits for it or has written.
            second = std::thread([&] {
                secondWrote = CProfileFile::WriteString(ini, "Ukon", "DelenieHodiny", "15");
                tell();
            });
            std::unique_lock<std::mutex> lock(m);
            // Waits for "waiting or done", not for the thread's end: a second writer blocked on
            // the lock cannot finish until this hook returns, so a join here would hang.
            cv.wait(lock, [&] { return secondWaitsOrIsDone; });
        });
        const bool firstWrote = CProfileFile::WriteString(ini, "Fakturacia", "Splatnost", "30");
        if (second.joinable())
            second.join();
        // The hook refers to locals of this round, so it is cleared before they go, and after the
        // join, when no thread can still call it.
        CProfileFile::SetWriteStepHook({});
        EXPECT_TRUE(firstWrote);
        EXPECT_TRUE(secondWrote);
        EXPECT_EQ(ReadIniInt("Fakturacia", "Splatnost", 0, ini), 30);
        EXPECT_EQ(ReadIniInt("Ukon", "DelenieHodiny", 0, ini), 15);
    }
}

// The lock the writers take is on a file beside the ini; another account
// may put something in its place: a write is refused, naming it, and nothing
// is written, neither into the ini nor where a link leads.
TEST(ProfileFile, AWriteIsRefusedWhenSomethingElseStandsInTheLockFilesPlace)
{
    const struct
    {
        const char* name;
        const char* says;
        std::function<bool(const QString& lockFile, const COutsideFile& outside)> put;
    } cases[] = {
        {"a link to another account's file", "je symbolický odkaz",
         [](const QString& lockFile, const COutsideFile& outside) { return outside.LinkFrom(lockFile); }},
        {"a link leading nowhere", "je symbolický odkaz",
         [](const QString& lockFile, const COutsideFile& outside) {
             // Opening such a link with a create flag would make the file it names, which is why
             // the test looks for "nikde" afterwards.
             return ::symlink(QFile::encodeName(outside.Beside("nikde")).constData(),
                              QFile::encodeName(lockFile).constData()) == 0;
         }},
        {"a pipe", "nie je obyčajný súbor",
         [](const QString& lockFile, const COutsideFile&) {
             // A plain one-way open of a pipe blocks until the other end is opened, so a writer
             // that did not look first would hang here.
             return ::mkfifo(QFile::encodeName(lockFile).constData(), 0660) == 0;
         }},
        {"a second name of another file", "má aj iné meno",
         [](const QString& lockFile, const COutsideFile& outside) {
             // A hard link is itself a regular file, so a check of the file type does not reveal
             // it; its link count does.
             return ::link(QFile::encodeName(outside.Path()).constData(),
                           QFile::encodeName(lockFile).constData()) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempOffice office;
        const QString ini = office.IniPath();
        const QByteArray before = "[Fakturacia]\nSplatnost=14\n";
        office.WriteFile("Vestoria.ini", before);
        const COutsideFile outside("tajné");
        // Must be the name CProfileFile locks; with another, the object would stand in nobody's
        // way and the write would succeed.
        const QString lockFile = ini + "-lock";
        ASSERT_TRUE(c.put(lockFile, outside));
        QString error;
        EXPECT_FALSE(CProfileFile::Write(ini, {{"Fakturacia", "Splatnost", "30"}}, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať").arg(ini)))
            << error.toStdString();
        // The two-argument arg() fills both places at once, so a % sequence within the path is not
        // replaced in turn.
        EXPECT_TRUE(error.contains(QStringLiteral("\"%1\" %2").arg(lockFile, c.says))) << error.toStdString();
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        EXPECT_EQ(outside.Changed(), "");
        EXPECT_FALSE(QFileInfo::exists(outside.Beside("nikde")));
    }
}

// An ini this account cannot read is not replaced by one holding the new
// entries alone: the write is refused and the file keeps all it held.
TEST(ProfileFile, AnIniThatCannotBeReadIsNotReplaced)
{
    CTempOffice office;
    const QString ini = office.IniPath();
    office.WriteFile("Vestoria.ini", "[Font]\nPismo=Arial\n");
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0), 0);
    // Opens the folder to every account, so that the refusal comes from the unreadable ini and not
    // from a folder the other account may not write in.
    ASSERT_EQ(::chmod(QFile::encodeName(office.Path()).constData(), 0777), 0);
    QString error;
    bool wrote = false;
    {
        // Root reads every file: the write is made as an ordinary account.
        struct AsAnotherAccount
        {
            // Remembered at construction, because after the switch geteuid() no longer returns 0
            // and the destructor could not tell that it must switch back. For an ordinary account
            // both steps do nothing.
            const bool root = ::geteuid() == 0;
            AsAnotherAccount() { EXPECT_TRUE(!root || ::seteuid(65534) == 0); }
            ~AsAnotherAccount() { EXPECT_TRUE(!root || ::seteuid(0) == 0); }
        } other;
        wrote = CProfileFile::Write(ini, {{"Ukon", "DelenieHodiny", "15"}}, &error);
    }
    EXPECT_FALSE(wrote);
    EXPECT_EQ(error, QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať: súbor sa nedá prečítať (prístup bol "
                                    "odmietnutý)")
                         .arg(ini));
    // Needs the owner or root, so the account must be switched back by now; it makes the ini
    // readable again for the check that Arial survived.
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0600), 0);
    EXPECT_EQ(ReadIniString("Font", "Pismo", "", ini), QString("Arial"));
}

} // namespace
