#pragma once
#include "communication/PostaTQuery.h"
#include "frame/ListPageDlg.h"

#include <QString>

// The "Komunikácia " tab of the client, contact and case-file dialogs (266):
// the owner's communication items, newest delivery first, unread mail in
// bold. Items are written by the communication dialog or deleted by the
// page, at once.
class CPostaTDlg : public CListPageDlg
{
    Q_OBJECT
public:
    explicit CPostaTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CPostaTDlg() override;

    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override;

    // The page's own search condition, within the owner; lives with the page.
    QString m_strSearch;
    CPostaTQuery& ListQuery() { return m_query; }

protected:
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;
    void OnGetDispInfo(int nItem, CListDispInfo& info) override;

private:
    CPostaTQuery m_query;
};
