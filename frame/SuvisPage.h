#pragma once
#include "controls/ListModel.h"

#include <QWidget>

#include <memory>

class COwnerDrawListCtrl;
class CSuvisQuery;
class CSuvisSheet;
class CTessaroDoc;

// The kinds of record a page of the link chooser lists.
enum SuvisKind
{
    SuvisKindPartner = 0,
    SuvisKindKontakt = 1,
    SuvisKindSpis = 2,
    SuvisKindDokument = 3,
    SuvisKindDiar = 4,
    SuvisKindPosta = 5,
};

// One page of the link chooser: the records of one kind in an owner-data
// list of four columns over the page's query, read as the list paints them.
// Its window, list and query exist from its first activation on.
class CSuvisPage : public QWidget, public IListDispInfo
{
    Q_OBJECT
public:
    // The caption is string nIDCaption of the string table (the tab label).
    explicit CSuvisPage(unsigned nIDCaption, QWidget* parent = nullptr);
    ~CSuvisPage() override;

    const QString& Caption() const { return m_strCaption; }
    bool IsInitialized() const { return m_bInitDone; }

    // Makes the list and opens the query of the page's kind (first activation).
    bool OnInitDialog();
    // The page becomes the sheet's active one; initialised on the first call.
    bool OnSetActive();
    // Stores the selected row's ID and, on the active page, the sheet's six
    // result IDs; false after a reported failure to read them (nothing stored).
    bool OnOK();
    // The list narrowed to the rows whose name (kind 2: case number) starts
    // with the text; empty lists every row.
    void ApplyFilter(const QString& strText);
    // Opens the page's query on the document's session; the row count.
    int Requery();
    void CloseQuery();

    // IListDispInfo: the four cell texts of a row.
    void OnGetDispInfo(int nItem, CListDispInfo& info) override;

    int m_nChosenId = 0;
    COwnerDrawListCtrl* m_wndList = nullptr;
    CTessaroDoc* m_pDoc = nullptr;
    int m_nKind = SuvisKindPartner;
    std::unique_ptr<CSuvisQuery> m_pQuery;
    int m_nCurRow = -1;
    CSuvisSheet* m_pSheet = nullptr; // set when the sheet adds the page

signals:
    // A double click on a row: the sheet presses OK.
    void chooseRow();

private:
    // Puts the rowset on row nRow; false when the row cannot be fetched.
    bool MoveToRow(int nRow);

    QString m_strCaption;
    bool m_bInitDone = false;
};
