#pragma once
#include "core/Rights.h"
#include "tests/login/LoginFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Acts on the next modal dialog of class T as soon as its event loop runs
// (inside DoModal). A dialog that never comes fails the test when the script
// ends; a dialog the action leaves open is cancelled.
// Shows a window and makes it the active one, so focus moves as a user sees it.
inline void ShowActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

template <class T> class CModalScript
{
public:
    explicit CModalScript(std::function<void(T&)> act, bool expected = true) : m_expected(expected)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, act] {
            auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            m_timer.stop();
            ++m_nShown;
            ShowActive(*dlg);
            act(*dlg);
            if (dlg->isVisible())
                dlg->reject();
        });
        m_timer.start();
    }
    ~CModalScript()
    {
        m_timer.stop();
        EXPECT_EQ(m_nShown, m_expected ? 1 : 0) << "dialog shown " << m_nShown << " times";
    }
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

private:
    QTimer m_timer;
    int m_nShown = 0;
    bool m_expected;
};

// Presses a dialog's OK button as a user does (the button takes the focus).
inline void PressOK(QPushButton* ok)
{
    ok->setFocus();
    ok->click();
}

// An office with its administrator (password "tajne") and a document on its data file.
class UsersFixture : public LoginFixture
{
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        AddUser("Správca", "", "tajne");
    }

    // The document of a logged-in user (the administrator has every right).
    std::unique_ptr<CTessaroDoc> OpenDoc(long userId, const RightsWords& rights = AdministratorRights())
    {
        auto doc = std::make_unique<CTessaroDoc>();
        EXPECT_TRUE(doc->OpenDatabase());
        doc->m_nUserID = static_cast<int>(userId);
        doc->m_Rights = rights;
        return doc;
    }
};
