// Tables described once: the accessors' select texts and bindings come from
// the description, and the description holds to the schema.
#include "core/Accessors.h"
#include "core/DbTable.h"
#include "core/Queries.h"
#include "core/UserSettingsQuery.h"
#include "core/queries/DokumentQuery.h"
#include "core/queries/PostaQuery.h"
#include "core/queries/SpisyTable.h"
#include "tests/support/office/DescribedTable.h"
#include "tests/support/office/OfficeFixture.h"

#include <gtest/gtest.h>

namespace {
// True when T offers a select text of its own. It is settled at compile time, so the test can also
// assert that a type has none.
template <class T> constexpr bool kHasDefaultCommand = requires { T::GetDefaultCommand(); };
} // namespace

// The texts are compared whole, because the column order in the select is also the order of the
// bindings. A column added, dropped or moved in a description has to be changed here as well.
TEST(TableDef, DefaultSelectTextsOfTheSharedAccessors)
{
    const struct
    {
        QString text;
        const char* expected;
    } cases[] = {
        {CPartnerAccessor::GetDefaultCommand(),
         "SELECT ID, Nazov, ID_Forma, Nazov1, Interne_cislo, ICO, DIC, Datum, ID_Autor, Autor, Privat, Ulica, "
         "Mesto, PSC, Okres, Stat, www, Ine FROM Partner"},
        {CKontaktAccessor::GetDefaultCommand(),
         "SELECT ID, ID_Partner, Priezvisko, Meno, ID_Titul, ID_Oslovenie, Datum, ID_Autor, Autor, Ulica, Mesto, "
         "PSC, Okres, Stat, ID_Funkcia, Oddelenie, Popis, www, Ine FROM Kontakt"},
        {CUzivatelAccessor::GetDefaultCommand(),
         "SELECT ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina FROM Uzivatel ORDER BY Priezvisko, Meno"},
        {CFormaAccessor::GetDefaultCommand(), "SELECT ID, Nazov FROM Forma ORDER BY Nazov"},
        {CFunkciaAccessor::GetDefaultCommand(), "SELECT ID, Nazov FROM Funkcia ORDER BY Nazov"},
        {COslovenieAccessor::GetDefaultCommand(), "SELECT ID, Nazov FROM Oslovenie ORDER BY Nazov"},
        {CTitulAccessor::GetDefaultCommand(), "SELECT ID, Nazov FROM Titul ORDER BY Nazov"},
        {CEditorAccessor::GetDefaultCommand(), "SELECT ID, Nazov, Path, Ext FROM Editor ORDER BY Nazov"},
        {CVzorAccessor::GetDefaultCommand(), "SELECT ID, Nazov, ID_Sanon, ID_Editor FROM Vzor"},
        {CBankaAccessor::GetDefaultCommand(), "SELECT ID, Nazov, Kod FROM Banka ORDER BY Nazov"},
        {CStykyCiselnikAccessor::GetDefaultCommand(), "SELECT ID, Nazov, Anotacia FROM Styky_ciselnik ORDER BY Nazov"},
        {CZvlPartneraCiselnikAccessor::GetDefaultCommand(),
         "SELECT ID, Nazov, Anotacia FROM Zvlastnosti_partnera_ciselnik ORDER BY Nazov"},
        {CPostaQuery().GetSQL(),
         "SELECT ID, Cislo, EntryID, Nazov, Datum, ID_Partner, ID_Kontakt, ID_Projekt, ID_Rozl, ID_Druh, "
         "ID_Autor, ID_AdrPartner, ID_AdrKontakt, Privat, ID_Doruc, Dorucene, Postovne, SID, Poznamka, Nova, "
         "ID_Vybavuje, Adresa FROM Posta"},
        {CPostaDruhQuery().GetSQL(),
         "SELECT ID, Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix FROM Posta_druh ORDER BY Nazov"},
        {CSpisyTable().GetSQL(),
         "SELECT ID, Cislo, ID_Druh, ID_Autor, ID_Vybavuje, Postfix, Poznamka, Prefix, Prevzate, Rok, Ukoncene, "
         "Vec, Znacka, Odmena_druh, Odmena_tarifna, Odmena_zmluvna, Text_tarif, Text_tarif2, ID_Mena, Rezia, "
         "Delenie_hodiny, Ine FROM Spisy"},
        {CVydavkyDruhQuery().GetSQL(), "SELECT ID, Nazov, Platnost_do FROM Vydavky_druh"},
        {CMenaQuery().GetSQL(), "SELECT ID, Nazov, Platnost_do FROM Mena"},
        {CPostaRozlQuery().GetSQL(), "SELECT ID, Nazov FROM Posta_rozl ORDER BY Nazov"},
        {CPostaDorucQuery().GetSQL(), "SELECT ID, Nazov FROM Posta_doruc ORDER BY Nazov"},
        {CSanonNumberingQuery().GetSQL(), "SELECT ID, Nazov, Cislovat, Prefix, Cislo, Postfix FROM Sanon ORDER BY Nazov"},
        {CDokladQuery().GetSQL(), "SELECT ID, Prefix, Cislo, Postfix, Rok FROM Doklad"},
        {CDphQuery().GetSQL(), "SELECT ID, Nazov, Sadzba FROM DPH"},
        {CSpisyReziaQuery().GetSQL(), "SELECT ID, Poplatok, Poplatok2 FROM Spisy_rezia"},
        {CSkupinyAccessor::GetDefaultCommand(),
         "SELECT ID, Nazov, Partner, PBanka, PZameranie, PVztah, PZvlastnosti, PIne, Kontakt, KStyky, KOdbornosti, "
         "KZvlastnosti, KIne, Projekt, ProjPolozka, ProjIne, Dokument, Diar, Ciselnik, Vydavky, Faktury, PDokument, "
         "PPlanovanie, PVydavky, KDokumenty, KPlanovanie, KVydavky FROM Skupiny ORDER BY Nazov"},
        {CKurzovyListokQuery().GetSQL(),
         "SELECT ID, Datum, AUD_kurz, AUD_mnoz, CAD_kurz, CAD_mnoz, CZK_kurz, CZK_mnoz, DKK_kurz, DKK_mnoz, "
         "EUR_kurz, EUR_mnoz, GBP_kurz, GBP_mnoz, HUF_kurz, HUF_mnoz, CHF_kurz, CHF_mnoz, JPY_kurz, JPY_mnoz, "
         "NOK_kurz, NOK_mnoz, PLN_kurz, PLN_mnoz, SEK_kurz, SEK_mnoz, SIT_kurz, SIT_mnoz, USD_kurz, USD_mnoz, "
         "ZAR_kurz, ZAR_mnoz FROM Kurzovy_listok ORDER BY Datum, ID"},
        {CDokumentQuery().GetSQL(),
         "SELECT ID, FID, Cislo, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor, Nazov, ID_Sanon, ID_Vzor, "
         "ID_Editor, Poznamka, Datum, Druh, Dolezity, Tajny, JeSubor, Ext FROM Dokument"},
        {CUserSettingsQuery().GetSQL(),
         "SELECT ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina, PartnerColumn, KontaktColumn, "
         "ProjektColumn, DokumentColumn, DiarColumn, PostaColumn, VydavkyColumn, PartnerExport, "
         "KontaktExport, ProjektExport, DokumentExport, DiarExport, PostaExport, VydavkyExport, PartnerSQL, "
         "KontaktSQL, ProjektSQL, DokumentSQL, DiarSQL, PostaSQL, VydavkySQL, StdToolBar, ProjektStatus, "
         "PartnerFilter, KontaktFilter, ProjektFilter, DokumentFilter, DiarFilter, PostaFilter, "
         "VydavkyFilter, Outlook, PartnerLievik, KontaktLievik, ProjektLievik, DokumentLievik, DiarLievik, "
         "PostaLievik, VydavkyLievik, IntitDevice, Call, Ready, Clip, Clip1, Zodvihni, Poloz, CloseDevice, "
         "Port, BaudRate, ByteSize, Parity, StopBits, Voice, Vytacat, Prijimat, VydavkyStatus, DiarTyp, "
         "FakturyColumn, FakturyExport, FakturaciaSQL, FakturySQL, ZalohoveSQL, TrovySQL, FakturyStatus, "
         "FakturyFilter, FakturaciaLievik, FakturyLievik, ZalohoveLievik, TrovyLievik, TrestnaSQL, "
         "SporovaSQL, NesporObchodSQL, NesporObcanSQL, TrestnaLievik, SporovaLievik, NesporObchodLievik, "
         "NesporObcanLievik, DiarPohlad, SpisySpolu FROM Uzivatel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromLatin1(c.expected));
    // A shape several tables share has no text of its own: its users give the table.
    static_assert(!kHasDefaultCommand<CIdNazovAccessor> && !kHasDefaultCommand<CCiselnikAccessor>);
    // Shows that the trait can be true, so the two negative checks above mean something.
    static_assert(kHasDefaultCommand<CFormaAccessor>);
}

// Ordinals are counted over the columns an accessor really selects, so leaving one out moves all
// later ones down. Code that uses a fixed number instead of Col would then reach the wrong column.
TEST(TableDef, ColumnsLeftOutShiftTheOrdinalsAndStatusWords)
{
    // CPartnerAccessor leaves ICDPH out: Ine is its 18th column.
    static_assert(CPartnerAccessor::ColumnCount() == 18);
    // Col counts from zero, so the 18th column has ordinal 17.
    static_assert(CPartnerAccessor::Col("Ine") == 17);
    // A left-out column has no ordinal and asking for it throws. In a constant expression the same
    // mistake would not compile.
    EXPECT_THROW((void)CPartnerAccessor::Col("ICDPH"), std::logic_error);

    CPartnerAccessor record;
    const auto& bindings = record.Bindings();
    ASSERT_EQ(bindings.size(), 18u);
    EXPECT_EQ(bindings[10].type, DbType::Bool); // Privat
    EXPECT_EQ(bindings[10].value, &record.m_Privat);
    EXPECT_EQ(bindings[17].value, &record.m_Ine);
    EXPECT_EQ(bindings[17].bytes, 1024);
    // The number is a bit mask of accessors: 1 is accessor 0 alone, 3 is accessors 0 and 1.
    // SetData(1) therefore writes the other columns but not the ID.
    EXPECT_EQ(bindings[0].accessors, 1u); // pattern A: the ID only in accessor 0
    EXPECT_EQ(bindings[1].accessors, 3u);
    EXPECT_EQ(record.StatusCount(), 0);

    // A copy binds its own buffers.
    record.m_ICO = QStringLiteral("12345678");
    // Bindings hold addresses of members. Copied as they are, they would still point into the
    // first record, and reading a row into the copy would change the original.
    CPartnerAccessor copy = record;
    EXPECT_EQ(copy.m_ICO, QStringLiteral("12345678"));
    // ICO is the sixth column selected, hence index 5.
    EXPECT_EQ(copy.Bindings()[5].value, &copy.m_ICO);
}

// Rates and units live in two arrays, while their columns alternate in the table. The test checks
// that each pair of ordinals leads to the elements with the same index.
TEST(TableDef, ArrayElementsAreBoundInColumnOrderEachToItsOwnElement)
{
    CKurzovyListokRecord record;
    const auto& bindings = record.Bindings();
    // ID and Datum, then a rate and a units column for each of 15 currencies: 2 + 15 * 2 = 32.
    ASSERT_EQ(bindings.size(), 32u);
    for (int i = 0; i < CKurzovyListokRow::kCurrencies; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bindings[CKurzovyListokRow::KurzStatus(i)].value, &record.m_Kurz[i]);
        EXPECT_EQ(bindings[CKurzovyListokRow::KurzStatus(i)].type, DbType::R8);
        EXPECT_EQ(bindings[CKurzovyListokRow::MnozStatus(i)].value, &record.m_Mnoz[i]);
        EXPECT_EQ(bindings[CKurzovyListokRow::MnozStatus(i)].type, DbType::I2);
    }
    // EUR is the fifth currency, index 4, so its rate stands at 2 + 2 * 4 = 10 and its units at
    // 11.
    static_assert(CKurzovyListokRecord::Col("EUR_kurz") == CKurzovyListokRow::KurzStatus(4));

    // A copy binds its own elements.
    record.m_Mnoz[13] = 100;
    // As with plain members, the copy's array bindings must point to its own elements. Units of
    // currency 13 are bound at ordinal 2 + 2 * 13 + 1 = 29.
    CKurzovyListokRecord copy = record;
    EXPECT_EQ(copy.Bindings()[CKurzovyListokRow::MnozStatus(13)].value, &copy.m_Mnoz[13]);
    EXPECT_EQ(copy.m_Mnoz[13], 100);

    // The currency codes come from the rate columns' names.
    const struct
    {
        // The currency's ID in the data, which need not follow the column order: 6 is CAD in
        // column 1, while 2 is CZK in column 2.
        int mena;
        int column;
        const char* code;
    } currencies[] = {{1, 0, "AUD"}, {2, 2, "CZK"}, {4, 4, "EUR"}, {6, 1, "CAD"},
                      {13, 13, "USD"}, {15, 14, "ZAR"}, {0, -1, ""}, {16, -1, ""}};
    // IDs 0 and 16 lie outside the known currencies and give -1 and an empty code, so a caller
    // must check the column before using it as an array index.
    for (const auto& c : currencies) {
        EXPECT_EQ(CurrencyColumn(c.mena), c.column) << c.mena;
        EXPECT_EQ(CurrencyCode(c.mena), QLatin1String(c.code)) << c.mena;
    }
}

// Adds nothing to the office fixture. It gives these tests a suite name of their own.
class TableDefSchemaTest : public COfficeFixture
{
};

// Compares the descriptions with the tables of a real office database. A table is covered only if
// it is listed here, so a new description needs its own line.
TEST_F(TableDefSchemaTest, DescriptionsHoldToTheSchema)
{
    AttachDocument();
    CSession& s = Session();
    ExpectMatchesSchema(s, kPartnerTable);
    ExpectMatchesSchema(s, kKontaktTable);
    ExpectMatchesSchema(s, kUzivatelTable);
    // The addresses in one braced list must have the same type, so only tables of one shape can
    // share a loop. The others get separate calls.
    for (const auto* t : {&kFormaTable, &kFunkciaTable, &kOslovenieTable, &kTitulTable})
        ExpectMatchesSchema(s, *t);
    ExpectMatchesSchema(s, kEditorTable);
    ExpectMatchesSchema(s, kVzorTable);
    ExpectMatchesSchema(s, kBankaTable);
    ExpectMatchesSchema(s, kPostaTable);
    ExpectMatchesSchema(s, kPostaDruhTable);
    ExpectMatchesSchema(s, kSpisyTable);
    ExpectMatchesSchema(s, kUserSettingsTable);
    for (const auto* t : {&kSpisyTrestneVecTable, &kSpisySporovaVecTable, &kSpisyNesporObchVecTable,
                          &kSpisyNesporObcanVecTable, &kDiarNazovTable, &kKonstantnySymbolTable, &kFormaUhradyTable,
                          &kPostaRozlTable, &kPostaDorucTable})
        ExpectMatchesSchema(s, *t);
    ExpectMatchesSchema(s, kVydavkyDruhTable);
    ExpectMatchesSchema(s, kMenaTable);
    ExpectMatchesSchema(s, kSanonTable);
    ExpectMatchesSchema(s, kDokladTable);
    ExpectMatchesSchema(s, kDphTable);
    ExpectMatchesSchema(s, kSpisyReziaTable);
    ExpectMatchesSchema(s, kSkupinyTable);
    ExpectMatchesSchema(s, kKurzovyListokTable);
    ExpectMatchesSchema(s, kDokumentTable);
    for (const auto* t : {&kStykyCiselnikTable, &kVztahCiselnikTable, &kZameranieCiselnikTable,
                          &kOdbornostCiselnikTable, &kZvlKontaktuCiselnikTable, &kZvlPartneraCiselnikTable})
        ExpectMatchesSchema(s, *t);
}

// Writes a row through the accessor and reads it back with plain SQL, so an error made equally in
// reading and writing cannot hide itself.
TEST_F(TableDefSchemaTest, PartnerRowRoundTripsEveryBoundColumn)
{
    AttachDocument();
    // ICDPH is not among the accessor's columns. Filling it first shows that saving the row leaves
    // an unbound column as it was.
    Exec(QStringLiteral("INSERT INTO Partner(ID, ICDPH) VALUES(40, 'SK2020')"));
    CDbTable<CPartnerAccessor> t;
    // The filter has to be set before Open, which builds the statement from it.
    t.m_strFilter = QStringLiteral("ID = 40");
    ASSERT_EQ(t.Open(Session()), S_OK) << t.OpenError().toStdString();
    ASSERT_EQ(t.MoveFirst(), S_OK);
    t.m_Nazov = QStringLiteral("Čierny a syn");
    // Longer text is cut without an error: SetData still succeeds, and the length read back below
    // is 50, not 60.
    t.m_ICO = QString(60, QLatin1Char('1')); // cut to 50 characters
    t.m_Datum = 38047.5;
    t.m_Privat = -1;
    t.m_www = QStringLiteral("https://priklad.sk");
    // Accessor 1 covers every bound column except the ID, so the row keeps its key.
    ASSERT_EQ(t.SetData(1), S_OK) << t.LastError().toStdString();
    t.Close();
    // Joining with || gives NULL as soon as one part is NULL, so a single column that was not
    // written would spoil the whole text.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov || '|' || length(ICO) || '|' || Datum || '|' || Privat || '|' || "
                                    "www || '|' || ICDPH FROM Partner WHERE ID = 40"))
                  .toString(),
              QStringLiteral("Čierny a syn|50|38047.5|-1|https://priklad.sk|SK2020"));
}

