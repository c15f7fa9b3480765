#pragma once
#include "codelists/DbComboBox.h"
#include "core/RecordFields.h"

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

// The author of a record as a field of its row: `shown` is what the box
// shows, `stored` the author as read. Only the administrator changes the
// author; anyone else's save writes back the one read.
RecordField AutorField(long& shown, long& stored, bool admin, CAutorBox* box);
