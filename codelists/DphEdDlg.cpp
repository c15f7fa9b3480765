/*
 * Builds the form for one VAT rate and moves its name and rate between the edits and the members.
 * DoDataExchange serves both directions: m_bSaveAndValidate is false when the edits are filled and
 * true when they are read back. Only reading back checks the rate.
 */
#include "codelists/DphEdDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

CDphEdDlg::CDphEdDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("DPH"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(50);
    // Only the name edit gets this; Enter in the rate edit is not caught.
    EnterMovesFocus(m_editNazov);
    m_editSadzba = new QLineEdit(this);
    m_editSadzba->setObjectName(QStringLiteral("1403"));
    m_editSadzba->setAlignment(Qt::AlignRight);

    auto* rate = new QHBoxLayout;
    rate->addWidget(m_editSadzba);
    rate->addWidget(new QLabel(QStringLiteral("%"), this));
    rate->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Názov :"), m_editNazov);
    form->addRow(QStringLiteral("Sadzba :"), rate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
}

void CDphEdDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    QString text;
    // Seven significant digits hide the noise of a rate once held in 4 bytes: 19.6000004 shows as
    // "19.6".
    if (!pDX->m_bSaveAndValidate)
        text = QString::number(m_fSadzba, 'g', 7);
    DDX_Text(pDX, m_editSadzba, text);
    if (!pDX->m_bSaveAndValidate)
        return;
    // A decimal comma is taken as the point.
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the system's settings, so "19,5",
    // by now "19.5", gives 19.5. An empty text is no number and is refused too.
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok) {
        Messages().Show(this, QStringLiteral("Zadajte číslo.  "), AppTitle(), mb::OK | mb::ICONWARNING);
        pDX->Fail();
    }
    m_fSadzba = value;
}
