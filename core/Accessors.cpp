#include "core/Accessors.h"

namespace {

// A default select text: the columns, FROM and the table, and ORDER BY when
// there is an order.
QString Select(const char* columns, const char* table, const char* order = nullptr)
{
    QString sql = QStringLiteral("SELECT ") + QLatin1String(columns) + QStringLiteral(" FROM ") + QLatin1String(table);
    if (order)
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(order);
    return sql;
}

} // namespace

QString CVzorEditorAccessor::GetDefaultCommand()
{
    static const QString text =
        Select("Vzor.ID, Vzor.Nazov, Vzor.ID_Sanon, Vzor.ID_Editor, Editor.Nazov, Editor.Path, Editor.Ext",
               "Vzor, Editor WHERE Vzor.ID_Editor = Editor.ID", "Vzor.Nazov");
    return text;
}

void CVzorEditorAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C);
    map.Column(m_VzorID);
    map.Column(m_VzorNazov, 51);
    map.Column(m_ID_Sanon);
    map.Column(m_ID_Editor);
    map.Column(m_EditorNazov, 51);
    map.Column(m_Path, 251);
    map.Column(m_Ext, 11);
}
