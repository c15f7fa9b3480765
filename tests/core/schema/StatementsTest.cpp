// Every table answers a representative statement of the program (as the
// data layer sends it after translating the dialect), so a column renamed or
// left out of the schema shows here; and a table added to the schema needs
// its statement here.
#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "tests/core/schema/SchemaSupport.h"
#include "tests/support/office/OfficeFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace SchemaTest;

namespace {

// One row of the coverage check. The two members serve separate checks: the statement is compiled
// by itself, and the name goes into the set that is compared with the tables of the file. A table
// may have several rows, as Nove_zaznamy has, where the program sends it statements of different
// kinds.
struct TableStatement
{
    // Compared whole and with its case against the names in sqlite_schema. A label "partner" would
    // fail twice, once because Partner has no statement and once because no table is called
    // "partner". The label alone decides which table counts as covered; the statement is not
    // searched for it. The Forma row, for instance, counts partners by their ID_Forma.
    const char* table;
    // SQL as it stands after translation, because PrepareError hands it to sqlite3_prepare_v2
    // without the dialect step. A column named by a reserved word is therefore quoted here, as
    // "Order" is in the FieldSetting row, while the test of the keyword columns leaves it bare for
    // the translator. Keep to one statement per row: sqlite3_prepare_v2 compiles just the first
    // one in a text, and whatever followed a semicolon would go unchecked.
    const char* sql;
};

// Adjacent literals are joined with nothing between them, so a piece that ends between two words
// must carry the space itself, while "DPH_sadzba/" and "100" in the Faktura row meet directly as
// DPH_sadzba/100. The question marks can stay unbound, since no row is run. Telefon1, Mail3,
// FakturaBody and Spis2Klient2 are joined by the Partner, Kontakt, Faktura and Spisy rows but have
// no row of their own: they must exist for those rows to compile, yet not as tables, because a
// table without a row fails the test.
const TableStatement kStatements[] = {
    {"SchemaVersion", "SELECT Version, CollationVersion FROM SchemaVersion WHERE ID = 1"},
    {"Uzivatel",
     "SELECT ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina, PartnerColumn, KontaktColumn, ProjektColumn, "
     "DokumentColumn, DiarColumn, PostaColumn, VydavkyColumn, PartnerExport, KontaktExport, ProjektExport, "
     "DokumentExport, DiarExport, PostaExport, VydavkyExport, PartnerSQL, KontaktSQL, ProjektSQL, "
     "DokumentSQL, "
     "DiarSQL, PostaSQL, VydavkySQL, StdToolBar, ProjektStatus, PartnerFilter, KontaktFilter, ProjektFilter, "
     "DokumentFilter, DiarFilter, PostaFilter, VydavkyFilter, Outlook, PartnerLievik, KontaktLievik, "
     "ProjektLievik, "
     "DokumentLievik, DiarLievik, PostaLievik, VydavkyLievik, IntitDevice, Call, Ready, Clip, Clip1, "
     "Zodvihni, "
     "Poloz, CloseDevice, Port, BaudRate, ByteSize, Parity, StopBits, Voice, Vytacat, Prijimat, "
     "VydavkyStatus, "
     "DiarTyp, FakturyColumn, FakturyExport, FakturaciaSQL, FakturySQL, ZalohoveSQL, TrovySQL, "
     "FakturyStatus, "
     "FakturyFilter, FakturaciaLievik, FakturyLievik, ZalohoveLievik, TrovyLievik, TrestnaSQL, SporovaSQL, "
     "NesporObchodSQL, NesporObcanSQL, TrestnaLievik, SporovaLievik, NesporObchodLievik, NesporObcanLievik, "
     "DiarPohlad, SpisySpolu FROM Uzivatel WHERE ID = ?"},
    {"Skupiny", "SELECT ID, Nazov, Partner, PBanka, PZameranie, PVztah, PZvlastnosti, PIne, Kontakt, KStyky, "
                "KOdbornosti, "
                "KZvlastnosti, KIne, Projekt, ProjPolozka, ProjIne, Dokument, Diar, Ciselnik, Vydavky, "
                "Faktury, PDokument, "
                "PPlanovanie, PVydavky, KDokumenty, KPlanovanie, KVydavky FROM Skupiny ORDER BY Nazov"},
    {"Doklad", "SELECT ID, Prefix, Cislo, Postfix, Rok FROM Doklad WHERE ID = 1"},
    {"DokladSpisy", "SELECT ID, Prefix, Cislo, Postfix, Rok FROM DokladSpisy WHERE ID = 2"},
    {"DokladFaktury", "SELECT ID, Prefix, Cislo, Postfix, Rok FROM DokladFaktury WHERE ID = 1"},
    {"DokladZalohy", "SELECT ID, Prefix, Cislo, Postfix, Rok FROM DokladZalohy WHERE ID = 1"},
    {"DokladPokladna", "SELECT ID, Prefix, Cislo, Postfix, Rok FROM DokladPokladna WHERE ID = 1"},
    {"Forma", "SELECT COUNT(*) FROM Partner WHERE ID_Forma = ?"},
    {"Titul", "SELECT ID, Nazov FROM Titul ORDER BY Nazov"},
    {"Oslovenie", "SELECT ID, Nazov FROM Oslovenie ORDER BY Nazov"},
    {"Funkcia", "SELECT ID, Nazov FROM Funkcia ORDER BY Nazov"},
    {"Telefon_typ", "SELECT ID, Nazov FROM Telefon_typ ORDER BY Nazov"},
    {"Banka",
     "SELECT COUNT(*) FROM Partner WHERE Partner.ID IN (SELECT Bank_ucet.ID_Partner FROM Bank_ucet WHERE "
     "Bank_ucet.ID_Banka IN (SELECT Banka.ID FROM Banka WHERE Banka.Kod LIKE '11%'))"},
    {"Bank_ucet",
     "SELECT Partner.ID FROM Partner WHERE Partner.ID IN (SELECT Bank_ucet.ID_Partner FROM Bank_ucet "
     "WHERE Bank_ucet.Ucet LIKE 'SK%')"},
    {"Vztah_ciselnik", "SELECT ID, Nazov, Anotacia FROM Vztah_ciselnik ORDER BY Nazov"},
    {"Zameranie_ciselnik", "SELECT ID, Nazov, Anotacia FROM Zameranie_ciselnik ORDER BY Nazov"},
    {"Zvlastnosti_partnera_ciselnik",
     "SELECT ID, Nazov, Anotacia FROM Zvlastnosti_partnera_ciselnik ORDER BY Nazov"},
    {"Styky_ciselnik", "SELECT ID, Nazov, Anotacia FROM Styky_ciselnik ORDER BY Nazov"},
    {"Odbornost_ciselnik", "SELECT ID, Nazov, Anotacia FROM Odbornost_ciselnik ORDER BY Nazov"},
    {"Zvlastnosti_kontaktu_ciselnik",
     "SELECT ID, Nazov, Anotacia FROM Zvlastnosti_kontaktu_ciselnik ORDER BY Nazov"},
    {"Vztah",
     "SELECT Vztah.ID, Vztah.ID_Partner, Vztah.ID_VztahCis, Vztah.Popis, Vztah_ciselnik.Nazov, "
     "Vztah_ciselnik.Anotacia FROM Vztah, Vztah_ciselnik WHERE Vztah.ID_VztahCis = Vztah_ciselnik.ID AND "
     "Vztah.ID_Partner = ?"},
    {"Zameranie",
     "SELECT Zameranie.Popis, Zameranie_ciselnik.Nazov, Zameranie_ciselnik.Anotacia FROM "
     "Zameranie_ciselnik INNER JOIN Zameranie ON Zameranie_ciselnik.ID = Zameranie.ID_ZamCis WHERE "
     "Zameranie.ID_Partner = ? ORDER BY 2"},
    {"Zvlastnosti_partnera", "SELECT COUNT(*) FROM Zvlastnosti_partnera WHERE ID_ZvlParCis = ?"},
    {"Styky", "SELECT Kontakt.ID FROM Kontakt WHERE Kontakt.ID IN (SELECT Styky.ID_Kontakt FROM Styky WHERE "
              "Styky.ID_StykyCis = ?)"},
    {"Odbornost",
     "SELECT Partner.ID FROM Partner WHERE Partner.ID IN (SELECT Kontakt.ID_Partner FROM Kontakt WHERE "
     "Kontakt.ID IN (SELECT Odbornost.ID_Kontakt FROM Odbornost WHERE Odbornost.ID_OdborCis = ?))"},
    {"Zvlastnosti_kontaktu",
     "SELECT Zvlastnosti_kontaktu.ID, Zvlastnosti_kontaktu.ID_Kontakt, "
     "Zvlastnosti_kontaktu.ID_ZvlKonCis, Zvlastnosti_kontaktu.Popis FROM Zvlastnosti_kontaktu "
     "WHERE ID = ?"},
    {"Udalost_Typ", "SELECT ID, Nazov, System FROM Udalost_Typ ORDER BY Nazov"},
    {"Kategoria", "SELECT * FROM Kategoria ORDER BY 2"},
    {"Diar_nazov", "SELECT ID, Nazov FROM Diar_nazov ORDER BY Nazov"},
    {"Sanon", "SELECT ID, Nazov, Cislovat, Prefix, Cislo, Postfix FROM Sanon WHERE ID = ? ORDER BY Nazov"},
    {"Editor", "SELECT ID, Nazov, Path, Ext FROM Editor ORDER BY Nazov"},
    {"Vzor",
     "SELECT Vzor.ID, Vzor.Nazov, Vzor.ID_Sanon, Vzor.ID_Editor, Editor.Nazov, Editor.Path, Editor.Ext "
     "FROM Vzor, Editor WHERE Vzor.ID_Editor = Editor.ID ORDER BY Vzor.Nazov"},
    {"Posta_druh",
     "SELECT ID, Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix FROM Posta_druh WHERE Typ = 1 "
     "AND Akcia = 2 ORDER BY Nazov"},
    {"Posta_rozl", "SELECT ID, Nazov FROM Posta_rozl ORDER BY Nazov"},
    {"Posta_doruc", "SELECT ID, Nazov FROM Posta_doruc ORDER BY Nazov"},
    {"Vydavky_druh",
     "SELECT ID, Nazov, Platnost_do FROM Vydavky_druh WHERE Platnost_do IS NULL ORDER BY Nazov"},
    {"DPH", "SELECT ID, Nazov, Sadzba FROM DPH"},
    {"Forma_uhrady", "SELECT COUNT(*) FROM Faktura WHERE ID_Forma_uhrady = ?"},
    {"Konstantny_symbol", "SELECT ID, Nazov FROM Konstantny_symbol ORDER BY Nazov"},
    {"Mena", "SELECT ID, Nazov, Platnost_do FROM Mena WHERE ID = ?"},
    {"Kurzovy_listok", "SELECT ID, Datum, AUD_kurz, AUD_mnoz, CAD_kurz, CAD_mnoz, CZK_kurz, CZK_mnoz, "
                       "DKK_kurz, DKK_mnoz, EUR_kurz, "
                       "EUR_mnoz, GBP_kurz, GBP_mnoz, HUF_kurz, HUF_mnoz, CHF_kurz, CHF_mnoz, JPY_kurz, "
                       "JPY_mnoz, NOK_kurz, NOK_mnoz, "
                       "PLN_kurz, PLN_mnoz, SEK_kurz, SEK_mnoz, SIT_kurz, SIT_mnoz, USD_kurz, USD_mnoz, "
                       "ZAR_kurz, ZAR_mnoz FROM "
                       "Kurzovy_listok WHERE Datum = ? ORDER BY Datum"},
    {"Fakturacne_udaje",
     "SELECT ID, Banka, DIC, ICO, Mesto, Nazov, Profil, Pobocka, PSC, Ucet, ICDPH, Ulica FROM "
     "Fakturacne_udaje ORDER BY Profil"},
    {"Faktura_vzor", "SELECT ID, Nazov, Subor, Druh FROM Faktura_vzor WHERE Druh = ?"},
    {"Partner",
     "SELECT Partner.ID, First(Partner.Nazov), First(Forma.Nazov), First(Partner.Interne_cislo), "
     "First(Partner.Nazov1), First(Partner.ICO), First(Partner.DIC), First(Autor.Priezvisko), "
     "First(Autor.Meno), "
     "First(Partner.Ulica), First(Partner.PSC), First(Partner.Mesto), First(Kontakt.Priezvisko), "
     "First(Kontakt.Meno), First(Titul.Nazov), First(Telefon1.Cislo), First(Mobil1.Cislo), "
     "First(Fax1.Cislo), "
     "First(Ustredna1.Cislo), First(Mail1.email) FROM (((((((((Partner LEFT JOIN Forma ON Partner.ID_Forma = "
     "Forma.ID) LEFT JOIN Uzivatel AS Autor ON Partner.ID_Autor = Autor.ID) LEFT JOIN Kontakt ON Partner.ID "
     "= "
     "Kontakt.ID_Partner) LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) LEFT JOIN Telefon1 ON Partner.ID = "
     "Telefon1.ID_Subjekt) LEFT JOIN Mail1 ON Partner.ID = Mail1.ID_Subjekt) LEFT JOIN Mobil1 ON Partner.ID "
     "= "
     "Mobil1.ID_Subjekt) LEFT JOIN Fax1 ON Partner.ID = Fax1.ID_Subjekt) LEFT JOIN Ustredna1 ON Partner.ID = "
     "Ustredna1.ID_Subjekt) LEFT JOIN Spisy2Klient ON Partner.ID = Spisy2Klient.ID_Klient GROUP BY "
     "Partner.ID "
     "ORDER BY First(Partner.Nazov)"},
    {"Kontakt", "SELECT Kontakt.ID, First(Kontakt.Priezvisko), First(Telefon3.Cislo), First(Partner.Nazov), "
                "First(Forma.Nazov), "
                "First(Telefon1.Cislo), First(Mail3.email), First(Mobil1.Cislo), First(Fax1.Cislo), "
                "First(Ustredna1.Cislo), "
                "First(Mobil3.Cislo), First(Fax3.Cislo), First(Ustredna3.Cislo), First(Oslovenie.Nazov) FROM "
                "Kontakt LEFT "
                "JOIN Titul ON Kontakt.ID_Titul = Titul.ID LEFT JOIN Oslovenie ON Kontakt.ID_Oslovenie = "
                "Oslovenie.ID LEFT "
                "JOIN Uzivatel AS Autor ON Kontakt.ID_Autor = Autor.ID LEFT JOIN Telefon3 ON Kontakt.ID = "
                "Telefon3.ID_Subjekt "
                "LEFT JOIN Partner ON Kontakt.ID_Partner = Partner.ID LEFT JOIN Forma ON Partner.ID_Forma = "
                "Forma.ID LEFT JOIN "
                "Telefon1 ON Partner.ID = Telefon1.ID_Subjekt LEFT JOIN Mail3 ON Kontakt.ID = "
                "Mail3.ID_Subjekt LEFT JOIN "
                "Mobil1 ON Partner.ID = Mobil1.ID_Subjekt LEFT JOIN Fax1 ON Partner.ID = Fax1.ID_Subjekt "
                "LEFT JOIN Ustredna1 "
                "ON Partner.ID = Ustredna1.ID_Subjekt LEFT JOIN Mobil3 ON Kontakt.ID = Mobil3.ID_Subjekt "
                "LEFT JOIN Fax3 ON "
                "Kontakt.ID = Fax3.ID_Subjekt LEFT JOIN Ustredna3 ON Kontakt.ID = Ustredna3.ID_Subjekt LEFT "
                "JOIN Spisy2Klient "
                "ON Kontakt.ID = Spisy2Klient.ID_Klient GROUP BY Kontakt.ID"},
    {"Telefon",
     "SELECT Telefon.Cislo, Telefon.Subjekt, Kontakt.ID, Kontakt.Priezvisko, Funkcia.Nazov, "
     "Kontakt.Oddelenie FROM (((Telefon LEFT JOIN Kontakt ON Telefon.ID_Subjekt = Kontakt.ID) LEFT JOIN "
     "Partner ON Kontakt.ID_Partner = Partner.ID) LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) LEFT "
     "JOIN Funkcia ON Kontakt.ID_Funkcia = Funkcia.ID WHERE (Telefon.Subjekt = 2 OR Telefon.Subjekt = 3) "
     "AND Telefon.Cislo = ?"},
    {"Email", "SELECT COUNT(*) FROM Email INNER JOIN Kontakt ON Email.ID_Subjekt = Kontakt.ID WHERE "
              "Kontakt.ID_Partner = ? AND Email.Subjekt = 3"},
    {"Spisy",
     "SELECT Spisy.ID, Spisy.Cislo, Forma.Nazov, Partner.ICO, Spisy2Klient.ID_Vztah, Spisy2Klient.Klient, "
     "Klient_vztah.Nazov, Kontakt.Mesto, Kontakt.PSC, Kontakt.Stat, Kontakt.Ulica, Kontakt.Meno, "
     "Partner.Mesto, "
     "Partner.Nazov, Partner.PSC, Partner.Stat, Partner.Ulica, Spisy.Postfix, Spisy.Prefix, Spisy.Prevzate, "
     "Kontakt.Priezvisko, Spisy.Rok, Spisy_druh.Nazov, Titul.Nazov, Spisy.Ukoncene, Spisy.Vec, Spisy.Znacka, "
     "Spisy2Klient.Typ, Spisy2Klient.ID, Spisy2Klient.ID_Klient, Uzivatel.Priezvisko, Uzivatel.Meno, "
     "Spis2Klient2.FirstOfTyp, Partner2.Nazov, Forma2.Nazov, Partner2.Ulica, Partner2.Mesto, Partner2.PSC, "
     "Partner2.Stat, Kontakt2.Priezvisko, Kontakt2.Meno, Titul2.Nazov, Kontakt2.Ulica, Kontakt2.Mesto, "
     "Kontakt2.PSC, Kontakt2.Stat FROM ((((((((((((Spisy LEFT JOIN Spisy2Klient ON Spisy.ID = "
     "Spisy2Klient.ID_Spis) "
     "LEFT JOIN Partner ON Spisy2Klient.ID_Klient = Partner.ID) LEFT JOIN Kontakt ON Spisy2Klient.ID_Klient "
     "= "
     "Kontakt.ID) LEFT JOIN Klient_vztah ON Spisy2Klient.ID_Vztah = Klient_vztah.ID) LEFT JOIN Spisy_druh ON "
     "Spisy.ID_Druh = Spisy_druh.ID) LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) LEFT JOIN Titul ON "
     "Kontakt.ID_Titul = Titul.ID) LEFT JOIN Spisy_trestne ON Spisy.ID = Spisy_trestne.ID_Spis) LEFT JOIN "
     "Spisy_sporova ON Spisy.ID = Spisy_sporova.ID_Spis) LEFT JOIN Uzivatel ON Spisy.ID_Vybavuje = "
     "Uzivatel.ID) "
     "LEFT JOIN Spis2Klient2 ON Spisy.ID = Spis2Klient2.ID_Spis) LEFT JOIN (Partner AS Partner2 LEFT JOIN "
     "Forma AS "
     "Forma2 ON Partner2.ID_Forma = Forma2.ID) ON Spis2Klient2.FirstOfID_Klient = Partner2.ID) LEFT JOIN "
     "(Kontakt "
     "AS Kontakt2 LEFT JOIN Titul AS Titul2 ON Kontakt2.ID_Titul = Titul2.ID) ON "
     "Spis2Klient2.FirstOfID_Klient = "
     "Kontakt2.ID WHERE (Spisy2Klient.Klient IS NULL OR Spisy2Klient.Klient = -1) AND Spisy.ID_Druh = 2 "
     "ORDER BY "
     "Spisy.Rok ASC, Spisy.Cislo"},
    {"Spisy2Klient",
     "SELECT ID, ID_Klient, ID_Spis, ID_Vztah, Klient, Typ FROM Spisy2Klient WHERE ID_Spis = ? AND "
     "Klient = -1"},
    {"Spisy_druh", "SELECT ID, Nazov FROM Spisy_druh"},
    {"Klient_vztah", "SELECT ID, Nazov FROM Klient_vztah WHERE ID_Druh = ?"},
    {"Spisy_rezia", "SELECT ID, Poplatok, Poplatok2 FROM Spisy_rezia WHERE ID = 1"},
    {"Spisy_trestne",
     "SELECT ID, CK1, CK2, CK3, CK4, E, ID_Spis, Policia, Pravoplat1, Pravoplat2, Pravoplat3, "
     "Prokuratura, Rozhod1, Rozhod2, Rozhod3, Sud1, Sud2, Sud3, Text, UstPm, Vazba1, Vazba2, Vykon1, "
     "Vykon2, Vykon3 FROM Spisy_trestne WHERE ID_Spis = ?"},
    {"Spisy_sporova",
     "SELECT ID, CK1, CK2, CK3, CK4, E, ID_Spis, Pravoplat1, Pravoplat2, Pravoplat3, Pravoplat4, "
     "Pravoplat5, Rozhod1, Rozhod2, Rozhod3, Rozhod4, Rozhod5, Sud1, Sud2, Sud3, Sud4, Sud5, Vykon1, "
     "Vykon2, Vykon3, Vykon4, Vykon5 FROM Spisy_sporova WHERE ID_Spis = ?"},
    {"Spisy_suvis",
     "SELECT Spisy_suvis.ID, Spisy_suvis.ID_Spis2, Spisy.Prefix, Spisy.Cislo, Spisy.Postfix, "
     "Spisy.Rok, Spisy_druh.Nazov, Spisy.Prevzate, Spisy.Ukoncene, Spisy.Znacka, Spisy.Vec FROM "
     "(Spisy_suvis LEFT JOIN Spisy ON Spisy_suvis.ID_Spis2 = Spisy.ID) LEFT JOIN Spisy_druh ON "
     "Spisy.ID_Druh = Spisy_druh.ID WHERE (Spisy_suvis.ID_Spis1 = ?)"},
    {"Spisy_trestne_vec", "SELECT ID, Nazov FROM Spisy_trestne_vec ORDER BY Nazov"},
    {"Spisy_sporova_vec", "SELECT ID, Nazov FROM Spisy_sporova_vec ORDER BY Nazov"},
    {"Spisy_nespor_obch_vec", "SELECT ID, Nazov FROM Spisy_nespor_obch_vec ORDER BY Nazov"},
    {"Spisy_nespor_obcan_vec", "SELECT ID, Nazov FROM Spisy_nespor_obcan_vec ORDER BY Nazov"},
    {"Projekt", "SELECT COUNT(*) FROM Projekt WHERE ID_Autor = ?"},
    {"Projekt_rozl",
     "SELECT Diar.ID, Kategoria.Nazov, Diar.Popis, Autor.Kod, Vybavuje.Kod, Projekt.Cislo, "
     "Projekt_rozl.Nazov, "
     "Projekt.Nazov FROM Diar LEFT JOIN Udalost_Typ ON Diar.ID_UdalostTyp = Udalost_Typ.ID LEFT JOIN "
     "Uzivatel AS "
     "Autor ON Diar.ID_Autor = Autor.ID LEFT JOIN Uzivatel AS Vybavuje ON Diar.ID_Vybavuje = Vybavuje.ID "
     "LEFT JOIN "
     "Kategoria ON Diar.ID_Kategoria = Kategoria.ID LEFT JOIN Partner ON Diar.ID_Partner = Partner.ID LEFT "
     "JOIN "
     "Projekt ON Diar.ID_Projekt = Projekt.ID LEFT JOIN Kontakt ON Diar.ID_Kontakt = Kontakt.ID LEFT JOIN "
     "Forma ON "
     "Partner.ID_Forma = Forma.ID LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID LEFT JOIN Projekt_rozl ON "
     "Projekt.ID_Rozl = Projekt_rozl.ID"},
    {"Diar",
     "SELECT ID, ID_UdalostTyp, ID_Partner, ID_Projekt, ID_Kontakt, ID_Autor, ID_Vybavuje, ID_Rodic, "
     "ID_Kategoria, "
     "ID_Outlook, Zaciatok, Koniec, Upozornenie, Vybavene, Popis, Nazov, Miesto, Privatna, Neupozornovat, "
     "Reschedule, ID_Posta, Hodiny, Odmena, Podla, Rezia, DPH, ID_Mena, Fakturovat, Kluc FROM Diar WHERE "
     "ID_Rodic "
     "IN (1, 2) AND Zaciatok >= 45000.0 AND Zaciatok <= 45000.99998842592"},
    {"Dokument",
     "SELECT Dokument.ID, Dokument.Cislo, Dokument.Nazov, Sanon.Nazov, Autor.Priezvisko, Autor.Meno, "
     "Dokument.Datum, Dokument.Druh, Dokument.JeSubor, Partner.Nazov, Forma.Nazov, Kontakt.Priezvisko, "
     "Kontakt.Meno, Titul.Nazov, Spisy.Znacka, Dokument.ID_Autor, Dokument.FID, Dokument.Ext, "
     "Dokument.ID_Vzor, "
     "Dokument.ID_Editor, Dokument.Tajny, Dokument.Dolezity, Dokument.Poznamka FROM ((((((Dokument LEFT JOIN "
     "Partner ON Dokument.ID_Partner = Partner.ID) LEFT JOIN Kontakt ON Dokument.ID_Kontakt = Kontakt.ID) "
     "LEFT "
     "JOIN Spisy ON Dokument.ID_Projekt = Spisy.ID) LEFT JOIN Uzivatel AS Autor ON Dokument.ID_Autor = "
     "Autor.ID) "
     "LEFT JOIN Sanon ON Dokument.ID_Sanon = Sanon.ID) LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) LEFT "
     "JOIN "
     "Titul ON Kontakt.ID_Titul = Titul.ID"},
    {"Posta", "SELECT ID, Cislo, EntryID, Nazov, Datum, ID_Partner, ID_Kontakt, ID_Projekt, ID_Rozl, "
              "ID_Druh, ID_Autor, "
              "ID_AdrPartner, ID_AdrKontakt, Privat, ID_Doruc, Dorucene, Postovne, SID, Poznamka, Nova, "
              "ID_Vybavuje, Adresa "
              "FROM Posta WHERE Posta.Obsah LIKE '%zmluva%'"},
    {"Posta_polozky",
     "SELECT Posta_polozky.ID_Dokument, Posta.ID, Posta.Cislo, Posta.Nazov, Posta.Datum, "
     "Uzivatel.Priezvisko, Uzivatel.Meno FROM (Posta_polozky LEFT JOIN Posta ON "
     "Posta_polozky.ID_Posta = Posta.ID) LEFT JOIN Uzivatel ON Posta.ID_Autor = Uzivatel.ID WHERE "
     "Posta_polozky.ID_Dokument = ?"},
    {"Vydavky",
     "SELECT ID, ID_Partner, ID_Kontakt, ID_Projekt, ID_Dokument, ID_Diar, ID_Posta, ID_Autor, Zapisane, "
     "Uhradene, "
     "Nazov, Suma, DPH, ID_Mena, Kurz, ID_Druh, Fakturovat, Poznamka FROM Vydavky WHERE ID_Projekt = ? AND "
     "Fakturovat = -1 AND (Vydavky.ID_Mena IS NULL OR Vydavky.ID_Mena = 0)"},
    {"Faktura",
     "SELECT Faktura.ID, Faktura.Prefix, Faktura.Cislo, Faktura.Postfix, Faktura.Rok, Faktura.Datum1, "
     "Faktura.Datum2, Faktura.Zmluvna_odmena*Faktura.Kurz, "
     "Faktura.Zmluvna_odmena*Faktura.Kurz*Faktura.DPH_sadzba/"
     "100, FakturaBody.SumOfSuma, FakturaBody.DphOfSuma, FakturaBody.SumOfRezia, FakturaBody.DphOfRezia, "
     "Faktura.Vystavene, Faktura.Splatnost, FakturaUhrady.SumOfCiastka, Spisy.Prefix, Spisy.Cislo, "
     "Spisy.Postfix, "
     "Spisy.Rok, Spisy.Znacka, Faktura.ID_Druh, Faktura.Cislo2, Faktura.Odberatel, Faktura.DPH FROM "
     "((Faktura LEFT "
     "JOIN FakturaBody ON Faktura.ID = FakturaBody.ID_Faktura) LEFT JOIN FakturaUhrady ON Faktura.ID = "
     "FakturaUhrady.ID_Faktura) LEFT JOIN Spisy ON Faktura.ID_Spis = Spisy.ID WHERE "
     "(FakturaUhrady.SumOfCiastka IS "
     "NULL OR NOT (iif(FakturaBody.SumOfSuma IS NULL, 0, FakturaBody.SumOfSuma) <= "
     "FakturaUhrady.SumOfCiastka))"},
    {"Faktura_body",
     "SELECT ID, DPH, ID_Faktura, ID_Mena, Koniec, Kurz, Nazov, Podla, Rezia, Suma, Zaciatok, Druh, "
     "Nazov2 FROM Faktura_body WHERE ID_Faktura = ?"},
    {"Faktura_uhrada",
     "SELECT ID, ID_Faktura, Typ, ID_Sposob, Datum, Doklad, Ciastka FROM Faktura_uhrada WHERE "
     "ID_Faktura = ? AND Typ = ? ORDER BY Datum"},
    {"Zostavy", "SELECT ID, Druh, Nazov, Register, Subor FROM Zostavy WHERE Register = ?"},
    {"Zostavy_register", "SELECT ID, Nazov FROM Zostavy_register ORDER BY ID"},
    {"Fields",
     "SELECT ID_Table, ID_Field, Name, Length FROM Fields WHERE ID_Table = ? AND ID_Field < 128 ORDER BY "
     "ID_Field"},
    {"FieldSetting",
     "SELECT ID, ID_Field, ID_Setting, Type, DisplayName, Lenght, \"Order\", NewLine, Indent FROM "
     "FieldSetting WHERE Type = ? AND ID_Setting = (SELECT ID_Setting FROM LastSetting WHERE "
     "ID_Uzivatel = ? AND Typ = ?) ORDER BY FieldSetting.\"Order\""},
    {"PrintSetting",
     "SELECT ID, ID_User, Name, FontSize, FontName, Header, Footer, HeaderText, FooterText, Type, "
     "Setting FROM PrintSetting WHERE (ID_User = ? OR ID_User = 0 OR ID_USer IS NULL) AND Type = ? "
     "ORDER BY PrintSetting.Name"},
    {"PrintMedia",
     "SELECT ID, ID_User, Name, Type, PageLeftMargin, PageTopMargin, Width, Height FROM PrintMedia "
     "ORDER BY Name"},
    {"Label",
     "SELECT PrintMedia.ID, PrintMedia.ID_User, PrintMedia.Name, PrintMedia.Type, PrintMedia.PageLeftMargin, "
     "PrintMedia.PageTopMargin, PrintMedia.Width, PrintMedia.Height, Label.LeftMargin, Label.TopMargin, "
     "Label.RightMargin, Label.BottomMargin, Label.PitchHorz, Label.PitchVert, Label.CountHorz, "
     "Label.CountVert, Label.ID FROM Label RIGHT JOIN PrintMedia ON Label.ID = PrintMedia.ID WHERE "
     "PrintMedia.ID = ?"},
    {"Envelope",
     "SELECT PrintMedia.ID, PrintMedia.Name, Envelope.AdressLeft, Envelope.AddressTop, "
     "Envelope.ReturnAddress, Envelope.RetAddressLeft, Envelope.RetAddressTop, Envelope.Orientation, "
     "Envelope.Rotation, Envelope.FontName, Envelope.FontSize, Envelope.ID_Address, Envelope.Address, "
     "Envelope.ID FROM PrintMedia LEFT JOIN Envelope ON PrintMedia.ID = Envelope.ID ORDER BY "
     "PrintMedia.Name"},
    {"LastSetting",
     "SELECT ID, ID_Uzivatel, ID_Setting, Typ FROM LastSetting WHERE ID_Uzivatel = ? AND Typ = ?"},
    {"Nove_zaznamy", "INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam, Pod_Partner, Pod_Kontakt, Pod_Projekt) "
                     "VALUES (?, ?, ?, ?, ?)"},
    {"Nove_zaznamy",
     "UPDATE Nove_zaznamy SET Pod_Partner = ?, Pod_Kontakt = ?, Pod_Projekt = ? WHERE ID = ?"},
    {"Nove_zaznamy",
     "SELECT ID, Tabulka, ID_Zaznam, Pod_Partner, Pod_Kontakt, Pod_Projekt FROM Nove_zaznamy ORDER BY ID"},
    {"Nove_zaznamy", "SELECT ID, Tabulka, ID_Zaznam FROM Nove_zaznamy ORDER BY ID"},
    {"Nove_zaznamy",
     "SELECT (SELECT COUNT(*) FROM Spisy) - (SELECT COUNT(*) FROM Spisy WHERE Spisy.ID IN (SELECT "
     "Nove_zaznamy.ID_Zaznam FROM Nove_zaznamy WHERE Nove_zaznamy.Tabulka = 'Spisy' AND "
     "Nove_zaznamy.ID_Zaznam > 0))"},
    {"Nove_zaznamy",
     "SELECT COUNT(*) FROM Spisy WHERE (NOT EXISTS (SELECT 1 FROM Nove_zaznamy WHERE Nove_zaznamy.Tabulka = "
     "'Spisy' AND Nove_zaznamy.ID_Zaznam > 0) OR Spisy.ID NOT IN (SELECT Nove_zaznamy.ID_Zaznam FROM "
     "Nove_zaznamy WHERE Nove_zaznamy.Tabulka = 'Spisy' AND Nove_zaznamy.ID_Zaznam > 0))"},
};

} // namespace

