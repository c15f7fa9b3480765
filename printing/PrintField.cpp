/*
 * Turns stored FieldSetting rows into print fields and builds the SQL that decides which setting a
 * user prints with. The three SQL functions nest: PrintedSettingIdSql picks a setting,
 * StandingSettingIdSql swaps in the user's copy of it, and StandsForSql is the matching condition
 * inside. LoadLastSettingFields puts the result into its row filter, so the choice is made by the
 * database in the same query that reads the fields. Both loaders create their fields through
 * FieldOfRow and differ in the flags they pass.
 */
#include "printing/PrintField.h"

#include "printing/PrintTables.h"

// The ID is narrowed to 16 bits, so 33025 (0x8101) is held as -32511; PrintFieldId::Table and
// Field mask their result and still give 129 and 1.
CPrintField::CPrintField(long id, const QString& name, long flags, const QString* displayName,
                         unsigned char order, short length, short indent)
    : m_nID(static_cast<short>(id)), m_strName(name), m_strDisplayName(displayName ? *displayName : name),
      m_nFlags(flags), m_nOrder(order), m_nLength(length), m_nIndent(indent), m_bNewLine(indent > 0)
{
}

// Written out because m_Children holds unique_ptrs and cannot be copied; the copy starts with no
// children. A member added to the class has to be added here too.
CPrintField::CPrintField(const CPrintField& other)
    : m_nID(other.m_nID), m_strName(other.m_strName), m_strDisplayName(other.m_strDisplayName),
      m_nFlags(other.m_nFlags), m_nOrder(other.m_nOrder), m_nLength(other.m_nLength),
      m_nIndent(other.m_nIndent), m_bNewLine(other.m_bNewLine)
{
}

namespace {

// A field as its FieldSetting row stores it; the new-line flag comes from the
// row alone, whatever the indent.
std::unique_ptr<CPrintField> FieldOfRow(const CFieldSettingTable& row, long flags)
{
    auto field = std::make_unique<CPrintField>(row.m_ID_Field, row.m_DisplayName, flags, &row.m_DisplayName,
                                               row.m_Order, row.m_Lenght, row.m_Indent);
    field->m_bNewLine = row.m_NewLine != 0;
    return field;
}

} // namespace

QString StandsForSql(const QString& own, const QString& shared, long userId)
{
    // An unnamed copy stands for an unnamed shared one: an empty name is stored as NULL.
    return QStringLiteral(
               "(%1.ID_User = %3 AND (%2.ID_User = 0 OR %2.ID_User IS NULL) AND %1.Type = %2.Type "
               "AND (%1.Name = %2.Name OR (COALESCE(%1.Name, '') = '' AND COALESCE(%2.Name, '') = '')))")
        .arg(own, shared)
        .arg(userId);
}

// MIN reduces several matching copies to the lowest ID, and gives NULL when there is none, which
// lets COALESCE fall through to `id`. A NULL `id` matches no row and stays NULL.
QString StandingSettingIdSql(const QString& id, long userId)
{
    // `id` itself also where no row has it: its fields may still be stored.
    return QStringLiteral("COALESCE((SELECT MIN(own.ID) FROM PrintSetting own, PrintSetting shown WHERE "
                          "shown.ID = %2 AND %1), %2)")
        .arg(StandsForSql(QStringLiteral("own"), QStringLiteral("shown"), userId), id);
}

QString PrintedSettingIdSql(long listType, long userId)
{
    // A setting without fields would print an empty page: it counts as none.
    const QString withFields =
        QStringLiteral("EXISTS (SELECT 1 FROM FieldSetting WHERE FieldSetting.ID_Setting = %1 AND "
                       "FieldSetting.Type = %2)");
    // The inner COALESCE prefers the last setting over the shared one; the outer call then
    // replaces either by the user's copy. If both are missing the expression is NULL, and a filter
    // comparing ID_Setting with it matches no row.
    return StandingSettingIdSql(
        QStringLiteral("COALESCE((SELECT ID_Setting FROM LastSetting WHERE ID_Uzivatel = %1 AND Typ = %2 AND "
                       "%3), (SELECT MIN(ID) FROM PrintSetting WHERE (ID_User = 0 OR ID_User IS NULL) AND "
                       "Type = %2 AND %4))")
            .arg(userId)
            .arg(listType)
            .arg(withFields.arg(QStringLiteral("LastSetting.ID_Setting")).arg(listType),
                 withFields.arg(QStringLiteral("PrintSetting.ID")).arg(listType)),
        userId);
}

long LoadLastSettingFields(CSession& session, const CDbPropSet* props, long listType, long userId,
                           CPrintFieldList& fields)
{
    CFieldSettingTable table;
    table.m_strFilter = QStringLiteral("Type = %1 AND ID_Setting = %2")
                            .arg(listType)
                            .arg(PrintedSettingIdSql(listType, userId));
    table.m_strSort = QStringLiteral("FieldSetting.Order");
    const long hr = table.Open(session, props);
    if (Failed(hr))
        return hr;
    // Rows are appended, so whatever the caller already has in `fields` stays in front.
    while (table.MoveNext() == S_OK)
        fields.push_back(FieldOfRow(table, 0));
    table.Close();
    return S_OK;
}

long LoadSubListChildren(CSession& session, const CDbPropSet* props, long listType, long settingId,
                         CPrintField& field)
{
    // The caller must pass a sub-list field. ID 389 is table 1, field 133, so its children come
    // from table 133 - 128 = 5, whose IDs start at 1280.
    const long table = PrintFieldId::SubListTable(field.m_nID);
    CFieldSettingTable rows;
    rows.m_strFilter = QStringLiteral("Type = %1 AND ID_Setting = %2 AND ID_Field BETWEEN %3 AND %4")
                           .arg(listType)
                           .arg(settingId)
                           .arg(table * 256)
                           .arg((table + 1) * 256);
    const long hr = rows.Open(session, props);
    if (Failed(hr))
        return hr;
    while (rows.MoveNext() == S_OK)
        field.m_Children.push_back(FieldOfRow(rows, PrintFieldFlags::ChosenWhenLoaded));
    rows.Close();
    return S_OK;
}
