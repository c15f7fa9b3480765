#include "core/ListKinds.h"

#include "core/NewRows.h"
#include "core/Rights.h"
#include "core/TessaroDoc.h"

#include <QStringList>

namespace {

constexpr unsigned Ctx(int id)
{
    return 1u << id;
}

using namespace ListKindFlag;
constexpr unsigned kNewCase = Ctx(OwnerLinkIds::CurrentKontaktId) | Ctx(OwnerLinkIds::CurrentPartnerId);
constexpr unsigned kNewFiled = kNewCase | Ctx(OwnerLinkIds::CurrentSpisId);
constexpr unsigned kNewAll = (1u << OwnerLinkIds::Count) - 1;
constexpr unsigned kInvoices =
    NoNew | DeleteWithoutRight | PrintWithoutRight | Prints | CountWhileOpen | ExportInListOrder;
constexpr unsigned kCaseList = Prints | CountWhileOpen | ExportInListOrder;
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
     .flags = Prints,
     .filterBar = FrameBar::PartnerBar,
     .barValueCount = 5,
     .stateKind = ViewKind::Partner,
     .contextSlot = OwnerLinkIds::CurrentPartnerId,
     .exportTitle = "Zoznam klientov",
     .countTable = "Partner",
     .countIdColumn = "Partner.ID"},
    {.treeText = "Kontakty/Klienti občania",
     .treeImage = 2,
     .treeParent = 0,
     .rightsArea = RightsArea::Kontakt,
     .group = ListGroup::Kontakt,
     .clearOnNew = Ctx(OwnerLinkIds::CurrentSpisId) | Ctx(OwnerLinkIds::CurrentPartnerId),
     .flags = Prints,
     .filterBar = FrameBar::KontaktBar,
     .barValueCount = 5,
     .stateKind = ViewKind::Kontakt,
     .contextSlot = OwnerLinkIds::CurrentKontaktId,
     .exportTitle = "Zoznam kontaktov",
     .countTable = "Kontakt",
     .countIdColumn = "Kontakt.ID"},
    {.treeText = "Spisy",
     .treeParent = 0,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = kChoose,
     .clearOnNew = kNewCase,
     .flags = kCaseList,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .barValueCount = 11,
     .stateKind = ViewKind::Spisy,
     .exportTitle = "Zoznam spisov",
     .countTable = "Spisy",
     .countIdColumn = "Spisy.ID"},
    {.treeText = "Trestné veci",
     .treeImage = 4,
     .treeParent = 3,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = 1,
     .clearOnNew = kNewCase,
     .flags = kCaseList,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .barValueCount = 11,
     .stateKind = ViewKind::Trestne,
     .exportTitle = "Trestné veci",
     .countTable = "Spisy",
     .countIdColumn = "Spisy.ID",
     .kindCondition = "Spisy.ID_Druh = 1"},
    {.treeText = "Sporová agenda",
     .treeImage = 4,
     .treeParent = 3,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = 2,
     .clearOnNew = kNewCase,
     .flags = kCaseList,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .barValueCount = 11,
     .stateKind = ViewKind::Sporove,
     .exportTitle = "Sporová agenda",
     .countTable = "Spisy",
     .countIdColumn = "Spisy.ID",
     .kindCondition = "Spisy.ID_Druh = 2"},
    {.treeText = "Nesporová obchodná agenda",
     .treeImage = 4,
     .treeParent = 3,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = 3,
     .clearOnNew = kNewCase,
     .flags = kCaseList,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .barValueCount = 11,
     .stateKind = ViewKind::NesporObch,
     .exportTitle = "Nesporová obchodná agenda",
     .countTable = "Spisy",
     .countIdColumn = "Spisy.ID",
     .kindCondition = "Spisy.ID_Druh = 3"},
    {.treeText = "Nesporová agenda - občania",
     .treeImage = 4,
     .treeParent = 3,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Projekt,
     .group = ListGroup::Spisy,
     .agenda = 4,
     .clearOnNew = kNewCase,
     .flags = kCaseList,
     .filterBar = FrameBar::ProjektBar,
     .statusBar = FrameBar::ProjektStatus,
     .barValueCount = 11,
     .stateKind = ViewKind::NesporObcan,
     .exportTitle = "Nesporová agenda - občania",
     .countTable = "Spisy",
     .countIdColumn = "Spisy.ID",
     .kindCondition = "Spisy.ID_Druh = 4"},
    {.treeText = "Dokumenty",
     .treeImage = 5,
     .treeParent = 0,
     .rightsArea = RightsArea::Dokument,
     .group = ListGroup::Dokument,
     .clearOnNew = kNewFiled,
     .flags = Prints | CountWhileOpen,
     .filterBar = FrameBar::DokumentBar,
     .barValueCount = 12,
     .stateKind = ViewKind::Dokument,
     .contextSlot = OwnerLinkIds::CurrentDokumentId,
     .exportTitle = "Zoznam dokumentov",
     .countTable = "Dokument",
     .countIdColumn = "Dokument.ID"},
    {.treeText = "Úkon/Plánovanie",
     .treeImage = 6,
     .treeParent = 0,
     .rightsArea = RightsArea::Diar,
     .group = ListGroup::Diar,
     .flags = ShowAlways | DeleteItem | NoExport,
     .updates = ListUpdates::WeekItem,
     .filterBar = FrameBar::DiarTreeBar,
     .barValueCount = 12,
     .stateKind = ViewKind::DiarTree},
    {.treeText = "Zobraziť zoznam",
     .treeImage = 7,
     .treeParent = 9,
     .rightsArea = RightsArea::Diar,
     .group = ListGroup::Diar,
     .flags = Prints | ExportInListOrder,
     .updates = ListUpdates::Planning,
     .filterBar = FrameBar::DiarBar,
     .barValueCount = 12,
     .stateKind = ViewKind::DiarTree,
     .contextSlot = OwnerLinkIds::CurrentDiarId,
     .exportTitle = "Zoznam úkonov",
     .countTable = "Diar",
     .countIdColumn = "Diar.ID"},
    // Communication has no rights area: its record commands need a row only.
    {.treeText = "Komunikácia",
     .treeImage = 8,
     .treeParent = 0,
     .group = ListGroup::Posta,
     .clearOnNew = kNewFiled,
     .flags = NewWithoutRight | ShowWithoutRight | DeleteWithoutRight | PrintWithoutRight | Prints,
     .filterBar = FrameBar::PostaBar,
     .barValueCount = 12,
     .stateKind = ViewKind::Posta,
     .contextSlot = OwnerLinkIds::CurrentPostaId,
     .exportTitle = "Komunikácia export",
     .countTable = "Posta",
     .countIdColumn = "Posta.ID"},
    {.treeText = "Výdavky",
     .treeImage = 9,
     .treeParent = 0,
     .rightsArea = RightsArea::Vydavky,
     .group = ListGroup::Vydavky,
     .clearOnNew = kNewAll,
     .flags = Prints | CountWhileOpen | ExportInListOrder,
     .filterBar = FrameBar::VydavkyBar,
     .statusBar = FrameBar::VydavkyStatus,
     .barValueCount = 18,
     .stateKind = ViewKind::Vydavky,
     .exportTitle = "Výdavky export",
     .countTable = "Vydavky"},
    // The invoicing area has only a view right; invoices are made from case files.
    {.treeText = "Fakturácia",
     .treeParent = 0,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Faktury,
     .group = ListGroup::Faktury,
     .flags = kInvoices,
     .filterBar = FrameBar::FakturyBar,
     .statusBar = FrameBar::FakturyStatus,
     .barValueCount = 17,
     .stateKind = ViewKind::Fakturacia,
     .exportTitle = "Faktúry",
     .countTable = "Faktura",
     .countIdColumn = "Faktura.ID"},
    {.treeText = "Faktúry",
     .treeImage = 10,
     .treeParent = 13,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Faktury,
     .group = ListGroup::Faktury,
     .flags = kInvoices,
     .filterBar = FrameBar::FakturyBar,
     .statusBar = FrameBar::FakturyStatus,
     .barValueCount = 17,
     .stateKind = ViewKind::Faktury,
     .exportTitle = "Faktúry",
     .countTable = "Faktura",
     .countIdColumn = "Faktura.ID",
     .kindCondition = "Faktura.ID_Druh = 1"},
    {.treeText = "Zálohové faktúry",
     .treeImage = 11,
     .treeParent = 13,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Faktury,
     .group = ListGroup::Faktury,
     .flags = kInvoices,
     .filterBar = FrameBar::FakturyBar,
     .statusBar = FrameBar::FakturyStatus,
     .barValueCount = 17,
     .stateKind = ViewKind::Zalohove,
     .exportTitle = "Zálohové faktury",
     .countTable = "Faktura",
     .countIdColumn = "Faktura.ID",
     .kindCondition = "Faktura.ID_Druh = 2"},
    {.treeText = "Trovy",
     .treeImage = 12,
     .treeParent = 13,
     .forcedSwitch = true,
     .rightsArea = RightsArea::Faktury,
     .group = ListGroup::Faktury,
     .flags = kInvoices,
     .filterBar = FrameBar::FakturyBar,
     .statusBar = FrameBar::FakturyStatus,
     .barValueCount = 17,
     .stateKind = ViewKind::Trovy,
     .exportTitle = "Trovy právneho konania",
     .countTable = "Faktura",
     .countIdColumn = "Faktura.ID",
     .kindCondition = "Faktura.ID_Druh = 3"},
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

QString CountAllStatement(const ListKindDef& def)
{
    if (!def.countTable)
        return QString();
    QStringList parts;
    if (def.kindCondition)
        parts << QStringLiteral("(") + QString::fromUtf8(def.kindCondition) + QStringLiteral(")");
    if (def.countIdColumn)
        parts << UnmarkedRowsCondition(QString::fromUtf8(def.countIdColumn));
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(def.countTable);
    if (!parts.isEmpty())
        sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return sql;
}

const ListGroupDef* ListGroupOf(int group)
{
    return group >= 0 && group < ListGroup::Count ? &kGroups[group] : nullptr;
}
