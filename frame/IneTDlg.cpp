#include "frame/IneTDlg.h"

#include "core/Rights.h"
#include "platform/ui/DataExchange.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// The owners store the note in a 1024-byte field.
constexpr int kMaxText = 1023;
} // namespace

CIneTDlg::CIneTDlg(QWidget* parent) : CPageDlg(parent)
{
    // Esc typed in the note must not close the owner; Enter starts a new line.
    KeepKeys(KeepEscape);
    m_editText = new QPlainTextEdit(this);
    m_editText->setObjectName(QStringLiteral("1087"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editText);
    connect(m_editText, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editText->toPlainText();
        if (text.size() > kMaxText) {
            m_editText->setPlainText(text.left(kMaxText));
            m_editText->moveCursor(QTextCursor::End);
        }
    });
}

bool CIneTDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editText->setEnabled((m_nRights & AccessRight::Edit) != 0);
    return true;
}

void CIneTDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editText, m_strText);
}

void CIneTDlg::ShowValues()
{
    m_editText->setEnabled((m_nRights & AccessRight::Edit) != 0);
    UpdateData(false);
}

bool CIneTDlg::ReadControls()
{
    return UpdateData(true);
}
