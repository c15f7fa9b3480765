#pragma once
#include "codelists/DbComboBox.h"

#include <QList>
#include <QVariant>

// What a lookup box derived from CDbComboBox reads: the statement (the ID in
// the first column, the text in the second), the table its error box names,
// and the source that box names.
struct DbLookupBoxDef
{
    const char* sql;
    const char* table;
    bool skipNullId;  // rows without an ID are left out
    bool trimBlanks;  // trailing blanks are cut from the text
    const char* file; // the box's own source, named in its error box
    int line;
};

// A CDbComboBox filled from one statement: an optional first item with ID 0,
// then one item per row in the statement's order.
class CDbLookupBox : public CDbComboBox
{
    Q_OBJECT
public:
    // firstItem: the text of the first item (ID 0); a null string adds none.
    CDbLookupBox(const DbLookupBoxDef& def, const QString& firstItem, QWidget* parent);

    void Fill() override;

protected:
    // Values bound to the statement's '?' in order.
    virtual QList<QVariant> Parameters() const { return {}; }
    // Adds one row's item; `row` holds the statement's columns.
    virtual void AddRow(long id, const QString& text, const QList<QVariant>& row);
    // After the last row.
    virtual void AfterFill() {}

    const DbLookupBoxDef& m_def;
    QString m_strFirstItem;
};
