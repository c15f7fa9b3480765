// Passwords are stored as salted hashes and checked against them; the login
// forces lower case, so the check ignores the letter case of what was typed.
#include "core/PasswordHash.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PasswordHash, StoresASaltedHashThatOnlyTheRightPasswordMatches)
{
    const QString stored = HashPassword(QStringLiteral("tajné heslo"));
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QLatin1String("tajné")));
    EXPECT_LT(stored.size(), 128);
    // Salted: the same password never gives the same text twice.
    EXPECT_NE(HashPassword(QStringLiteral("tajné heslo")), stored);

    struct
    {
        const char* typed;
        bool matches;
    } const cases[] = {
        {"tajné heslo", true},  {"TAJNÉ Heslo", true}, // the login lower-cases what is typed
        {"tajne heslo", false}, {"tajné heslo ", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerifyPassword(QString::fromUtf8(c.typed), stored), c.matches) << c.typed;

    // Nothing stored, or something that is no hash, never matches.
    EXPECT_FALSE(VerifyPassword(QString(), QString()));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("heslo"), QStringLiteral("heslo")));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("heslo"), QString(200, QLatin1Char('x'))));
}

TEST(PasswordHash, NewHashesUseTheCurrentWorkFactors)
{
    const QString stored = HashPassword(QStringLiteral("heslo"));
    // Argon2id with 19 MiB of memory and two passes.
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$v=19$m=19456,t=2,p=1$"))) << stored.toStdString();
    EXPECT_FALSE(NeedsRehash(stored));
    EXPECT_FALSE(NeedsRehash(QString())) << "nothing stored, nothing to renew";
}

TEST(PasswordHash, TheFirstMatchingHashInOrderIsFound)
{
    // Matches at 3, 5 and 7 among entries that are no hash at all.
    const char* const passwords[] = {"a", "b", nullptr, "x", "c", "x", "d", "x", "e"};
    std::vector<QString> stored;
    for (const char* p : passwords)
        stored.push_back(p ? HashPassword(QString::fromLatin1(p)) : QStringLiteral("nie je hash"));
    struct
    {
        const char* typed;
        int index;
    } const cases[] = {{"x", 3}, {"X", 3}, {"a", 0}, {"e", 8}, {"z", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(FindPasswordMatch(QString::fromLatin1(c.typed), stored), c.index) << c.typed;
    EXPECT_EQ(FindPasswordMatch(QStringLiteral("x"), {}), -1);
}