// Array elements are easy to shift by one. The values are placed at the first, a middle and the
// last column, so that a shift shows at one of them.
TEST_F(TableDefSchemaTest, ArrayElementsReadAndWriteTheirOwnColumns)
{
    AttachDocument();
    Exec(QStringLiteral("INSERT INTO Skupiny(ID, Nazov, Partner, Ciselnik, KVydavky) VALUES(90, 'Koncipienti', 3, 1, 7)"));
    CDbTable<CSkupinyAccessor> groups;
    // The rights words are held in column order, after ID and Nazov.
    auto right = [&groups](std::string_view column) -> short& {
        // Col also counts ID and Nazov, so 2 is taken off. Ciselnik has ordinal 18 and is
        // therefore m_Rights[16]. The lambda returns a reference, which lets the test assign
        // through it.
        return groups.m_Rights[CSkupinyAccessor::Col(column) - 2];
    };
    groups.m_strFilter = QStringLiteral("ID = 90");
    ASSERT_EQ(groups.Open(Session()), S_OK) << groups.OpenError().toStdString();
    ASSERT_EQ(groups.MoveFirst(), S_OK);
    EXPECT_EQ(groups.m_Rights[0], 3); // Partner
    EXPECT_EQ(right("Ciselnik"), 1);
    // The last of 25 rights, index 24. It would be wrong if the description had one column too
    // many or too few before it.
    EXPECT_EQ(groups.m_Rights[CSkupinyRow::kRightsCount - 1], 7); // KVydavky
    // The insert gave PBanka no value, and it reads as 0.
    EXPECT_EQ(right("PBanka"), 0);
    right("Ciselnik") = 5;
    right("PBanka") = 9;
    ASSERT_EQ(groups.SetData(1), S_OK) << groups.LastError().toStdString();
    groups.Close();
    // The two changed rights arrive in their own columns, while Partner and KVydavky, written
    // along with them, keep 3 and 7.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Partner || '|' || PBanka || '|' || Ciselnik || '|' || KVydavky "
                                    "FROM Skupiny WHERE ID = 90"))
                  .toString(),
              QStringLiteral("3|9|5|7"));

    // USD gets units but no rate, so one row holds both a filled and a NULL rate for the status
    // checks.
    Exec(QStringLiteral("INSERT INTO Kurzovy_listok(ID, Datum, EUR_kurz, EUR_mnoz, USD_mnoz) "
                        "VALUES(5, 45000, 30.126, 1, 100)"));
    CKurzovyListokQuery sheet;
    sheet.m_strWhere = QStringLiteral("ID = 5");
    sheet.Open(Session());
    ASSERT_EQ(sheet.MoveFirst(), S_OK);
    // Reads the columns of accessor 1 for the current row, before their values and status words
    // are checked.
    ASSERT_EQ(sheet.GetData(1), S_OK);
    EXPECT_DOUBLE_EQ(sheet.m_Kurz[4], 30.126);
    EXPECT_EQ(sheet.m_Mnoz[4], 1);
    EXPECT_EQ(sheet.m_Mnoz[13], 100);
    EXPECT_EQ(sheet.GetStatus(CKurzovyListokRow::KurzStatus(4)), DBSTATUS_S_OK);
    // The status word is what tells a missing rate from a rate of 0, so code that needs the
    // difference must ask for it.
    EXPECT_EQ(sheet.GetStatus(CKurzovyListokRow::KurzStatus(13)), DBSTATUS_S_ISNULL); // USD: units, no rate
}
