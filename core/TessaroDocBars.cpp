// The document's commands of "Nás&troje" (toolbar, status and filter bars kept
// per user, the diary dialog kind, the mail import at start), the dialog
// commands of later subsystems and the open-record commands of menu 206.
#include "core/ListKinds.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "resources/CommandIds.h"

#include <iterator>
#include <vector>

namespace {

struct BarToggle
{
    unsigned id;
    int CTessaroDoc::*flag; // null: the filter bar's flag of ListGroup `group`
    FrameBar bar;
    // Code-list rows added while the bar was hidden appear in its lists.
    bool refillOnShow = false;
    int group = -1;
};

// The toolbar and the status bands; the filter bars' toggles follow from the
// rows of their groups.
const BarToggle kBandToggles[] = {
    {cmd::ToolBar, &CTessaroDoc::m_bStdToolBar, FrameBar::ToolBar},
    {cmd::ProjektStatus, &CTessaroDoc::m_bProjektStatus, FrameBar::ProjektStatus},
    {cmd::VydavkyStatus, &CTessaroDoc::m_bVydavkyStatus, FrameBar::VydavkyStatus},
    {cmd::FakturyStatus, &CTessaroDoc::m_bFakturyStatus, FrameBar::FakturyStatus},
};

std::vector<BarToggle> MakeBarToggles()
{
    std::vector<BarToggle> out(std::begin(kBandToggles), std::end(kBandToggles));
    for (int g = 0; g < ListGroup::Count; ++g) {
        const ListGroupDef& def = *ListGroupOf(g);
        // The first slot of the command; OnToggle takes the bar of the list shown.
        FrameBar bar = FrameBar::Count;
        for (const FilterBarDef& slot : FilterBars())
            if (slot.command == def.barCommand && bar == FrameBar::Count)
                bar = slot.bar;
        out.push_back({def.barCommand, nullptr, bar, def.refillBarOnShow, g});
    }
    return out;
}

const std::vector<BarToggle>& BarToggles()
{
    static const std::vector<BarToggle> toggles = MakeBarToggles();
    return toggles;
}

int& Flag(CTessaroDoc& doc, const BarToggle& t)
{
    return t.flag ? doc.*t.flag : doc.Layout(t.group).filterShown;
}

void OnToggle(CTessaroDoc& doc, const BarToggle& t)
{
    // The bar is shown or hidden at once when the current list has it.
    const ListKindDef& def = ListKind(doc.m_nViewKind);
    FrameBar bar = t.bar;
    bool actsNow = t.bar == FrameBar::ToolBar || def.statusBar == t.bar;
    if (!t.flag && def.filterBar != FrameBar::Count && def.group == t.group) {
        actsNow = true;
        bar = def.filterBar;
    }
    int& flag = Flag(doc, t);
    const bool showing = flag != 1;
    doc.ToggleBarFlag(flag, bar, actsNow);
    if (t.refillOnShow && showing && actsNow && doc.m_pFrame)
        doc.m_pFrame->RefillControlBar(bar);
}

// Dialogs of later subsystems that the document's commands only run.
const unsigned kDialogCommands[] = {cmd::KurzovyListok, cmd::FakturacneUdaje, cmd::FakturaVzory,
                                    cmd::Zostavy};

bool OutlookMailKindExists(CTessaroDoc& doc)
{
    const auto* check = CSubsystemRegistry::Instance().MailKindCheck();
    return check && (*check)(doc);
}

// The record of the current context opened by an open-record command: the
// registry slot, the context member and the rights area.
struct OpenRecordCommand
{
    unsigned id;
    int type;
    int context;
    int area;
};

const OpenRecordCommand kOpenRecord[] = {
    {cmd::OpenPartner, 1, OwnerLinkIds::CurrentPartnerId, RightsArea::Partner},
    {cmd::OpenKontakt, 2, OwnerLinkIds::CurrentKontaktId, RightsArea::Kontakt},
    {cmd::OpenSpis, 3, OwnerLinkIds::CurrentSpisId, RightsArea::Projekt},
};

bool CanOpenRecord(const CTessaroDoc& doc, const OpenRecordCommand& c)
{
    return CSubsystemRegistry::Instance().OpenRecord(c.type) && doc.HasRight(c.area, AccessRight::View);
}

void OpenRecord(CTessaroDoc& doc, const OpenRecordCommand& c)
{
    if (!CanOpenRecord(doc, c))
        return;
    // The dialog opened here sets its own links; the caller's come back whole.
    CContextScope caller(doc);
    (*CSubsystemRegistry::Instance().OpenRecord(c.type))(doc, doc.m_Context[c.context]);
}

} // namespace

