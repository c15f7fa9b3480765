/*
 * Describes the program's lists in constant tables and answers lookups on them. A view kind number
 * picks a row of kKinds, which gives the list's place in the tree, rights, bars, counting and
 * report register. The group in that row picks a row of kGroups, which gives the captions, default
 * columns and menu texts shared by related lists. CaseList and InvoiceList fill in what the rows
 * of their families have in common while the table is built. Both tables are reached by position,
 * so their rows must keep the order of ViewKind and ListGroup. Nothing here changes at run time,
 * and the lookups hand out references, pointers or a span into these tables.
 */
#include "core/ListKinds.h"

#include "core/NewRows.h"
#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "resources/CommandIds.h"

#include <QStringList>
#include <iterator>

namespace {

using namespace ListKindFlag;
// InvoiceList gives this set to all four invoicing rows, so a flag added here changes each of
// them. It holds all of kCaseList and adds NoNew and the two WithoutRight flags for deleting and
// printing.
constexpr unsigned kInvoices =
    NoNew | DeleteWithoutRight | PrintWithoutRight | CountWhileOpen | ExportInListOrder;
// Without NoNew and the WithoutRight flags of kInvoices, so the case lists keep creating, and the
// rights for deleting and printing, as their rights area has them.
constexpr unsigned kCaseList = CountWhileOpen | ExportInListOrder;
constexpr FrameBar kNone = FrameBar::Count;
constexpr int kChoose = ListKindDef::kChooseAgenda;
// Bar values that start as "no bound": the date range at values 0 to 7, and
// the two further ranges of the expense and invoice bars.
constexpr unsigned kDateFrom = 1u << 0 | 1u << 4;
// Bit n stands for bar value n, so this marks values 0, 4, 8 and 12: one every four values. As a
// number it is 1 + 16 + 256 + 4096 = 4369. A bar using it needs at least 13 values; the expense
// bar has 18 and the invoice bar 17.
constexpr unsigned kFourDates = kDateFrom | 1u << 8 | 1u << 12;

// The case lists (all agendas and each one) share their bar, rights and count.
constexpr ListKindDef CaseList(ListKindDef k)
{
    // The row comes in by value with just its own texts, tree place, agenda, stateKind and
    // condition. Whatever is assigned from here on replaces what the row said, so a flag or bar
    // written in a single case row would be lost. To make one case list differ, set the field on
    // the returned copy or leave it out of this function.
    k.forcedSwitch = true;
    k.rightsArea = RightsArea::Projekt;
    k.group = ListGroup::Spisy;
    k.flags = kCaseList;
    k.filterBar = FrameBar::ProjektBar;
    k.statusBar = FrameBar::ProjektStatus;
    // The bar's values are numbered 0 to 10, which covers both bits of kDateFrom (0 and 4).
    // Lowering the count must not leave a marked value outside it.
    k.barValueCount = 11;
    k.barNulls = kDateFrom;
    k.countTable = "Spisy";
    // Having an ID column sends CountAllStatement through UnmarkedRowsCount instead of the plain
    // COUNT(*). It is qualified with the table name, as are the kind conditions.
    k.countIdColumn = "Spisy.ID";
    // Reads stateKind from the row, so each case row must set it before it is passed in. The kinds
    // follow the rows, which gives "Spisy" register 3 and the four agendas 4 to 7, just below the
    // 8 written out for documents. A view kind inserted earlier in the table would shift these
    // numbers but not the literal ones.
    k.reportRegister = k.stateKind; // the register of a case list is its view kind
    return k;
}

// The invoicing lists (every kind and each one) likewise.
constexpr ListKindDef InvoiceList(ListKindDef k)
{
    // Works as CaseList does: the row supplies its texts, tree place, stateKind and condition, and
    // the assignments below overwrite anything else it set. The parent row "Fakturácia" has no
    // kindCondition and so counts all invoices, while its three children narrow the same table to
    // ID_Druh 1, 2 and 3.
    k.forcedSwitch = true;
    k.rightsArea = RightsArea::Faktury;
    k.group = ListGroup::Faktury;
    k.flags = kInvoices;
    k.filterBar = FrameBar::FakturyBar;
    k.statusBar = FrameBar::FakturyStatus;
    // Values 0 to 16, so the highest bit of kFourDates, 12, still falls inside the bar.
    k.barValueCount = 17;
    k.barNulls = kFourDates;
    k.countTable = "Faktura";
    k.countIdColumn = "Faktura.ID";
    // Counts from the parent kind, so the four invoicing kinds must stay next to each other and in
    // this order. For example, Zalohove lies two after Fakturacia and gets 12 + 2 = 14. Unlike the
    // case lists' registers, these stay the same when the whole block of kinds moves.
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
     .exportTitle = "Zoznam klientov",
     .countTable = "Partner",
     .countIdColumn = "Partner.ID",
     .reportRegister = 1,
     .settings = "Partner"},
    {.treeText = "Kontakty/Klienti občania",
     .treeImage = 2,
     .treeParent = 0,
     .rightsArea = RightsArea::Kontakt,
     .group = ListGroup::Kontakt,
     .filterBar = FrameBar::KontaktBar,
     .barValueCount = 5,
     .stateKind = ViewKind::Kontakt,
     .exportTitle = "Zoznam kontaktov",
     .countTable = "Kontakt",
     .countIdColumn = "Kontakt.ID",
     .reportRegister = 2,
     .settings = "Kontakt"},
    CaseList({.treeText = "Spisy",
              .treeParent = 0,
              .agenda = kChoose,
              .stateKind = ViewKind::Spisy,
              .exportTitle = "Zoznam spisov",
              .settings = "Projekt"}),
    CaseList({.treeText = "Trestné veci",
              .treeImage = 4,
              .treeParent = 3,
              .agenda = 1,
              .stateKind = ViewKind::Trestne,
              .exportTitle = "Trestné veci",
              .kindCondition = "Spisy.ID_Druh = 1",
              .settings = "Trestna"}),
    CaseList({.treeText = "Sporová agenda",
              .treeImage = 4,
              .treeParent = 3,
              .agenda = 2,
              .stateKind = ViewKind::Sporove,
              .exportTitle = "Sporová agenda",
              .kindCondition = "Spisy.ID_Druh = 2",
              .settings = "Sporova"}),
    CaseList({.treeText = "Nesporová obchodná agenda",
              .treeImage = 4,
              .treeParent = 3,
              .agenda = 3,
              .stateKind = ViewKind::NesporObch,
              .exportTitle = "Nesporová obchodná agenda",
              .kindCondition = "Spisy.ID_Druh = 3",
              .settings = "NesporObchod"}),
    CaseList({.treeText = "Nesporová agenda - občania",
              .treeImage = 4,
              .treeParent = 3,
              .agenda = 4,
              .stateKind = ViewKind::NesporObcan,
              .exportTitle = "Nesporová agenda - občania",
              .kindCondition = "Spisy.ID_Druh = 4",
              .settings = "NesporObcan"}),
    {.treeText = "Dokumenty",
     .treeImage = 5,
     .treeParent = 0,
     .rightsArea = RightsArea::Dokument,
     .group = ListGroup::Dokument,
     .flags = CountWhileOpen,
     .filterBar = FrameBar::DokumentBar,
     .barValueCount = 12,
     .stateKind = ViewKind::Dokument,
     .exportTitle = "Zoznam dokumentov",
     .countTable = "Dokument",
     .countIdColumn = "Dokument.ID",
     .reportRegister = 8,
     .settings = "Dokument",
     .barNulls = kDateFrom | 1u << 10 | 1u << 11},
    {.treeText = "Úkon/Plánovanie",
     .treeImage = 6,
     .treeParent = 0,
     .rightsArea = RightsArea::Diar,
     .group = ListGroup::Diar,
     .flags = ShowAlways | DeleteItem | NoExport,
     .updates = ListUpdates::WeekItem,
     .filterBar = FrameBar::DiarTreeBar,
     .barValueCount = 12,
     .stateKind = ViewKind::DiarTree,
     .settings = "Diar",
     .barNulls = kDateFrom},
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
     .exportTitle = "Zoznam úkonov",
     .countTable = "Diar",
     .countIdColumn = "Diar.ID",
     .reportRegister = 9},
    // Communication has no rights area: its record commands need a row only.
    {.treeText = "Komunikácia",
     .treeImage = 8,
     .treeParent = 0,
     .group = ListGroup::Posta,
     .flags = NewWithoutRight | ShowWithoutRight | DeleteWithoutRight | PrintWithoutRight,
     .filterBar = FrameBar::PostaBar,
     .barValueCount = 12,
     .stateKind = ViewKind::Posta,
     .exportTitle = "Komunikácia export",
     .countTable = "Posta",
     .countIdColumn = "Posta.ID",
     .reportRegister = 10,
     .settings = "Posta",
     .barNulls = kDateFrom},
    {.treeText = "Výdavky",
     .treeImage = 9,
     .treeParent = 0,
     .rightsArea = RightsArea::Vydavky,
     .group = ListGroup::Vydavky,
     .flags = CountWhileOpen | ExportInListOrder,
     .filterBar = FrameBar::VydavkyBar,
     .statusBar = FrameBar::VydavkyStatus,
     .barValueCount = 18,
     .stateKind = ViewKind::Vydavky,
     .exportTitle = "Výdavky export",
     .countTable = "Vydavky",
     .reportRegister = 11,
     .settings = "Vydavky",
     .barNulls = kFourDates},
    // The invoicing area has only a view right; invoices are made from case files.
    InvoiceList({.treeText = "Fakturácia",
                 .treeParent = 0,
                 .stateKind = ViewKind::Fakturacia,
                 .exportTitle = "Faktúry",
                 .settings = "Fakturacia"}),
    InvoiceList({.treeText = "Faktúry",
                 .treeImage = 10,
                 .treeParent = 13,
                 .stateKind = ViewKind::Faktury,
                 .exportTitle = "Faktúry",
                 .kindCondition = "Faktura.ID_Druh = 1",
                 .settings = "Faktury"}),
    InvoiceList({.treeText = "Zálohové faktúry",
                 .treeImage = 11,
                 .treeParent = 13,
                 .stateKind = ViewKind::Zalohove,
                 .exportTitle = "Zálohové faktury",
                 .kindCondition = "Faktura.ID_Druh = 2",
                 .settings = "Zalohove"}),
    InvoiceList({.treeText = "Trovy",
                 .treeImage = 12,
                 .treeParent = 13,
                 .stateKind = ViewKind::Trovy,
                 .exportTitle = "Trovy právneho konania",
                 .kindCondition = "Faktura.ID_Druh = 3",
                 .settings = "Trovy"}),
};

