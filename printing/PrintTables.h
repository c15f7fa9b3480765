#pragma once
// The tables the record printing keeps its choices in: named print settings,
// label sheets and envelopes, each user's last choice per list and the
// chosen fields of a setting. Every object binds its columns in select order;
// the ID is never written, and an insert reads the new row back.
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"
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

class CPrintSettingAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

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

    // The header or footer byte and its text (NULL while the line is off or empty).
    void SetHeader(const CHeaderFooterLine& line);
    void SetFooter(const CHeaderFooterLine& line);
    CHeaderFooterLine GetHeader() const { return HeaderFooterFlags::Decode(m_Header, m_HeaderText); }
    CHeaderFooterLine GetFooter() const { return HeaderFooterFlags::Decode(m_Footer, m_FooterText); }

protected:
    void DescribeColumns(CColumnMap& map) override;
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

class CPrintMediaAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    long m_ID_User = 0;
    QString m_Name;
    long m_Type = 0; // PrintListType | PrintMediaKind
    short m_PageLeftMargin = 0;
    short m_PageTopMargin = 0;
    short m_Width = 0;
    short m_Height = 0;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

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

class CLastSettingAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    long m_ID_Uzivatel = 0;
    long m_ID_Setting = 0; // 0 none
    long m_Typ = 0;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CLastSettingTable : public CPrintTable<CLastSettingAccessor>
{
};

class CFieldSettingAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    short m_ID_Field = 0;
    long m_ID_Setting = 0;
    long m_Type = 0;
    QString m_DisplayName; // NULL when the user gave none
    short m_Lenght = 0;    // mm
    unsigned char m_Order = 0;
    short m_NewLine = 0; // -1 / 0
    short m_Indent = 0;  // mm

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CFieldSettingTable : public CPrintTable<CFieldSettingAccessor>
{
};

// The fields on offer (read only).
class CFieldsAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    unsigned char m_ID_Table = 0;
    unsigned char m_ID_Field = 0;
    QString m_Name;
    short m_Length = 0;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CFieldsTable : public CDbTable<CFieldsAccessor>
{
};

extern template class CMediumTable<CLabelSheetAccessor>;
extern template class CMediumTable<CEnvelopeAccessor>;
