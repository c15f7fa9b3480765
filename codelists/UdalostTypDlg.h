#pragma once
#include "codelists/UdalostTypTable.h"
#include "platform/ui/Dialog.h"

#include <QPixmap>

#include <vector>

class CTessaroDoc;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class CUdalostTypModel;

// The event types of planning, edited directly in the data file: every
// addition, change, flag click and deletion is written at once, so the dialog
// has nothing to confirm at the end. The list keeps the IDs of its rows (by
// name at the open, added types at the end) and reads each row by its ID as
// it paints it: a rename moves a row within a sorted result, so positions in
// a result read afresh would show it twice and lose another. The two flag
// columns show pictures that a click toggles.
class CUdalostTypDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CUdalostTypDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CUdalostTypDlg() override;

    void OnChangeNazov();
    // A click on a row in a column (0 "System", 1 "Kalendár", 2 "Názov").
    void OnClickList(int nColumn);
    void OnItemChanged();
    void OnAdd();
    void OnChange();
    void OnDelete();

    // Puts the type that row n shows into the record (m_table then holds that
    // one row for writing); false when it cannot be read.
    bool Position(int n);
    int RowCount() const { return m_nRows; }
    // The selected row, -1 none; and selecting one (tests, keyboard).
    int SelectedRow() const;
    void SelectRow(int n);

    CUdalostTypTable m_table;
    int m_nCurrentRow = -1;

    QTableView* List() const { return m_list; }
    QLineEdit* NameEdit() const { return m_editNazov; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* DeleteButton() const { return m_btnDelete; }

    // The three pictures of the flag columns: empty, the check mark, the clock.
    static QPixmap FlagImage(int n);

protected:
    bool OnInitDialog() override;

private:
    friend class CUdalostTypModel;
    CTessaroDoc& m_doc;
    void OpenTable();
    // Opens m_table on the type with this ID (0: none, for an insert).
    bool OpenById(long nID);
    void RedrawRow(int n);
    void EnableDelete();

    CUdalostTypModel* m_model;
    QTableView* m_list;
    QLineEdit* m_editNazov;
    QPushButton* m_btnAdd;
    QPushButton* m_btnDelete;
    int m_nRows = 0;
    std::vector<long> m_aIds; // the ID each list row shows
};