// The column layouts: the captions of the list's and the export's entries
// and the list's default columns.
constexpr const char* kPartnerCaptions[] = {
    "Názov",   "Interné číslo", "Názov 1", "IČO",      "DIČ",
    "Autor",   "Ulica",         "PSC",     "Mesto",    "Kontakty/Klienti občania",
    "Telefón", "Mobil",         "Fax",     "Ústredňa", "Mail"};
// The first 15 entries repeat kPartnerCaptions in the same order and seven that only the export
// has follow, from "www" to "Iné". An entry number from 1 to 15 therefore means the same column in
// both.
constexpr const char* kPartnerExportCaptions[] = {"Názov",      "Interné číslo",
                                                  "Názov 1",    "IČO",
                                                  "DIČ",        "Autor",
                                                  "Ulica",      "PSC",
                                                  "Mesto",      "Kontakty/Klienti občania",
                                                  "Telefón",    "Mobil",
                                                  "Fax",        "Ústredňa",
                                                  "Mail",       "www",
                                                  "Banka",      "Bankový účet",
                                                  "Zameranie",  "Vztah",
                                                  "Zvláštnosť", "Iné"};
// In each default, the first number is the entry in the list's captions, counted from 1, the
// second its place on screen, and true marks the column the list starts sorted by. Here that shows
// "Názov", "Mesto" and "Ulica", because entry 9 takes place 2 and entry 7 place 3. Inserting a
// caption in the middle shifts the entries after it, so these numbers must be changed with it.
constexpr ColumnDefault kPartnerDefaults[] = {{1, 1, true}, {7, 3}, {9, 2}};

