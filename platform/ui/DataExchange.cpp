/*
 * Each DDX function copies one value between a control and a variable, in the direction
 * m_bSaveAndValidate gives. The control's real type is found by casts, and a control of no listed
 * type leaves both sides as they were. Each function registers its control first, so that a check
 * made right after it can call Fail, which focuses that control and throws to end the exchange.
 */
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

void CDataExchange::Fail()
{
    if (m_pLastCtl) {
        m_pLastCtl->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(m_pLastCtl))
            edit->selectAll();
    }
    // The throw skips the rest of the exchange, but variables saved before it already hold their
    // new values.
    throw CUserException();
}

void DDX_Text(CDataExchange* pDX, QWidget* control, QString& value)
{
    pDX->PrepareCtrl(control);
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        if (pDX->m_bSaveAndValidate) {
            value = e->text();
        } else {
            e->setText(value);
            // A value longer than the field shows from its start, not scrolled to its end.
            e->setCursorPosition(0);
        }
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
        if (pDX->m_bSaveAndValidate) value = p->toPlainText(); else p->setPlainText(value);
    } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
        if (pDX->m_bSaveAndValidate) value = t->toPlainText(); else t->setPlainText(value);
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        if (pDX->m_bSaveAndValidate) {
            value = c->currentText();
        } else if (c->isEditable()) {
            c->setEditText(value);
        } else {
            // A fixed list can show only its own items: a text not found gives index -1, which
            // clears the selection.
            c->setCurrentIndex(c->findText(value));
        }
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        if (pDX->m_bSaveAndValidate) value = l->text(); else l->setText(value);
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        if (pDX->m_bSaveAndValidate) value = b->text(); else b->setText(value);
    }
}

void DDX_Check(CDataExchange* pDX, QWidget* control, int& value)
{
    pDX->PrepareCtrl(control);
    // The order of the casts matters: a QCheckBox is a QAbstractButton too, and that branch would
    // lose the partial state.
    if (auto* c = qobject_cast<QCheckBox*>(control)) {
        if (pDX->m_bSaveAndValidate) {
            value = c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
        } else {
            // Lets the user return to the partial state; a box loaded with 0 or 1 keeps the
            // setting it had.
            if (value == 2)
                c->setTristate(true);
            c->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        if (pDX->m_bSaveAndValidate) value = b->isChecked() ? 1 : 0; else b->setChecked(value != 0);
    }
}

void DDX_CBIndex(CDataExchange* pDX, QWidget* control, int& index)
{
    pDX->PrepareCtrl(control);
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        if (pDX->m_bSaveAndValidate) index = c->currentIndex(); else c->setCurrentIndex(index);
    } else if (auto* l = qobject_cast<QListWidget*>(control)) {
        if (pDX->m_bSaveAndValidate) index = l->currentRow(); else l->setCurrentRow(index);
    }
}
