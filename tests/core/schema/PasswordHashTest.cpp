// Passwords are stored as salted hashes and checked against them; the login
// forces lower case, so the check ignores the letter case of what was typed.
#include "core/PasswordHash.h"

#include <gtest/gtest.h>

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