// Person and partner columns stand side by side here: "(partner)" and "Klienti/Subjekty" mark
// those of the partner, "práca" the work numbers of the person.
constexpr const char* kKontaktCaptions[] = {"Priezvisko",
                                            "Meno",
                                            "Titul",
                                            "Autor",
                                            "Oslovenie",
                                            "Ulica",
                                            "Mesto",
                                            "PSC",
                                            "Telefón práca",
                                            "Klienti/Subjekty",
                                            "Ulica (partner)",
                                            "Mesto (partner)",
                                            "PSC (partner)",
                                            "Klienti/Subjekty telefón",
                                            "Klienti/Subjekty mobil",
                                            "Mobil práca",
                                            "Klienti/Subjekty fax",
                                            "Fax práca",
                                            "Klienti/Subjekty ústredňa",
                                            "Ústredňa práca",
                                            "Mail"};
// Matches kKontaktCaptions only for the first 14 entries. Entry 15 is "Mail" here but
// "Klienti/Subjekty mobil" in the list, and the list's "Mail" is its entry 21. An entry number
// from one array must not be used in the other beyond that point.
constexpr const char* kKontaktExportCaptions[] = {"Priezvisko",
                                                  "Meno",
                                                  "Titul",
                                                  "Autor",
                                                  "Oslovenie",
                                                  "Ulica",
                                                  "Mesto",
                                                  "PSC",
                                                  "Telefón práca",
                                                  "Klienti/Subjekty",
                                                  "Ulica (partner)",
                                                  "Mesto (partner)",
                                                  "PSC (partner)",
                                                  "Klienti/Subjekty telefón",
                                                  "Mail",
                                                  "Funkcia",
                                                  "Oddelenie",
                                                  "WWW",
                                                  "Styky",
                                                  "Odbornosť",
                                                  "Zvláštnosť",
                                                  "Klienti/Subjekty mobil",
                                                  "Mobil práca",
                                                  "Klienti/Subjekty fax",
                                                  "Fax práca",
                                                  "Klienti/Subjekty ústredňa",
                                                  "Ústredňa práca",
                                                  "Iné"};
