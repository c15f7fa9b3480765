/*
 * Keeps Esc and Enter inside a dialog page that asked for it.
 */
#include "frame/PageDlg.h"

#include <QKeyEvent>

CPageDlg::CPageDlg(QWidget* parent) : CDialog(parent)
{
}

void CPageDlg::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool escape = key == Qt::Key_Escape;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Main and keypad Enter share one flag; an accepted key stops here.
    if ((escape && (m_nKeepKeys & KeepEscape)) || (enter && (m_nKeepKeys & KeepEnter))) {
        event->accept();
        return;
    }
    CDialog::keyPressEvent(event);
}
