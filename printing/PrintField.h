#pragma once
#include "platform/db/DbError.h"

#include <QString>

#include <memory>
#include <vector>

class CDbPropSet;
class CSession;

// A print field's ID: the table number in the high byte, the field number in
// the low byte; a field number above 128 names a sub-list whose own fields
// have the table number n - 128.
namespace PrintFieldId {
inline constexpr long Make(long table, long field)
{
    return table * 256 + field;
}
inline constexpr long Table(long id)
{
    return (id >> 8) & 0xFF;
}
inline constexpr long Field(long id)
{
    return id & 0xFF;
}
inline constexpr long kSubListBase = 128;
inline constexpr bool IsSubList(long id)
{
    return Field(id) > kSubListBase;
}
// The table whose fields a sub-list field brings in.
inline constexpr long SubListTable(long id)
{
    return Field(id) - kSubListBase;
}
} // namespace PrintFieldId

// The field chooser's marks on a field.
namespace PrintFieldFlags {
enum : long
{
    ChosenSinceLoading = 1,
    RemovedSinceLoading = 2,
    ChosenWhenLoaded = 4,
    Changed = 16777216
};
} // namespace PrintFieldFlags

// One field of a printed list: what is printed, under which caption, how wide,
// and where its cell starts. A sub-list field owns the fields chosen for it.
class CPrintField
{
public:
    static constexpr unsigned char kNotChosen = 255;

    CPrintField() = default;
    // The display name is the name when none is given; an indent above 0
    // starts a new line.
    CPrintField(long id, const QString& name, long flags, const QString* displayName = nullptr,
                unsigned char order = kNotChosen, short length = 0, short indent = 0);
    // Every member but the children.
    CPrintField(const CPrintField& other);
    CPrintField& operator=(const CPrintField&) = delete;
    ~CPrintField() = default;

    long m_nID = 0; // sign-extended from 16 bits
    QString m_strName;
    QString m_strDisplayName;
    long m_nFlags = 0;
    unsigned char m_nOrder = kNotChosen;
    short m_nLength = 0; // mm
    short m_nIndent = 0; // mm
    bool m_bNewLine = false;
    std::vector<std::unique_ptr<CPrintField>> m_Children;
};

using CPrintFieldList = std::vector<std::unique_ptr<CPrintField>>;

// SQL true where the PrintSetting rows `own` and `shared` (table references)
// are the user's copy of a layout the office shares and that layout: one list
// type, one name. The copy stands for the shared one wherever the user meets it.
QString StandsForSql(const QString& own, const QString& shared, long userId);

// The setting the user meets for the setting ID `id` (an SQL expression of
// the program's, never typed text), as an SQL expression: the user's copy
// standing for it, else `id` itself.
QString StandingSettingIdSql(const QString& id, long userId);

// The ID of the setting a user prints a list with, as an SQL expression that
// is NULL for none: the user's last setting while it has fields, else the
// first layout with fields that the office shares; the user's copy in place
// of a shared one it stands for.
QString PrintedSettingIdSql(long listType, long userId);

// The fields of the setting a user prints a list with, flat and in their
// stored order: the user's last setting while it has fields, else the first
// layout with fields that the office shares (a new office ships one per
// printed list), the user's copy in place of a shared one. Neither gives an empty list. Returns 0 or the
// failing open's code (the list then stays empty).
long LoadLastSettingFields(CSession& session, const CDbPropSet* props, long listType, long userId,
                           CPrintFieldList& fields);

// Appends to `field`'s children the stored fields of its sub-list in the
// setting, in stored order, each marked chosen when loaded. 0 or the failing
// open's code.
long LoadSubListChildren(CSession& session, const CDbPropSet* props, long listType, long settingId,
                         CPrintField& field);
