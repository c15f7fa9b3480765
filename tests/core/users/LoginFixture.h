#pragma once
#include "core/PasswordHash.h"
#include "core/PasswordThrottle.h"
#include "platform/db/Session.h"
#include "tests/support/office/OfficeFixture.h"

#include <QStringList>
#include <chrono>
#include <deque>
#include <vector>

// The office with a few users; the fixture's statements run on its own
// connection, as the documents under test log in on theirs.
class LoginFixture : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        m_admin.Open(DataFile());
        // Each test is a program run of its own, and its waits are recorded, never slept.
        CPasswordThrottle::Instance().Reset();
        m_previousSleeper = CPasswordThrottle::Instance().SetSleeper(
            [this](std::chrono::milliseconds w) { m_waits.push_back(w); });
    }

    void TearDown() override
    {
        CPasswordThrottle::Instance().SetSleeper(m_previousSleeper);
        CPasswordThrottle::Instance().Reset();
        COfficeFixture::TearDown();
    }

    CSession& Session() override { return m_admin; }

    long AddUser(const QString& surname, const QString& name, const QString& password, int group = 0,
                 bool blocked = false)
    {
        Exec("INSERT INTO Uzivatel (Priezvisko, Meno, Heslo, Blokuj, ID_Skupina) VALUES (?, ?, ?, ?, ?)",
             {surname, name, HashPassword(password), blocked ? -1 : 0, group});
        return static_cast<long>(Scalar("SELECT MAX(ID) FROM Uzivatel").toLongLong());
    }

    // The document answers the login dialog from this list; an empty list cancels.
    void Answer(CTessaroDoc& doc, QStringList passwords)
    {
        m_passwords = std::deque<QString>(passwords.begin(), passwords.end());
        doc.m_pfnAskPassword = [this](QString& typed) {
            ++m_asked;
            if (m_passwords.empty())
                return false;
            typed = m_passwords.front();
            m_passwords.pop_front();
            return true;
        };
    }

    CSession m_admin;
    // The waits the refused passwords asked for, in order.
    std::vector<std::chrono::milliseconds> m_waits;
    CPasswordThrottle::Sleeper m_previousSleeper;
    std::deque<QString> m_passwords;
    int m_asked = 0;
};
