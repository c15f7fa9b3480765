#pragma once
#include "platform/ui/Dialog.h"

class QLabel;
class QTimer;

// "Čakajte prosím...": waits, showing a message, until a condition holds or the
// user gives up. The condition is asked every 500 ms, the first time 500 ms
// after the box opens; a result of 0 or more ends the wait with IDOK, "Zrušiť"
// with IDCANCEL. The wait cursor shows while the object lives.
class CWaitDlg : public CDialog
{
    Q_OBJECT
public:
    using Callback = int (*)(void* pArg);

    explicit CWaitDlg(QWidget* pParent = nullptr);
    ~CWaitDlg() override;

    int Run(Callback pfnCallback, void* pArg);

    QString m_strText;
    Callback m_pfnCallback = nullptr;
    void* m_pArg = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnTimer();

private:
    QLabel* m_pText;
    QTimer* m_pTimer;
};
