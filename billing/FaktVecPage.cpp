/*
 * Edits one multi-line text: ShowValues puts m_strVec into the field and ReadControls reads it
 * back.
 */
#include "billing/FaktVecPage.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

CFaktVecPage::CFaktVecPage(QWidget* parent) : CPageDlg(parent)
{
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("1186"));
    m_edit->setTabChangesFocus(true);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Cutting the text fires textChanged again, but the second pass finds it within kMaxVec and
    // stops there. The cursor goes to the end because setPlainText resets it to the start.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_edit->toPlainText();
        if (text.size() > kMaxVec) {
            m_edit->setPlainText(text.left(kMaxVec));
            m_edit->moveCursor(QTextCursor::End);
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
}

void CFaktVecPage::ShowValues()
{
    m_edit->setPlainText(m_strVec.left(kMaxVec));
}

bool CFaktVecPage::ReadControls()
{
    m_strVec = m_edit->toPlainText();
    return true;
}
