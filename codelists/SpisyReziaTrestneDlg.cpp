/*
 * Edits the two fees of criminal cases, sharing the layout and the amount exchange with the dialog
 * for a single fee.
 */
#include "codelists/SpisyReziaTrestneDlg.h"

#include "codelists/CodeListUi.h"
#include "codelists/SpisyReziaDlg.h"
#include "platform/ui/DataExchange.h"

#include <QLineEdit>

CSpisyReziaTrestneDlg::CSpisyReziaTrestneDlg(QWidget* parent) : CDialog(parent)
{
    m_editPoplatok = new QLineEdit(this);
    m_editPoplatok->setObjectName(QStringLiteral("1478"));
    m_editPoplatok->setAlignment(Qt::AlignRight);
    m_editPoplatok2 = new QLineEdit(this);
    m_editPoplatok2->setObjectName(QStringLiteral("1479"));
    m_editPoplatok2->setAlignment(Qt::AlignRight);
    // Both edits must be created before this call, because the row list copies their pointers.
    BuildFeeDialog(this, {{"Ustanovením:", m_editPoplatok}, {"Prevzatím:", m_editPoplatok2}});
    resize(DialogUnits(this, 126, 81));
}

void CSpisyReziaTrestneDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Fee(pDX, m_editPoplatok, m_strPoplatok, m_dPoplatok);
    DDX_Fee(pDX, m_editPoplatok2, m_strPoplatok2, m_dPoplatok2);
}
