#include "controls/InPlaceEdit.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

CInPlaceEdit::CInPlaceEdit(int nItem, int nSubItem, const QString& strInitText)
    : m_nItem(nItem), m_nSubItem(nSubItem), m_strInitText(strInitText)
{
    connect(this, &QLineEdit::textEdited, this, [this] { OnChar(); });
}

bool CInPlaceEdit::Create(QWidget* pList, const QRect& rect, Qt::Alignment alignment, int nId)
{
    if (!pList)
        return false;
    m_pList = pList;
    auto* pScroll = qobject_cast<QAbstractScrollArea*>(pList);
    setParent(pScroll ? pScroll->viewport() : pList);
    setObjectName(QString::number(nId));
    setFont(pList->font());
    setAlignment(alignment | Qt::AlignVCenter);
    setGeometry(rect);
    setText(m_strInitText);
    show();
    setFocus(Qt::OtherFocusReason);
    // The caret goes before the old text; nothing is selected.
    deselect();
    setCursorPosition(0);
    return true;
}

bool CInPlaceEdit::event(QEvent* e)
{
    // Enter, Escape, Delete and Ctrl combinations belong to the edit: no shortcut of the
    // window (a Delete command, a dialog's buttons) may take them while it is open.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* pKey = static_cast<QKeyEvent*>(e);
        const int nKey = pKey->key();
        if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape ||
            nKey == Qt::Key_Delete || (pKey->modifiers() & Qt::ControlModifier)) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        m_bEsc = true;
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        if (m_pList)
            m_pList->setFocus(Qt::OtherFocusReason);
        else
            clearFocus();
        return;
    default:
        QLineEdit::keyPressEvent(e);
        e->accept(); // never passed on to the list or a dialog
    }
}

void CInPlaceEdit::OnChar()
{
    QWidget* pParent = parentWidget();
    if (!pParent)
        return;
    // Room for the text plus the frame and margins of the edit itself.
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const int nFrame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this) +
                       textMargins().left() + textMargins().right() + 4;
    const QFontMetrics fm(pParent->font());
    const int nWidth = fm.horizontalAdvance(text()) + 5 + nFrame;
    if (nWidth > width()) {
        const int nRight = qMin(x() + nWidth, pParent->rect().right() + 1);
        resize(qMax(width(), nRight - x()), height());
    }
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // The edit's own context menu takes the focus only for a moment.
    if (e->reason() == Qt::PopupFocusReason || m_bEnded)
        return;
    m_bEnded = true;
    const QString strText = m_bEsc ? QString() : text();
    emit EditEnded(m_nItem, m_nSubItem, strText, m_bEsc);
    hide();
    deleteLater();
}
