#pragma once
#include "platform/ui/Dialog.h"

class CSpisyDruhBox;
class QPushButton;

// "Druh agendy": the agenda of a new case file when the caller does not know it.
class CSpisyDruhDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSpisyDruhDlg(QWidget* parent = nullptr);
    ~CSpisyDruhDlg() override;

    // The chosen agenda after OK; 0 for none.
    int SelectedDruh() const;
    CSpisyDruhBox* DruhBox() const { return m_boxDruh; }
    QPushButton* OkButton() const { return m_pOk; }

    // The chooser of the document's New: the agenda, 0 when cancelled.
    static int Choose(QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void OnSelChange();

    CSpisyDruhBox* m_boxDruh;
    QPushButton* m_pOk;
};
