#pragma once
// The query classes of the core that only set a default select text, and
// their records (pattern B: accessor 0 = the ID, accessor 1 = the rest, every
// column with a status word).
#include "core/DbQuery.h"
#include "core/DbTable.h"
#include "core/Accessors.h"

// ID and a name of `Bytes` bytes (the plain code lists: the four agenda
// subject lists and Diar_nazov 101, Konstantny_symbol 11, Forma_uhrady,
// Posta_rozl and Posta_doruc 51): pattern B. The shape binds for callers that
// give the table; the tables themselves are described below it.
template <int Bytes> using CNazovRecord = CTableAccessor<CIdNazovRow, kNazovShape<Bytes>, kEveryColumnB>;
using CSubjectListRecord = CNazovRecord<101>;
using CKonstantnySymbolRecord = CNazovRecord<11>;
using CFormaUhradyRecord = CNazovRecord<51>;

inline constexpr CTableDef<CIdNazovRow> kSpisyTrestneVecTable{.name = "Spisy_trestne_vec",
                                                              .columns = kNazovColumns<101>};
inline constexpr CTableDef<CIdNazovRow> kSpisySporovaVecTable{.name = "Spisy_sporova_vec",
                                                              .columns = kNazovColumns<101>};
inline constexpr CTableDef<CIdNazovRow> kSpisyNesporObchVecTable{.name = "Spisy_nespor_obch_vec",
                                                                 .columns = kNazovColumns<101>};
inline constexpr CTableDef<CIdNazovRow> kSpisyNesporObcanVecTable{.name = "Spisy_nespor_obcan_vec",
                                                                  .columns = kNazovColumns<101>};
inline constexpr CTableDef<CIdNazovRow> kDiarNazovTable{.name = "Diar_nazov", .columns = kNazovColumns<101>};
inline constexpr CTableDef<CIdNazovRow> kKonstantnySymbolTable{.name = "Konstantny_symbol",
                                                               .columns = kNazovColumns<11>};
inline constexpr CTableDef<CIdNazovRow> kFormaUhradyTable{.name = "Forma_uhrady", .columns = kNazovColumns<51>};
inline constexpr CTableDef<CIdNazovRow> kPostaRozlTable{.name = "Posta_rozl", .columns = kNazovColumns<51>};
inline constexpr CTableDef<CIdNazovRow> kPostaDorucTable{.name = "Posta_doruc", .columns = kNazovColumns<51>};

// ID; Nazov (51), Platnost_do (date): Vydavky_druh and Mena.
struct CPlatnostRow
{
    long m_ID = 0;
    QString m_Nazov;
    double m_Platnost_do = 0;
};

inline constexpr CColumnDef<CPlatnostRow> kPlatnostColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CPlatnostRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CPlatnostRow::m_Nazov},
    {.name = "Platnost_do", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CPlatnostRow::m_Platnost_do},
};
inline constexpr CTableDef<CPlatnostRow> kPlatnostShape{.columns = kPlatnostColumns};
inline constexpr CTableDef<CPlatnostRow> kVydavkyDruhTable{.name = "Vydavky_druh", .columns = kPlatnostColumns};
inline constexpr CTableDef<CPlatnostRow> kMenaTable{.name = "Mena", .columns = kPlatnostColumns};
using CPlatnostRecord = CTableAccessor<CPlatnostRow, kPlatnostShape, kEveryColumnB>;

class CVydavkyDruhQuery : public CDbQuery<CPlatnostRecord>
{
public:
    CVydavkyDruhQuery();
};

class CMenaQuery : public CDbQuery<CPlatnostRecord>
{
public:
    CMenaQuery();
};

// Posta_druh. Cislovana is read as stored, not folded to -1/0 like a boolean.
struct CPostaDruhRow
{
    long m_ID = 0;
    QString m_Nazov;
    unsigned char m_Typ = 0;
    unsigned char m_Akcia = 0;
    short m_Cislovana = 0;
    QString m_Prefix;
    long m_Cislo = 0;
    QString m_Postfix;
};

inline constexpr CColumnDef<CPostaDruhRow> kPostaDruhColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CPostaDruhRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CPostaDruhRow::m_Nazov},
    {.name = "Typ", .type = DbType::UI1, .member = &CPostaDruhRow::m_Typ},     // PostaTyp
    {.name = "Akcia", .type = DbType::UI1, .member = &CPostaDruhRow::m_Akcia}, // PostaAkcia
    {.name = "Cislovana", .type = DbType::I2, .member = &CPostaDruhRow::m_Cislovana},
    {.name = "Prefix", .type = DbType::Text, .bytes = 31, .member = &CPostaDruhRow::m_Prefix},
    {.name = "Cislo", .type = DbType::I4, .member = &CPostaDruhRow::m_Cislo},
    {.name = "Postfix", .type = DbType::Text, .bytes = 31, .member = &CPostaDruhRow::m_Postfix},
};
inline constexpr CTableDef<CPostaDruhRow> kPostaDruhTable{.name = "Posta_druh", .columns = kPostaDruhColumns};
using CPostaDruhRecord = CTableAccessor<CPostaDruhRow, kPostaDruhTable, kEveryColumnB>;

