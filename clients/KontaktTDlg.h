#pragma once
#include "clients/KontaktListQuery.h"
#include "frame/ListPageDlg.h"

#include <QString>

// The "Kontakty " tab of the client dialog: the contact persons whose
// employer is the client being edited. It writes nothing itself: new, shown
// and deleted persons go through the contact dialog, and the list is read
// again afterwards.
class CKontaktTDlg : public CListPageDlg
{
    Q_OBJECT
public:
    explicit CKontaktTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CKontaktTDlg() override;

    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override;

    // The page's own search condition, within the client; lives with the page.
    QString m_strSearch;
    CKontaktListQuery& ListQuery() { return m_query; }

protected:
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    CKontaktListQuery m_query;
};
