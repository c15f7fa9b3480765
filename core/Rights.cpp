/*
 * Ties the rights columns of table Skupiny to the slots of a rights array and supplies the
 * administrator's fixed array. Both use RightsArea as the index.
 */
#include "core/Rights.h"

// Go by `area`, not by the entry's position: Ciselnik stands at position 16 here but fills slot
// 17.
const std::array<RightsColumn, RightsArea::Count> kSkupinyRightsColumns = {{
    {"Partner", RightsArea::Partner}, {"PBanka", RightsArea::PBanka},
    {"PZameranie", RightsArea::PZameranie}, {"PVztah", RightsArea::PVztah},
    {"PZvlastnosti", RightsArea::PZvlastnosti}, {"PIne", RightsArea::PIne},
    {"Kontakt", RightsArea::Kontakt}, {"KStyky", RightsArea::KStyky},
    {"KOdbornosti", RightsArea::KOdbornosti}, {"KZvlastnosti", RightsArea::KZvlastnosti},
    {"KIne", RightsArea::KIne}, {"Projekt", RightsArea::Projekt},
    {"ProjPolozka", RightsArea::ProjPolozka}, {"ProjIne", RightsArea::ProjIne},
    {"Dokument", RightsArea::Dokument}, {"Diar", RightsArea::Diar},
    {"Ciselnik", RightsArea::Ciselnik}, {"Vydavky", RightsArea::Vydavky},
    {"Faktury", RightsArea::Faktury}, {"PDokument", RightsArea::PDokument},
    {"PPlanovanie", RightsArea::PPlanovanie}, {"PVydavky", RightsArea::PVydavky},
    {"KDokumenty", RightsArea::KDokumenty}, {"KPlanovanie", RightsArea::KPlanovanie},
    {"KVydavky", RightsArea::KVydavky},
}};

RightsWords AdministratorRights()
{
    RightsWords r;
    // 31 is 1+2+4+8+16, every right; the lines below overwrite the exceptions.
    r.fill(31);
    // 19 is 1+2+16: View, Edit and Print, without Add or Delete.
    r[RightsArea::PIne] = r[RightsArea::KIne] = r[RightsArea::ProjIne] = 19;
    // 15 is 1+2+4+8, all but Print.
    r[RightsArea::Ciselnik] = 15;
    for (int area : {RightsArea::Faktury, RightsArea::PDokument, RightsArea::PPlanovanie, RightsArea::PVydavky,
                     RightsArea::KDokumenty, RightsArea::KPlanovanie, RightsArea::KVydavky})
        r[area] = 1;
    return r;
}
