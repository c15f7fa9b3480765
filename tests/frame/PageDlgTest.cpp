// Which keys a record dialog's page hands on to its owner.
#include "frame/PageDlg.h"
#include "tests/support/ModalScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class CKeyPage : public CPageDlg
{
public:
    // The argument is a set of bits: in the cases below 1 keeps Esc in the page, 2 keeps Enter,
    // and 0 hands both on.
    explicit CKeyPage(unsigned keep)
    {
        KeepKeys(keep);
        edit = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(edit);
    }
    QLineEdit* edit;
};

struct KeyCase
{
    const char* name;
    unsigned keep;
    Qt::Key key;
    bool ownerOpen;
};

TEST(PageDlg, KeptKeysStayInThePageOthersReachTheOwner)
{
    const std::vector<KeyCase> cases = {
        {"Esc by default", 0, Qt::Key_Escape, false},      {"Esc kept", 1, Qt::Key_Escape, true},
        {"Enter kept, Esc not", 2, Qt::Key_Escape, false}, {"Enter by default", 0, Qt::Key_Return, false},
        {"Enter kept", 2, Qt::Key_Return, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one case only. The page and the button are its children and go with it, so
        // nothing carries over to the next key.
        QDialog owner;
        auto* page = new CKeyPage(c.keep);
        page->Create(&owner);
        (new QVBoxLayout(&owner))->addWidget(page);
        // Enter reaches an owner through its default button.
        auto* ok = new QPushButton(QStringLiteral("OK"), &owner);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &owner, &QDialog::accept);
        ShowActive(owner);
        page->edit->setFocus();
        QTest::keyClick(page->edit, c.key);
        // Esc rejects the owner and Enter accepts it through the OK button. Either way it closes,
        // so a window still visible means that the page kept the key. "Enter kept, Esc not" shows
        // that the bits work independently.
        EXPECT_EQ(owner.isVisible(), c.ownerOpen);
    }
}

} // namespace
