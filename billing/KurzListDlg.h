#pragma once
#include "billing/KurzovyListokTable.h"
#include "controls/ListModel.h"
#include "platform/ui/Dialog.h"

class COwnerDrawListCtrl;
class CTessaroDoc;
class QPushButton;

// The exchange-rate sheets ("Kurz cudzej meny"): one row per sheet, oldest
// first, the rates of the currencies in Mena.ID order; the newest selected.
class CKurzListDlg : public CDialog, public IListDispInfo
{
    Q_OBJECT
public:
    CKurzListDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    void OnAdd();
    void OnChange();
    void OnDelete();

    COwnerDrawListCtrl* m_list = nullptr; // 1005
    QPushButton* m_btnAdd = nullptr;      // 1526
    QPushButton* m_btnChange = nullptr;   // 1527
    QPushButton* m_btnDelete = nullptr;   // 1528

protected:
    bool OnInitDialog() override;
    void OnGetDispInfo(int nItem, CListDispInfo& info) override;

private:
    // Opens the sheets and selects the row of sheet `nSelectID`, the newest when 0.
    void Load(long nSelectID = 0);
    void Reload(long nSelectID = 0);
    long SelectedID();

    CTessaroDoc& m_doc;
    CKurzovyListokTable m_table;
};
