#include "billing/BillingRegistration.h"

#include "billing/BillingLists.h"
#include "billing/FaktUdajeDlg.h"
#include "billing/FaktUhradaPage.h"
#include "billing/FaktVzorDlg.h"
#include "billing/FakturaDlg.h"
#include "billing/FakturyPage.h"
#include "billing/FormaFakturyDlg.h"
#include "billing/InvoiceNumbering.h"
#include "billing/KurzListDlg.h"
#include "billing/SeleFakturyDlg.h"
#include "billing/SeleVydavkyDlg.h"
#include "billing/VydavkyTDlg.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "resources/CommandIds.h"

#include <utility>

namespace {

template <class TDialog> void RunSettingsDialog(CTessaroDoc& doc)
{
    TDialog dlg(doc);
    dlg.DoModal();
}

QWidget* NewVydavkyPage(CTessaroDoc& doc, QWidget* parent)
{
    return new CVydavkyTDlg(doc, parent);
}

// The "Výdavky " tab of the owner dialogs: {dialog template, tab}. The case
// file's key is its tab in the table of the agendas with a detail tab.
constexpr std::pair<unsigned, int> kVydavkyTabs[] = {
    {157, 6}, // client
    {149, 6}, // contact person
    {284, 6}, // case file
    {172, 1}, // document
    {232, 1}, // planning item
    {267, 2}, // communication item
};

// The fee page of the case file (template 289): tab 1 "Faktúry ", tab 2 "Trovy ".
constexpr unsigned kFeePageTemplate = 289;

template <bool bTrovy> QWidget* NewFakturyPage(CTessaroDoc& doc, QWidget* parent)
{
    return new CFakturyPage(doc, bTrovy, parent);
}

} // namespace

void RegisterBilling(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Vydavky, ViewKind::Vydavky, &RunSearchDialog<CSeleVydavkyDlg>);
    // An invoice whose new dialog never issued it.
    reg.RegisterNewRowRemover(QStringLiteral("Faktura"), [](CTessaroDoc& doc, long id) {
        CInvoiceNumbering::RemoveInvoice(doc.m_session, id);
        return true;
    });
    reg.RegisterSearchDialog(ViewKind::Fakturacia, ViewKind::Trovy, &RunSearchDialog<CSeleFakturyDlg>);
    reg.RegisterDialogCommand(cmd::KurzovyListok, &RunSettingsDialog<CKurzListDlg>);
    reg.RegisterDialogCommand(cmd::FakturacneUdaje, &RunSettingsDialog<CFaktUdajeDlg>);
    reg.RegisterDialogCommand(cmd::FakturaVzory, &RunSettingsDialog<CFaktVzorDlg>);
    for (const auto& [ownerTemplate, tab] : kVydavkyTabs)
        reg.RegisterRecordPage(ownerTemplate, tab, &NewVydavkyPage);
    reg.RegisterRecordPage(kFeePageTemplate, 1, &NewFakturyPage<false>);
    reg.RegisterRecordPage(kFeePageTemplate, 2, &NewFakturyPage<true>);
    CFakturaDlg::SetPrintTask(&RunInvoicePrintTask);
    RegisterBillingLists(reg);
    RegisterPaymentPages(reg);
}
