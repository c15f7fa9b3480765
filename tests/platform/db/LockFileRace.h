#pragma once
// Programs of the office's accounts racing over the lock file: the office
// folder and data file as an administrator sets them up, and one round of
// programs started at given moments over an empty lock file of mode 0600 that
// the test's account (its owner) left, as a program killed making it does.
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/NetworkFolder.h"
#include "tests/support/PauseLockFile.h"

#include <QFile>
#include <QList>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

inline constexpr gid_t kOfficeGroup = 54321;

// The office folder and the data file as an administrator sets them up: the
// office group's, the folder with `folderMode` (new files take its group).
inline void GiveToTheOfficeGroup(const CDbFixture& db, mode_t folderMode = 02770)
{
    const QByteArray folder = QFile::encodeName(db.office.Path());
    ASSERT_EQ(::chown(folder.constData(), 0, kOfficeGroup), 0);
    ASSERT_EQ(::chmod(folder.constData(), folderMode), 0);
    const QByteArray data = QFile::encodeName(db.Path());
    ASSERT_EQ(::chown(data.constData(), 0, kOfficeGroup), 0);
    ASSERT_EQ(::chmod(data.constData(), 0660), 0);
}

// The helper test `helperTest` in `mode`, paused at the first of `pauses`
// (and at each of the others when it reaches them, going on when sent a
// line); without pauses, started until it says `until`.
inline std::unique_ptr<CHelperProcess> StartPaused(const char* helperTest, const QString& mode,
                                                   std::initializer_list<LockFileStep> pauses,
                                                   const QByteArray& until)
{
    std::optional<CPauseLockFile> pause;
    if (pauses.size() > 0)
        pause.emplace(pauses);
    return std::make_unique<CHelperProcess>(
        helperTest, mode, pauses.size() > 0 ? QByteArray(CPauseLockFile::Said(*pauses.begin())) : until);
}

struct RaceProgram
{
    bool owner;  // else another account of the group, which cannot open the file
    int startMs; // after the round began
    CNetworkFolder::Traits folder;
};

struct RaceRound
{
    QList<QByteArray> said;
    int holders = 0;
    int hardLinkBoxes = 0;
};

// Two removals of the owner's lock file at once, one slow to move the file
// (out and back), the other slow to remove what it took out; the owner at
// `ownerMs` and a third account 300 ms later, all on `folder`. In the order
// they start.
inline std::vector<RaceProgram> SlowRemovalsAndTheOwner(int ownerMs, const CNetworkFolder::Traits& folder)
{
    CNetworkFolder::Traits slowTakeOut = folder, slowRemoval = folder;
    slowTakeOut.slowRenameMs = 700;
    slowRemoval.slowUnlinkMs = 1000;
    std::vector<RaceProgram> programs = {
        {.owner = false, .startMs = 0, .folder = slowTakeOut},
        {.owner = false, .startMs = 0, .folder = slowRemoval},
        {.owner = true, .startMs = ownerMs, .folder = folder},
        {.owner = false, .startMs = ownerMs + 300, .folder = folder},
    };
    std::sort(programs.begin(), programs.end(),
              [](const RaceProgram& a, const RaceProgram& b) { return a.startMs < b.startMs; });
    return programs;
}

// The moments of the owner's start over `rounds` rounds (VESTORIA_RACE_ROUNDS;
// 0: every 600 ms), from the removals' start to 2.4 s after it.
inline std::vector<int> OwnerMoments(int rounds)
{
    std::vector<int> moments;
    for (int ms = 0; ms <= 2400; ms += rounds > 0 ? 2400 / std::max(rounds - 1, 1) : 600)
        moments.push_back(ms);
    return moments;
}

// One round: each program is the helper test `helperTest` in the mode
// "<mode>|<data file>|own or other". It says "lock=..." once it took (or was
// refused) what it races for, and once sent a line says "held=1" or "held=0"
// with what it did then. `prepare` readies the data file first. What they
// said, and how many still held.
inline RaceRound RunRace(const char* helperTest, const QString& mode,
                         const std::vector<RaceProgram>& programs,
                         const std::function<void(CDbFixture&)>& prepare = {})
{
    RaceRound round;
    CUmask own(077);
    CDbFixture db;
    if (prepare)
        prepare(db);
    GiveToTheOfficeGroup(db);
    const QString sidecar = db.Path() + QStringLiteral("-locks");
    db.office.WriteFile(QStringLiteral("Vestoria.db-locks"), QByteArray());
    EXPECT_EQ(::chmod(QFile::encodeName(sidecar).constData(), 0600), 0);
    std::vector<std::unique_ptr<CHelperProcess>> helpers;
    const auto began = std::chrono::steady_clock::now();
    for (const RaceProgram& p : programs) {
        std::this_thread::sleep_until(began + std::chrono::milliseconds(p.startMs));
        const CNetworkFolder folder(p.folder);
        helpers.push_back(std::make_unique<CHelperProcess>(
            helperTest, QStringLiteral("%1|%2|%3").arg(mode, db.Path(), p.owner ? "own" : "other"),
            QByteArray()));
    }
    for (auto& helper : helpers)
        helper->WaitFor("lock=");
    // Every pause over.
    std::this_thread::sleep_until(began + std::chrono::milliseconds(programs.back().startMs + 2500));
    for (auto& helper : helpers) {
        helper->Send("say");
        helper->WaitFor("held=");
        round.said << helper->Output();
        round.holders += helper->Output().contains("held=1") ? 1 : 0;
        round.hardLinkBoxes += helper->Output().contains("(pevný odkaz)") ? 1 : 0;
    }
    return round;
}
