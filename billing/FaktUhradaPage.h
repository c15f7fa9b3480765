#pragma once
#include "billing/FakturaUhradaQuery.h"
#include "billing/ReceiptRequest.h"
#include "frame/ListPageDlg.h"
#include "frame/RecordDlg.h"

class CSubsystemRegistry;

// The "Úhrady " and "Zálohové platby " tabs of the invoice dialog: the
// invoice's rows of one UhradaTyp, by date. Each row is written at once by
// the payment dialog or deleted at once, so a stored invoice keeps them
// whatever ends its dialog. The invoice is the host dialog's record.
class CFaktUhradaPage : public CListPageDlg, public IPageButtons
{
    Q_OBJECT
public:
    CFaktUhradaPage(CTessaroDoc& doc, int nTyp, QWidget* parent = nullptr);
    ~CFaktUhradaPage() override;

    // "&Pridať...", "&Zmeniť..." and "&Vymazať" of the host.
    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override {}

    CRecordDlg::ButtonStates PageButtonStates() const override;

    // The invoice the rows belong to: the host's record.
    long InvoiceId() const;
    CFakturaUhradaQuery& PaymentQuery() { return m_query; }

    const int m_nTyp;
    // The invoice's parties for a cash receipt; the invoice dialog sets them.
    ReceiptRequest m_receipt;

protected:
    bool OnInitDialog() override;
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    CRecordDlg* m_pHost;
    CFakturaUhradaQuery m_query;
};

// The two pages for the invoice dialog's tabs.
void RegisterPaymentPages(CSubsystemRegistry& reg);
