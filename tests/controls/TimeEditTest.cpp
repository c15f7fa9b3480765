/*
 * Sends keystrokes to a time edit and checks the time and the text that come out. A table of cases
 * pairs a starting place of the cursor or selection with the typed keys and the expected time.
 * Each case gets a new edit at 9:00, is put into its start state through the inner line edit and
 * is then typed into. A second test checks that the Up key still steps the hour.
 */
#include "controls/TimeEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Where the cursor stands when the user starts typing.
enum class Start
{
    Focused,   // tabbed into: the hour section selected
    AtStart,   // clicked before the first digit
    AllChosen, // the whole text selected
    InMinutes, // clicked before the minutes
    Emptied,   // everything selected and deleted first
};

TEST(TimeEdit, TypedTimesAreTakenAsTyped)
{
    struct Case
    {
        Start start;
        const char* typed;
        QTime expected;
    };
    // A lone 7 cannot begin a two-digit hour and gives 07:00, while a lone 2 fills the tens and
    // gives 20:00. A separator after one digit closes the hour, so "1:05" is 01:05.
    const Case cases[] = {
        {Start::Focused, "18:22", QTime(18, 22)},   {Start::AtStart, "18:22", QTime(18, 22)},
        {Start::AllChosen, "19:00", QTime(19, 0)},  {Start::Emptied, "18:22", QTime(18, 22)},
        {Start::AtStart, "1822", QTime(18, 22)},    {Start::AtStart, "9:30", QTime(9, 30)},
        {Start::AtStart, "1:05", QTime(1, 5)},      {Start::AtStart, "7", QTime(7, 0)},
        {Start::AtStart, "23:59", QTime(23, 59)},   {Start::AtStart, "00:00", QTime(0, 0)},
        {Start::AtStart, "2", QTime(20, 0)},        {Start::InMinutes, "45", QTime(9, 45)},
        {Start::AtStart, "20.15", QTime(20, 15)},   {Start::AtStart, "12:7", QTime(12, 7)},
        // An impossible digit is refused, the rest still counts.
        {Start::AtStart, "24:30", QTime(20, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CTimeEdit edit(QTime(9, 0));
        edit.show();
        edit.setFocus();
        QApplication::processEvents();
        auto* line = edit.findChild<QLineEdit*>();
        switch (c.start) {
        case Start::Focused:
            break;
        case Start::AtStart:
            line->deselect();
            line->setCursorPosition(0);
            break;
        case Start::AllChosen:
            line->selectAll();
            break;
        case Start::InMinutes:
            line->deselect();
            // In "09:00" position 3 is just after the colon, so "45" replaces the minutes and the
            // hour 9 stays.
            line->setCursorPosition(3);
            break;
        case Start::Emptied:
            line->selectAll();
            QTest::keyClick(&edit, Qt::Key_Delete);
            break;
        }
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.time(), c.expected);
        EXPECT_EQ(line->text(), c.expected.toString(QStringLiteral("HH:mm")));
    }
}

TEST(TimeEdit, ArrowKeysStillStepTheHour)
{
    CTimeEdit edit(QTime(9, 0));
    edit.show();
    edit.setFocus();
    QApplication::processEvents();
    edit.findChild<QLineEdit*>()->setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.time(), QTime(10, 0));
}

} // namespace