// Surname, first name, street and town, in that order. Entries 6 and 7 are the person's own
// address; the partner's street and town are entries 11 and 12.
constexpr ColumnDefault kKontaktDefaults[] = {{1, 1, true}, {2, 2}, {6, 3}, {7, 4}};

constexpr const char* kSpisyCaptions[] = {
    "Číslo", "Druh agendy", "Prevzaté", "Ukončené", "Vec", "Značka", "Protistrana/ďaľší účastník", "Klient"};
// The same eight columns in the same order as the list. Only two captions differ: the first reads
// "Číslo spisu" and the seventh is shortened to "Protistrana".
constexpr const char* kSpisyExportCaptions[] = {"Číslo spisu", "Druh agendy", "Prevzaté",    "Ukončené",
                                                "Vec",         "Značka",      "Protistrana", "Klient"};
// Shows every entry of kSpisyCaptions in its own order, so a caption added there stays hidden by
// default until it gets an entry here.
constexpr ColumnDefault kSpisyDefaults[] = {{1, 1, true}, {2, 2}, {3, 3}, {4, 4},
                                            {5, 5},       {6, 6}, {7, 7}, {8, 8}};

constexpr const char* kDokumentCaptions[] = {"Číslo",
                                             "Názov",
                                             "Šanón",
                                             "Autor",
                                             "Dátum",
                                             "Druh",
                                             "Súbor",
                                             "Klienti/Subjekty",
                                             "Kontakty/Klienti občania",
                                             "Spis"};
