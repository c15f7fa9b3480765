#pragma once
#include <array>

// The areas of the rights words, in the order of the document's rights array.
// The column order of table Skupiny differs: Vydavky and Ciselnik swap places.
namespace RightsArea {
enum : int {
    Partner = 0, PBanka, PZameranie, PVztah, PZvlastnosti, PIne,
    Kontakt, KStyky, KOdbornosti, KZvlastnosti, KIne,
    Projekt, ProjPolozka, ProjIne, Dokument, Diar,
    Vydavky, Ciselnik, Faktury,
    PDokument, PPlanovanie, PVydavky, KDokumenty, KPlanovanie, KVydavky,
    Count
};
} // namespace RightsArea

// Bits of a rights word; single-permission areas use View only.
namespace AccessRight {
enum : short { View = 1, Edit = 2, Add = 4, Delete = 8, Print = 16 };
} // namespace AccessRight

using RightsWords = std::array<short, RightsArea::Count>;

// The rights columns of table Skupiny in the table's own order, with the area each fills.
struct RightsColumn
{
    const char* column;
    int area;
};
extern const std::array<RightsColumn, RightsArea::Count> kSkupinyRightsColumns;

// The administrator's fixed words (user ID 1).
RightsWords AdministratorRights();
