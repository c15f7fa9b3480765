#include "core/ListKinds.h"

#include "core/Rights.h"
#include "core/TessaroDoc.h"

namespace {

template <auto Member> std::span<int> Bar(CTessaroDoc& doc)
{
    return doc.*Member;
}

template <auto Member> std::span<ColumnEntry> Columns(CTessaroDoc& doc)
{
    return doc.*Member;
}

constexpr unsigned Ctx(int id)
{
    return 1u << id;
}

using namespace ListKindFlag;
using D = CTessaroDoc;
constexpr unsigned kNewCase = Ctx(OwnerLinkIds::CurrentKontaktId) | Ctx(OwnerLinkIds::CurrentPartnerId);
constexpr unsigned kNewFiled = kNewCase | Ctx(OwnerLinkIds::CurrentSpisId);
constexpr unsigned kNewAll = (1u << OwnerLinkIds::Count) - 1;
constexpr unsigned kInvoices = NoNew | DeleteWithoutRight | PrintWithoutRight;
constexpr FrameBar kNone = FrameBar::Count;
constexpr int kChoose = ListKindDef::kChooseAgenda;

// One row per view kind, in the navigation tree's order (the row is the kind).
const ListKindDef kKinds[ViewKind::Count] = {
    {"Vestoria", 0, -1, false, -1, -1, 0, 0, 0, ListUpdates::Record, kNone, kNone, nullptr, nullptr, nullptr},
    {"Klienti/Subjekty", 1, 0, false, RightsArea::Partner, ListGroup::Partner, 0, 0, 0, ListUpdates::Record,
     FrameBar::PartnerBar, kNone, &D::m_bPartnerFilter, &Bar<&D::m_PartnerBarValues>, &D::m_strPartnerSearch},
    {"Kontakty/Klienti občania", 2, 0, false, RightsArea::Kontakt, ListGroup::Kontakt, 0,
     Ctx(OwnerLinkIds::CurrentSpisId) | Ctx(OwnerLinkIds::CurrentPartnerId), 0, ListUpdates::Record,
     FrameBar::KontaktBar, kNone, &D::m_bKontaktFilter, &Bar<&D::m_KontaktBarValues>, &D::m_strKontaktSearch},
    {"Spisy", 0, 0, true, RightsArea::Projekt, ListGroup::Spisy, kChoose, kNewCase, 0, ListUpdates::Record,
     FrameBar::ProjektBar, FrameBar::ProjektStatus, &D::m_bProjektFilter, &Bar<&D::m_ProjektBarValues>,
     &D::m_strProjektSearch},
    {"Trestné veci", 4, 3, true, RightsArea::Projekt, ListGroup::Spisy, 1, kNewCase, 0, ListUpdates::Record,
     FrameBar::ProjektBar, FrameBar::ProjektStatus, &D::m_bProjektFilter, &Bar<&D::m_TrestnaBarValues>,
     &D::m_strTrestnaSearch},
    {"Sporová agenda", 4, 3, true, RightsArea::Projekt, ListGroup::Spisy, 2, kNewCase, 0, ListUpdates::Record,
     FrameBar::ProjektBar, FrameBar::ProjektStatus, &D::m_bProjektFilter, &Bar<&D::m_SporovaBarValues>,
     &D::m_strSporovaSearch},
    {"Nesporová obchodná agenda", 4, 3, true, RightsArea::Projekt, ListGroup::Spisy, 3, kNewCase, 0,
     ListUpdates::Record, FrameBar::ProjektBar, FrameBar::ProjektStatus, &D::m_bProjektFilter,
     &Bar<&D::m_NesporObchodBarValues>, &D::m_strNesporObchodSearch},
    {"Nesporová agenda - občania", 4, 3, true, RightsArea::Projekt, ListGroup::Spisy, 4, kNewCase, 0,
     ListUpdates::Record, FrameBar::ProjektBar, FrameBar::ProjektStatus, &D::m_bProjektFilter,
     &Bar<&D::m_NesporObcanBarValues>, &D::m_strNesporObcanSearch},
    {"Dokumenty", 5, 0, false, RightsArea::Dokument, ListGroup::Dokument, 0, kNewFiled, 0,
     ListUpdates::Record, FrameBar::DokumentBar, kNone, &D::m_bDokumentFilter, &Bar<&D::m_DokumentBarValues>,
     &D::m_strDokumentSearch},
    {"Úkon/Plánovanie", 6, 0, false, RightsArea::Diar, ListGroup::Diar, 0, 0,
     ShowAlways | DeleteItem | NoExport, ListUpdates::WeekItem, FrameBar::DiarTreeBar, kNone,
     &D::m_bDiarFilter, &Bar<&D::m_DiarBarValues>, &D::m_strDiarSearch},
    {"Zobraziť zoznam", 7, 9, false, RightsArea::Diar, ListGroup::Diar, 0, 0, 0, ListUpdates::Planning,
     FrameBar::DiarBar, kNone, &D::m_bDiarFilter, &Bar<&D::m_DiarBarValues>, &D::m_strDiarSearch},
    // Communication has no rights area: its record commands need a row only.
    {"Komunikácia", 8, 0, false, -1, ListGroup::Posta, 0, kNewFiled,
     NewWithoutRight | ShowWithoutRight | DeleteWithoutRight | PrintWithoutRight, ListUpdates::Record,
     FrameBar::PostaBar, kNone, &D::m_bPostaFilter, &Bar<&D::m_PostaBarValues>, &D::m_strPostaSearch},
    {"Výdavky", 9, 0, false, RightsArea::Vydavky, ListGroup::Vydavky, 0, kNewAll, 0, ListUpdates::Record,
     FrameBar::VydavkyBar, FrameBar::VydavkyStatus, &D::m_bVydavkyFilter, &Bar<&D::m_VydavkyBarValues>,
     &D::m_strVydavkySearch},
    // The invoicing area has only a view right; invoices are made from case files.
    {"Fakturácia", 0, 0, true, RightsArea::Faktury, ListGroup::Faktury, 0, 0, kInvoices, ListUpdates::Record,
     FrameBar::FakturyBar, FrameBar::FakturyStatus, &D::m_bFakturyFilter, &Bar<&D::m_FakturaciaBarValues>,
     &D::m_strFakturaciaSearch},
    {"Faktúry", 10, 13, true, RightsArea::Faktury, ListGroup::Faktury, 0, 0, kInvoices, ListUpdates::Record,
     FrameBar::FakturyBar, FrameBar::FakturyStatus, &D::m_bFakturyFilter, &Bar<&D::m_FakturyBarValues>,
     &D::m_strFakturySearch},
    {"Zálohové faktúry", 11, 13, true, RightsArea::Faktury, ListGroup::Faktury, 0, 0, kInvoices,
     ListUpdates::Record, FrameBar::FakturyBar, FrameBar::FakturyStatus, &D::m_bFakturyFilter,
     &Bar<&D::m_ZalohoveBarValues>, &D::m_strZalohoveSearch},
    {"Trovy", 12, 13, true, RightsArea::Faktury, ListGroup::Faktury, 0, 0, kInvoices, ListUpdates::Record,
     FrameBar::FakturyBar, FrameBar::FakturyStatus, &D::m_bFakturyFilter, &Bar<&D::m_TrovyBarValues>,
     &D::m_strTrovySearch},
};

// Command ids of "&Nastavenia" / "&Položky zoznamu", by ListGroup.
const ListGroupDef kGroups[ListGroup::Count] = {
    {32803, &Columns<&D::m_PartnerColumns>, &Columns<&D::m_PartnerExport>},
    {32804, &Columns<&D::m_KontaktColumns>, &Columns<&D::m_KontaktExport>},
    {32805, &Columns<&D::m_ProjektColumns>, &Columns<&D::m_ProjektExport>},
    {32806, &Columns<&D::m_DokumentColumns>, &Columns<&D::m_DokumentExport>},
    {32807, &Columns<&D::m_DiarColumns>, &Columns<&D::m_DiarExport>},
    {32813, &Columns<&D::m_PostaColumns>, &Columns<&D::m_PostaExport>},
    {221, &Columns<&D::m_VydavkyColumns>, &Columns<&D::m_VydavkyExport>},
    {32840, &Columns<&D::m_FakturyColumns>, &Columns<&D::m_FakturyExport>},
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
