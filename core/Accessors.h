/*
 * Describes database tables as compile-time data and turns each description into an accessor type.
 * A plain row struct holds the fields, a CColumnDef array ties each column to a field by member
 * pointer, a CTableDef adds the table name, and CTableAccessor joins row, table and an optional
 * column set. Tables of equal shape share one row struct and one column array, so a change there
 * reaches all of them. CVzorEditorAccessor is the exception: it spells out a join's select text
 * and its columns separately, and the two have to be kept in step.
 */
#pragma once
// The shared accessor records: the column buffers of one select text each,
// bound by ordinal. A table's columns are described once (TableDef.h); its
// accessors bind and select what the description gives, so the text and the
// binding order cannot part. See AccessorRecord.h for the patterns A, B, C.
#include "core/KontaktRow.h"
#include "core/PartnerRow.h"
#include "platform/db/AccessorRecord.h"
#include "platform/db/TableDef.h"

#include <QString>

// Partner: pattern A, every column but ICDPH.
inline constexpr CColumnSet kPartnerAccessorColumns{.except = "ICDPH"};
using CPartnerAccessor = CTableAccessor<CPartnerRow, kPartnerTable, kPartnerAccessorColumns>;

// Kontakt: pattern A, every column.
using CKontaktAccessor = CTableAccessor<CKontaktRow, kKontaktTable>;

// Uzivatel: pattern A. Heslo holds a password hash and is bound whole.
struct CUzivatelRow
{
    // Without the initialisers the numeric fields of a new row would hold indeterminate values
    // until a record is read.
    long m_ID = 0;
    QString m_Priezvisko;
    QString m_Meno;
    QString m_Heslo;
    short m_Blokuj = 0;
    long m_ID_Skupina = 0;
};

// One entry for each column; the member pointer picks the field, so the struct's fields may be
// reordered freely, but these entries may not. Designators have to follow the member order of
// CColumnDef, and those left out take their defaults.
inline constexpr CColumnDef<CUzivatelRow> kUzivatelColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CUzivatelRow::m_ID},
    {.name = "Priezvisko", .type = DbType::Text, .bytes = 51, .member = &CUzivatelRow::m_Priezvisko},
    {.name = "Meno", .type = DbType::Text, .bytes = 51, .member = &CUzivatelRow::m_Meno},
    {.name = "Heslo", .type = DbType::Text, .bytes = 0, .member = &CUzivatelRow::m_Heslo}, // a hash: never cut
    {.name = "Blokuj", .type = DbType::Bool, .member = &CUzivatelRow::m_Blokuj},
    {.name = "ID_Skupina", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CUzivatelRow::m_ID_Skupina},
};
// inline gives all source files that include the header one shared object instead of a copy in
// each.
inline constexpr CTableDef<CUzivatelRow> kUzivatelTable{.name = "Uzivatel", .columns = kUzivatelColumns};
// Meno decides the order between rows with the same Priezvisko.
inline constexpr CColumnSet kUzivatelAccessorColumns{.order = "Priezvisko, Meno"};
using CUzivatelAccessor = CTableAccessor<CUzivatelRow, kUzivatelTable, kUzivatelAccessorColumns>;

// Code lists read in name order.
inline constexpr CColumnSet kByNazov{.order = "Nazov"};

// ID and a name of `Bytes` bytes: the shape of every plain code list.
struct CIdNazovRow
{
    // Tables of this shape share the row type, so the compiler cannot tell a Forma row from a
    // Titul row; only their accessor types differ.
    long m_ID = 0;
    QString m_Nazov;
};

// A variable template: each value of Bytes makes its own array, differing only in the size of
// Nazov. 51 serves the code lists, 101 serves CSelectAllRecord.
template <int Bytes>
inline constexpr CColumnDef<CIdNazovRow> kNazovColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CIdNazovRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = Bytes, .member = &CIdNazovRow::m_Nazov},
};
// Carries the columns without a table name, for CIdNazovAccessor and CSelectAllRecord.
template <int Bytes> inline constexpr CTableDef<CIdNazovRow> kNazovShape{.columns = kNazovColumns<Bytes>};

// ID and name lists (Forma, Funkcia, Oslovenie, Titul, Telefon_typ): pattern A,
// Nazov of 51 bytes. CIdNazovAccessor binds the shape for callers that give
// the table in their own select text.
inline constexpr CTableDef<CIdNazovRow> kFormaTable{.name = "Forma", .columns = kNazovColumns<51>};
// Differs from kFormaTable in the name alone. Another list of this shape needs one such line and
// an accessor alias with kByNazov.
inline constexpr CTableDef<CIdNazovRow> kFunkciaTable{.name = "Funkcia", .columns = kNazovColumns<51>};
inline constexpr CTableDef<CIdNazovRow> kOslovenieTable{.name = "Oslovenie", .columns = kNazovColumns<51>};
inline constexpr CTableDef<CIdNazovRow> kTitulTable{.name = "Titul", .columns = kNazovColumns<51>};

