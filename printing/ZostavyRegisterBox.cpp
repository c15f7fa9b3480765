/*
 * Fills a combo box with the report registers from the database, led on request by an empty item
 * with id 0.
 */
#include "printing/ZostavyRegisterBox.h"

#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"

CZostavyRegisterBox::CZostavyRegisterBox(bool bEmptyItem, QWidget* parent)
    : CDbComboBox(parent), m_bEmptyItem(bEmptyItem)
{
}

void CZostavyRegisterBox::Fill()
{
    CTessaroDoc* doc = ActiveDocument();
    // Returns before clear(), so without a window or an open document the present items stay.
    if (!HasWindow() || !doc)
        return;
    clear();
    if (m_bEmptyItem)
        AddItem(0, QString());
    try {
        CCommand cmd(doc->m_session);
        cmd.Prepare(QStringLiteral("SELECT ID, Nazov FROM Zostavy_register ORDER BY ID"),
                    CCommand::kReadOnly);
        for (bool more = cmd.Step(); more; more = cmd.Step())
            AddItem(static_cast<long>(cmd.Value(0).toLongLong()), cmd.Value(1).toString());
        cmd.Reset();
    } catch (const CAppError& e) {
        // The registers added before the failure stay in the box.
        REPORT_COM_ERROR(e);
    }
}
