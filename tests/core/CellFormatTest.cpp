// The cell formatter's written forms of a date over stored values: NULL,
// digits padded, seconds dropped, the rounding into the next day, days before
// 1899, short years and values outside the range.
#include "core/CellFormat.h"
#include "platform/db/OleDate.h"
#include "platform/sys/Format.h"
#include "tests/support/DateCases.h"

#include <gtest/gtest.h>

namespace {

// Sends every shared stored case through each CellFormat form and compares the result with the
// text the case carries for that form. Where a form also takes a date object, that overload must
// give the same text as the number with its null flag. The later tests cover a DBDATE with a
// three-digit year and a case number, whose expected text comes from FormatC.
TEST(CellFormat, EachDateFormOverTheStoredValues)
{
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        const bool isNull = c.stored.isNull();
        const double value = c.stored.toDouble();
        EXPECT_EQ(CellFormat::Date(value, isNull), QString::fromUtf8(c.date));
        // This overload has no flag, so a default COleDate has to stand for NULL.
        EXPECT_EQ(CellFormat::Date(isNull ? COleDate() : COleDate(value)), QString::fromUtf8(c.date));
        EXPECT_EQ(CellFormat::DateFourDigitYear(value, isNull), QString::fromUtf8(c.fourYear));
        EXPECT_EQ(CellFormat::DateFourDigitYear(isNull ? QDate() : DateFromOle(value)),
                  QString::fromUtf8(c.fourYear));
        EXPECT_EQ(CellFormat::DatePlainYear(value, isNull), QString::fromUtf8(c.plainYear));
        EXPECT_EQ(CellFormat::DateTime(value, isNull), QString::fromUtf8(c.dateTime));
        EXPECT_EQ(CellFormat::DateTimeWide(value, isNull), QString::fromUtf8(c.wide));
        EXPECT_EQ(CellFormat::DateTimeBlankYear(value, isNull), QString::fromUtf8(c.blankYearTime));
        EXPECT_EQ(CellFormat::DateTimeSeconds(value, isNull), QString::fromUtf8(c.seconds));
        EXPECT_EQ(CellFormat::DateTimeSecondsBlankYear(value, isNull), QString::fromUtf8(c.blankYearSeconds));
    }
}

TEST(CellFormat, AStoredDayFillsTheYearAsTheFormAsks)
{
    const DBDATE shortYear{.year = 999, .month = 7, .day = 8};
    // Date fills the year to four places with a space, so 999 becomes " 999", while DatePlainYear
    // writes the bare digits.
    EXPECT_EQ(CellFormat::Date(shortYear), QStringLiteral("08.07. 999"));
    EXPECT_EQ(CellFormat::DatePlainYear(shortYear), QStringLiteral("08.07.999"));
    // The null flag wins over a filled date.
    EXPECT_EQ(CellFormat::Date(shortYear, true), QString());
    EXPECT_EQ(CellFormat::DatePlainYear(shortYear, true), QString());
}

} // namespace

// A number within its year reads as the C format "%s%ld%s/%d" wrote it.
TEST(CellFormat, ACaseNumberReadsAsItsCFormat)
{
    struct Case
    {
        const char* prefix;
        qint64 number;
        const char* postfix;
        int year;
    };
    // 4000000000 does not fit a signed 32-bit integer, so the number must stay 64 bits wide. The
    // percent signs in the last case must come out the same on both sides.
    const Case cases[] = {{"", 5, "", 2024},    {"T", 12, "a", 2019},     {"", 0, "", 0},
                          {" ", -3, " ", -1},    {"Č-", 4000000000, "/b", 99}, {"100%", 7, "%d", 2000}};
    for (const Case& c : cases) {
        const QString prefix = QString::fromUtf8(c.prefix);
        const QString postfix = QString::fromUtf8(c.postfix);
        EXPECT_EQ(CellFormat::CaseNumber(prefix, c.number, postfix, c.year),
                  FormatC(QStringLiteral("%s%ld%s/%d"), {prefix, c.number, postfix, c.year}));
    }
}
