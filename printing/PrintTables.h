#pragma once
// The tables the record printing keeps its choices in: named print settings,
// label sheets and envelopes, each user's last choice per list and the
// chosen fields of a setting. Every object binds its columns in select order;
// the ID is never written, and an insert reads the new row back.
#include "core/DbTable.h"
#include "platform/db/TableDef.h"
#include "printing/PrintSheets.h"

class CSession;

// A table object whose first column is an ID the database assigns.
template <class TAccessor> class CPrintTable : public CDbTable<TAccessor>
{
public:
    // Inserts the record as a new row; afterwards m_ID holds the new ID.
    long InsertRow()
    {
        this->SetStatus(0, DBSTATUS_S_IGNORE);
        const long hr = this->Insert(0);
        this->SetStatus(0, DBSTATUS_S_OK);
        return hr;
    }
};

// One line of a printed page's header or footer as the print dialog shows it.
struct CHeaderFooterLine
{
    bool bOn = false;
    bool bDate = false;
    bool bPage = false;
    int nAlign = 0; // 0 left, 1 centre, 2 right
    QString strText;
};

// The Header and Footer bytes of PrintSetting.
namespace HeaderFooterFlags {
enum : unsigned char
{
    Printed = 0x80,
    Date = 0x40,
    PageNumber = 0x20,
    AlignMask = 0x07
};
// A line that is off is 0: its alignment, date and page choices are not kept.
unsigned char Encode(const CHeaderFooterLine& line);
// The line of a stored byte and text.
CHeaderFooterLine Decode(unsigned char flags, const QString& text);
} // namespace HeaderFooterFlags

struct CPrintSettingRow
{
    long m_ID = 0;
    long m_ID_User = 0;
    QString m_Name;
    short m_FontSize = 0; // tenths of a point
    QString m_FontName;
    unsigned char m_Header = 0;
    unsigned char m_Footer = 0;
    QString m_HeaderText;
    QString m_FooterText;
    unsigned char m_Type = 0; // PrintListType
    long m_Setting = 0;       // option mask of the fixed-field printing; 0 the defaults
};

inline constexpr CColumnDef<CPrintSettingRow> kPrintSettingColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CPrintSettingRow::m_ID},
    {.name = "ID_User", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPrintSettingRow::m_ID_User},
    {.name = "Name", .type = DbType::Text, .bytes = 51, .member = &CPrintSettingRow::m_Name},
    {.name = "FontSize", .type = DbType::I2, .member = &CPrintSettingRow::m_FontSize},
    {.name = "FontName", .type = DbType::Text, .bytes = 51, .member = &CPrintSettingRow::m_FontName},
    {.name = "Header", .type = DbType::UI1, .member = &CPrintSettingRow::m_Header}, // HeaderFooterFlags
    {.name = "Footer", .type = DbType::UI1, .member = &CPrintSettingRow::m_Footer},
    {.name = "HeaderText", .type = DbType::Text, .bytes = 101, .member = &CPrintSettingRow::m_HeaderText},
    {.name = "FooterText", .type = DbType::Text, .bytes = 101, .member = &CPrintSettingRow::m_FooterText},
    {.name = "Type", .type = DbType::UI1, .member = &CPrintSettingRow::m_Type},
    {.name = "Setting", .type = DbType::I4, .member = &CPrintSettingRow::m_Setting},
};
inline constexpr CTableDef<CPrintSettingRow> kPrintSettingTable{.name = "PrintSetting",
                                                                .columns = kPrintSettingColumns};

class CPrintSettingAccessor
    : public CTableAccessor<CPrintSettingRow, kPrintSettingTable, kEveryColumnCWithStatus>
{
public:
    // The header or footer byte and its text (NULL while the line is off or empty).
    void SetHeader(const CHeaderFooterLine& line);
    void SetFooter(const CHeaderFooterLine& line);
    CHeaderFooterLine GetHeader() const { return HeaderFooterFlags::Decode(m_Header, m_HeaderText); }
    CHeaderFooterLine GetFooter() const { return HeaderFooterFlags::Decode(m_Footer, m_FooterText); }
};

class CPrintSettingTable : public CPrintTable<CPrintSettingAccessor>
{
};