int* CTessaroDoc::BarFlag(FrameBar bar)
{
    for (const BarToggle& t : kBandToggles)
        if (t.bar == bar)
            return &(this->*t.flag);
    return nullptr;
}

void CTessaroDoc::ToggleBarFlag(int& flag, FrameBar bar, bool actsNow)
{
    // Any value but 1 counts as hidden, so a stray value shows the bar.
    const bool show = flag != 1;
    if (actsNow && m_pFrame)
        m_pFrame->ShowControlBar(bar, show);
    flag = show ? 1 : 0;
}

void CTessaroDoc::OpenRecordByType(int type)
{
    for (const OpenRecordCommand& c : kOpenRecord)
        if (c.type == type)
            OpenRecord(*this, c);
}

void CTessaroDoc::OnOpenPartner()
{
    OpenRecordByType(1);
}

void CTessaroDoc::OnOpenKontakt()
{
    OpenRecordByType(2);
}

void CTessaroDoc::OnOpenSpis()
{
    OpenRecordByType(3);
}

void RegisterBarCommands(CTessaroDoc& doc)
{
    for (const BarToggle& t : BarToggles()) {
        doc.OnCommand(t.id, [&doc, &t] { OnToggle(doc, t); });
        doc.OnUpdate(t.id, [&doc, &t](CCmdUI& ui) {
            ui.Enable(true);
            ui.SetCheck(Flag(doc, t) == 1);
        });
    }

    doc.OnCommand(cmd::DiarTypStandard, [&doc] { doc.m_nDiarTyp = 0; });
    doc.OnCommand(cmd::DiarTypTimesheet, [&doc] { doc.m_nDiarTyp = 1; });
    doc.OnUpdate(cmd::DiarTypStandard, [&doc](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(doc.m_nDiarTyp == 0);
    });
    doc.OnUpdate(cmd::DiarTypTimesheet, [&doc](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(doc.m_nDiarTyp == 1);
    });

    // Only matters at the next start: the navigation tree runs the import then.
    doc.OnCommand(cmd::OutlookAtStart, [&doc] {
        if (OutlookMailKindExists(doc))
            doc.m_bOutlook = doc.m_bOutlook != 1 ? 1 : 0;
    });
    doc.OnUpdate(cmd::OutlookAtStart, [&doc](CCmdUI& ui) {
        const bool kind = OutlookMailKindExists(doc);
        ui.Enable(kind);
        ui.SetCheck(doc.m_bOutlook == 1);
        if (!kind)
            ui.SetStatusTip(
                QStringLiteral("Nedostupné: v číselníku druhov komunikácie chýba druh so spôsobom "
                               "„Poštová schránka“, do ktorého sa pošta načíta."));
    });

    for (unsigned id : kDialogCommands) {
        // The billing and report settings are code lists: greyed without the
        // right to view them, and the command checks it again.
        doc.OnCommand(id, [&doc, id] {
            const auto* run = CSubsystemRegistry::Instance().DialogCommand(id);
            if (run && doc.HasRight(RightsArea::Ciselnik, AccessRight::View))
                (*run)(doc);
        });
        doc.OnUpdate(id, [&doc, id](CCmdUI& ui) {
            ui.Enable(CSubsystemRegistry::Instance().DialogCommand(id) != nullptr &&
                      doc.HasRight(RightsArea::Ciselnik, AccessRight::View));
        });
    }

    for (const OpenRecordCommand& c : kOpenRecord) {
        doc.OnCommand(c.id, [&doc, &c] { OpenRecord(doc, c); });
        doc.OnUpdate(c.id, [&doc, &c](CCmdUI& ui) { ui.Enable(CanOpenRecord(doc, c)); });
    }
}
