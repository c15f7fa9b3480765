// The in-place edit: how it starts, grows, ends and reports its end.
#include "controls/InPlaceEdit.h"
#include "tests/support/LookTests.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One report of EditEnded, with the fields in the order of the signal's arguments.
struct Ended
{
    int nItem;
    int nSubItem;
    QString strText;
    bool bCancelled;
};

// A plain widget plays the list, with a second field inside it as another place for the focus to
// go.
class InPlaceEdit : public testing::Test
{
protected:
    void SetUp() override
    {
        m_list.resize(300, 100);
        // Without a focus policy of its own the list would be no natural target when the edit
        // hands the focus back.
        m_list.setFocusPolicy(Qt::StrongFocus);
        m_other = new QLineEdit(&m_list);
        m_other->setGeometry(0, 70, 100, 20);
        m_list.show();
        // Focus works only in an active window, so the set-up waits for that before a test opens
        // an edit.
        QApplication::setActiveWindow(&m_list);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_list));
    }

    CInPlaceEdit* Open(const QString& strText, const QRect& rect = QRect(10, 10, 60, 22))
    {
        // The test does not own the edit, which deletes itself after its end. EditEnded is
        // connected before Create, so an end cannot be missed.
        auto* pEdit = new CInPlaceEdit(3, 2, strText);
        QObject::connect(pEdit, &CInPlaceEdit::EditEnded, [this](int i, int s, const QString& t, bool c) {
            m_ended.push_back({i, s, t, c});
        });
        pEdit->Create(&m_list, rect, Qt::AlignRight, 4660);
        return pEdit;
    }

    // An object given to deleteLater goes only when its event is delivered. This delivers those
    // events at once, without a running event loop.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared first: an edit still open when the window goes reports its end into it.
    std::vector<Ended> m_ended;
    QWidget m_list;
    QLineEdit* m_other = nullptr;
};

TEST_F(InPlaceEdit, StartsBeforeTheOldTextAndEndsWithEnter)
{
    // A QPointer turns null when its object is deleted, which is how the test sees the edit go.
    QPointer<CInPlaceEdit> pEdit = Open("stará");
    EXPECT_TRUE(pEdit->hasFocus());
    // The cursor stands at 0 and nothing is selected, so typing puts text in front and does not
    // replace it: "nova " and "stará" give "nova stará".
    EXPECT_EQ(pEdit->cursorPosition(), 0);
    EXPECT_FALSE(pEdit->hasSelectedText());
    EXPECT_EQ(pEdit->objectName(), "4660");
    EXPECT_TRUE(pEdit->alignment() & Qt::AlignRight);

    QTest::keyClicks(pEdit, "nova ");
    QTest::keyClick(pEdit, Qt::Key_Return);
    ASSERT_EQ(m_ended.size(), 1u);
    EXPECT_EQ(m_ended[0].nItem, 3);
    EXPECT_EQ(m_ended[0].nSubItem, 2);
    EXPECT_EQ(m_ended[0].strText, "nova stará");
    EXPECT_FALSE(m_ended[0].bCancelled);
    EXPECT_TRUE(m_list.hasFocus()) << "the focus goes back to the list";
    Settle();
    EXPECT_TRUE(pEdit.isNull()) << "the edit deletes itself";
}

TEST_F(InPlaceEdit, EscapeCancelsAndAClickElsewhereKeepsTheText)
{
    // A cancelled edit reports an empty text, neither the old one nor what was typed, so a
    // receiver has to look at bCancelled first.
    QPointer<CInPlaceEdit> pEdit = Open("text");
    QTest::keyClicks(pEdit, "xyz");
    QTest::keyClick(pEdit, Qt::Key_Escape);
    ASSERT_EQ(m_ended.size(), 1u);
    EXPECT_TRUE(m_ended[0].bCancelled);
    EXPECT_TRUE(m_ended[0].strText.isEmpty());
    Settle();
    EXPECT_TRUE(pEdit.isNull());

    pEdit = Open("text");
    QTest::keyClicks(pEdit, "a");
    // Losing the focus ends the edit like Enter does: the text is kept and the end is not a
    // cancel.
    m_other->setFocus(Qt::MouseFocusReason);
    // A second loss of focus on the way out reports nothing more.
    if (pEdit)
        pEdit->clearFocus();
    // Two in all: one from the Escape above and one from this edit.
    ASSERT_EQ(m_ended.size(), 2u);
    EXPECT_EQ(m_ended[1].strText, "atext");
    EXPECT_FALSE(m_ended[1].bCancelled);
}