// The ten list captions come first in the same order, then "Dôležitý", "Tajný" and "Poznámka",
// which the list does not offer.
constexpr const char* kDokumentExportCaptions[] = {"Číslo",
                                                   "Názov",
                                                   "Šanón",
                                                   "Autor",
                                                   "Dátum",
                                                   "Druh",
                                                   "Súbor",
                                                   "Klienti/Subjekty",
                                                   "Kontakty/Klienti občania",
                                                   "Spis",
                                                   "Dôležitý",
                                                   "Tajný",
                                                   "Poznámka"};
// Entries 3 and 4, "Šanón" and "Autor", are left out, so "Dátum", "Druh" and "Súbor" move up to
// places 3 to 5.
constexpr ColumnDefault kDokumentDefaults[] = {{1, 1, true}, {2, 2}, {5, 3}, {6, 4}, {7, 5}};

// Entry numbers matter twice here: kDiarDefaults points into this array, and it names entry 3 as
// the sorted column. Moving "Začiatok" would make the list start sorted by another column.
constexpr const char* kDiarCaptions[] = {"Typ",
                                         "Kategória",
                                         "Začiatok",
                                         "Koniec",
                                         "Vybavené",
                                         "Upozorniť",
                                         "Vybavuje",
                                         "Autor",
                                         "Názov",
                                         "Klienti/Subjekty",
                                         "Kontakty/Klienti občania",
                                         "Spis",
                                         "Hodiny",
                                         "Miesto"};
// Agrees with the list up to entry 9, "Názov". After it "Miesto" and the export's own "Popis" come
// in, so "Klienti/Subjekty" is entry 12 here and 10 in the list, and "Spis" and "Hodiny" change
// places.
constexpr const char* kDiarExportCaptions[] = {"Typ",
                                               "Kategória",
                                               "Začiatok",
                                               "Koniec",
                                               "Vybavené",
                                               "Upozorniť",
                                               "Vybavuje",
                                               "Autor",
                                               "Názov",
                                               "Miesto",
                                               "Popis",
                                               "Klienti/Subjekty",
                                               "Kontakty/Klienti občania",
                                               "Hodiny",
                                               "Spis"};
// The planning list starts sorted by "Začiatok", the third entry.
constexpr ColumnDefault kDiarDefaults[] = {{2, 3}, {3, 1, true}, {4, 4}, {5, 5}, {9, 2}};

constexpr const char* kPostaCaptions[] = {"Číslo pošty",
                                          "Popis",
                                          "Dátum",
                                          "Druh pošty",
                                          "Zapísal",
                                          "Spôsob doručenia",
                                          "Doručené",
                                          "Poštovné",
                                          "Klienti/Subjekty",
                                          "Kontakty/Klienti občania",
                                          "Spis"};
// The fourth place goes to entry 5, "Zapísal"; entry 4, "Druh pošty", is not shown by default.
constexpr ColumnDefault kPostaDefaults[] = {{1, 1, true}, {2, 2}, {3, 3}, {5, 4}};

// This group, like communication and invoicing, has no caption array of its own for the export:
// its row in kGroups leaves exportColumns out and sets exportSortsByFirst.
constexpr const char* kVydavkyCaptions[] = {"Dátum zapísania",
                                            "Za obdobie",
                                            "Popis výdavku",
                                            "Výška bez DPH",
                                            "DPH",
                                            "Kurz",
                                            "Výška s DPH",
                                            "Výška v Sk",
                                            "Mena",
                                            "Druh výdavku",
                                            "Poznámka",
                                            "Klienti/Subjekty",
                                            "Kontakty/Klienti občania",
                                            "Spis",
                                            "Zapísal"};
// Starts with the two date columns, goes on with the run of amounts from "Výška bez DPH" to "Mena"
// (entries 4 to 9 at places 3 to 8) and ends with "Zapísal". The description, entry 3, and entries
// 10 to 14 are left out.
constexpr ColumnDefault kVydavkyDefaults[] = {{1, 1, true}, {2, 2}, {4, 3}, {5, 4}, {6, 5},
                                              {7, 6},       {8, 7}, {9, 8}, {15, 9}};

