// The tables described in the subsystems: their accessors' select texts and
// the descriptions against the schema.
#include "billing/FaktUdajeTable.h"
#include "billing/FaktVzorQuery.h"
#include "billing/FakturaLines.h"
#include "billing/FakturaQuery.h"
#include "billing/FakturaUhradaQuery.h"
#include "billing/VydavkyQuery.h"
#include "cases/SpisySporovaTable.h"
#include "cases/SpisyTrestneTable.h"
#include "clients/EmailTable.h"
#include "clients/KontaktTable.h"
#include "clients/PartnerTable.h"
#include "clients/Spisy2KlientTable.h"
#include "clients/TelefonAccessor.h"
#include "codelists/UdalostTypTable.h"
#include "communication/PostaRecord.h"
#include "planning/DiarItemTable.h"
#include "planning/DiarQuery.h"
#include "tests/support/office/DescribedTable.h"
#include "tests/support/office/OfficeFixture.h"

#include <gtest/gtest.h>

// Pins the SELECT text of the described tables and records to literal copies and holds the
// descriptions against the schema of a data file. The first test needs no data file: it builds the
// texts, fixes column indexes and field limits at compile time, and looks at where two accessors
// bind their columns. The second attaches a document and passes its session with one description
// after another to the same check. The two belong together, as an index constant is right only
// while it counts the columns in the order in which the text lists them.
TEST(DescribedTables, SelectTextsListWhatEachRecordBinds)
{
    // Each text is built while this array is initialised, by a static call on a record or accessor
    // or from a temporary table or query object, so no case needs a session. Diar stands here
    // twice, since two accessors select different sets of its columns.
    const struct
    {
        QString text;
        const char* expected;
    } cases[] = {
        {CPartnerRecord::GetDefaultCommand(),
         "SELECT ID, Nazov, ID_Forma, Nazov1, Interne_cislo, ICO, DIC, Datum, ID_Autor, Privat, Ulica, Mesto, PSC, "
         "Okres, Stat, www, ICDPH, Ine FROM Partner"},
        {CKontaktTableRecord::GetDefaultCommand(),
         "SELECT ID, ID_Partner, Priezvisko, Meno, ID_Titul, ID_Oslovenie, Datum, ID_Autor, Ulica, Mesto, PSC, "
         "Okres, Stat, ID_Funkcia, Oddelenie, Popis, www, Ine FROM Kontakt"},
        {CDiarAccessor::GetDefaultCommand(),
         "SELECT ID, ID_UdalostTyp, ID_Partner, ID_Projekt, ID_Kontakt, ID_Autor, ID_Vybavuje, ID_Rodic, "
         "ID_Kategoria, ID_Outlook, Zaciatok, Koniec, Upozornenie, Vybavene, Popis, Nazov, Miesto, Privatna, "
         "Neupozornovat, Reschedule, ID_Posta, Hodiny, Odmena, Podla, Rezia, DPH, ID_Mena, Fakturovat, Kluc "
         "FROM Diar"},
        {CDiarItemAccessor::GetDefaultCommand(),
         "SELECT ID, ID_UdalostTyp, ID_Partner, ID_Projekt, ID_Kontakt, ID_Autor, ID_Vybavuje, ID_Rodic, "
         "ID_Kategoria, ID_Outlook, Zaciatok, Koniec, Upozornenie, Vybavene, Popis, Nazov, Miesto, Privatna, "
         "ID_Posta, Odmena, Podla, Rezia, DPH, ID_Mena, Fakturovat, Kluc FROM Diar"},
        {CFakturaAccessor::GetDefaultCommand(),
         "SELECT ID, Cislo, Dan_plnenie, Datum1, Datum2, ID_Dodavatel, Dodavatel, Dodavatel_banka, Dodavatel_DIC, "
         "Dodavatel_ICO, Dodavatel_mesto, Dodavatel_pobocka, Dodavatel_PSC, Dodavatel_ucet, Dodavatel_ulica, DPH, "
         "ID_Forma_uhrady, ID_Spis, ID_KS, Odberatel, Odberatel_DIC, Odberatel_ICO, Postfix, Prefix, Rok, "
         "Splatnost, Vec, Vybavuje, Vystavene, Zmluvna_odmena, ID_Mena, Kurz, Storno, ID_Vybavuje, Ukony, Rezia, "
         "Vydavky, DPH_Sadzba, ID_Druh, Dodavatel_ICDPH, Odberatel_ICDPH, Cislo2, ID_FaktMena, Kurz2, Mnozstvo2 "
         "FROM Faktura"},
        {CVydavkyAccessor::GetDefaultCommand(),
         "SELECT ID, ID_Partner, ID_Kontakt, ID_Projekt, ID_Dokument, ID_Diar, ID_Posta, ID_Autor, Zapisane, "
         "Uhradene, Nazov, Suma, DPH, ID_Mena, Kurz, ID_Druh, Fakturovat, Poznamka FROM Vydavky"},
        {CTelefonAccessor::GetDefaultCommand(), "SELECT ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka FROM Telefon"},
        {CEmailTable().GetSQL(), "SELECT ID, ID_Subjekt, Subjekt, email FROM Email"},
        {CSpisy2KlientTable().GetSQL(), "SELECT ID, ID_Klient, ID_Spis, ID_Vztah, Klient, Typ FROM Spisy2Klient"},
        {CUdalostTypAccessor::GetDefaultCommand(), "SELECT ID, Nazov, System FROM Udalost_Typ"},
        {CPostaPolozkyQuery().GetSQL(), "SELECT ID, ID_Posta, ID_Autor, ID_Dokument, Nazov FROM Posta_polozky"},
        {CFaktVzorRecord::GetDefaultCommand(), "SELECT ID, Nazov, Subor, Druh FROM Faktura_vzor"},
        {CFakturaBodyAccessor::GetDefaultCommand(),
         "SELECT ID, DPH, ID_Faktura, ID_Mena, Koniec, Kurz, Nazov, Podla, Rezia, Suma, Zaciatok, Druh, Nazov2 "
         "FROM Faktura_body"},
        {CFakturaUhradaQuery().GetSQL(),
         "SELECT ID, ID_Faktura, Typ, ID_Sposob, Datum, Doklad, Ciastka FROM Faktura_uhrada ORDER BY Datum"},
        {CFaktUdajeTable().GetSQL(),
         "SELECT ID, Banka, DIC, ICO, Mesto, Nazov, Profil, Pobocka, PSC, Ucet, ICDPH, Ulica FROM Fakturacne_udaje"},
        {CSpisyTrestneTable().GetSQL(),
         "SELECT ID, CK1, CK2, CK3, CK4, E, ID_Spis, Policia, Pravoplat1, Pravoplat2, Pravoplat3, Prokuratura, "
         "Rozhod1, Rozhod2, Rozhod3, Sud1, Sud2, Sud3, Text, UstPm, Vazba1, Vazba2, Vykon1, Vykon2, Vykon3 "
         "FROM Spisy_trestne"},
        {CSpisySporovaTable().GetSQL(),
         "SELECT ID, CK1, CK2, CK3, CK4, E, ID_Spis, Pravoplat1, Pravoplat2, Pravoplat3, Pravoplat4, Pravoplat5, "
         "Rozhod1, Rozhod2, Rozhod3, Rozhod4, Rozhod5, Sud1, Sud2, Sud3, Sud4, Sud5, Vykon1, Vykon2, Vykon3, "
         "Vykon4, Vykon5 FROM Spisy_sporova"},
    };
    // The whole text is compared, so a swapped pair of columns fails just as a missing one does,
    // and so does a lost ORDER BY, which the payments' text ends with.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromLatin1(c.expected));

    // Status words follow the columns bound: the item leaves three columns of Diar out.
    static_assert(CDiarAccessor::colRezia == 24 && CDiarItemAccessor::colRezia == 21);
    // Indexes count from 0, so the last column of a record is its count less one: Mnozstvo2 is the
    // 45th name in the text above and has index 44. A column added at the end moves both numbers.
    static_assert(CFakturaAccessor::colMnozstvo2 == 44 && CFakturaAccessor::ColumnCount() == 45);
    static_assert(CVydavkyAccessor::colPoznamka == 17 && CVydavkyAccessor::colCount == 18);
    // The case pages reach a numbered column as its first plus the number - 1.
    using T = CSpisyTrestneAccessor;
    // E is 5 and Policia 7 because ID_Spis lies between them. Vykon1 is 22, so Vykon3 must be 24,
    // the last of 25; a column put between numbered ones would break the pages' arithmetic without
    // a compile error anywhere but here.
    static_assert(T::colE == 5 && T::colPolicia == 7 && T::colProkuratura == 11 && T::colSud1 == 15 &&
                  T::colText == 18 && T::colUstPm == 19 && T::colVazba1 == 20 && T::colVykon1 + 2 == T::Col("Vykon3") &&
                  T::ColumnCount() == 25);
    using S = CSpisySporovaAccessor;
    // The same rule with groups of five: Sud1 is 17, so Sud5 must be 21, and Vykon1 follows at 22.
    static_assert(S::colID_Spis == 6 && S::colRozhod1 == 12 && S::colSud1 + 4 == S::Col("Sud5") &&
                  S::colVykon1 == 22 && S::ColumnCount() == 27);
    // A limit is looked up by the record's field enumerator, the same one that picks an edit from
    // the profile dialog's m_edits.
    static_assert(CFaktUdajeRecord::Limit(CFaktUdajeRecord::Nazov) == 250 &&
                  CFaktUdajeRecord::Limit(CFaktUdajeRecord::PSC) == 10 &&
                  CFaktUdajeRecord::Limit(CFaktUdajeRecord::Ulica) == 50);
    // A default-constructed accessor is enough here: its statuses and bindings can be read before
    // any command is run.
    CSpisySporovaAccessor sporova;
    EXPECT_EQ(sporova.StatusCount(), 27);
    // Bindings are indexed by column. Column 17 + 2 = 19 is Sud3, and its value has to point at
    // m_Sud[2]; were the array and the columns out of step, the text of one court would land in
    // the field of another.
    EXPECT_EQ(sporova.Bindings()[S::colSud1 + 2].value, &sporova.m_Sud[2]);
    EXPECT_EQ(sporova.Bindings()[S::colSud1 + 2].bytes, 51);
    CDiarItemAccessor item;
    // Diar's full accessor lists 29 columns; without Neupozornovat, Reschedule and Hodiny 26
    // remain, with one status for each.
    EXPECT_EQ(item.StatusCount(), 26);
    EXPECT_EQ(item.Bindings()[CDiarItemAccessor::colRezia].value, &item.m_Rezia);
}

