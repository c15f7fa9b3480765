/*
 * Shows a single framed input line with OK and Cancel and copies its text to and from m_strText.
 * The caller chooses the length limit, which the input line itself enforces.
 */
#include "codelists/PolozkaDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

CPolozkaDlg::CPolozkaDlg(int nMaxLen, QWidget* parent) : CDialog(parent), m_nMaxLen(nMaxLen)
{
    setWindowTitle(QString());
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    m_edit = new QLineEdit(frame);
    m_edit->setObjectName(QStringLiteral("1136"));
    m_edit->setMaxLength(nMaxLen);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(m_edit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(NewOkCancelBox(this));
    resize(DialogUnits(this, 147, 68));
}

void CPolozkaDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_edit, m_strText);
    // On filling the dialog the text is selected, so typing replaces it.
    if (!pDX->m_bSaveAndValidate)
        m_edit->selectAll();
}
