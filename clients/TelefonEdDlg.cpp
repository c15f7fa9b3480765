/*
 * Runs the dialog that edits one phone's type and number. The caller sets m_strTyp and m_strCislo
 * first; OnInitDialog selects the matching type, and later choices update name and ID together.
 */
#include "clients/TelefonEdDlg.h"

#include "core/TessaroDoc.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

CTelefonEdDlg::CTelefonEdDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    m_comboTyp = new QComboBox(this);
    m_comboTyp->setObjectName(QStringLiteral("1133"));
    m_editCislo = new QLineEdit(this);
    m_editCislo->setObjectName(QStringLiteral("1134"));
    m_editCislo->setMaxLength(50);
    m_editCislo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCislo));
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_comboTyp, 0, 0);
    layout->addWidget(m_editCislo, 0, 1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOk), 1, 0, 1, 2);
    // activated comes from the user's choice, not from setCurrentIndex, so OnInitDialog has to set
    // the members itself.
    connect(m_comboTyp, &QComboBox::activated, this, [this] { OnSelChangeTyp(); });
}

bool CTelefonEdDlg::OnInitDialog()
{
    m_comboTyp->clear();
    int selected = -1;
    for (const TelefonTyp& typ : m_doc.m_TelefonTypy) {
        m_comboTyp->addItem(typ.Nazov, typ.ID);
        // The first type beginning with m_strTyp wins, whatever the case; an empty m_strTyp takes
        // the first type.
        if (selected < 0 && typ.Nazov.startsWith(m_strTyp, Qt::CaseInsensitive))
            selected = m_comboTyp->count() - 1;
    }
    if (selected < 0 && m_comboTyp->count() > 0)
        selected = 0;
    m_comboTyp->setCurrentIndex(selected);
    // Written back because the name passed in may be a mere beginning or match nothing. Without
    // types, m_strTyp stays and m_nTypID is not set.
    if (selected >= 0) {
        m_strTyp = m_comboTyp->itemText(selected);
        m_nTypID = m_comboTyp->itemData(selected).toInt();
    }
    return CDialog::OnInitDialog();
}

void CTelefonEdDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editCislo, m_strCislo);
}

void CTelefonEdDlg::OnSelChangeTyp()
{
    const int index = m_comboTyp->currentIndex();
    if (index < 0)
        return;
    m_strTyp = m_comboTyp->itemText(index);
    m_nTypID = m_comboTyp->itemData(index).toInt();
}
