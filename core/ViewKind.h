#pragma once

// The ids of the lists: their view kinds, their column-layout groups and the
// main window's bars. Their rows are in core/ListKinds.cpp.

// The list shown in the right-hand pane of the main window (CTessaroDoc::m_nViewKind).
namespace ViewKind {
enum : int
{
    StartPage = 0,
    Partner = 1,
    Kontakt = 2,
    Spisy = 3,   // all case files
    Trestne = 4, // case files of one agenda: 4 to 7
    Sporove = 5,
    NesporObch = 6,
    NesporObcan = 7,
    Dokument = 8,
    DiarTree = 9,  // planning week view
    DiarList = 10, // planning list
    Posta = 11,
    Vydavky = 12,
    Fakturacia = 13, // invoicing: all, invoices, advance invoices, cost statements
    Faktury = 14,
    Zalohove = 15,
    Trovy = 16,
    Count = 17
};
} // namespace ViewKind

// The lists that share a column layout, a filter bar's shown flag, a "has
// items" flag and a column command: one per element of
// CTessaroDoc::m_bListHasItems.
namespace ListGroup {
enum : int
{
    Partner = 0,
    Kontakt,
    Spisy,
    Dokument,
    Diar,
    Posta,
    Vydavky,
    Faktury,
    Count
};
} // namespace ListGroup

// The bars of the main window, by member rather than by bar id: the two
// planning filter bars share id 117. The filter bars come last, in the order
// of their slots in the bottom band.
enum class FrameBar
{
    ToolBar,
    ProjektStatus,
    VydavkyStatus,
    FakturyStatus,
    NajdiBar,
    PartnerBar,
    KontaktBar,
    ProjektBar,
    DokumentBar,
    DiarBar,
    DiarTreeBar,
    PostaBar,
    VydavkyBar,
    FakturyBar,
    Count
};