// The high byte of PrintMedia.Type.
namespace PrintMediaKind {
enum : long
{
    LabelSheet = 0x100,
    Envelope = 0x200,
    KindMask = 0xFF00,
    ListTypeMask = 0xFF
};
} // namespace PrintMediaKind

struct CPrintMediaRow
{
    long m_ID = 0;
    long m_ID_User = 0;
    QString m_Name;
    long m_Type = 0; // PrintListType | PrintMediaKind
    short m_PageLeftMargin = 0;
    short m_PageTopMargin = 0;
    short m_Width = 0;
    short m_Height = 0;
    short m_PaperSize = 0; // CMediumPaper; NULL stored before media kept their paper
    unsigned char m_PaperOrientation = 0;
};

inline constexpr CColumnDef<CPrintMediaRow> kPrintMediaColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CPrintMediaRow::m_ID},
    {.name = "ID_User", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPrintMediaRow::m_ID_User},
    {.name = "Name", .type = DbType::Text, .bytes = 51, .member = &CPrintMediaRow::m_Name},
    {.name = "Type", .type = DbType::I4, .member = &CPrintMediaRow::m_Type},
    {.name = "PageLeftMargin", .type = DbType::I2, .member = &CPrintMediaRow::m_PageLeftMargin},
    {.name = "PageTopMargin", .type = DbType::I2, .member = &CPrintMediaRow::m_PageTopMargin},
    {.name = "Width", .type = DbType::I2, .member = &CPrintMediaRow::m_Width},
    {.name = "Height", .type = DbType::I2, .member = &CPrintMediaRow::m_Height},
    {.name = "PaperSize", .type = DbType::I2, .member = &CPrintMediaRow::m_PaperSize},
    {.name = "PaperOrientation", .type = DbType::UI1, .member = &CPrintMediaRow::m_PaperOrientation},
};
inline constexpr CTableDef<CPrintMediaRow> kPrintMediaTable{.name = "PrintMedia", .columns = kPrintMediaColumns};
using CPrintMediaAccessor = CTableAccessor<CPrintMediaRow, kPrintMediaTable, kEveryColumnCWithStatus>;

class CPrintMediaTable : public CPrintTable<CPrintMediaAccessor>
{
public:
    CPrintMediaTable() { m_strSort = QStringLiteral("Name"); }
};

// A medium with its detail row, read through the join of both tables. A new
// medium is written as two rows sharing one ID, in one transaction: the join
// itself cannot be written back.
class CMediumAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_ID_User = 0;
    QString m_Name;
    long m_Type = 0;

protected:
    // The PrintMedia row of this medium, for InsertMedium.
    virtual void FillMediaRow(CPrintMediaAccessor& row) const = 0;
    // The detail row's insert, its values bound in order, the ID last.
    virtual QString DetailInsert() const = 0;
    virtual QList<QVariant> DetailValues() const = 0;
};

template <class TAccessor> class CMediumTable : public CDbTable<TAccessor>
{
public:
    // Inserts the PrintMedia row and its detail row with the same ID, both or
    // neither; afterwards m_ID holds the new ID. 0 or the failure's code (the
    // description in LastError()).
    long InsertMedium(CSession& session);
    const QString& InsertError() const { return m_strInsertError; }

private:
    QString m_strInsertError;
};

class CLabelSheetAccessor : public CMediumAccessor
{
public:
    static QString GetDefaultCommand();

    CLabelSheet m_Sheet;

protected:
    void DescribeColumns(CColumnMap& map) override;
    void FillMediaRow(CPrintMediaAccessor& row) const override;
    QString DetailInsert() const override;
    QList<QVariant> DetailValues() const override;
};

class CLabelSheetTable : public CMediumTable<CLabelSheetAccessor>
{
};

class CEnvelopeAccessor : public CMediumAccessor
{
public:
    static QString GetDefaultCommand();

    CEnvelopeSheet m_Sheet;

protected:
    void DescribeColumns(CColumnMap& map) override;
    void FillMediaRow(CPrintMediaAccessor& row) const override;
    QString DetailInsert() const override;
    QList<QVariant> DetailValues() const override;
};