// Adds nothing to the office fixture but a suite name of its own: GoogleTest does not let a plain
// TEST and a TEST_F share one suite.
class DescribedTablesSchemaTest : public COfficeFixture
{
};

// Catches what the literal texts cannot: a description and its expected text may agree with each
// other and still name a column that the schema lacks.
TEST_F(DescribedTablesSchemaTest, DescriptionsHoldToTheSchema)
{
    // Comes before the checks, which all take their connection from Session().
    AttachDocument();
    ExpectMatchesSchema(Session(), kFakturaTable);
    // One description serves both accessors of Diar, so one check covers them.
    ExpectMatchesSchema(Session(), kDiarTable);
    ExpectMatchesSchema(Session(), kVydavkyTable);
    ExpectMatchesSchema(Session(), kTelefonTable);
    ExpectMatchesSchema(Session(), kEmailTable);
    ExpectMatchesSchema(Session(), kSpisy2KlientTable);
    ExpectMatchesSchema(Session(), kUdalostTypTable);
    ExpectMatchesSchema(Session(), kPostaPolozkyTable);
    ExpectMatchesSchema(Session(), kFaktVzorTable);
    ExpectMatchesSchema(Session(), kFakturaBodyTable);
    ExpectMatchesSchema(Session(), kFakturaUhradaTable);
    ExpectMatchesSchema(Session(), kFaktUdajeTable);
    ExpectMatchesSchema(Session(), kSpisyTrestneTable);
    ExpectMatchesSchema(Session(), kSpisySporovaTable);
}
