/*
 * Edits one report of the catalogue, a new one or a stored one. Edit loads the row into the
 * members and runs the dialog, DoDataExchange moves the values between members and controls, and
 * Write updates the row or inserts one. UpdateOkButton keeps OK disabled until name, file and
 * register are all given.
 */
#include "printing/ZostavaVzorDlg.h"

#include "codelists/TemplateFileChooser.h"
#include "codelists/CodeListUi.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "printing/ZostavyQuery.h"
#include "printing/ZostavyRegisterBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CZostavaVzorDlg::CZostavaVzorDlg(CTessaroDoc& doc, QWidget* parent)
    : CTemplateVzorDlg(doc, QStringLiteral("Vzor tlačovej zostavy"), 30737, 255, parent)
{
    m_boxRegister = new CZostavyRegisterBox(false, this);
    m_boxRegister->setObjectName(QStringLiteral("1640"));
    auto* grid = new QGridLayout;
    m_btnBrowse = AddTemplateFileRow(this, grid, 2, m_editSubor);
    auto* scope = new QGroupBox(QStringLiteral("Aplikovať na"), this);
    // Both radio buttons have the group box as parent, which makes them exclude each other, so
    // DoDataExchange needs to ask only one of them.
    m_rbZoznam = new QRadioButton(QStringLiteral("zoznam položiek"), scope);
    m_rbZoznam->setObjectName(QStringLiteral("1638"));
    m_rbVybrana = new QRadioButton(QStringLiteral("vybranú položku"), scope);
    m_rbVybrana->setObjectName(QStringLiteral("1641"));
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(m_rbZoznam);
    scopeLayout->addWidget(m_rbVybrana);

    connect(m_btnBrowse, &QPushButton::clicked, this, &CZostavaVzorDlg::OnBrowse);
    connect(m_boxRegister, &QComboBox::currentIndexChanged, this, &CZostavaVzorDlg::UpdateOkButton);

    // The name and file edits come from the base class and are only placed here. Rows go by
    // number, so the file row added earlier still stands below these two.
    AddLabelledRow(grid, 0, QStringLiteral("&Názov:"), m_editNazov, 0, 2);
    AddLabelledRow(grid, 1, QStringLiteral("&Register:"), m_boxRegister, 0, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(scope);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOK));
    resize(DialogUnits(this, 230, 0).width(), sizeHint().height());
}

void CZostavaVzorDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Control(pDX, *m_boxRegister);
    DDX_Text(pDX, m_editSubor, m_strSubor);
    // Any value but 1 shows as the list, so an unexpected stored value is read back as 0 once the
    // dialog is confirmed.
    if (pDX->m_bSaveAndValidate)
        m_nDruh = m_rbVybrana->isChecked() ? 1 : 0;
    else
        (m_nDruh == 1 ? m_rbVybrana : m_rbZoznam)->setChecked(true);
}

void CZostavaVzorDlg::UpdateOkButton()
{
    // The register box is connected before the constructor creates the OK button, so a change of
    // its index may arrive while there is no button yet.
    if (!m_btnOK)
        return;
    const int item = m_boxRegister->currentIndex();
    // Only an item with an id above 0 is a register; no selection or an item with id 0 keeps OK
    // disabled.
    const bool registered = item >= 0 && m_boxRegister->GetItemData(item) > 0;
    m_btnOK->setEnabled(NamedWithFile() && registered);
}

void CZostavaVzorDlg::OnBrowse()
{
    // A cancelled chooser returns no value, and the former file name stays.
    if (const auto file = ChooseTemplateFile(m_doc, this)) {
        m_strSubor = *file;
        m_editSubor->setText(m_strSubor);
    }
    UpdateOkButton();
}

bool CZostavaVzorDlg::Edit(long nID)
{
    m_nID = nID;
    // For a new report the members keep their defaults, and the box keeps the register the caller
    // preselected.
    if (nID != 0) {
        try {
            CZostavyQuery query;
            // When no row has this id, the dialog still opens with the members as they are, and
            // Write then inserts a row if there is still none.
            if (OpenTemplateRow(query, m_doc.m_session, m_doc.m_propsRowset, nID)) {
                auto known = [&](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
                m_strNazov = known(CZostavyAccessor::colNazov) ? query.m_Nazov : QString();
                m_boxRegister->SelectID(known(CZostavyAccessor::colRegister) ? query.m_Register : 0);
                m_strSubor = known(CZostavyAccessor::colSubor) ? query.m_Subor : QString();
                m_nDruh = known(CZostavyAccessor::colDruh) ? query.m_Druh : 0;
            }
        } catch (const CAppError& e) {
            REPORT_COM_ERROR(e);
            // The dialog is not opened after a failed read, so incomplete values cannot be saved
            // over the stored ones.
            return false;
        }
    }
    return DoModal() == mb::IDOK;
}

bool CZostavaVzorDlg::Write()
{
    try {
        CZostavyQuery query;
        // The row is looked up again when it is written, not kept open while the user edits;
        // whether it exists now decides between update and insert.
        const bool exists = OpenTemplateRow(query, m_doc.m_session, m_doc.m_propsRowset, m_nID);
        // Each value needs its status set along with it. An empty text or register 0 is stored as
        // NULL, which Edit turns back into an empty text or 0.
        auto set = [&](int col, bool present) {
            query.SetStatus(col, present ? DBSTATUS_S_OK : DBSTATUS_S_ISNULL);
        };
        query.m_Nazov = m_strNazov;
        set(CZostavyAccessor::colNazov, !m_strNazov.isEmpty());
        query.m_Register = static_cast<short>(m_boxRegister->m_nID);
        set(CZostavyAccessor::colRegister, m_boxRegister->m_nID != 0);
        query.m_Subor = m_strSubor;
        set(CZostavyAccessor::colSubor, !m_strSubor.isEmpty());
        // Here 0 is a real value, the list, so it is stored as such and not as NULL.
        query.m_Druh = static_cast<short>(m_nDruh);
        set(CZostavyAccessor::colDruh, true);
        if (const long hr = exists ? query.SetData(1) : query.Insert(1); Failed(hr))
            throw CAppError(hr, query.LastError());
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return false;
    }
    return true;
}
