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
    {.treeText = "Vestoria", .treeParent = -1},
    {.treeText = "Klienti/Subjekty",
     .treeImage = 1,
     .treeParent = 0,
     .rightsArea = RightsArea::Partner,
     .group = ListGroup::Partner,
     .filterBar = FrameBar::PartnerBar,
     .filterShown = &D::m_bPartnerFilter,
     .barValues = &Bar<&D::m_PartnerBarValues>,
     .search = &D::m_strPartnerSearch},
    {.treeText = "Kontakty/Klienti občania",
     .treeImage = 2,
     .treeParent = 0,
     .rightsArea = RightsArea::Kontakt,
     .group = ListGroup::Kontakt,
     .clearOnNew = Ctx(OwnerLinkIds::CurrentSpisId) | Ctx(OwnerLinkIds::CurrentPartnerId),
     .filterBar = FrameBar::KontaktBar,
     .filterShown = &D::m_bKontaktFilter,
     .barValues = &Bar<&D::m_KontaktBarValues>,
     .search = &D::m_strKontaktSearch},
    {.treeText = "Spisy",
     .treeParent = 0,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = kChoose,
     .clearOnNew = kNewCase,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .filterShown = &D::m_bProjektFilter,
     .barValues = &Bar<&D::m_ProjektBarValues>,
     .search = &D::m_strProjektSearch},
    {.treeText = "Trestné veci",
     .treeImage = 4,
     .treeParent = 3,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = 1,
     .clearOnNew = kNewCase,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .filterShown = &D::m_bProjektFilter,
     .barValues = &Bar<&D::m_TrestnaBarValues>,
     .search = &D::m_strTrestnaSearch},
    {.treeText = "Sporová agenda",
     .treeImage = 4,
     .treeParent = 3,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = 2,
     .clearOnNew = kNewCase,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .filterShown = &D::m_bProjektFilter,
     .barValues = &Bar<&D::m_SporovaBarValues>,
     .search = &D::m_strSporovaSearch},
    {.treeText = "Nesporová obchodná agenda",
     .treeImage = 4,
     .treeParent = 3,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = 3,
     .clearOnNew = kNewCase,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .filterShown = &D::m_bProjektFilter,
     .barValues = &Bar<&D::m_NesporObchodBarValues>,
     .search = &D::m_strNesporObchodSearch},
    {.treeText = "Nesporová agenda - občania",
     .treeImage = 4,
     .treeParent = 3,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = 4,
     .clearOnNew = kNewCase,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .filterShown = &D::m_bProjektFilter,
     .barValues = &Bar<&D::m_NesporObcanBarValues>,
     .search = &D::m_strNesporObcanSearch},
    {.treeText = "Dokumenty",
     .treeImage = 5,
     .treeParent = 0,
     .rightsArea = RightsArea::Dokument,
     .group = ListGroup::Dokument,
     .clearOnNew = kNewFiled,
     .filterBar = FrameBar::DokumentBar,
     .filterShown = &D::m_bDokumentFilter,
     .barValues = &Bar<&D::m_DokumentBarValues>,
     .search = &D::m_strDokumentSearch},
    {.treeText = "Úkon/Plánovanie",
     .treeImage = 6,
     .treeParent = 0,
     .rightsArea = RightsArea::Diar,
     .group = ListGroup::Diar,
     .flags = ShowAlways | DeleteItem | NoExport,
     .updates = ListUpdates::WeekItem,
     .filterBar = FrameBar::DiarTreeBar,
     .filterShown = &D::m_bDiarFilter,
     .barValues = &Bar<&D::m_DiarBarValues>,
     .search = &D::m_strDiarSearch},
    {.treeText = "Zobraziť zoznam",
     .treeImage = 7,
     .treeParent = 9,
     .rightsArea = RightsArea::Diar,
     .group = ListGroup::Diar,
     .updates = ListUpdates::Planning,
     .filterBar = FrameBar::DiarBar,
     .filterShown = &D::m_bDiarFilter,
     .barValues = &Bar<&D::m_DiarBarValues>,
     .search = &D::m_strDiarSearch},
    // Communication has no rights area: its record commands need a row only.
    {.treeText = "Komunikácia",
     .treeImage = 8,
     .treeParent = 0,
     .group = ListGroup::Posta,
     .clearOnNew = kNewFiled,
     .flags = NewWithoutRight | ShowWithoutRight | DeleteWithoutRight | PrintWithoutRight,
     .filterBar = FrameBar::PostaBar,
     .filterShown = &D::m_bPostaFilter,
     .barValues = &Bar<&D::m_PostaBarValues>,
     .search = &D::m_strPostaSearch},
    {.treeText = "Výdavky",
     .treeImage = 9,
     .treeParent = 0,
     .rightsArea = RightsArea::Vydavky,
     .group = ListGroup::Vydavky,
     .clearOnNew = kNewAll,
     .filterBar = FrameBar::VydavkyBar,
     .statusBar = FrameBar::VydavkyStatus,
     .filterShown = &D::m_bVydavkyFilter,
     .barValues = &Bar<&D::m_VydavkyBarValues>,
     .search = &D::m_strVydavkySearch},
    // The invoicing area has only a view right; invoices are made from case files.
    {.treeText = "Fakturácia",
     .treeParent = 0,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Faktury,
     .group = ListGroup::Faktury,
     .flags = kInvoices,
     .filterBar = FrameBar::FakturyBar,
     .statusBar = FrameBar::FakturyStatus,
     .filterShown = &D::m_bFakturyFilter,
     .barValues = &Bar<&D::m_FakturaciaBarValues>,
     .search = &D::m_strFakturaciaSearch},
    {.treeText = "Faktúry",
     .treeImage = 10,
     .treeParent = 13,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Faktury,
     .group = ListGroup::Faktury,
     .flags = kInvoices,
     .filterBar = FrameBar::FakturyBar,
     .statusBar = FrameBar::FakturyStatus,
     .filterShown = &D::m_bFakturyFilter,
     .barValues = &Bar<&D::m_FakturyBarValues>,
     .search = &D::m_strFakturySearch},
    {.treeText = "Zálohové faktúry",
     .treeImage = 11,
     .treeParent = 13,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Faktury,
     .group = ListGroup::Faktury,
     .flags = kInvoices,
     .filterBar = FrameBar::FakturyBar,
     .statusBar = FrameBar::FakturyStatus,
     .filterShown = &D::m_bFakturyFilter,
     .barValues = &Bar<&D::m_ZalohoveBarValues>,
     .search = &D::m_strZalohoveSearch},
    {.treeText = "Trovy",
     .treeImage = 12,
     .treeParent = 13,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Faktury,
     .group = ListGroup::Faktury,
     .flags = kInvoices,
     .filterBar = FrameBar::FakturyBar,
     .statusBar = FrameBar::FakturyStatus,
     .filterShown = &D::m_bFakturyFilter,
     .barValues = &Bar<&D::m_TrovyBarValues>,
     .search = &D::m_strTrovySearch},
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
