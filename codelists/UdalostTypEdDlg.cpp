/*
 * Lets the user edit one event type's name and two flags. The caller fills the public members,
 * runs the dialog and reads them back after OK; nothing is written to the database here.
 * DoDataExchange ties the members to the controls in both directions.
 */
#include "codelists/UdalostTypEdDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

CUdalostTypEdDlg::CUdalostTypEdDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Typ udalosti"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1136"));
    m_editNazov->setMaxLength(50);
    m_checkSystem = new QCheckBox(QStringLiteral("System"), this);
    m_checkSystem->setObjectName(QStringLiteral("1200"));
    m_checkOutlook = new QCheckBox(QStringLiteral("Edituj v kalendári"), this);
    m_checkOutlook->setObjectName(QStringLiteral("1201"));
    auto* icon = new QLabel(this);
    // Uses the window's own icon, or the style's information icon when there is none.
    icon->setPixmap(windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                        : windowIcon().pixmap(32, 32));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_editNazov, 0, 0, 1, 2);
    layout->addWidget(m_checkSystem, 1, 0);
    layout->addWidget(m_checkOutlook, 2, 0);
    layout->addWidget(icon, 1, 1, 2, 1, Qt::AlignCenter);
    layout->setRowStretch(3, 1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOk), 4, 0, 1, 2);
    resize(DialogUnits(this, 156, 97));

    connect(m_editNazov, &QLineEdit::textChanged, this,
            [this] { m_btnOk->setEnabled(!m_editNazov->text().isEmpty()); });
}

bool CUdalostTypEdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Needed besides the textChanged handler: loading an empty name into an empty field emits no
    // signal, and OK would keep its initial state.
    m_btnOk->setEnabled(!m_editNazov->text().isEmpty());
    return true;
}

void CUdalostTypEdDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Check(pDX, m_checkOutlook, m_bOutlook);
    DDX_Check(pDX, m_checkSystem, m_bSystem);
}
