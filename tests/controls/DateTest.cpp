/*
 * Tests dates on three levels: the conversion between Qt dates and OLE day numbers, the status a
 * COleDate carries, and the date field built on both. The field holds its value in m_date and
 * shows it in a line edit; typed text, the setters and the calendar all change that pair, and the
 * tests check both sides of it. A day without a time is a whole number throughout. The default
 * QLocale is shared by the whole process, so tests that change it set it again when they end.
 */
#include "controls/DateCtrl.h"
#include "platform/sys/OleDate.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

TEST(OleDate, KnownDaysAndTimesBothWays)
{
    struct Case
    {
        QDateTime when;
        double ole;
    };
    // For -1.25 the whole part gives 29.12.1899 and the 0.25 is added as 6:00. Plain subtraction
    // from day 0 would give 18:00 on 28.12.1899 instead.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2026, 12, 14), QTime(0, 0)), 46370.0},
        {QDateTime(QDate(2026, 12, 14), QTime(18, 0)), 46370.75},
        {QDateTime(QDate(1899, 12, 30), QTime(6, 0)), 0.25},
        // Before the first day the fraction still adds time.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(100, 1, 1), QTime(0, 0)), kOleDateMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(OleFromDateTime(c.when), c.ole);
        EXPECT_EQ(DateTimeFromOle(c.ole), c.when);
        EXPECT_EQ(DateFromOle(c.ole), c.when.date());
    }
    // One second is 1/86400 of a day, which has no exact binary form, so the time has to be
    // rounded: a value just short of the second must not be cut down to 12:00:00.
    EXPECT_EQ(TimeFromOle(46370.5 + 1.0 / 86400), QTime(12, 0, 1));
    // A fraction that rounds to midnight is the next day.
    EXPECT_EQ(DateTimeFromOle(46370.9999999999), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
}

TEST(OleDate, OutOfRangeAndStatus)
{
    // The lowest day is 1.1.100. Below it a number gives an invalid QDate, and in the other
    // direction an invalid or too early date gives NaN, which has to be tested with isnan because
    // NaN equals nothing.
    EXPECT_FALSE(DateFromOle(kOleDateMin - 1).isValid());
    EXPECT_FALSE(DateTimeFromOle(std::nan("")).isValid());
    EXPECT_TRUE(std::isnan(OleFromDate(QDate())));
    EXPECT_TRUE(std::isnan(OleFromDate(QDate(99, 12, 31))));

    // Null means no date was given, invalid means one was given that cannot be; the two must not
    // be mixed up.
    COleDate empty;
    EXPECT_EQ(empty.GetStatus(), COleDate::null);
    EXPECT_EQ(empty.GetYear(), -1);
    COleDate d;
    // SetDate returns 0 on success. The failed call marks the object invalid, and the next good
    // date makes the same object valid again.
    EXPECT_NE(d.SetDate(2026, 2, 30), 0);
    EXPECT_EQ(d.GetStatus(), COleDate::invalid);
    EXPECT_EQ(d.SetDate(2024, 2, 29), 0);
    EXPECT_EQ(d.GetStatus(), COleDate::valid);
    EXPECT_EQ(d.GetDate(), QDate(2024, 2, 29));
    EXPECT_EQ(COleDate(1e9).GetStatus(), COleDate::invalid);
}

// Typed dates read the same under the C locale and under a system locale
// that writes dates otherwise.
class DateCtrlParsing : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // QLocale() is a copy of the current default, kept so that TearDown can put it back.
        m_previous = QLocale();
        const QString name = QString::fromLatin1(GetParam());
        QLocale::setDefault(name == QLatin1String("C") ? QLocale::c() : QLocale(name));
        // The C library stays at "C" for each parameter, so only Qt's locale differs between the
        // runs.
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override { QLocale::setDefault(m_previous); }
    QLocale m_previous;
};