using CIdNazovAccessor = CTableAccessor<CIdNazovRow, kNazovShape<51>>;
using CFormaAccessor = CTableAccessor<CIdNazovRow, kFormaTable, kByNazov>;
using CFunkciaAccessor = CTableAccessor<CIdNazovRow, kFunkciaTable, kByNazov>;
using COslovenieAccessor = CTableAccessor<CIdNazovRow, kOslovenieTable, kByNazov>;
using CTitulAccessor = CTableAccessor<CIdNazovRow, kTitulTable, kByNazov>;

// Editor: pattern A.
struct CEditorRow
{
    long m_ID = 0;
    QString m_Nazov;
    QString m_Path;
    QString m_Ext;
};

// The sizes 51, 251 and 11 appear again in CVzorEditorAccessor::DescribeColumns, which reads the
// same columns through a join; change them together.
inline constexpr CColumnDef<CEditorRow> kEditorColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CEditorRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CEditorRow::m_Nazov},
    {.name = "Path", .type = DbType::Text, .bytes = 251, .member = &CEditorRow::m_Path},
    {.name = "Ext", .type = DbType::Text, .bytes = 11, .member = &CEditorRow::m_Ext},
};
inline constexpr CTableDef<CEditorRow> kEditorTable{.name = "Editor", .columns = kEditorColumns};
using CEditorAccessor = CTableAccessor<CEditorRow, kEditorTable, kByNazov>;

// Vzor: pattern A.
struct CVzorRow
{
    long m_ID = 0;
    QString m_Nazov;
    long m_ID_Sanon = 0;
    // Refers to Editor.ID; CVzorEditorAccessor joins the two tables on it.
    long m_ID_Editor = 0;
};

// The two reference columns carry NullMeans::NoRow, while the row's own ID keeps the default.
inline constexpr CColumnDef<CVzorRow> kVzorColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CVzorRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CVzorRow::m_Nazov},
    {.name = "ID_Sanon", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVzorRow::m_ID_Sanon},
    {.name = "ID_Editor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVzorRow::m_ID_Editor},
};
// CVzorAccessor is given no column set, so no order is named for it here, unlike the lists that
// use kByNazov.
inline constexpr CTableDef<CVzorRow> kVzorTable{.name = "Vzor", .columns = kVzorColumns};
using CVzorAccessor = CTableAccessor<CVzorRow, kVzorTable>;

// Vzor with its editor: pattern C (read only: a join), its own row.
class CVzorEditorAccessor : public CAccessorRecord
{
public:
    // Joins on Vzor.ID_Editor = Editor.ID and sorts by Vzor.Nazov. A Vzor row without a matching
    // Editor row is left out of the result, so this is not a full list of Vzor.
    static QString GetDefaultCommand();

    // The fields stand in the order of the select text, four from Vzor and then three from Editor.
    // Both tables have a Nazov column, and the position keeps them apart: column 2 goes to
    // m_VzorNazov, column 5 to m_EditorNazov.
    long m_VzorID = 0;
    QString m_VzorNazov;
    long m_ID_Sanon = 0;
    long m_ID_Editor = 0;
    QString m_EditorNazov;
    QString m_Path;
    QString m_Ext;

protected:
    // The Column calls have to match the select text one for one. A column added or moved in one
    // place only would shift the later values into the wrong fields.
    void DescribeColumns(CColumnMap& map) override;
};

// Banka: pattern A.
struct CBankaRow
{
    long m_ID = 0;
    QString m_Nazov;
    // Text rather than a number, so a code such as 0200 keeps its leading zero.
    QString m_Kod;
};

inline constexpr CColumnDef<CBankaRow> kBankaColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CBankaRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CBankaRow::m_Nazov},
    {.name = "Kod", .type = DbType::Text, .bytes = 11, .member = &CBankaRow::m_Kod},
};
inline constexpr CTableDef<CBankaRow> kBankaTable{.name = "Banka", .columns = kBankaColumns};
using CBankaAccessor = CTableAccessor<CBankaRow, kBankaTable, kByNazov>;

// The six attribute code lists: pattern A, ID, Nazov (51), Anotacia (1024).
// CCiselnikAccessor binds the shape for callers that give the table.
struct CCiselnikRow
{
    long m_ID = 0;
    QString m_Nazov;
    QString m_Anotacia;
};

