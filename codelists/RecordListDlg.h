#pragma once
#include "codelists/CodeListRecords.h"
#include "codelists/CodeListUi.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageService.h"

#include <QStringList>
#include <vector>

class CRecordListCtrl;
class QPushButton;

// One column of a record list: its caption and width. A width in per cent is
// a share of the list's client width; the last column takes what is left.
struct RecordListColumn
{
    const char* caption;
    int width;
    bool percent = false;
};

// What distinguishes one record list dialog from another.
struct RecordListDlgDef
{
    const char* caption;
    int cx, cy; // dialog units
    const char* addText;
    std::vector<RecordListColumn> columns;
    const char* duplicateText;
    const char* deleteCaption;
    // An emptied list disables "Zmeniť" and "Vymazať" and moves the focus to OK.
    bool disableWhenEmptied;
};

// The code-list dialogs whose rows carry more than a name (banks, VAT rates,
// kinds of communication, binders): a report list of the records, an add
// button, "Zmeniť" and "Vymazať", each record edited in the list's own edit
// dialog. The records stay in memory; deleted ones keep their place with
// state 3, and the caller writes them back by state after OK.
class CRecordListDlgBase : public CDialog
{
    Q_OBJECT
public:
    void OnAdd();
    void OnChange();
    void OnDelete();

    bool m_bEmpty = false;

    CRecordListCtrl* List() const { return m_list; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* ChangeButton() const { return m_btnChange; }
    QPushButton* DeleteButton() const { return m_btnDelete; }

protected:
    CRecordListDlgBase(const RecordListDlgDef& def, QWidget* parent);

    bool OnInitDialog() override;
    // Enter in the list changes the row instead of closing.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    virtual int RecordCount() const = 0;
    virtual int RecordStateAt(int index) const = 0;
    virtual QStringList CellsAt(int index) const = 0;
    // Runs the edit dialog for a new record; on OK appends the record (name
    // without trailing blanks, ID 0, state 1) unless its name is listed, and
    // returns its index; -1 otherwise (the duplicate message shown here).
    virtual int AddRecord() = 0;
    // Runs the edit dialog on a record; true when it was changed (a name
    // another row holds is refused with the duplicate message).
    virtual bool ChangeRecord(int index) = 0;
    virtual void MarkDeleted(int index) = 0;

    // Whether a row's first cell holds the name, the row of the record
    // `exceptRecord` (-1: none) aside: the one being renamed.
    bool IsListed(const QString& name, int exceptRecord = -1) const;
    void ShowDuplicate();

private:
    void EnableEditButtons(bool on);
    void SizeColumns();

    const RecordListDlgDef& m_def;
    CRecordListCtrl* m_list;
    QPushButton* m_btnAdd;
    QPushButton* m_btnChange;
    QPushButton* m_btnDelete;
    QPushButton* m_btnOk;
    bool m_bSized = false;
};

// The record list dialog over one record type; the derived dialog gives the
// cells of a record and runs its edit dialog.
template <class TRecord> class CRecordListDlg : public CRecordListDlgBase
{
public:
    std::vector<TRecord> m_aRecords;

protected:
    CRecordListDlg(const RecordListDlgDef& def, QWidget* parent) : CRecordListDlgBase(def, parent) {}

    virtual QStringList Cells(const TRecord& record) const = 0;
    // The edit dialog preset from the record (a new record: the dialog's own
    // defaults); copies its values into the record on OK and returns the result.
    virtual int EditRecord(TRecord& record, bool bNew) = 0;

    int RecordCount() const override { return static_cast<int>(m_aRecords.size()); }
    int RecordStateAt(int index) const override { return m_aRecords[static_cast<size_t>(index)].nState; }
    QStringList CellsAt(int index) const override { return Cells(m_aRecords[static_cast<size_t>(index)]); }

    int AddRecord() override
    {
        TRecord record;
        if (EditRecord(record, true) != mb::IDOK)
            return -1;
        record.strNazov = TrimRight(record.strNazov);
        if (IsListed(record.strNazov)) {
            ShowDuplicate();
            return -1;
        }
        record.nID = 0;
        record.nState = RecordState::New;
        m_aRecords.push_back(record);
        return RecordCount() - 1;
    }

    bool ChangeRecord(int index) override
    {
        TRecord record = m_aRecords[static_cast<size_t>(index)];
        if (EditRecord(record, false) != mb::IDOK)
            return false;
        if (IsListed(record.strNazov, index)) {
            ShowDuplicate();
            return false;
        }
        if (record.nID != 0)
            record.nState = RecordState::Changed;
        m_aRecords[static_cast<size_t>(index)] = record;
        return true;
    }

    void MarkDeleted(int index) override
    {
        m_aRecords[static_cast<size_t>(index)].nState = RecordState::Deleted;
    }
};
