#pragma once
// A tab page that lists rows of its own table for the owner record (the
// contact persons of a client, its case files, documents ...): an owner-data
// list over one query, which the page opens for the document's current
// owner IDs. Enter opens the selected row; Escape is swallowed or passed on
// to the host as the page declares. A failed query shows "Problém s dotazom."
// with the page's source and leaves the list empty.
#include "controls/ListModel.h"
#include "frame/PageDlg.h"

#include <QString>
#include <span>

class COwnerDrawListCtrl;
class CRowset;
class CTessaroDoc;

// What the host asks of a list page besides the page interface.
class IListPage
{
public:
    virtual ~IListPage() = default;
    // Opens the list again for the current owner.
    virtual void Reload() = 0;
    // The page's own search dialog and a reload.
    virtual void OnSearch() = 0;
};

struct ListPageColumn
{
    const char* caption;
    // Share of the list's client width; 0: fills the rest (at least the caption).
    double share;
};

class CListPageDlg : public CPageDlg, public IListPage, protected IListDispInfo
{
    Q_OBJECT
public:
    CListPageDlg(CTessaroDoc& doc, const char* source, QWidget* parent = nullptr);
    ~CListPageDlg() override;

    // CRecordPage: the rows are the table's, written at once by their own
    // dialogs; showing the owner's values again lists the new owner's rows.
    void ShowValues() override;
    bool IsEmpty() const override { return m_bEmpty; }

    void Reload() override;

    COwnerDrawListCtrl* List() const { return m_pList; }
    CTessaroDoc& Doc() const { return m_doc; }
    bool IsInitialized() const { return m_bInitialized; }
    // The selected row, -1 for none.
    int SelectedRow() const;
    // Selects a row alone (clamped to the list; nothing in an empty list).
    void SelectRow(int row);

protected:
    virtual std::span<const ListPageColumn> Columns() const = 0;
    virtual CRowset& Query() = 0;
    // Closes and opens the page's query for the current owner; raises CAppError.
    virtual void OpenQuery() = 0;
    // The text of a column for the query's current row.
    virtual QString CellText(int column) = 0;

    bool OnInitDialog() override;
    void OnGetDispInfo(int nItem, CListDispInfo& info) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Opens the list; the first row selected. False after the error box.
    bool LoadList();
    // The user may select several rows (a page whose commands act on each of them).
    void AllowSeveralRows();
    // "Určite zrušiť položku?" with Yes and No, No the default; true for Yes.
    static bool ConfirmDelete();

private:
    void SizeColumns();

    CTessaroDoc& m_doc;
    const char* m_source;
    COwnerDrawListCtrl* m_pList;
    bool m_bEmpty = true;
    bool m_bInitialized = false;
};
