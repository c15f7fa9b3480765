/*
 * Builds the form for one bank and ties its two line edits to the public strings through the data
 * exchange. A caller sets the strings before the modal run and reads them after OK.
 */
#include "codelists/BankaDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CBankaDlg::CBankaDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Banka"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(50);
    EnterMovesFocus(m_editNazov);
    m_editKod = new QLineEdit(this);
    m_editKod->setObjectName(QStringLiteral("1023"));
    m_editKod->setMaxLength(10);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Názov :"), m_editNazov);
    form->addRow(QStringLiteral("Kód :"), m_editKod);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
}

// The length limits of 50 and 10 characters sit on the edits, not here.
void CBankaDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Text(pDX, m_editKod, m_strKod);
}
