/*
 * Feeds the rows of the template table to the base list dialog and opens CFaktVzorLinkDlg for the
 * row being edited, handing its new name back for the list.
 */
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
    ReadNamedRows(query, CFaktVzorRecord::colNazov, add);
}

std::optional<QString> CFaktVzorDlg::EditRow(long id)
{
    CFaktVzorLinkDlg dlg(m_doc, this);
    // An empty result stands for a cancelled dialog as well as for a row that could not be read.
    if (!dlg.Edit(id))
        return std::nullopt;
    return dlg.m_strNazov;
}
