/*
 * Asks which of two kinds of medium to create and hands the answer over in m_nMedium, which
 * DoDataExchange carries to and from the two radio buttons.
 */
#include "printing/MediumDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QRadioButton>
#include <QVBoxLayout>

CMediumDlg::CMediumDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Vytvorenie média"));
    m_radioLabels = new QRadioButton(QStringLiteral("Štítky"), this);
    m_radioLabels->setObjectName(QStringLiteral("1241"));
    m_radioEnvelope = new QRadioButton(QStringLiteral("Obálka"), this);
    m_radioEnvelope->setObjectName(QStringLiteral("1187"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_radioLabels);
    layout->addWidget(m_radioEnvelope);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
    resize(DialogUnits(this, 150, 60).expandedTo(sizeHint()));
}

// Going out, a value other than 0 or 1 leaves both buttons unmarked; coming back, no marked button
// gives -1. The two buttons exclude each other because they share the dialog as parent.
void CMediumDlg::DoDataExchange(CDataExchange* pDX)
{
    // The radio group as one integer: the index of the checked button.
    if (pDX->m_bSaveAndValidate)
        m_nMedium = m_radioEnvelope->isChecked() ? 1 : m_radioLabels->isChecked() ? 0 : -1;
    else
        (m_nMedium == 1 ? m_radioEnvelope : m_radioLabels)->setChecked(m_nMedium == 0 || m_nMedium == 1);
}