constexpr const char* kFakturyCaptions[] = {"Číslo faktúry",    "Obdobie",          "K úhrade[Sk]",
                                            "Dátum vystavenia", "Dátum splatnosti", "Druh faktúry",
                                            "Číslo spisu",      "Uhradené[Sk]"};
// All eight entries are shown, but 3 and 4 change places: "Dátum vystavenia" comes third and "K
// úhrade[Sk]" fourth. The order of the captions is thus not the order on screen.
constexpr ColumnDefault kFakturyDefaults[] = {{1, 1, true}, {2, 2}, {3, 4}, {4, 3},
                                              {5, 5},       {6, 6}, {7, 7}, {8, 8}};

// One row per ListGroup.
const ListGroupDef kGroups[ListGroup::Count] = {
    {.columnCommand = 32803,
     .barCommand = cmd::PartnerBar,
     .columnMenu = "&Klienti/Subjekty...",
     .barMenu = "&Klienti/Subjekty",
     .settings = "Partner",
     .columns = kPartnerCaptions,
     .defaults = kPartnerDefaults,
     .exportColumns = kPartnerExportCaptions,
     .refillBarOnShow = true},
    {.columnCommand = 32804,
     .barCommand = cmd::KontaktBar,
     .columnMenu = "Kontakty/Klienti &občania...",
     .barMenu = "Kontakty/Klienti &občania",
     .barTip = "Ukáž alebo skry panel Kontakt fIlter",
     .settings = "Kontakt",
     .columns = kKontaktCaptions,
     .defaults = kKontaktDefaults,
     .exportColumns = kKontaktExportCaptions},
    {.columnCommand = 32805,
     .barCommand = cmd::ProjektBar,
     .columnMenu = "&Spisy...",
     .barMenu = "&Spisy",
     .settings = "Projekt",
     .columns = kSpisyCaptions,
     .defaults = kSpisyDefaults,
     .exportColumns = kSpisyExportCaptions},
    {.columnCommand = 32806,
     .barCommand = cmd::DokumentBar,
     .columnMenu = "&Dokumenty...",
     .barMenu = "&Dokument",
     .settings = "Dokument",
     .columns = kDokumentCaptions,
     .defaults = kDokumentDefaults,
     .exportColumns = kDokumentExportCaptions},
    // The planning lists have a bar each; the toggle acts on the current one.
    {.columnCommand = 32807,
     .barCommand = cmd::DiarBar,
     .columnMenu = "Úkon/Plá&novanie...",
     .barMenu = "Úkony/Plá&novanie",
     .barTip = "Ukáž alebo skry panel Plánovanie filter",
     .settings = "Diar",
     .columns = kDiarCaptions,
     .defaults = kDiarDefaults,
     .exportColumns = kDiarExportCaptions},
    {.columnCommand = 32813,
     .barCommand = cmd::PostaBar,
     .columnMenu = "Ko&munikácia...",
     .barMenu = "Ko&munikácia",
     .settings = "Posta",
     .columns = kPostaCaptions,
     .defaults = kPostaDefaults,
     .exportSortsByFirst = true},
    {.columnCommand = 221,
     .barCommand = cmd::VydavkyBar,
     .columnMenu = "&Výdavky...",
     .barMenu = "&Výdavky",
     .settings = "Vydavky",
     .columns = kVydavkyCaptions,
     .defaults = kVydavkyDefaults,
     .exportSortsByFirst = true},
    {.columnCommand = 32840,
     .barCommand = cmd::FakturyBar,
     .columnMenu = "&Fakturácia...",
     .barMenu = "&Fakturácia",
     .settings = "Faktury",
     .columns = kFakturyCaptions,
     .defaults = kFakturyDefaults,
     .exportSortsByFirst = true},
};

