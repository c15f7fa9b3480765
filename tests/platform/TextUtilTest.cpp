/*
 * Runs TrimRight over a table of texts, where leading and inner blanks must survive and no-break
 * spaces at the end must go like ordinary ones.
 */
#include "platform/sys/TextUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtil, TrimRightCutsTrailingWhiteSpaceOnly)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  Novák  ", "  Novák"},
        {"a b\t", "a b"},
        {QStringLiteral("Kód\u00a0\u00a0"), "Kód"},
        {"bez", "bez"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimRight(c.text), c.expected) << c.text.toStdString();
}

} // namespace
