/*
 * Holds the table and column names, rights and texts that turn one page and one edit dialog into
 * six attribute lists. GetAttrKind picks a row by the number of its AttrList value, so the rows
 * must stand in the order of the enum; nothing else ties a row to its list. The first three rows
 * belong to contact persons (ID_Kontakt, bKontakt true), the last three to clients (ID_Partner,
 * bKontakt false), and the two fields must agree within a row.
 */
#include "clients/AttrKinds.h"

#include "core/Accessors.h"

#include <array>

namespace {

// The delete texts say "v tabuľky" for four lists and "v tabuľke" for the two
// trait lists, as the program always has.
const std::array<AttrKind, 6> kKinds{{
    {"Styky", "ID_Kontakt", "ID_StykyCis", "Styky_ciselnik", &CStykyCiselnikAccessor::GetDefaultCommand, true,
     RightsArea::KStyky, "StykyTDlg", "Styky %s", "Problém s otvorením \"Styky, Styky_ciselnik\".",
     "Problém pri zrušení záznamu v tabuľky \"Styky\".", "Problém s otvorením tabuľky \"Styky_ciselnik\"."},
    {"Odbornost", "ID_Kontakt", "ID_OdborCis", "Odbornost_ciselnik",
     &COdbornostCiselnikAccessor::GetDefaultCommand, true, RightsArea::KOdbornosti, "OdbornostiTDlg",
     "Odbornosti %s", "Problém s otvorením \"Odbornost, Odbornost_ciselnik\".",
     "Problém pri zrušení záznamu v tabuľky \"Odbornost\".",
     "Problém s otvorením tabuľky \"Odbornost_ciselnik\"."},
    {"Zvlastnosti_kontaktu", "ID_Kontakt", "ID_ZvlKonCis", "Zvlastnosti_kontaktu_ciselnik",
     &CZvlKontaktuCiselnikAccessor::GetDefaultCommand, true, RightsArea::KZvlastnosti, "ZvlKonTDlg",
     "Zvláštnosti %s", "Problém s otvorením \"Zvlastnosti_kontaktu, Zvlastnosti_kontaktu_ciselnik\".",
     "Problém pri zrušení záznamu v tabuľke \"Zvlastnosti_kontaktu\".",
     "Problém s otvorením tabuľky \"Zvlastnosti_kontaktu_ciselnik\"."},
    {"Zameranie", "ID_Partner", "ID_ZamCis", "Zameranie_ciselnik",
     &CZameranieCiselnikAccessor::GetDefaultCommand, false, RightsArea::PZameranie, "ZameranieTDlg",
     "Zameranie %s", "Problém s otvorením \"Zameranie, Zameranie_ciselnik\".",
     "Problém pri zrušení záznamu v tabuľky \"Zameranie\".",
     "Problém s otvorením tabuľky \"Zameranie_ciselnik\"."},
    {"Vztah", "ID_Partner", "ID_VztahCis", "Vztah_ciselnik", &CVztahCiselnikAccessor::GetDefaultCommand,
     false, RightsArea::PVztah, "VztahTDlg", "Vzťah %s", "Problém s otvorením \"Vztah, Vztah_ciselnik\".",
     "Problém pri zrušení záznamu v tabuľky \"Vztah\".", "Problém s otvorením tabuľky \"Vztah_ciselnik\"."},
    {"Zvlastnosti_partnera", "ID_Partner", "ID_ZvlParCis", "Zvlastnosti_partnera_ciselnik",
     &CZvlPartneraCiselnikAccessor::GetDefaultCommand, false, RightsArea::PZvlastnosti, "ZvlParTDlg",
     "Zvláštnosti %s", "Problém s otvorením \"Zvlastnosti_partnera, Zvlastnosti_partnera_ciselnik\".",
     "Problém pri zrušení záznamu v tabuľke \"Zvlastnosti_partnera\".",
     "Problém s otvorením tabuľky \"Zvlastnosti_partnera_ciselnik\"."},
}};

} // namespace

// The reference points into a constant table that lives until the program ends, so CAttrTDlg can
// keep it as a member.
const AttrKind& GetAttrKind(AttrList list)
{
    // The enum counts up from 0: AttrList::Zameranie is 3 and gives the fourth row. A new list
    // needs its enumerator and its row at the same position, and the array's size raised.
    return kKinds[static_cast<size_t>(list)];
}
