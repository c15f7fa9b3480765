#pragma once
#include "platform/ui/Dialog.h"

class QLineEdit;
class QLabel;

// The password-only login dialog; typed letters are forced to lower case.
class CLoginDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CLoginDlg(QWidget* parent = nullptr);

    QString m_strHeslo;
    // Why the dialog is shown again (a wrong password); empty at first.
    QString m_strHlasenie;
    QLineEdit* PasswordEdit() const { return m_editHeslo; }
    QLabel* MessageLabel() const { return m_message; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editHeslo;
    QLabel* m_title;
    QLabel* m_message;
};
