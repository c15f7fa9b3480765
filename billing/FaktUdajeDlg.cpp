/*
 * Fills the shared named-list dialog with the billing profiles. ReadRows hands the ID and Profil
 * of each row, sorted by Profil, to the callback and throws CAppError on a database failure;
 * EditRow runs the profile dialog and returns the name for the list, or nullopt when nothing was
 * written.
 */
#include "billing/FaktUdajeDlg.h"

#include "billing/FaktUdajeInfoDlg.h"
#include "billing/FaktUdajeTable.h"
#include "core/TessaroDoc.h"
#include "platform/sys/AppError.h"

namespace {

const NamedListDef kFaktUdaje{"Fakturačné údaje", 298, "Fakturacne_udaje", "FaktUdajeDlg", false};

} // namespace

CFaktUdajeDlg::CFaktUdajeDlg(CTessaroDoc& doc, QWidget* parent) : CNamedListDlg(doc, kFaktUdaje, parent)
{
}

void CFaktUdajeDlg::ReadRows(const std::function<void(long id, const QString& name)>& add)
{
    CFaktUdajeTable table;
    table.m_strSort = QStringLiteral("Profil");
    if (const long hr = table.Open(m_doc.m_session, m_doc.m_propsRowset); Failed(hr))
        throw CAppError(hr, table.OpenError());
    long hr = table.MoveFirst();
    for (; hr == S_OK; hr = table.MoveNext()) {
        // Stores into the loop's own hr, so a failed read reaches the throw below instead of
        // passing for the end of the rows.
        if (hr = table.GetData(1); Failed(hr))
            break;
        add(table.m_ID, table.Text(CFaktUdajeRecord::Profil));
    }
    if (Failed(hr))
        throw CAppError(hr, table.LastError());
}

std::optional<QString> CFaktUdajeDlg::EditRow(long id)
{
    CFaktUdajeInfoDlg dlg(m_doc, this);
    if (!dlg.Edit(id))
        return std::nullopt;
    return dlg.m_strTexts[CFaktUdajeRecord::Profil];
}
