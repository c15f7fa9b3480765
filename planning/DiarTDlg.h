#pragma once
#include "frame/ListPageDlg.h"
#include "planning/DiarTQuery.h"

#include <QString>

class CYearMonthFilter;
class QLabel;

// The "Úkon/Plánovanie " tab of the client, contact, case-file and
// communication dialogs: the owner's planning items month by month, with the
// number of items and the totals of hours and fees. Items are written by the
// item dialog or by the page's own delete, at once.
class CDiarTDlg : public CListPageDlg
{
    Q_OBJECT
public:
    explicit CDiarTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CDiarTDlg() override;

    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override;

    // The owner and search part of the WHERE, without the period.
    QString OwnerWhere() const;
    // A header click on column position `column`.
    void OnHeaderClick(int column);

    bool m_bCaseOwner = false;
    QString m_strSearch;
    int m_nSortColumn = 0;
    bool m_bSortDesc = true;

    CYearMonthFilter* Filter() const { return m_pFilter; }
    QLabel* CountLabel() const { return m_pCount; }
    QLabel* TotalsLabel() const { return m_pTotals; }
    CDiarTQuery& ListQuery() { return m_query; }

protected:
    bool OnInitDialog() override;
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;
    void OnGetDispInfo(int nItem, CListDispInfo& info) override;

private:
    void LoadTotals(const QString& where);
    QString OrderBy() const;
    bool CanSeeFees() const;
    // The item dialog for `id` (0: a new item); true when it saved.
    bool RunItemDialog(long id);

    CDiarTQuery m_query;
    CYearMonthFilter* m_pFilter;
    QLabel* m_pCount;
    QLabel* m_pTotals;
};