LOOK_TEST_F(InPlaceEdit, GrowsWithItsTextUpToTheListsEdge)
{
    // Starting at 200 in a list 300 wide, the edit can grow from 40 to 100 pixels at most.
    CInPlaceEdit* pEdit = Open("", QRect(200, 10, 40, 22));
    QTest::keyClicks(pEdit, "ab");
    EXPECT_EQ(pEdit->width(), 40) << "short text fits";
    QTest::keyClicks(pEdit, "cdefgh");
    const int nGrown = pEdit->width();
    EXPECT_GT(nGrown, 40);
    // The new width must hold at least the whole text, so nothing scrolls out of view while there
    // is room.
    EXPECT_GE(nGrown, pEdit->fontMetrics().horizontalAdvance("abcdefgh"));
    QTest::keyClicks(pEdit, "ijklmnopqrstuvwxyz0123456789");
    // Growth goes to the right only. Both right edges come to 299, since right() is the last pixel
    // inside.
    EXPECT_EQ(pEdit->x(), 200);
    EXPECT_EQ(pEdit->geometry().right(), m_list.rect().right()) << "stops at the list's right edge";
}

// In a QDialog Enter presses the default button and Escape rejects, and a shortcut may take a key
// before the focused widget sees it. The edit has to keep all three to itself.
TEST(InPlaceEditInDialog, KeysOfTheEditNeverReachTheDialogOrItsShortcuts)
{
    QDialog dlg;
    dlg.resize(300, 120);
    auto* pList = new QWidget(&dlg);
    pList->setGeometry(0, 0, 300, 80);
    pList->setFocusPolicy(Qt::StrongFocus);
    auto* pOk = new QPushButton("OK", &dlg);
    pOk->setGeometry(200, 90, 80, 24);
    // If Enter got past the edit, this button would accept and close the dialog.
    pOk->setDefault(true);
    QObject::connect(pOk, &QPushButton::clicked, &dlg, &QDialog::accept);
    int nPrinted = 0;
    auto* pAction = new QAction(&dlg);
    pAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    dlg.addAction(pAction);
    QObject::connect(pAction, &QAction::triggered, [&] { ++nPrinted; });
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));

    std::vector<QString> ended;
    // Opens a new edit each time, since the one before has ended. A cancel is stored as
    // "<cancel>", so one list shows both kinds of end in order.
    auto open = [&] {
        auto* pEdit = new CInPlaceEdit(0, 0, "abc");
        QObject::connect(pEdit, &CInPlaceEdit::EditEnded,
                         [&](int, int, const QString& t, bool c) { ended.push_back(c ? "<cancel>" : t); });
        pEdit->Create(pList, QRect(10, 10, 80, 22), Qt::AlignLeft, 4659);
        return pEdit;
    };

    CInPlaceEdit* pEdit = open();
    // The edit must stay open through this, because the Return that follows is meant for it.
    QTest::keyClick(pEdit, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(nPrinted, 0) << "Ctrl combinations belong to the edit";
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible()) << "Enter ends the edit, not the dialog";
    EXPECT_EQ(dlg.result(), 0);

    pEdit = open();
    QTest::keyClick(pEdit, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible()) << "Escape cancels the edit, not the dialog";
    // Nothing was typed, so Enter reports the old text unchanged, and each edit reports exactly
    // once.
    EXPECT_EQ(ended, (std::vector<QString>{"abc", "<cancel>"}));

    // Without an edit the same keys reach the window: the test itself is sound.
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(nPrinted, 1);
}

} // namespace
