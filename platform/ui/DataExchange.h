#pragma once
#include <QString>

class QWidget;

// Thrown to end a dialog's data exchange after a failed check; the dialog stays open.
struct CUserException
{
};

// Moves values between a dialog's controls and its members, in either direction.
class CDataExchange
{
public:
    CDataExchange(QWidget* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // Remembers the control being exchanged, so a failure can focus it.
    QWidget* PrepareCtrl(QWidget* control) { m_pLastCtl = control; return control; }
    // Focuses the last prepared control and ends the exchange.
    [[noreturn]] void Fail();

    bool m_bSaveAndValidate;
    QWidget* m_pDlgWnd;
    QWidget* m_pLastCtl = nullptr;
};

// Plain text exchange with an edit, text edit, combo box, label or button.
void DDX_Text(CDataExchange* pDX, QWidget* control, QString& value);
// Check state of a check box: 0, 1, or 2 for partially checked.
void DDX_Check(CDataExchange* pDX, QWidget* control, int& value);
// Index of the current item of a combo box or list; -1 for none.
void DDX_CBIndex(CDataExchange* pDX, QWidget* control, int& index);
