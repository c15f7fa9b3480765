#pragma once
#include "billing/VydavkyListQuery.h"
#include "frame/ListPageDlg.h"

#include <QString>
#include <array>

class QLabel;

// The "Výdavky " tab of the owner dialogs: the expenses linked to every
// record the owner shows (the document's non-zero current IDs), newest
// entered first, with four totals in the home currency under the list.
// Rows are written by the expense dialog; the list is read again after it.
class CVydavkyTDlg : public CListPageDlg
{
    Q_OBJECT
public:
    explicit CVydavkyTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CVydavkyTDlg() override;

    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override;

    // The WHERE of the list and of the totals: the owner clause, then the
    // page's own search in parentheses.
    QString BuildWhere() const;

    // The page's own search condition; lives with the page.
    QString m_strSearch;
    CVydavkyListQuery& ListQuery() { return m_query; }
    // The four totals: without VAT, VAT, with VAT, all in the home currency.
    std::array<QLabel*, 4> m_totals{};

protected:
    bool OnInitDialog() override;
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    void LoadTotals(const QString& where);

    CVydavkyListQuery m_query;
};
