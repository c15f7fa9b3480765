#pragma once
#include "core/Rights.h"
#include "tests/core/users/LoginFixture.h"
#include "tests/support/ModalScript.h"

#include <QPushButton>
#include <memory>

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
        return NewDocument(userId, rights);
    }
};
