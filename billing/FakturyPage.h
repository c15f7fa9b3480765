#pragma once
#include "billing/FakturaListQuery.h"
#include "frame/ListPageDlg.h"

// The invoices of the case file shown by the case dialog (template 30724), on
// two inner tabs of its fee page: "Faktúry " with the invoices and advance
// invoices, "Trovy " with the cost statements; newest issued first. New
// invoices are made here; rows are written by the invoice dialog and the
// list is read again after it.
class CFakturyPage : public CListPageDlg
{
    Q_OBJECT
public:
    CFakturyPage(CTessaroDoc& doc, bool bTrovy, QWidget* parent = nullptr);
    ~CFakturyPage() override;

    // "&Nový...": a cost statement, or the kind chosen for an invoice; the new
    // invoice is selected in the list read again.
    void OnNew() override;
    void OnChange() override;
    // Asked twice; a refused delete leaves the list as it is.
    void OnDelete() override;
    // The page has no search of its own.
    void OnSearch() override {}

    // Selects the row of invoice `id`; false when it is not listed.
    bool SelectInvoice(long id);

    // The cost-statement page.
    const bool bTrovy;

protected:
    bool OnInitDialog() override;
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    // The list read again, then row `row` selected when it is still there.
    void RefreshAt(int row);

    CFakturaListQuery m_query;
};
