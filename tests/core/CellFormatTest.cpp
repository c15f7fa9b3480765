// The cell formatter's written forms of a date over stored values: NULL,
// digits padded, seconds dropped, the rounding into the next day, days before
// 1899, short years and values outside the range.
#include "core/CellFormat.h"
#include "platform/db/OleDate.h"
#include "tests/support/DateCases.h"

#include <gtest/gtest.h>

namespace {

TEST(CellFormat, EachDateFormOverTheStoredValues)
{
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        const bool isNull = c.stored.isNull();
        const double value = c.stored.toDouble();
        EXPECT_EQ(CellFormat::Date(value, isNull), QString::fromUtf8(c.date));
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
    EXPECT_EQ(CellFormat::Date(shortYear), QStringLiteral("08.07. 999"));
    EXPECT_EQ(CellFormat::DatePlainYear(shortYear), QStringLiteral("08.07.999"));
    EXPECT_EQ(CellFormat::Date(shortYear, true), QString());
    EXPECT_EQ(CellFormat::DatePlainYear(shortYear, true), QString());
}

} // namespace