// Holds the list and the schema together in both directions: the statements must compile, the
// tables of the file must all have a row, and the rows must all name a table of the file. A change
// to the schema therefore often needs a change to the list in the same step. The check reaches as
// far as the names in the statements do. A column that none of them mentions can come or go
// unnoticed, and the Kategoria row, with its SELECT * and ORDER BY 2, asks only for at least two
// columns.
TEST(DataFileStatements, EveryTablePreparesItsStatements)
{
    // Declared before the session on purpose: locals are destroyed in reverse order, so the office
    // outlives the session that has a file open under its path. Swapping the two declarations
    // would turn that round.
    COffice office;
    // The schema has to be in the file before the statements are compiled, because SQLite looks up
    // table and column names at that point. On an empty database the rows would fail with "no such
    // table". No further rows need to be inserted, as compiling does not depend on what the tables
    // hold.
    CreateDataFile(office.File(QStringLiteral("Vestoria.db")));
    // A bare SQLite connection would not do in place of the session. The text columns are declared
    // with the SLOVAK collation, which SQLite does not bring along, and an ORDER BY on such a
    // column compiles only on a connection where that collation is registered.
    CSession session;
    // The open connection must also know the functions the statements call. First, used in the
    // Partner and Kontakt rows, is not built into SQLite, so those rows fail if the connection
    // does not provide it. The Label row sends its RIGHT JOIN untranslated, so the SQLite library
    // in use must be recent enough to parse one.
    session.Open(office.File(QStringLiteral("Vestoria.db")));

    // A set, since the same table may come up more than once: the six Nove_zaznamy rows leave a
    // single entry. It has to be filled completely before the two comparisons at the end, which is
    // why they stand after the loop and not inside it.
    std::set<QString> covered;
    // The rows can stand in any order and do not affect one another. PrepareError finalizes a
    // statement without stepping it, so the INSERT and UPDATE of Nove_zaznamy change nothing in
    // the file and the SELECT rows after them see the same schema and data as before.
    for (const TableStatement& s : kStatements) {
        // Recorded whatever the check below gives. A table whose statement does not compile is
        // then reported once, by that statement, and not a second time as a table with no
        // statement.
        covered.insert(QString::fromLatin1(s.table));
        // PrepareError returns an empty text on success. If Banka.Kod were renamed, for example,
        // the Banka row would give "no such column: Banka.Kod". EXPECT_EQ lets the loop go on, so
        // one run shows all the statements that a schema change breaks. Literal values are
        // compiled but never compared with data: the Diar range from 45000.0 to 45000.99998842592
        // is one day counted in days, since 0.99998842592 * 86400 is about 86399 seconds, or
        // 23:59:59, but no entry is looked up with it.
        EXPECT_EQ(PrepareError(session, QString::fromUtf8(s.sql)), QString()) << s.table << ": " << s.sql;
    }
    // Read from the file itself and not from a list kept here, so a table added to the schema
    // turns up without any change to this code. Views stay out because of the type asked for, and
    // SQLite's own tables, such as sqlite_sequence, because of the name filter in Objects. Both
    // loops below need the result, so it is fetched once.
    const QStringList tables = Objects(session, "table");
    // Finds tables without a row: a table added to the schema alone has a count of 0 and fails by
    // name, while the others have 1. With an empty list this loop would check nothing, but the
    // next one would then fail for every name in the set, so a query that returns no tables cannot
    // pass for a full match.
    for (const QString& table : tables)
        EXPECT_TRUE(covered.count(table)) << "no statement for table " << table.toStdString();
    // The other direction finds a label that is misspelt or was left behind when its table was
    // dropped. It also refuses a row labelled with a view, even if its statement compiles, as the
    // list holds only objects of type table. The two loops pass together only when the two sets of
    // names are equal.
    for (const QString& table : covered)
        EXPECT_TRUE(tables.contains(table)) << "no such table " << table.toStdString();
}