class CPostaDruhQuery : public CDbQuery<CPostaDruhRecord>
{
public:
    CPostaDruhQuery();

    // The filters in use: one kind (its ID bound), the kinds of the mail, and
    // the received and sent mail kinds and the call kind the import and the
    // call centre number from.
    static constexpr const char* kById = "ID = ?";
    static constexpr const char* kMail = "Akcia = 1";
    static constexpr const char* kMailReceived = "Typ = 1 AND Akcia = 1";
    static constexpr const char* kMailSent = "Typ = 0 AND Akcia = 1";
    static constexpr const char* kCallReceived = "Typ = 1 AND Akcia = 2";
};

class CPostaRozlQuery : public CDbQuery<CNazovRecord<51>>
{
public:
    CPostaRozlQuery();
};

class CPostaDorucQuery : public CDbQuery<CNazovRecord<51>>
{
public:
    CPostaDorucQuery();
};

// Sanon with its numbering. Cislovat is read as stored (16-bit), not folded.
struct CSanonNumberingRow
{
    long m_ID = 0;
    QString m_Nazov;
    short m_Cislovat = 0;
    QString m_Prefix;
    long m_Cislo = 0;
    QString m_Postfix;
};

inline constexpr CColumnDef<CSanonNumberingRow> kSanonColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CSanonNumberingRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CSanonNumberingRow::m_Nazov},
    {.name = "Cislovat", .type = DbType::I2, .member = &CSanonNumberingRow::m_Cislovat},
    {.name = "Prefix", .type = DbType::Text, .bytes = 31, .member = &CSanonNumberingRow::m_Prefix},
    {.name = "Cislo", .type = DbType::I4, .member = &CSanonNumberingRow::m_Cislo},
    {.name = "Postfix", .type = DbType::Text, .bytes = 31, .member = &CSanonNumberingRow::m_Postfix},
};
inline constexpr CTableDef<CSanonNumberingRow> kSanonTable{.name = "Sanon", .columns = kSanonColumns};
using CSanonNumberingRecord = CTableAccessor<CSanonNumberingRow, kSanonTable, kEveryColumnB>;

class CSanonNumberingQuery : public CDbQuery<CSanonNumberingRecord>
{
public:
    CSanonNumberingQuery();
};

// A number series row: DokladSpisy, DokladFaktury, DokladZalohy, DokladPokladna.
struct CDokladRow
{
    long m_ID = 0;
    QString m_Prefix;
    long m_Cislo = 0;
    QString m_Postfix;
    short m_Rok = 0;
};

inline constexpr CColumnDef<CDokladRow> kDokladColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CDokladRow::m_ID},
    {.name = "Prefix", .type = DbType::Text, .bytes = 31, .member = &CDokladRow::m_Prefix},
    {.name = "Cislo", .type = DbType::I4, .member = &CDokladRow::m_Cislo},
    {.name = "Postfix", .type = DbType::Text, .bytes = 31, .member = &CDokladRow::m_Postfix},
    {.name = "Rok", .type = DbType::I2, .member = &CDokladRow::m_Rok},
};
inline constexpr CTableDef<CDokladRow> kDokladTable{.name = "Doklad", .columns = kDokladColumns};
using CDokladRecord = CTableAccessor<CDokladRow, kDokladTable, kEveryColumnB>;

class CDokladQuery : public CDbQuery<CDokladRecord>
{
public:
    CDokladQuery();
};

struct CDphRow
{
    long m_ID = 0;
    QString m_Nazov;
    double m_Sadzba = 0; // a 4-byte real of the old file, kept as a double
};

inline constexpr CColumnDef<CDphRow> kDphColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CDphRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CDphRow::m_Nazov},
    {.name = "Sadzba", .type = DbType::R4, .member = &CDphRow::m_Sadzba},
};
inline constexpr CTableDef<CDphRow> kDphTable{.name = "DPH", .columns = kDphColumns};
using CDphRecord = CTableAccessor<CDphRow, kDphTable, kEveryColumnB>;

class CDphQuery : public CDbQuery<CDphRecord>
{
public:
    CDphQuery();
};

struct CKurzovyListokRow
{
    static constexpr int kCurrencies = 15;
    // Status words: 0 the ID, 1 Datum, then per column index the rate and the units.
    static constexpr int KurzStatus(int column) { return 2 + 2 * column; }
    static constexpr int MnozStatus(int column) { return 3 + 2 * column; }

