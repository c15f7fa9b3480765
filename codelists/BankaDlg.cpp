#include "codelists/BankaDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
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
    auto* ok = MakeButton(this, QStringLiteral("OK"), 1);
    ok->setDefault(true);
    auto* cancel = MakeButton(this, QStringLiteral("Zrušiť"), 2);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Názov :"), m_editNazov);
    form->addRow(QStringLiteral("Kód :"), m_editKod);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CBankaDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CBankaDlg::reject);
}

void CBankaDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Text(pDX, m_editKod, m_strKod);
}
