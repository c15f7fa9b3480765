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
    QLineEdit* PasswordEdit() const { return m_editHeslo; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editHeslo;
    QLabel* m_title;
};