class CEnvelopeTable : public CMediumTable<CEnvelopeAccessor>
{
public:
    CEnvelopeTable() { m_strSort = QStringLiteral("PrintMedia.Name"); }
};

// Typ of a LastSetting row: the list type for the last setting, the list
// type + LastMediumType for the last medium.
inline constexpr long LastMediumType = 768;

struct CLastSettingRow
{
    long m_ID = 0;
    long m_ID_Uzivatel = 0;
    long m_ID_Setting = 0; // 0 none
    long m_Typ = 0;
};

inline constexpr CColumnDef<CLastSettingRow> kLastSettingColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CLastSettingRow::m_ID},
    {.name = "ID_Uzivatel", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CLastSettingRow::m_ID_Uzivatel},
    {.name = "ID_Setting", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CLastSettingRow::m_ID_Setting},
    {.name = "Typ", .type = DbType::I4, .member = &CLastSettingRow::m_Typ},
};
inline constexpr CTableDef<CLastSettingRow> kLastSettingTable{.name = "LastSetting", .columns = kLastSettingColumns};
using CLastSettingAccessor = CTableAccessor<CLastSettingRow, kLastSettingTable, kEveryColumnCWithStatus>;

class CLastSettingTable : public CPrintTable<CLastSettingAccessor>
{
};

struct CFieldSettingRow
{
    long m_ID = 0;
    short m_ID_Field = 0;
    long m_ID_Setting = 0;
    long m_Type = 0;
    QString m_DisplayName; // NULL when the user gave none
    short m_Lenght = 0;    // mm
    unsigned char m_Order = 0;
    short m_NewLine = 0; // -1 / 0
    short m_Indent = 0;  // mm
};

inline constexpr CColumnDef<CFieldSettingRow> kFieldSettingColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CFieldSettingRow::m_ID},
    {.name = "ID_Field", .type = DbType::I2, .member = &CFieldSettingRow::m_ID_Field},
    {.name = "ID_Setting", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFieldSettingRow::m_ID_Setting},
    {.name = "Type", .type = DbType::I4, .member = &CFieldSettingRow::m_Type},
    {.name = "DisplayName", .type = DbType::Text, .bytes = 51, .member = &CFieldSettingRow::m_DisplayName},
    {.name = "Lenght", .type = DbType::I2, .member = &CFieldSettingRow::m_Lenght},
    {.name = "Order", .type = DbType::UI1, .member = &CFieldSettingRow::m_Order},
    {.name = "NewLine", .type = DbType::Bool, .member = &CFieldSettingRow::m_NewLine},
    {.name = "Indent", .type = DbType::I2, .member = &CFieldSettingRow::m_Indent},
};
inline constexpr CTableDef<CFieldSettingRow> kFieldSettingTable{.name = "FieldSetting",
                                                                .columns = kFieldSettingColumns};
using CFieldSettingAccessor = CTableAccessor<CFieldSettingRow, kFieldSettingTable, kEveryColumnCWithStatus>;

class CFieldSettingTable : public CPrintTable<CFieldSettingAccessor>
{
};

// The fields on offer (read only).
struct CFieldsRow
{
    unsigned char m_ID_Table = 0;
    unsigned char m_ID_Field = 0;
    QString m_Name;
    short m_Length = 0;
};

inline constexpr CColumnDef<CFieldsRow> kFieldsColumns[] = {
    {.name = "ID_Table", .type = DbType::UI1, .member = &CFieldsRow::m_ID_Table},
    {.name = "ID_Field", .type = DbType::UI1, .member = &CFieldsRow::m_ID_Field},
    {.name = "Name", .type = DbType::Text, .bytes = 51, .member = &CFieldsRow::m_Name},
    {.name = "Length", .type = DbType::I2, .member = &CFieldsRow::m_Length}, // default width, mm
};
inline constexpr CTableDef<CFieldsRow> kFieldsTable{.name = "Fields", .columns = kFieldsColumns};
using CFieldsAccessor = CTableAccessor<CFieldsRow, kFieldsTable, kEveryColumnCWithStatus>;

class CFieldsTable : public CDbTable<CFieldsAccessor>
{
};

extern template class CMediumTable<CLabelSheetAccessor>;
extern template class CMediumTable<CEnvelopeAccessor>;
