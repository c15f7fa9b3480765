/*
 * Hosts the fee page and up to two registry-made pages as inner tabs, and passes the case dialog's
 * calls on to them. ShowValues, ReadControls and FailedControl go to the fee page whichever tab is
 * shown, while the empty test, the button states and the three record actions follow the current
 * tab. The fee page is made in the constructor, but the tabs exist only after BuildTabs, which
 * needs the case's agenda. m_pages is indexed by inner tab number, and a null entry marks a tab
 * that is left out or only holds a placeholder.
 */
#include "cases/OdmenaPage.h"

#include "cases/Odmena2Page.h"
#include "controls/PageTabCtrl.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/ListPageDlg.h"

#include <QVBoxLayout>

namespace {

constexpr unsigned kTemplate = 289;

struct InvoiceTab
{
    const char* caption;
    bool criminalAndCivilOnly;
};
// Inner tabs 1 and 2: the registry's pages for this template.
const InvoiceTab kInvoiceTabs[] = {
    {"Faktúry ", false},
    {"Trovy ", true},
};

} // namespace

COdmenaPage::COdmenaPage(CTessaroDoc& doc, QWidget* parent) : CPageDlg(parent), m_doc(doc)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTabs = new CPageTabCtrl(this);
    m_pTabs->setObjectName(QStringLiteral("1330"));
    layout->addWidget(m_pTabs);
    // The fee fields exist before the tabs: the case loads them first.
    m_pOdmena2 = new COdmena2Page(doc, this);
    m_pOdmena2->hide();
    connect(m_pTabs, &CPageTabCtrl::selChange, this, &COdmenaPage::OnTabChange);
}

COdmenaPage::~COdmenaPage() = default;

void COdmenaPage::BuildTabs(int nDruh)
{
    // A second call changes nothing, so the tabs keep the agenda of the first one.
    if (m_pTabs->GetItemCount() > 0)
        return;
    m_pTabs->AddPage(m_pOdmena2, 30725, QStringLiteral("Odmena "));
    m_pages[0] = m_pOdmena2;
    const CSubsystemRegistry& registry = CSubsystemRegistry::Instance();
    const bool criminalOrCivil = nDruh == 1 || nDruh == 2;
    for (int i = 0; i < 2; ++i) {
        const InvoiceTab& t = kInvoiceTabs[i];
        if (t.criminalAndCivilOnly && !criminalOrCivil)
            continue;
        // Only the last table entry can be skipped, so i + 1 is also the position in the tab
        // control that EnableTab takes below. A skipped entry before a kept one would break that
        // match.
        const int tab = i + 1;
        QWidget* page = nullptr;
        if (const auto* create = registry.RecordPage(kTemplate, tab))
            page = (*create)(m_doc, this);
        // A page that is not a CRecordPage could not take the record calls, so it is replaced by a
        // placeholder, just as when none is registered.
        const bool pending = page == nullptr || dynamic_cast<CRecordPage*>(page) == nullptr;
        if (pending) {
            delete page;
            page = NewPendingPage(this);
        } else {
            m_pages[static_cast<size_t>(tab)] = page;
        }
        m_pTabs->AddPage(page, 30724, QString::fromUtf8(t.caption));
        m_pTabs->EnableTab(tab, !pending && m_doc.HasRight(RightsArea::Faktury, AccessRight::View));
    }
}

CRecordPage* COdmenaPage::InvoicePage(int tab) const
{
    // Tab 0 gives null although m_pages[0] is set, so the record actions do nothing on the fee
    // tab.
    if (tab < 1 || tab > 2)
        return nullptr;
    return dynamic_cast<CRecordPage*>(m_pages[static_cast<size_t>(tab)]);
}

void COdmenaPage::ShowValues()
{
    m_pOdmena2->ShowValues();
}

bool COdmenaPage::ReadControls()
{
    return m_pOdmena2->ReadControls();
}

QWidget* COdmenaPage::FailedControl() const
{
    return m_pOdmena2->FailedControl();
}

bool COdmenaPage::IsEmpty() const
{
    const CRecordPage* page = InvoicePage(m_pTabs->GetCurSel());
    return !page || page->IsEmpty();
}

CRecordDlg::ButtonStates COdmenaPage::PageButtonStates() const
{
    CRecordDlg::ButtonStates s;
    if (const CRecordPage* page = InvoicePage(m_pTabs->GetCurSel())) {
        const bool rows = !page->IsEmpty();
        s.bNew = true;
        s.bChange = rows;
        s.bDelete = rows;
    }
    return s;
}

void COdmenaPage::OnTabChange(int tab)
{
    if (tab == 0) {
        // Invoices may have changed on the other tabs, so the totals are worked out at each return
        // to this one.
        m_pOdmena2->UpdateTotals();
    } else if (tab > 0 && tab <= 2 && !m_bLoaded[static_cast<size_t>(tab)]) {
        // An invoice list is read the first time its tab is chosen.
        if (auto* list = dynamic_cast<IListPage*>(m_pages[static_cast<size_t>(tab)])) {
            list->Reload();
            m_bLoaded[static_cast<size_t>(tab)] = true;
        }
    }
    if (tab > 0 && m_fnPublishFees)
        m_fnPublishFees();
    PostUpdatePageButtons(this);
}

void COdmenaPage::OnNew()
{
    if (CRecordPage* page = InvoicePage(m_pTabs->GetCurSel())) {
        // Published before the page starts its new record, so that the fee settings on screen are
        // already in the document.
        if (m_fnPublishFees)
            m_fnPublishFees();
        page->OnNew();
    }
}

void COdmenaPage::OnChange()
{
    if (CRecordPage* page = InvoicePage(m_pTabs->GetCurSel()))
        page->OnChange();
}

void COdmenaPage::OnDelete()
{
    if (CRecordPage* page = InvoicePage(m_pTabs->GetCurSel()))
        page->OnDelete();
}
