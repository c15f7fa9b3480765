#pragma once
#include "frame/PageDlg.h"
#include "frame/RecordDlg.h"

#include <array>
#include <functional>

class CPageTabCtrl;
class CTessaroDoc;
class COdmena2Page;

// The "Odmena " tab of a case file (template 289): the fee settings and
// totals, the case's invoices ("Faktúry ") and, for criminal and civil cases,
// its cost statements ("Trovy "). The invoice pages are the invoicing part's,
// registered for this template as tabs 1 and 2; the case dialog's three page
// buttons act on them.
class COdmenaPage : public CPageDlg, public IPageButtons
{
    Q_OBJECT
public:
    explicit COdmenaPage(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~COdmenaPage() override;

    // The inner tabs for the case's agenda (before the page is shown).
    void BuildTabs(int nDruh);

    // CRecordPage: the fee fields live in the inner page.
    void ShowValues() override;
    bool ReadControls() override;
    QWidget* FailedControl() const override;
    bool IsEmpty() const override;
    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;

    // IPageButtons
    CRecordDlg::ButtonStates PageButtonStates() const override;

    COdmena2Page* Odmena2() const { return m_pOdmena2; }
    CPageTabCtrl* Tabs() const { return m_pTabs; }
    // The invoice page of inner tab 1 or 2; null while its part is not there.
    CRecordPage* InvoicePage(int tab) const;

    // Runs before an invoice page acts: the fee settings on screen go to the
    // document (the case dialog's PublishFees).
    std::function<void()> m_fnPublishFees;

private:
    void OnTabChange(int tab);

    CTessaroDoc& m_doc;
    CPageTabCtrl* m_pTabs;
    COdmena2Page* m_pOdmena2;
    std::array<QWidget*, 3> m_pages{};
    std::array<bool, 3> m_bLoaded{};
};
