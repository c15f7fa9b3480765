/*
 * Fills a combo box from the statement in its definition. Fill binds what Parameters gives, passes
 * each row to AddRow and ends with AfterFill, the three points where a derived box adds its own
 * part. An error is shown in a box and does not leave Fill.
 */
#include "codelists/DbLookupBox.h"

#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"

CDbLookupBox::CDbLookupBox(const DbLookupBoxDef& def, const QString& firstItem, QWidget* parent)
    : CDbComboBox(parent), m_def(def), m_strFirstItem(firstItem)
{
}

void CDbLookupBox::AddRow(long id, const QString& text, const QList<QVariant>&)
{
    AddItem(id, text);
}

void CDbLookupBox::Fill()
{
    CTessaroDoc* doc = ActiveDocument();
    if (!HasWindow() || !doc)
        return;
    try {
        CCommand cmd(doc->m_session);
        cmd.Prepare(QString::fromUtf8(m_def.sql), CCommand::kReadOnly);
        const QList<QVariant> params = Parameters();
        for (int i = 0; i < params.size(); ++i)
            cmd.Bind(i + 1, params[i]);
        // The first step runs before the list is emptied, so a statement that fails by then leaves
        // the old items in place.
        const bool first = cmd.Step();
        clear();
        // The test is for null, not empty: an empty text still makes an item.
        if (!m_strFirstItem.isNull())
            AddItem(0, m_strFirstItem);
        for (bool more = first; more; more = cmd.Step()) {
            if (m_def.skipNullId && cmd.IsNull(0))
                continue;
            QString text = cmd.Value(1).toString();
            if (m_def.trimBlanks) {
                while (!text.isEmpty() && text.back() == QLatin1Char(' '))
                    text.chop(1);
            }
            QList<QVariant> row;
            for (int c = 0; c < cmd.ColumnCount(); ++c)
                row.append(cmd.Value(c));
            AddRow(static_cast<long>(cmd.Value(0).toLongLong()), text, row);
        }
        cmd.Reset();
        AfterFill();
    } catch (const CAppError& e) {
        // After an error in a later step the rows already added stay, and AfterFill does not run.
        ReportFillError(QString::fromUtf8(m_def.table), e.Description(), m_def.file, m_def.line);
    }
}
