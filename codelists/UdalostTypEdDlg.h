#pragma once
#include "platform/ui/Dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// One event type: its name and its two flags. OK is enabled while the name is not empty.
class CUdalostTypEdDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CUdalostTypEdDlg(QWidget* parent = nullptr);

    QString m_strNazov;
    int m_bOutlook = 0;
    int m_bSystem = 0;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QCheckBox* SystemCheck() const { return m_checkSystem; }
    QCheckBox* OutlookCheck() const { return m_checkOutlook; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editNazov;
    QCheckBox* m_checkSystem;
    QCheckBox* m_checkOutlook;
    QPushButton* m_btnOk;
};
