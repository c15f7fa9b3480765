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
    NoNew | DeleteWithoutRight | PrintWithoutRight | CountWhileOpen | ExportInListOrder;
constexpr unsigned kCaseList = CountWhileOpen | ExportInListOrder;
constexpr FrameBar kNone = FrameBar::Count;
constexpr int kChoose = ListKindDef::kChooseAgenda;

// The case lists (all agendas and each one) share their bar, rights and count.
constexpr ListKindDef CaseList(ListKindDef k)
{
    k.forcedSwitch = true;
    k.rightsArea = RightsArea::Projekt;
    k.group = ListGroup::Spisy;
    k.clearOnNew = kNewCase;
    k.flags = kCaseList;
    k.filterBar = FrameBar::ProjektBar;
    k.statusBar = FrameBar::ProjektStatus;
    k.barValueCount = 11;
    k.countTable = "Spisy";
    k.countIdColumn = "Spisy.ID";
    k.reportRegister = k.stateKind; // the register of a case list is its view kind
    return k;
}

// The invoicing lists (every kind and each one) likewise.
constexpr ListKindDef InvoiceList(ListKindDef k)
{
    k.forcedSwitch = true;
    k.rightsArea = RightsArea::Faktury;
    k.group = ListGroup::Faktury;
    k.flags = kInvoices;
    k.filterBar = FrameBar::FakturyBar;
    k.statusBar = FrameBar::FakturyStatus;
    k.barValueCount = 17;
    k.countTable = "Faktura";
    k.countIdColumn = "Faktura.ID";
    k.reportRegister = 12 + (k.stateKind - ViewKind::Fakturacia); // 12 to 15
    return k;
}

