#pragma once
#include "controls/OwnerDrawListCtrl.h"

class CDokumentListQuery;

// The owner-data list of documents: each row drawn from its owner's open
// CDokumentListQuery. Cells by column position: the date, the name, the
// author, and the client and contact person.
class CDokumentyTListCtrl : public COwnerDrawListCtrl, public IListDispInfo
{
    Q_OBJECT
public:
    explicit CDokumentyTListCtrl(QWidget* parent = nullptr);

    // The query the rows come from (null: none); its rows are counted.
    void SetQuery(CDokumentListQuery* query);
    // Positions the query on row n, or on the first selected row for -1;
    // false when there is no such row.
    bool SeekRow(int n);
    // The cells of the query's current row.
    static QStringList Cells(const CDokumentListQuery& q);

    void OnGetDispInfo(int nItem, CListDispInfo& info) override;

private:
    CDokumentListQuery* m_pQuery = nullptr;
};
