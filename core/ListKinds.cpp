#include "core/ListKinds.h"

#include "core/Rights.h"
#include "core/TessaroDoc.h"

namespace {

constexpr unsigned Ctx(int id)
{
    return 1u << id;
}

using namespace ListKindFlag;
constexpr unsigned kNewCase = Ctx(OwnerLinkIds::CurrentKontaktId) | Ctx(OwnerLinkIds::CurrentPartnerId);
constexpr unsigned kNewFiled = kNewCase | Ctx(OwnerLinkIds::CurrentSpisId);
constexpr unsigned kNewAll = (1u << OwnerLinkIds::Count) - 1;
constexpr unsigned kInvoices = NoNew | DeleteWithoutRight | PrintWithoutRight;
constexpr FrameBar kNone = FrameBar::Count;
constexpr int kChoose = ListKindDef::kChooseAgenda;

// One row per view kind, in the navigation tree's order (the row is the kind).
const ListKindDef kKinds[ViewKind::Count] = {
    {"Vestoria", 0, -1, false, -1, -1, 0, 0, 0, ListUpdates::Record, kNone, kNone, 0, -1},
    {"Klienti/Subjekty", 1, 0, false, RightsArea::Partner, ListGroup::Partner, 0, 0, 0, ListUpdates::Record,
     FrameBar::PartnerBar, kNone, 5, ViewKind::Partner},
    {"Kontakty/Klienti občania", 2, 0, false, RightsArea::Kontakt, ListGroup::Kontakt, 0,
     Ctx(OwnerLinkIds::CurrentSpisId) | Ctx(OwnerLinkIds::CurrentPartnerId), 0, ListUpdates::Record,
     FrameBar::KontaktBar, kNone, 5, ViewKind::Kontakt},
    {"Spisy", 0, 0, true, RightsArea::Projekt, ListGroup::Spisy, kChoose, kNewCase, 0, ListUpdates::Record,
     FrameBar::ProjektBar, FrameBar::ProjektStatus, 11, ViewKind::Spisy},
    {"Trestné veci", 4, 3, true, RightsArea::Projekt, ListGroup::Spisy, 1, kNewCase, 0, ListUpdates::Record,
     FrameBar::ProjektBar, FrameBar::ProjektStatus, 11, ViewKind::Trestne},
    {"Sporová agenda", 4, 3, true, RightsArea::Projekt, ListGroup::Spisy, 2, kNewCase, 0, ListUpdates::Record,
     FrameBar::ProjektBar, FrameBar::ProjektStatus, 11, ViewKind::Sporove},
    {"Nesporová obchodná agenda", 4, 3, true, RightsArea::Projekt, ListGroup::Spisy, 3, kNewCase, 0,
     ListUpdates::Record, FrameBar::ProjektBar, FrameBar::ProjektStatus, 11, ViewKind::NesporObch},
    {"Nesporová agenda - občania", 4, 3, true, RightsArea::Projekt, ListGroup::Spisy, 4, kNewCase, 0,
     ListUpdates::Record, FrameBar::ProjektBar, FrameBar::ProjektStatus, 11, ViewKind::NesporObcan},
    {"Dokumenty", 5, 0, false, RightsArea::Dokument, ListGroup::Dokument, 0, kNewFiled, 0,
     ListUpdates::Record, FrameBar::DokumentBar, kNone, 12, ViewKind::Dokument},
    {"Úkon/Plánovanie", 6, 0, false, RightsArea::Diar, ListGroup::Diar, 0, 0,
     ShowAlways | DeleteItem | NoExport, ListUpdates::WeekItem, FrameBar::DiarTreeBar, kNone, 12,
     ViewKind::DiarTree},
    {"Zobraziť zoznam", 7, 9, false, RightsArea::Diar, ListGroup::Diar, 0, 0, 0, ListUpdates::Planning,
     FrameBar::DiarBar, kNone, 12, ViewKind::DiarTree},
    // Communication has no rights area: its record commands need a row only.
    {"Komunikácia", 8, 0, false, -1, ListGroup::Posta, 0, kNewFiled,
     NewWithoutRight | ShowWithoutRight | DeleteWithoutRight | PrintWithoutRight, ListUpdates::Record,
     FrameBar::PostaBar, kNone, 12, ViewKind::Posta},
    {"Výdavky", 9, 0, false, RightsArea::Vydavky, ListGroup::Vydavky, 0, kNewAll, 0, ListUpdates::Record,
     FrameBar::VydavkyBar, FrameBar::VydavkyStatus, 18, ViewKind::Vydavky},
    // The invoicing area has only a view right; invoices are made from case files.
    {"Fakturácia", 0, 0, true, RightsArea::Faktury, ListGroup::Faktury, 0, 0, kInvoices, ListUpdates::Record,
     FrameBar::FakturyBar, FrameBar::FakturyStatus, 17, ViewKind::Fakturacia},
    {"Faktúry", 10, 13, true, RightsArea::Faktury, ListGroup::Faktury, 0, 0, kInvoices, ListUpdates::Record,
     FrameBar::FakturyBar, FrameBar::FakturyStatus, 17, ViewKind::Faktury},
    {"Zálohové faktúry", 11, 13, true, RightsArea::Faktury, ListGroup::Faktury, 0, 0, kInvoices,
     ListUpdates::Record, FrameBar::FakturyBar, FrameBar::FakturyStatus, 17, ViewKind::Zalohove},
    {"Trovy", 12, 13, true, RightsArea::Faktury, ListGroup::Faktury, 0, 0, kInvoices, ListUpdates::Record,
     FrameBar::FakturyBar, FrameBar::FakturyStatus, 17, ViewKind::Trovy},
};

// Command ids of "&Nastavenia" / "&Položky zoznamu", by ListGroup.
const ListGroupDef kGroups[ListGroup::Count] = {
    {32803, 15, 22}, {32804, 21, 28}, {32805, 8, 8}, {32806, 10, 13},
    {32807, 14, 15}, {32813, 11, 11}, {221, 15, 15}, {32840, 8, 8},
};

} // namespace

const ListKindDef& ListKind(int viewKind)
{
    return viewKind >= 0 && viewKind < ViewKind::Count ? kKinds[viewKind] : kKinds[ViewKind::StartPage];
}

const ListGroupDef* ListGroupOf(int group)
{
    return group >= 0 && group < ListGroup::Count ? &kGroups[group] : nullptr;
}
