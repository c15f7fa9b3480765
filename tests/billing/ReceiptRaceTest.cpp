// Cash receipt numbers issued by programs of several accounts while the
// repair of the lock file replaces it under them: no number is issued twice.
#include "billing/PokladnaNumbering.h"
#include "platform/sys/AppError.h"
#include "tests/platform/db/LockFileRace.h"

#include <QMap>

#include <algorithm>

#include <cstdio>

namespace {

constexpr const char* kHelper = "ReceiptRaceHelper.Run";

} // namespace

// Not a test of its own: one program of the race, which reserves the receipt
// series and, once told, issues its number.
TEST(ReceiptRaceHelper, Run)
{
    const QStringList mode = HelperMode();
    if (mode.size() < 3 || mode[0] != QLatin1String("receipt"))
        GTEST_SKIP() << "runs only as the helper process";
    if (mode[2] == QLatin1String("other") && !COtherAccount::Become(kOfficeGroup)) {
        HelperSay("no-account");
        return;
    }
    CPokladnaNumbering numbering;
    try {
        numbering.Open(mode[1]);
        HelperSay(numbering.Reserve() ? "lock=ok" : "lock=no row");
    } catch (const CAppError& e) {
        HelperSay("lock=refused " + e.Description().toUtf8());
    }
    HelperReadLine();
    if (!numbering.IsHeld()) {
        HelperSay("held=0");
    } else {
        try {
            numbering.Issue();
            HelperSay("held=1 issued=" + numbering.Number().toUtf8());
        } catch (const CAppError& e) {
            HelperSay("held=0 " + e.Description().toUtf8());
        }
    }
    // Whatever it holds is kept until the round is over.
    ::sleep(60);
}

// Two slow removals of the owner's empty lock file of mode 0600, the owner
// and a third account, each reserving the receipt series and issuing its
// number once all pauses are over: whatever the owner's moment, a number is
// issued once at most. Prints in how many rounds a number was issued, and how
// often two programs held the series at once (the second one refused only
// because the number was issued meanwhile).
TEST(ReceiptRace, SlowRemovalsAndTheOwnerNeverIssueANumberTwice)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    const auto series = [](CDbFixture& db) {
        db.session.ExecuteScript(QStringLiteral(
            "CREATE TABLE DokladPokladna(ID INTEGER PRIMARY KEY, Prefix TEXT, Cislo INTEGER, Postfix TEXT, "
            "Rok INTEGER);"
            "INSERT INTO DokladPokladna VALUES (1, 'PD', 17, '', 2026);"));
    };
    int twice = 0, heldTwice = 0, numbered = 0, n = 0;
    for (const int ownerMs : OwnerMoments(qEnvironmentVariableIntValue("VESTORIA_RACE_ROUNDS"))) {
        SCOPED_TRACE("owner at " + std::to_string(ownerMs) + " ms");
        const RaceRound round =
            RunRace(kHelper, QStringLiteral("receipt"), SlowRemovalsAndTheOwner(ownerMs, {}), series);
        ++n;
        QMap<QByteArray, int> issued;
        bool caughtByTheCounter = false;
        for (const QByteArray& said : round.said) {
            const qsizetype at = said.indexOf("issued=");
            if (at >= 0)
                ++issued[said.mid(at + 7).trimmed()];
            caughtByTheCounter |= said.contains("medzitým vystavil iný používateľ");
        }
        const bool issuedTwice = std::any_of(issued.cbegin(), issued.cend(), [](int k) { return k > 1; });
        twice += issuedTwice ? 1 : 0;
        numbered += issued.isEmpty() ? 0 : 1;
        heldTwice += caughtByTheCounter ? 1 : 0;
        EXPECT_FALSE(issuedTwice) << round.said.join("\n---\n").toStdString();
        EXPECT_LE(round.holders, 1) << round.said.join("\n---\n").toStdString();
        EXPECT_EQ(round.hardLinkBoxes, 0) << round.said.join("\n---\n").toStdString();
    }
    std::printf(
        "receipt number issued twice in %d of %d rounds (%d issued one); series held by two at once in %d\n",
        twice, n, numbered, heldTwice);
}