    long m_ID = 0;
    double m_Datum = 0;
    double m_Kurz[kCurrencies] = {}; // <code>_kurz
    short m_Mnoz[kCurrencies] = {};  // <code>_mnoz
};

// Kurzovy_listok: ID; Datum; then per currency its rate and quantity, the
// currencies in column order.
inline constexpr CColumnDef<CKurzovyListokRow> kKurzovyListokColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CKurzovyListokRow::m_ID},
    {.name = "Datum", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CKurzovyListokRow::m_Datum},
    {.name = "AUD_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 0>},
    {.name = "AUD_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 0>},
    {.name = "CAD_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 1>},
    {.name = "CAD_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 1>},
    {.name = "CZK_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 2>},
    {.name = "CZK_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 2>},
    {.name = "DKK_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 3>},
    {.name = "DKK_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 3>},
    {.name = "EUR_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 4>},
    {.name = "EUR_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 4>},
    {.name = "GBP_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 5>},
    {.name = "GBP_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 5>},
    {.name = "HUF_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 6>},
    {.name = "HUF_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 6>},
    {.name = "CHF_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 7>},
    {.name = "CHF_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 7>},
    {.name = "JPY_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 8>},
    {.name = "JPY_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 8>},
    {.name = "NOK_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 9>},
    {.name = "NOK_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 9>},
    {.name = "PLN_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 10>},
    {.name = "PLN_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 10>},
    {.name = "SEK_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 11>},
    {.name = "SEK_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 11>},
    {.name = "SIT_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 12>},
    {.name = "SIT_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 12>},
    {.name = "USD_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 13>},
    {.name = "USD_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 13>},
    {.name = "ZAR_kurz", .type = DbType::R8, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Kurz, 14>},
    {.name = "ZAR_mnoz", .type = DbType::I2, .null = NullMeans::NotGiven, .member = kElement<&CKurzovyListokRow::m_Mnoz, 14>},
};
inline constexpr CTableDef<CKurzovyListokRow> kKurzovyListokTable{.name = "Kurzovy_listok",
                                                                  .columns = kKurzovyListokColumns};
using CKurzovyListokRecord = CTableAccessor<CKurzovyListokRow, kKurzovyListokTable, kEveryColumnB>;

// The currencies of the sheet by Mena.ID (1 to 15: AUD CZK DKK EUR JPY CAD HUF
// NOK PLN SIT CHF SEK USD GBP ZAR), the order of the sheet dialog and list.
// The index into m_Kurz/m_Mnoz of a currency ID; -1 for any other ID.
int CurrencyColumn(int nMena);
// The code of a currency ID ("EUR"); empty for an ID without a column.
QString CurrencyCode(int nMena);

class CKurzovyListokQuery : public CDbQuery<CKurzovyListokRecord>
{
public:
    // Every status word NULL: a new sheet is written with every column NULL
    // until a value is put in. Sorted "Datum, ID": of two sheets of one day
    // (an old file may hold them) the first one written always wins.
    CKurzovyListokQuery();
};

// The rate of currency `nMena` on the sheet of exactly the day `date`: the
// price of *pMnozstvo units in the home currency. The home currency 0 gives
// 1.0 for 1 unit; no sheet that day, an invalid day, a currency without a
// column or an empty column give 0 with 0 units. Raises CAppError.
double SheetRate(CSession& session, const QDate& date, int nMena, int* pMnozstvo);

struct CSpisyReziaRow
{
    long m_ID = 0;
    double m_Poplatok = 0;
    double m_Poplatok2 = 0;
};

inline constexpr CColumnDef<CSpisyReziaRow> kSpisyReziaColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CSpisyReziaRow::m_ID},
    {.name = "Poplatok", .type = DbType::R8, .member = &CSpisyReziaRow::m_Poplatok},
    {.name = "Poplatok2", .type = DbType::R8, .member = &CSpisyReziaRow::m_Poplatok2},
};
inline constexpr CTableDef<CSpisyReziaRow> kSpisyReziaTable{.name = "Spisy_rezia", .columns = kSpisyReziaColumns};
using CSpisyReziaRecord = CTableAccessor<CSpisyReziaRow, kSpisyReziaTable, kEveryColumnB>;

class CSpisyReziaQuery : public CDbQuery<CSpisyReziaRecord>
{
public:
    CSpisyReziaQuery();
};

// CSelectAllQuery: "SELECT * FROM <m_strTable>" with filter and sort, over
// {ID, Nazov of 101 bytes}; sorted by the second column unless told otherwise.
class CSelectAllQuery : public CDbTable<CSelectAllRecord>
{
public:
    CSelectAllQuery();
    QString GetSQL() const override;

    QString m_strTable;
};
