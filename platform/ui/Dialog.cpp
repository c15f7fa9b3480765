/*
 * Wraps QDialog in a life cycle where the controls are loaded once, before the first show or at
 * once in Create. OK, Cancel and EndDialog all end in done, where the write hook can still refuse
 * IDOK.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/WriteGate.h"

#include <QKeyEvent>

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

int CDialog::DoModal()
{
    // Checked before exec, whose event loop would otherwise run with the transaction still open.
    CheckNoWriteOpen(windowTitle());
    return exec();
}

bool CDialog::Create(QWidget* parent)
{
    m_bChild = true;
    setParent(parent, Qt::Widget);
    if (!m_bInitDone) {
        // Set before the call, so that a show from within OnInitDialog does not initialise the
        // dialog a second time.
        m_bInitDone = true;
        OnInitDialog();
    }
    return true;
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    m_pFailedCtl = nullptr;
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        m_pFailedCtl = dx.m_pLastCtl;
        return false;
    }
    return true;
}

void CDialog::EndDialog(int result)
{
    done(result);
}

void CDialog::done(int result)
{
    if (result == mb::IDOK && m_fnOkWrite && !m_fnOkWrite())
        return;
    QDialog::done(result);
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    done(mb::IDOK);
}

void CDialog::OnCancel()
{
    done(mb::IDCANCEL);
}

void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    // A child dialog is no window of its own: closing is its owner's business.
    if (m_bChild)
        return;
    OnCancel();
}

void CDialog::showEvent(QShowEvent* event)
{
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    if (m_bChild) {
        // Skips QDialog's own handling of Escape and Enter, so the keys pass on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}