// The filter-bar slots; the two planning bars share their toggle.
const FilterBarDef kFilterBars[] = {
    {FrameBar::PartnerBar, cmd::PartnerBar, "Partner"}, {FrameBar::KontaktBar, cmd::KontaktBar, "Kontakt"},
    {FrameBar::ProjektBar, cmd::ProjektBar, "Projekt"}, {FrameBar::DokumentBar, cmd::DokumentBar, "Dokument"},
    {FrameBar::DiarBar, cmd::DiarBar, "Diar"},          {FrameBar::DiarTreeBar, cmd::DiarBar, "DiarTree"},
    {FrameBar::PostaBar, cmd::PostaBar, "Posta"},       {FrameBar::VydavkyBar, cmd::VydavkyBar, "Vydavky"},
    {FrameBar::FakturyBar, cmd::FakturyBar, "Faktury"},
};
// Stops the build when a bar is added between PartnerBar and Count without a row above. It relies
// on the filter bars being the last values of FrameBar, with the status bars before them. It
// compares numbers only: nine rows for nine slots pass even if one bar is listed twice and another
// is absent.
static_assert(std::size(kFilterBars) ==
              static_cast<size_t>(FrameBar::Count) - static_cast<size_t>(FrameBar::PartnerBar));

} // namespace

// Takes any number and always gives a row, so callers need no null check. The reference points
// into the constant table and stays valid for the whole run.
const ListKindDef& ListKind(int viewKind)
{
    // A negative number or one from ViewKind::Count up falls back to the start page's row. Both
    // arms name table elements, so the result is a reference to one of them and not to a temporary
    // copy.
    return viewKind >= 0 && viewKind < ViewKind::Count ? kKinds[viewKind] : kKinds[ViewKind::StartPage];
}

// Builds the SQL text only; running it is up to the caller. The pieces come from the kind's row,
// so the count covers the list's whole kind and takes no account of what the filter bar is set to.
QString CountAllStatement(const ListKindDef& def)
{
    // The start page and the planning tree have no countTable and give an empty text. Callers must
    // test for that before they run it.
    if (!def.countTable)
        return QString();
    const QString table = QString::fromUtf8(def.countTable);
    // Stays empty for lists that show their whole table, such as partners or all case files.
    const QString kind = def.kindCondition ? QString::fromUtf8(def.kindCondition) : QString();
    // Taken by all counted lists but the expenses. For criminal cases, for example, it passes on
    // "Spisy", "Spisy.ID" and "Spisy.ID_Druh = 1".
    if (def.countIdColumn)
        return UnmarkedRowsCount(table, QString::fromUtf8(def.countIdColumn), kind);
    // Reached when a row names a table but no ID column, as the expenses do: with no condition
    // either, their statement is "SELECT COUNT(*) FROM Vydavky". A condition goes in brackets so
    // that it stays one term whatever it is made of.
    return QStringLiteral("SELECT COUNT(*) FROM ") + table +
           (kind.isEmpty() ? QString() : QStringLiteral(" WHERE (") + kind + QStringLiteral(")"));
}

// Unlike ListKind there is no fallback row here: a number outside the groups gives null, which
// callers must check before using the result.
const ListGroupDef* ListGroupOf(int group)
{
    return group >= 0 && group < ListGroup::Count ? &kGroups[group] : nullptr;
}

// A group has no title of its own, so its name is borrowed from the navigation tree.
QString ListGroupTitle(int group)
{
    // The first matching row wins, and a parent stands before its children in the table. The case
    // files are therefore named "Spisy" and not "Trestné veci", and planning "Úkon/Plánovanie" and
    // not "Zobraziť zoznam". Reordering kKinds could change these titles.
    for (const ListKindDef& k : kKinds)
        if (k.group == group)
            return QString::fromUtf8(k.treeText);
    // No row belongs to the group, which also covers numbers out of range; the caller gets an
    // empty title.
    return QString();
}

// Gives a view of the constant array, without a copy, which stays valid for the whole run. Two of
// its rows carry the same command, cmd::DiarBar, so a search by command alone finds the planning
// list's bar first and must look further for the tree's.
std::span<const FilterBarDef> FilterBars()
{
    return kFilterBars;
}