// Columns named by SQLite keywords, written as the program writes them and
// prepared as the data layer prepares them (through the dialect translator).
TEST(DataFileStatements, KeywordColumnsPassTheDialect)
{
    // This test makes a data file itself because, unlike the one above, it runs its statements,
    // and one of them is an UPDATE. The order of the declarations matters here for the same reason
    // as there.
    COffice office;
    // FieldSetting and LastSetting must exist, but it does not matter whether they hold rows,
    // because no result is read. With no matching row in LastSetting the subquery of the last
    // statement yields NULL, the comparison with ID_Setting is then not true for any row, and the
    // SELECT finds nothing without raising an error.
    CreateDataFile(office.File(QStringLiteral("Vestoria.db")));
    // Declared outside the loop so that it outlives the commands built on it, each of which is
    // gone by the end of its turn.
    CSession session;
    session.Open(office.File(QStringLiteral("Vestoria.db")));
    // Order is a reserved word for SQLite in upper or lower case, so a bare column of that name is
    // a syntax error unless the translator quotes it, and the ORDER of ORDER BY must stay a
    // keyword. In "SELECT ID, Order FROM FieldSetting ORDER BY Order" the first and the last are
    // the column and the middle one is the keyword. The other cases put the column after a table
    // name, in a WHERE, before DESC and on both sides of an assignment. The last keeps its leading
    // blank, tabs and mixed-case From, so do not tidy it.
    const char* const statements[] = {
        "SELECT ID FROM FieldSetting ORDER BY FieldSetting.Order",
        "SELECT FieldSetting.ID, FieldSetting.Order FROM FieldSetting WHERE FieldSetting.Order > 0 "
        "ORDER BY FieldSetting.Order DESC",
        "SELECT ID, Order FROM FieldSetting ORDER BY Order",
        "UPDATE FieldSetting SET Order = Order + 1 WHERE FieldSetting.Order = 0",
        // The print field list of a user's last setting, as the printing writes it.
        " SELECT ID, ID_Field, ID_Setting, Type, DisplayName, Lenght, Order, NewLine, Indent  \t\tFROM "
        "FieldSetting WHERE Type = 1 AND ID_Setting = (SELECT ID_Setting From LastSetting WHERE ID_Uzivatel "
        "= 1 "
        "AND Typ = 1) ORDER BY FieldSetting.Order",
    };
    // The statements run in turn on the same session, so what the UPDATE changes is there for the
    // SELECT after it. It moves rows whose Order is 0 to 1, where its own condition no longer
    // matches them. No case relies on this, and cases can be added or reordered freely as long as
    // they need no bound parameters.
    for (const char* sql : statements) {
        // A new command for each statement, inside the loop body, so that it is destroyed before
        // the next one is prepared and no case starts with what an earlier one left in the
        // command.
        CCommand cmd(session);
        // Success here means that nothing is thrown, not that an error text is empty. Both calls
        // share one block, so a throw from Prepare skips Execute, and the loop still goes on to
        // the next statement, with the failing text added to the message. The block is a macro
        // argument: a comma outside parentheses, as in a declaration of two variables, would split
        // it in two and no longer compile.
        EXPECT_NO_THROW({
            cmd.Prepare(QString::fromUtf8(sql));
            cmd.Execute();
        }) << sql;
    }
}