// One row per view kind, in the navigation tree's order (the row is the kind).
const ListKindDef kKinds[ViewKind::Count] = {
    {.treeText = "Vestoria", .treeParent = -1},
    {.treeText = "Klienti/Subjekty",
     .treeImage = 1,
     .treeParent = 0,
     .rightsArea = RightsArea::Partner,
     .group = ListGroup::Partner,
     .filterBar = FrameBar::PartnerBar,
     .barValueCount = 5,
     .stateKind = ViewKind::Partner,
     .contextSlot = OwnerLinkIds::CurrentPartnerId,
     .exportTitle = "Zoznam klientov",
     .countTable = "Partner",
     .countIdColumn = "Partner.ID",
     .reportRegister = 1},
    {.treeText = "Kontakty/Klienti občania",
     .treeImage = 2,
     .treeParent = 0,
     .rightsArea = RightsArea::Kontakt,
     .group = ListGroup::Kontakt,
     .clearOnNew = Ctx(OwnerLinkIds::CurrentSpisId) | Ctx(OwnerLinkIds::CurrentPartnerId),
     .filterBar = FrameBar::KontaktBar,
     .barValueCount = 5,
     .stateKind = ViewKind::Kontakt,
     .contextSlot = OwnerLinkIds::CurrentKontaktId,
     .exportTitle = "Zoznam kontaktov",
     .countTable = "Kontakt",
     .countIdColumn = "Kontakt.ID",
     .reportRegister = 2},
    CaseList({.treeText = "Spisy",
              .treeParent = 0,
              .agenda = kChoose,
              .stateKind = ViewKind::Spisy,
              .exportTitle = "Zoznam spisov"}),
    CaseList({.treeText = "Trestné veci",
              .treeImage = 4,
              .treeParent = 3,
              .agenda = 1,
              .stateKind = ViewKind::Trestne,
              .exportTitle = "Trestné veci",
              .kindCondition = "Spisy.ID_Druh = 1"}),
    CaseList({.treeText = "Sporová agenda",
              .treeImage = 4,
              .treeParent = 3,
              .agenda = 2,
              .stateKind = ViewKind::Sporove,
              .exportTitle = "Sporová agenda",
              .kindCondition = "Spisy.ID_Druh = 2"}),
    CaseList({.treeText = "Nesporová obchodná agenda",
              .treeImage = 4,
              .treeParent = 3,
              .agenda = 3,
              .stateKind = ViewKind::NesporObch,
              .exportTitle = "Nesporová obchodná agenda",
              .kindCondition = "Spisy.ID_Druh = 3"}),
    CaseList({.treeText = "Nesporová agenda - občania",
              .treeImage = 4,
              .treeParent = 3,
              .agenda = 4,
              .stateKind = ViewKind::NesporObcan,
              .exportTitle = "Nesporová agenda - občania",
              .kindCondition = "Spisy.ID_Druh = 4"}),
    {.treeText = "Dokumenty",
     .treeImage = 5,
     .treeParent = 0,
     .rightsArea = RightsArea::Dokument,
     .group = ListGroup::Dokument,
     .clearOnNew = kNewFiled,
     .flags = CountWhileOpen,
     .filterBar = FrameBar::DokumentBar,
     .barValueCount = 12,
     .stateKind = ViewKind::Dokument,
     .contextSlot = OwnerLinkIds::CurrentDokumentId,
     .exportTitle = "Zoznam dokumentov",
     .countTable = "Dokument",
     .countIdColumn = "Dokument.ID",
     .reportRegister = 8},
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
     .flags = ExportInListOrder,
     .updates = ListUpdates::Planning,
     .filterBar = FrameBar::DiarBar,
     .barValueCount = 12,
     .stateKind = ViewKind::DiarTree,
     .contextSlot = OwnerLinkIds::CurrentDiarId,
     .exportTitle = "Zoznam úkonov",
     .countTable = "Diar",
     .countIdColumn = "Diar.ID",
     .reportRegister = 9},
    // Communication has no rights area: its record commands need a row only.
    {.treeText = "Komunikácia",
     .treeImage = 8,
     .treeParent = 0,
     .group = ListGroup::Posta,
     .clearOnNew = kNewFiled,
     .flags = NewWithoutRight | ShowWithoutRight | DeleteWithoutRight | PrintWithoutRight,
     .filterBar = FrameBar::PostaBar,
     .barValueCount = 12,
     .stateKind = ViewKind::Posta,
     .contextSlot = OwnerLinkIds::CurrentPostaId,
     .exportTitle = "Komunikácia export",
     .countTable = "Posta",
     .countIdColumn = "Posta.ID",
     .reportRegister = 10},
    {.treeText = "Výdavky",
     .treeImage = 9,
     .treeParent = 0,
     .rightsArea = RightsArea::Vydavky,
     .group = ListGroup::Vydavky,
     .clearOnNew = kNewAll,
     .flags = CountWhileOpen | ExportInListOrder,
     .filterBar = FrameBar::VydavkyBar,
     .statusBar = FrameBar::VydavkyStatus,
     .barValueCount = 18,
     .stateKind = ViewKind::Vydavky,
     .exportTitle = "Výdavky export",
     .countTable = "Vydavky",
     .reportRegister = 11},
    // The invoicing area has only a view right; invoices are made from case files.
    InvoiceList({.treeText = "Fakturácia",
                 .treeParent = 0,
                 .stateKind = ViewKind::Fakturacia,
                 .exportTitle = "Faktúry"}),
    InvoiceList({.treeText = "Faktúry",
                 .treeImage = 10,
                 .treeParent = 13,
                 .stateKind = ViewKind::Faktury,
                 .exportTitle = "Faktúry",
                 .kindCondition = "Faktura.ID_Druh = 1"}),
    InvoiceList({.treeText = "Zálohové faktúry",
                 .treeImage = 11,
                 .treeParent = 13,
                 .stateKind = ViewKind::Zalohove,
                 .exportTitle = "Zálohové faktury",
                 .kindCondition = "Faktura.ID_Druh = 2"}),
    InvoiceList({.treeText = "Trovy",
                 .treeImage = 12,
                 .treeParent = 13,
                 .stateKind = ViewKind::Trovy,
                 .exportTitle = "Trovy právneho konania",
                 .kindCondition = "Faktura.ID_Druh = 3"}),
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
