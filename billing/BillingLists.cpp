#include "billing/BillingLists.h"

#include "billing/FakturaDlg.h"
#include "billing/FakturyBar.h"
#include "billing/FakturyView.h"
#include "billing/VydavkyBar.h"
#include "billing/VydavkyView.h"
#include "billing/VydavokDlg.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "platform/ui/MessageService.h"

namespace {

// The document has cleared the context before: an expense made here has no links.
long NewVydavok(CTessaroDoc& doc, int)
{
    return CVydavokDlg(doc).RunNew() ? 1 : 0;
}

// The record of the list's first selected row, without a walk (an invoice's
// tabs follow its kind); the hint after OK, or for a row found gone.
template <class TDlg> std::optional<CUpdateHint> ShowById(CTessaroDoc& doc, IRecordListView& view)
{
    TDlg dlg(doc);
    return ShowListRecord(dlg, view, ListShow::Single);
}

// The database's own words for a refused delete: the dialog reports nothing itself.
class CVydavokDeleter : public IRecordDeleter
{
public:
    explicit CVydavokDeleter(CTessaroDoc& doc) : m_dlg(doc) {}
    bool DeleteRecord(long id) override
    {
        if (m_dlg.DeleteRecord(id))
            return true;
        ShowErrorBox(nullptr, m_dlg.m_strLastError, "VydavkyView", __LINE__);
        return false;
    }

private:
    CVydavokDlg m_dlg;
};

// The invoice dialog reports its own refusal (payments recorded) and failures.
class CFakturaDeleter : public IRecordDeleter
{
public:
    explicit CFakturaDeleter(CTessaroDoc& doc) : m_dlg(doc) {}
    bool DeleteRecord(long id) override { return m_dlg.DeleteRecord(id); }

private:
    CFakturaDlg m_dlg;
};

} // namespace

void RegisterBillingLists(CSubsystemRegistry& reg)
{
    // The views read nothing before their initial update.
    reg.RegisterView(ViewKind::Vydavky, ViewKind::Vydavky,
                     {QStringLiteral("CVydavkyView"), [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* {
                          return new CVydavkyView(doc, parent);
                      }});
    reg.RegisterView(
        ViewKind::Fakturacia, ViewKind::Trovy,
        {QStringLiteral("CFakturyView"), [](QWidget* parent, CTessaroDoc& doc, int kind) -> QWidget* {
             return new CFakturyView(doc, kind, parent);
         }});
    reg.RegisterFilterBar(
        FrameBar::VydavkyBar,
        {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* { return new CVydavkyBar(doc, parent); },
         [](QWidget* bar) { static_cast<CVydavkyBar*>(bar)->Refill(); }});
    reg.RegisterFilterBar(
        FrameBar::FakturyBar,
        {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* { return new CFakturyBar(doc, parent); },
         [](QWidget* bar) { static_cast<CFakturyBar*>(bar)->Refill(); }});

    RecordHandlers vydavky;
    vydavky.newRecord = &NewVydavok;
    vydavky.showRecord = &ShowById<CVydavokDlg>;
    vydavky.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
        return std::make_unique<CVydavokDeleter>(doc);
    };
    reg.RegisterRecordHandlers(ViewKind::Vydavky, ViewKind::Vydavky, std::move(vydavky));

    RecordHandlers faktury;
    faktury.showRecord = &ShowById<CFakturaDlg>;
    faktury.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
        return std::make_unique<CFakturaDeleter>(doc);
    };
    reg.RegisterRecordHandlers(ViewKind::Fakturacia, ViewKind::Trovy, std::move(faktury));
}
