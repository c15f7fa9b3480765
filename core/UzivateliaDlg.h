#pragma once
#include "controls/OwnerDrawListCtrl.h"
#include "platform/ui/Dialog.h"

class CTessaroDoc;
class CUzivatelDlg;
class QPushButton;

// The administrator's list of users: new, edit, delete and block.
class CUzivateliaDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CUzivateliaDlg(CTessaroDoc* pDoc, QWidget* parent = nullptr);

    CTessaroDoc* m_pDoc;
    COwnerDrawListCtrl* m_list;

    // Refills the list from the table; false (reported) when it cannot be read.
    bool FillList();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnBlokuj();

    QPushButton* NewButton() const { return m_btnNew; }
    QPushButton* EditButton() const { return m_btnEdit; }
    QPushButton* DeleteButton() const { return m_btnDelete; }
    QPushButton* BlokujButton() const { return m_btnBlokuj; }

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected row and its user ID; -1 and 0 when nothing is selected.
    int SelectedRow(long* id) const;
    void SelectUser(long id);
    void SizeLastColumn();
    void UserError(const char* text, int line);
    // The new user's OK: inserts the row whole; false (told) keeps the dialog open.
    bool InsertUser(CUzivatelDlg& dlg, long& newId);

    QPushButton* m_btnNew;
    QPushButton* m_btnEdit;
    QPushButton* m_btnDelete;
    QPushButton* m_btnBlokuj;
};
