#pragma once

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
