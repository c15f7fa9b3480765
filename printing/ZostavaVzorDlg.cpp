#include "printing/ZostavaVzorDlg.h"

#include "billing/TemplateFileChooser.h"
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

namespace {

bool BlankRight(const QString& text)
{
    for (qsizetype i = text.size(); i > 0; --i)
        if (!text[i - 1].isSpace())
            return false;
    return true;
}

} // namespace

CZostavaVzorDlg::CZostavaVzorDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Vzor tlačovej zostavy"));
    setObjectName(QStringLiteral("30737"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(255);
    EnterMovesFocus(m_editNazov);
    m_boxRegister = new CZostavyRegisterBox(false, this);
    m_boxRegister->setObjectName(QStringLiteral("1640"));
    m_editSubor = new QLineEdit(this);
    m_editSubor->setObjectName(QStringLiteral("1621"));
    m_editSubor->setEnabled(false);
    m_btnBrowse = MakeButton(this, QStringLiteral("..."), 1622);
    m_btnBrowse->setFixedWidth(DialogUnits(this, 16, 0).width());
    auto* scope = new QGroupBox(QStringLiteral("Aplikovať na"), this);
    m_rbZoznam = new QRadioButton(QStringLiteral("zoznam položiek"), scope);
    m_rbZoznam->setObjectName(QStringLiteral("1638"));
    m_rbVybrana = new QRadioButton(QStringLiteral("vybranú položku"), scope);
    m_rbVybrana->setObjectName(QStringLiteral("1641"));
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(m_rbZoznam);
    scopeLayout->addWidget(m_rbVybrana);

    connect(m_btnBrowse, &QPushButton::clicked, this, &CZostavaVzorDlg::OnBrowse);
    connect(m_editNazov, &QLineEdit::textChanged, this, &CZostavaVzorDlg::UpdateOkButton);
    connect(m_boxRegister, &QComboBox::currentIndexChanged, this, &CZostavaVzorDlg::UpdateOkButton);

    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("&Názov:"), m_editNazov, 0, 2);
    AddLabelledRow(grid, 1, QStringLiteral("&Register:"), m_boxRegister, 0, 2);
    AddLabelledRow(grid, 2, QStringLiteral("&Vzor:"), m_editSubor);
    grid->addWidget(m_btnBrowse, 2, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(scope);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOK));
    resize(DialogUnits(this, 230, 0).width(), sizeHint().height());
}

bool CZostavaVzorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateOkButton();
    return true;
}

void CZostavaVzorDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Control(pDX, *m_boxRegister);
    DDX_Text(pDX, m_editSubor, m_strSubor);
    if (pDX->m_bSaveAndValidate)
        m_nDruh = m_rbVybrana->isChecked() ? 1 : 0;
    else
        (m_nDruh == 1 ? m_rbVybrana : m_rbZoznam)->setChecked(true);
}

void CZostavaVzorDlg::UpdateOkButton()
{
    if (!m_btnOK)
        return;
    const int item = m_boxRegister->currentIndex();
    const bool registered = item >= 0 && m_boxRegister->GetItemData(item) > 0;
    m_btnOK->setEnabled(!BlankRight(m_editNazov->text()) && !BlankRight(m_editSubor->text()) && registered);
}

void CZostavaVzorDlg::OnBrowse()
{
    if (const auto file = ChooseTemplateFile(m_doc, this)) {
        m_strSubor = *file;
        m_editSubor->setText(m_strSubor);
    }
    UpdateOkButton();
}

bool CZostavaVzorDlg::Edit(long nID)
{
    m_nID = nID;
    if (nID != 0) {
        try {
            CZostavyQuery query;
            query.m_strWhere = QStringLiteral("ID = %1").arg(nID);
            query.Open(m_doc.m_session, m_doc.m_propsRowset);
            if (query.MoveNext() == S_OK) {
                if (const long hr = query.GetData(1); Failed(hr))
                    throw CAppError(hr, query.LastError());
                auto known = [&](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
                m_strNazov = known(CZostavyAccessor::colNazov) ? query.m_Nazov : QString();
                m_boxRegister->SelectID(known(CZostavyAccessor::colRegister) ? query.m_Register : 0);
                m_strSubor = known(CZostavyAccessor::colSubor) ? query.m_Subor : QString();
                m_nDruh = known(CZostavyAccessor::colDruh) ? query.m_Druh : 0;
            }
        } catch (const CAppError& e) {
            REPORT_COM_ERROR(e);
            return false;
        }
    }
    return DoModal() == mb::IDOK;
}

void CZostavaVzorDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (!AcceptTemplateName(this, m_strSubor))
        return;
    if (Write())
        EndDialog(mb::IDOK);
}

bool CZostavaVzorDlg::Write()
{
    try {
        CZostavyQuery query;
        query.m_strWhere = QStringLiteral("ID = %1").arg(m_nID);
        query.Open(m_doc.m_session, m_doc.m_propsRowset);
        const bool exists = m_nID != 0 && query.MoveNext() == S_OK;
        if (exists) {
            if (const long hr = query.GetData(1); Failed(hr))
                throw CAppError(hr, query.LastError());
        }
        auto set = [&](int col, bool present) {
            query.SetStatus(col, present ? DBSTATUS_S_OK : DBSTATUS_S_ISNULL);
        };
        query.m_Nazov = m_strNazov;
        set(CZostavyAccessor::colNazov, !m_strNazov.isEmpty());
        query.m_Register = static_cast<short>(m_boxRegister->m_nID);
        set(CZostavyAccessor::colRegister, m_boxRegister->m_nID != 0);
        query.m_Subor = m_strSubor;
        set(CZostavyAccessor::colSubor, !m_strSubor.isEmpty());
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