TEST_P(DateCtrlParsing, SlovakFormWhateverTheLocale)
{
    // A date typed without a year gets the current one, so the expected value is worked out when
    // the test runs.
    const int year = QDate::currentDate().year();
    struct Case
    {
        const char* text;
        int status;
        QDate date;
    };
    // Two-digit years turn at 30: 29 is read as 2029 and 30 as 1930. Three digits are refused. An
    // empty text is null, while anything unreadable is invalid, including the slash form that
    // en_US itself would use.
    const Case cases[] = {
        {"5.3.2026", COleDate::valid, QDate(2026, 3, 5)},
        {"05.03.2026", COleDate::valid, QDate(2026, 3, 5)},
        {" 14. 12. 2026 ", COleDate::valid, QDate(2026, 12, 14)},
        {"29.2.2024", COleDate::valid, QDate(2024, 2, 29)},
        {"1.1.29", COleDate::valid, QDate(2029, 1, 1)},
        {"1.1.30", COleDate::valid, QDate(1930, 1, 1)},
        {"24.12.", COleDate::valid, QDate(year, 12, 24)},
        {"", COleDate::null, QDate()},
        {"30.2.2026", COleDate::invalid, QDate()},
        {"3/5/2026", COleDate::invalid, QDate()},
        {"2026-03-05", COleDate::invalid, QDate()},
        {"5.3.202", COleDate::invalid, QDate()},
        {"zajtra", COleDate::invalid, QDate()},
        {"13.13.2026", COleDate::invalid, QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const COleDate d = CDateCtrl::ParseUserString(QString::fromUtf8(c.text));
        EXPECT_EQ(d.GetStatus(), c.status);
        EXPECT_EQ(d.GetDate(), c.date);
        // Only a valid date has a day number worth checking; a fraction in it would be a time of
        // day.
        if (d.IsValid()) {
            EXPECT_EQ(d.m_dt, std::floor(d.m_dt)) << "time of day must be 0:00";
        }
    }
}

// Each locale runs the whole table, with the same results expected.
INSTANTIATE_TEST_SUITE_P(Locales, DateCtrlParsing, testing::Values("C", "en_US", "de_DE"));

TEST(DateCtrl, EmptyStateAndSetters)
{
    CDateCtrl ctrl;
    auto* edit = ctrl.findChild<QLineEdit*>(QStringLiteral("dateEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ctrl.m_date.GetStatus(), COleDate::null);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(edit->placeholderText(), QString("Neurčené"));

    // SetYMD returns true when it fails. A day that does not exist leaves the field null and
    // empty, not invalid, and the date set before is lost.
    EXPECT_FALSE(ctrl.SetYMD(2026, 12, 14));
    EXPECT_EQ(edit->text(), QString("14.12.2026"));
    EXPECT_TRUE(ctrl.SetYMD(2026, 2, 30));
    EXPECT_EQ(ctrl.m_date.GetStatus(), COleDate::null);
    EXPECT_TRUE(edit->text().isEmpty());

    // The 14:30 must be dropped: m_date has to equal the whole day number exactly.
    ctrl.SetDatePart(COleDate::FromDateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 30))));
    EXPECT_EQ(ctrl.m_date.m_dt, OleFromDate(QDate(2026, 3, 5)));
    EXPECT_EQ(edit->text(), QString("5.3.2026"));
    ctrl.SetStatus(COleDate::null);
    EXPECT_TRUE(edit->text().isEmpty());
    ctrl.SetDatePart(COleDate());
    EXPECT_EQ(ctrl.m_date.GetStatus(), COleDate::null);
}

TEST(DateCtrl, TypedTextAndCalendar)
{
    // A locale that writes the month first, so the Slovak form below cannot come from the default
    // locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CDateCtrl ctrl;
    ctrl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    auto* edit = ctrl.findChild<QLineEdit*>(QStringLiteral("dateEdit"));
    int changes = 0;
    int closeUps = 0;
    QObject::connect(&ctrl, &CDateCtrl::dateTimeChange, [&] { ++changes; });
    QObject::connect(&ctrl, &CDateCtrl::closeUp, [&] { ++closeUps; });

    // m_date already follows the typed text, but dateTimeChange waits until Return ends the entry.
    QTest::keyClicks(edit, QStringLiteral("7.4.2026"));
    EXPECT_EQ(ctrl.m_date.GetDate(), QDate(2026, 4, 7)) << "readable before the field is left";
    EXPECT_EQ(changes, 0);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(ctrl.m_date.GetDate(), QDate(2026, 4, 7));
    EXPECT_EQ(edit->text(), QString("7.4.2026"));
    EXPECT_EQ(changes, 1);

    // Unreadable text leaves the status invalid, although the field looks just like an empty one.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("nie je datum"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(ctrl.m_date.GetStatus(), COleDate::invalid);
    EXPECT_TRUE(edit->text().isEmpty()) << "shown as Neurčené";

    // The calendar opened on an empty field proposes today.
    QTest::mouseClick(ctrl.findChild<QToolButton*>(QStringLiteral("dropButton")), Qt::LeftButton);
    auto* popup = ctrl.findChild<QWidget*>(QStringLiteral("calendarPopup"));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(ctrl.m_bDropped);
    // Opening alone writes today into the field, before a day has been picked.
    EXPECT_EQ(ctrl.m_date.GetDate(), QDate::currentDate());
    EXPECT_EQ(edit->text(), CDateCtrl::FormatDate(COleDate::Today()));

    auto* calendar = ctrl.findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    // Selecting a day does not close the calendar; Return in its table does, and closeUp is sent
    // once.
    calendar->setSelectedDate(QDate(2026, 12, 14));
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(ctrl.m_bDropped);
    EXPECT_EQ(closeUps, 1);
    EXPECT_EQ(ctrl.m_date.m_dt, 46370.0);
    EXPECT_EQ(edit->text(), QString("14.12.2026"));
    QLocale::setDefault(QLocale::c());
}

} // namespace
