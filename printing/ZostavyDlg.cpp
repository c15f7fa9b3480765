/*
 * Shows the report catalogue as a named list with a register box above it, and registers the
 * command that opens it. ReadRows delivers the reports of the chosen register, and EditRow opens
 * the editor for one of them and hands back its name. RegisterReportCatalogue also supplies the
 * chooser through which other dialogs pick a template file.
 */
#include "printing/ZostavyDlg.h"

#include "codelists/TemplateFileChooser.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"
#include "printing/ZostavaVzorDlg.h"
#include "printing/ZostavaVzorSuborDlg.h"
#include "printing/ZostavyQuery.h"
#include "printing/ZostavyRegisterBox.h"
#include "resources/CommandIds.h"

#include <QVBoxLayout>

namespace {

const NamedListDef kZostavy{"Tlačové zostavy", 30738, "Zostavy", "ZostavyDlg", true};

} // namespace

CZostavyDlg::CZostavyDlg(CTessaroDoc& doc, QWidget* parent) : CNamedListDlg(doc, kZostavy, parent)
{
    m_boxRegister = new CZostavyRegisterBox(true, this);
    m_boxRegister->setObjectName(QStringLiteral("1640"));
    // The base class has already built the layout, so index 0 puts the box above everything in it.
    m_layout->insertWidget(0, m_boxRegister);
    // Another register: its reports, none selected.
    connect(m_boxRegister, &QComboBox::activated, this, [this] { Refill(QString()); });
}

void CZostavyDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxRegister);
}

void CZostavyDlg::ReadRows(const std::function<void(long id, const QString& name)>& add)
{
    CZostavyQuery query;
    // With the empty item chosen the id is 0 and no WHERE is set, which lists the reports of all
    // registers.
    if (m_boxRegister->m_nID > 0)
        query.m_strWhere = QStringLiteral("Register = %1").arg(m_boxRegister->m_nID);
    query.Open(m_doc.m_session, m_doc.m_propsRowset);
    ReadNamedRows(query, CZostavyAccessor::colNazov, add);
}

std::optional<QString> CZostavyDlg::EditRow(long id)
{
    CZostavaVzorDlg dlg(m_doc, this);
    // Must come before Edit, which loads a register only for a stored report.
    if (id == 0)
        dlg.m_boxRegister->SelectID(m_boxRegister->m_nID); // the catalogue's register, none for all
    // No value means that nothing was written, be it a cancel or a row that could not be read.
    if (!dlg.Edit(id))
        return std::nullopt;
    return dlg.m_strNazov;
}

void RegisterReportCatalogue(CSubsystemRegistry& reg)
{
    reg.RegisterDialogCommand(cmd::Zostavy, [](CTessaroDoc& doc) {
        CZostavyDlg dlg(doc);
        dlg.DoModal();
    });
    reg.RegisterExtension(
        TemplateFileChooser{[](CTessaroDoc& doc, QWidget* parent) -> std::optional<QString> {
            CZostavaVzorSuborDlg dlg(doc.m_strAppDir, parent);
            // A cancel gives no value rather than an empty name, so the asking dialog can keep the
            // file it had.
            if (dlg.DoModal() != mb::IDOK)
                return std::nullopt;
            return dlg.GetSubor();
        }});
}