// Shared by the six tables below and by kCiselnikShape; a list with other columns needs an array
// and a row struct of its own.
inline constexpr CColumnDef<CCiselnikRow> kCiselnikColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CCiselnikRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CCiselnikRow::m_Nazov},
    {.name = "Anotacia", .type = DbType::Text, .bytes = 1024, .member = &CCiselnikRow::m_Anotacia},
};
inline constexpr CTableDef<CCiselnikRow> kCiselnikShape{.columns = kCiselnikColumns};
inline constexpr CTableDef<CCiselnikRow> kStykyCiselnikTable{.name = "Styky_ciselnik", .columns = kCiselnikColumns};
inline constexpr CTableDef<CCiselnikRow> kVztahCiselnikTable{.name = "Vztah_ciselnik", .columns = kCiselnikColumns};
inline constexpr CTableDef<CCiselnikRow> kZameranieCiselnikTable{.name = "Zameranie_ciselnik",
                                                                  .columns = kCiselnikColumns};
inline constexpr CTableDef<CCiselnikRow> kOdbornostCiselnikTable{.name = "Odbornost_ciselnik",
                                                                  .columns = kCiselnikColumns};
inline constexpr CTableDef<CCiselnikRow> kZvlKontaktuCiselnikTable{.name = "Zvlastnosti_kontaktu_ciselnik",
                                                                    .columns = kCiselnikColumns};
inline constexpr CTableDef<CCiselnikRow> kZvlPartneraCiselnikTable{.name = "Zvlastnosti_partnera_ciselnik",
                                                                    .columns = kCiselnikColumns};

using CCiselnikAccessor = CTableAccessor<CCiselnikRow, kCiselnikShape>;
using CStykyCiselnikAccessor = CTableAccessor<CCiselnikRow, kStykyCiselnikTable, kByNazov>;
using CVztahCiselnikAccessor = CTableAccessor<CCiselnikRow, kVztahCiselnikTable, kByNazov>;
using CZameranieCiselnikAccessor = CTableAccessor<CCiselnikRow, kZameranieCiselnikTable, kByNazov>;
using COdbornostCiselnikAccessor = CTableAccessor<CCiselnikRow, kOdbornostCiselnikTable, kByNazov>;
using CZvlKontaktuCiselnikAccessor = CTableAccessor<CCiselnikRow, kZvlKontaktuCiselnikTable, kByNazov>;
using CZvlPartneraCiselnikAccessor = CTableAccessor<CCiselnikRow, kZvlPartneraCiselnikTable, kByNazov>;

// One record of Skupiny: an ID, a name and the rights words, held in an array so that code can
// reach a right by its index instead of by a field name.
struct CSkupinyRow
{
    // The column list uses the indexes 0 to 24. A new right needs this count raised and a column
    // entry with the next index.
    static constexpr int kRightsCount = 25;

    long m_ID = 0;
    QString m_Nazov;
    short m_Rights[kRightsCount] = {}; // the rights words (16-bit) in their column order
};

// ID and Nazov come first, then one column for each element of m_Rights, 27 in all. A plain
// pointer to member cannot name a single array element, hence kElement with the array and an
// index. The index is the right's fixed position: Partner is 0, Kontakt 6, Diar 15 and KVydavky
// 24. Code that reads m_Rights by number depends on it, so add new rights at the end and do not
// renumber.
inline constexpr CColumnDef<CSkupinyRow> kSkupinyColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CSkupinyRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CSkupinyRow::m_Nazov},
    {.name = "Partner", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 0>},
    {.name = "PBanka", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 1>},
    {.name = "PZameranie", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 2>},
    {.name = "PVztah", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 3>},
    {.name = "PZvlastnosti", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 4>},
    {.name = "PIne", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 5>},
    {.name = "Kontakt", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 6>},
    {.name = "KStyky", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 7>},
    {.name = "KOdbornosti", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 8>},
    {.name = "KZvlastnosti", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 9>},
    {.name = "KIne", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 10>},
    {.name = "Projekt", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 11>},
    {.name = "ProjPolozka", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 12>},
    {.name = "ProjIne", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 13>},
    {.name = "Dokument", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 14>},
    {.name = "Diar", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 15>},
    {.name = "Ciselnik", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 16>},
    {.name = "Vydavky", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 17>},
    {.name = "Faktury", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 18>},
    {.name = "PDokument", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 19>},
    {.name = "PPlanovanie", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 20>},
    {.name = "PVydavky", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 21>},
    {.name = "KDokumenty", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 22>},
    {.name = "KPlanovanie", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 23>},
    {.name = "KVydavky", .type = DbType::I2, .member = kElement<&CSkupinyRow::m_Rights, 24>},
};
// Sorting by Nazov orders the records only; the indexes within m_Rights stay the same.
inline constexpr CTableDef<CSkupinyRow> kSkupinyTable{.name = "Skupiny", .columns = kSkupinyColumns};
using CSkupinyAccessor = CTableAccessor<CSkupinyRow, kSkupinyTable, kByNazov>;

// Any ID and name table read by CSelectAllQuery: pattern C with status,
// Nazov of 101 bytes.
using CSelectAllRecord = CTableAccessor<CIdNazovRow, kNazovShape<101>, kEveryColumnCWithStatus>;
