#pragma once
#include "codelists/DbComboBox.h"

// The users (authors and handlers of records): an empty first item, then each
// user as surname and first name, by surname and first name. Blocked users
// are listed too: they stay the authors of what they made.
class CAutorBox : public CDbComboBox
{
    Q_OBJECT
public:
    explicit CAutorBox(QWidget* parent = nullptr);
    ~CAutorBox() override;

    void Fill() override;
};
