#include "billing/FaktVzorDlg.h"

#include "billing/FaktVzorLinkDlg.h"
#include "billing/FaktVzorQuery.h"
#include "core/TessaroDoc.h"
#include "platform/sys/AppError.h"

namespace {

const NamedListDef kFaktVzor{"Vzory", 30731, "Faktura_vzor", "FaktVzorDlg", false};

} // namespace

CFaktVzorDlg::CFaktVzorDlg(CTessaroDoc& doc, QWidget* parent) : CNamedListDlg(doc, kFaktVzor, parent)
{
}

void CFaktVzorDlg::ReadRows(const std::function<void(long id, const QString& name)>& add)
{
    CFaktVzorQuery query;
    query.Open(m_doc.m_session, m_doc.m_propsRowset);
    long hr = query.MoveNext();
    for (; hr == S_OK; hr = query.MoveNext()) {
        if (hr = query.GetData(1); Failed(hr))
            break;
        add(query.m_ID,
            query.GetStatus(CFaktVzorRecord::colNazov) == DBSTATUS_S_ISNULL ? QString() : query.m_Nazov);
    }
    if (Failed(hr))
        throw CAppError(hr, query.LastError());
}

std::optional<QString> CFaktVzorDlg::EditRow(long id)
{
    CFaktVzorLinkDlg dlg(m_doc, this);
    if (!dlg.Edit(id))
        return std::nullopt;
    return dlg.m_strNazov;
}
