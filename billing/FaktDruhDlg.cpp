/*
 * Builds a chooser from a two-entry box and keeps OK disabled while nothing is chosen. A change of
 * the box pulls its index into m_nIndex through UpdateData, and the button then follows that
 * member: 0 is "Faktúra", 1 "Zálohová faktúra".
 */
#include "billing/FaktDruhDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CFaktDruhDlg::CFaktDruhDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Druh faktúry"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_cbDruh = new QComboBox(this);
    m_cbDruh->setObjectName(QStringLiteral("1004"));
    m_cbDruh->addItems({QStringLiteral("Faktúra"), QStringLiteral("Zálohová faktúra")});
    // Qt selects the first item added to an empty box, so the choice is cleared again. The slot is
    // connected further down, once m_btnOk exists.
    m_cbDruh->setCurrentIndex(-1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_cbDruh);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOk));
    m_btnOk->setEnabled(false);
    connect(m_cbDruh, &QComboBox::currentIndexChanged, this, &CFaktDruhDlg::OnSelChangeDruh);
    setMinimumWidth(m_cbDruh->sizeHint().width() * 2);
}

bool CFaktDruhDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return true;
}

void CFaktDruhDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, m_cbDruh, m_nIndex);
}

void CFaktDruhDlg::OnSelChangeDruh()
{
    UpdateData(true);
    m_btnOk->setEnabled(m_nIndex >= 0);
}
