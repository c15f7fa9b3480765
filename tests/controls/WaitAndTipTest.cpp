/*
 * Runs the wait dialog against a counting callback and drives the title tip with simulated mouse
 * and key input. The callback's counter outlives each run, so the test can check both how the wait
 * ended and how often the condition was asked. The tip test needs an active owner window with a
 * focused field, and it hides the tip before showing a new text.
 */
#include "controls/TitleTip.h"
#include "controls/WaitDlg.h"
#include "platform/ui/MessageService.h"
#include "tests/support/LookTests.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Poll
{
    int calls = 0;
    int succeedAt = -1; // never when negative
};

// Returns 0 for success and -1 to keep waiting. The count rises before the comparison, so
// succeedAt = 2 gives -1, then 0, and a negative succeedAt is not matched by counts from 1 up.
int PollOnce(void* arg)
{
    auto* poll = static_cast<Poll*>(arg);
    ++poll->calls;
    return poll->calls == poll->succeedAt ? 0 : -1;
}

TEST(WaitDlg, PollsUntilTheConditionHoldsOrTheUserCancels)
{
    Poll poll;
    poll.succeedAt = 2;
    {
        CWaitDlg dlg;
        dlg.m_strText = QStringLiteral("Iný používateľ práve vytvára položku plánovania ...");
        EXPECT_EQ(dlg.Run(&PollOnce, &poll), mb::IDOK);
        EXPECT_EQ(dlg.windowTitle(), QString("Čakajte prosím..."));
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("1244"))->text(), dlg.m_strText);
    }
    EXPECT_EQ(poll.calls, 2);

    Poll never;
    CWaitDlg dlg;
    // Queued before Run because Run blocks until the wait ends; the click has to come from an
    // event handled inside it.
    QTimer::singleShot(700, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            if (auto* cancel = box->findChild<QPushButton*>(QStringLiteral("2")))
                cancel->click();
        }
    });
    EXPECT_EQ(dlg.Run(&PollOnce, &never), mb::IDCANCEL);
    EXPECT_GE(never.calls, 1);
    const int calls = never.calls;
    // Keeps the event loop turning, so a poll timer left running would show up in the count.
    QTest::qWait(600);
    EXPECT_EQ(never.calls, calls) << "not asked after the wait ended";
}

LOOK_TEST(TitleTip, GrowsByLinesAndGoesOnMouseOutOrKey)
{
    QWidget owner;
    auto* layout = new QVBoxLayout(&owner);
    auto* edit = new QLineEdit(&owner);
    layout->addWidget(edit);
    owner.resize(400, 200);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    edit->setFocus();

    CTitleTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    const QRect hover(10, 10, 300, 40);
    tip.Show(hover, 10, 10, QStringLiteral("Partner: Novák, s.r.o."));
    ASSERT_TRUE(tip.isVisible());
    const int oneLine = tip.height();
    EXPECT_EQ(tip.m_rectDisplay.topLeft(), owner.mapToGlobal(QPoint(10, 10)));

    // While shown, another text is ignored.
    tip.Show(hover, 10, 10, QStringLiteral("iný text"));
    EXPECT_EQ(tip.m_arrLines, QStringList{"Partner: Novák, s.r.o."});

    tip.Hide();
    tip.Show(hover, 10, 10,
             QStringLiteral("Partner: Novák, s.r.o.\r\nKontakt: Ján Šťastný\r\nProjekt:  12/2026"));
    ASSERT_TRUE(tip.isVisible());
    ASSERT_EQ(tip.m_arrLines.size(), 3);
    const QFontMetrics fm(owner.font());
    // Comparing with the one-line height cancels any fixed margins, leaving just the two added
    // lines.
    EXPECT_EQ(tip.height() - oneLine, 2 * std::max(fm.height(), fm.lineSpacing()));

    // Inside the hover rectangle it stays; outside it goes.
    QTest::mouseMove(&owner, QPoint(100, 30));
    EXPECT_TRUE(tip.isVisible());
    // The hover rectangle covers y 10 to 49, so 30 was inside and 120 is outside.
    QTest::mouseMove(&owner, QPoint(100, 120));
    EXPECT_FALSE(tip.isVisible());

    // A key hides it and still reaches the focused field.
    tip.Show(hover, 10, 10, QStringLiteral("Partner: Novák, s.r.o."));
    ASSERT_TRUE(tip.isVisible());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(edit->text(), QString("a"));
}

} // namespace
