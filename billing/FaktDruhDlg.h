#pragma once
#include "platform/ui/Dialog.h"

class QComboBox;
class QPushButton;

// "Druh faktúry" (template 30733): the kind of a new invoice. The caller
// takes m_nIndex + 1 as the kind; OK waits for a choice.
class CFaktDruhDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CFaktDruhDlg(QWidget* parent = nullptr);

    int m_nIndex = -1;

    QComboBox* KindBox() const { return m_cbDruh; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSelChangeDruh();

    QComboBox* m_cbDruh;
    QPushButton* m_btnOk;
};
