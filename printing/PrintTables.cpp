/*
 * Packs header and footer lines into one byte each, and reads and writes label sheets and
 * envelopes, whose data is split between PrintMedia and a detail table. Reading goes through a
 * join whose columns are bound by position. Writing goes through InsertMedium, which asks the
 * accessor for its PrintMedia values, its detail SQL and its detail values. A medium's select,
 * DescribeColumns, FillMediaRow, DetailInsert and DetailValues must therefore agree on which
 * member sits in which column.
 */
#include "printing/PrintTables.h"

#include "core/SqlHelpers.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

namespace {

// A text column's value for a bound parameter: NULL when empty.
QVariant TextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// A line that is on, with a date and alignment 2, gives 0x80 | 0x02 | 0x40 = 0xC2.
unsigned char HeaderFooterFlags::Encode(const CHeaderFooterLine& line)
{
    if (!line.bOn)
        return 0;
    // The mask confines the alignment to the low three bits, so an out-of-range value cannot set
    // the flags above them.
    unsigned char flags = Printed | static_cast<unsigned char>(line.nAlign & AlignMask);
    if (line.bDate)
        flags |= Date;
    if (line.bPage)
        flags |= PageNumber;
    return flags;
}

// Reverses Encode: 0xC2 gives on, date, no page number, alignment 2. The text is taken over even
// when the byte says the line is off.
CHeaderFooterLine HeaderFooterFlags::Decode(unsigned char flags, const QString& text)
{
    CHeaderFooterLine line;
    line.bOn = (flags & Printed) != 0;
    line.bDate = (flags & Date) != 0;
    line.bPage = (flags & PageNumber) != 0;
    line.nAlign = flags & AlignMask;
    line.strText = text;
    return line;
}

void CPrintSettingAccessor::SetHeader(const CHeaderFooterLine& line)
{
    m_Header = HeaderFooterFlags::Encode(line);
    m_HeaderText.clear();
    // 0 is a real value of this byte, so the column is marked as filled, not NULL, even for a line
    // that is off.
    SetStatus(Col("Header"), DBSTATUS_S_OK);
    SetColumnString(Col("HeaderText"), line.bOn ? line.strText : QString(), m_HeaderText, 101);
}

// Works as SetHeader does on its own pair of columns, so either line can be set without the other.
void CPrintSettingAccessor::SetFooter(const CHeaderFooterLine& line)
{
    m_Footer = HeaderFooterFlags::Encode(line);
    m_FooterText.clear();
    SetStatus(Col("Footer"), DBSTATUS_S_OK);
    SetColumnString(Col("FooterText"), line.bOn ? line.strText : QString(), m_FooterText, 101);
}

// Writes the PrintMedia row first, because its new ID is the key of the detail row. Only the path
// through both inserts reaches Commit; an early return or an exception leaves the transaction
// uncommitted and this object's m_ID as it was.
template <class TAccessor> long CMediumTable<TAccessor>::InsertMedium(CSession& session)
{
    m_strInsertError.clear();
    try {
        CTransaction transaction(session);
        CPrintMediaTable media;
        // The table is opened only to insert into it, so the filter keeps it from selecting the
        // existing media.
        media.m_strFilter = QStringLiteral("ID = 0");
        long hr = media.Open(session);
        if (Failed(hr)) {
            m_strInsertError = media.OpenError();
            return hr;
        }
        media.ClearRecord();
        // The members come from a base that depends on the template parameter, so they are found
        // only through this->.
        media.m_ID_User = this->m_ID_User;
        media.SetColumnString(CPrintMediaAccessor::Col("Name"), this->m_Name, media.m_Name, 51);
        media.m_Type = this->m_Type;
        this->FillMediaRow(media);
        hr = media.InsertRow();
        // A success code other than S_OK also counts as a failure here and becomes kDbError, so
        // the caller never takes a doubtful insert for a good one.
        if (hr != S_OK) {
            m_strInsertError = media.LastError();
            return Failed(hr) ? hr : CAppError::kDbError;
        }
        // InsertRow has read the new row back, so the ID is known; it is copied before the table
        // closes.
        const long id = media.m_ID;
        media.Close();
        QList<QVariant> values = this->DetailValues();
        // The ID goes last, as in both DetailInsert texts: 8 label values + 1 fill 9 placeholders,
        // 11 envelope values + 1 fill 12.
        values << QVariant::fromValue<qlonglong>(id);
        ExecuteSql(session, this->DetailInsert(), values);
        transaction.Commit();
        // Set only after the commit, so m_ID never names a row that was not kept.
        this->m_ID = id;
        return S_OK;
    } catch (const CAppError& e) {
        m_strInsertError = e.Description();
        return e.Result();
    }
}

// InsertMedium's body is visible only in this source file, and the header declares these
// instantiations extern. A further kind of medium needs a line in both places, or it will not
// link.
template class CMediumTable<CLabelSheetAccessor>;
template class CMediumTable<CEnvelopeAccessor>;

QString CLabelSheetAccessor::GetDefaultCommand()
{
    // The right join keeps a medium that has no Label row, with NULL label columns. Nothing here
    // filters by kind, so envelopes come too unless the caller narrows Type. The closing Label.ID
    // is not bound.
    return QStringLiteral(
        " \tSELECT PrintMedia.ID, PrintMedia.ID_User, PrintMedia.Name, PrintMedia.Type, "
        "\tPrintMedia.PageLeftMargin, PrintMedia.PageTopMargin, PrintMedia.Width, PrintMedia.Height, "
        "\tPrintMedia.PaperSize, PrintMedia.PaperOrientation, "
        "\tLabel.LeftMargin, Label.TopMargin, Label.RightMargin, Label.BottomMargin, "
        "\tLabel.PitchHorz, Label.PitchVert, Label.CountHorz, Label.CountVert, Label.ID  "
        "\tFROM Label RIGHT JOIN PrintMedia ON Label.ID = PrintMedia.ID");
}

void CLabelSheetAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_ID_User);
    map.Column(m_Name, 51);
    map.Column(m_Type);
    // The columns' names and what they hold differ; what they hold binds.
    map.Column(m_Sheet.nLeftOffset);  // PrintMedia.PageLeftMargin
    map.Column(m_Sheet.nTopOffset);   // PrintMedia.PageTopMargin
    map.Column(m_Sheet.nInnerLeft);   // PrintMedia.Width
    map.Column(m_Sheet.nInnerTop);    // PrintMedia.Height
    map.Column(m_Sheet.paper.nPaperSize);
    map.Column(m_Sheet.paper.nOrientation);
    map.Column(m_Sheet.nInnerRight);  // Label.LeftMargin
    map.Column(m_Sheet.nInnerBottom); // Label.TopMargin
    map.Column(m_Sheet.nPitchHorz);   // Label.RightMargin
    map.Column(m_Sheet.nPitchVert);   // Label.BottomMargin
    map.Column(m_Sheet.nWidth);       // Label.PitchHorz
    map.Column(m_Sheet.nHeight);      // Label.PitchVert
    map.Column(m_Sheet.nCountHorz);
    map.Column(m_Sheet.nCountVert);
}

// Follows the crossed columns of DescribeColumns: an nInnerLeft of 150 is stored in
// PrintMedia.Width and read back from there. The label's own width goes to Label.PitchHorz through
// DetailValues.
void CLabelSheetAccessor::FillMediaRow(CPrintMediaAccessor& row) const
{
    row.m_PageLeftMargin = m_Sheet.nLeftOffset;
    row.m_PageTopMargin = m_Sheet.nTopOffset;
    row.m_Width = m_Sheet.nInnerLeft;
    row.m_Height = m_Sheet.nInnerTop;
    row.m_PaperSize = m_Sheet.paper.nPaperSize;
    row.m_PaperOrientation = m_Sheet.paper.nOrientation;
}

QString CLabelSheetAccessor::DetailInsert() const
{
    return QStringLiteral("INSERT INTO Label (LeftMargin, TopMargin, RightMargin, BottomMargin, PitchHorz, "
                          "PitchVert, CountHorz, CountVert, ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

QList<QVariant> CLabelSheetAccessor::DetailValues() const
{
    // Ordered by the columns of DetailInsert, not by matching names: the third value, nPitchHorz,
    // lands in RightMargin.
    return {m_Sheet.nInnerRight, m_Sheet.nInnerBottom, m_Sheet.nPitchHorz, m_Sheet.nPitchVert,
            m_Sheet.nWidth,      m_Sheet.nHeight,      m_Sheet.nCountHorz, m_Sheet.nCountVert};
}

QString CEnvelopeAccessor::GetDefaultCommand()
{
    // AdressLeft is the column's name, spelled the same way in DetailInsert. The closing
    // Envelope.ID is not bound.
    return QStringLiteral(
        " SELECT \t\tPrintMedia.ID, PrintMedia.ID_User, PrintMedia.Name, PrintMedia.Type, "
        "\t\tPrintMedia.PageLeftMargin, PrintMedia.PageTopMargin, PrintMedia.Width, PrintMedia.Height, "
        "\t\tPrintMedia.PaperSize, PrintMedia.PaperOrientation, "
        "\t\tEnvelope.AdressLeft, Envelope.AddressTop, Envelope.ReturnAddress, Envelope.RetAddressLeft, "
        "Envelope.RetAddressTop, \t\tEnvelope.Orientation, Envelope.Rotation, Envelope.FontName, "
        "Envelope.FontSize, Envelope.ID_Address, Envelope.Address, Envelope.ID  "
        "\t\tFROM PrintMedia LEFT JOIN Envelope ON PrintMedia.ID = Envelope.ID");
}

void CEnvelopeAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_ID_User);
    map.Column(m_Name, 51);
    map.Column(m_Type);
    map.Column(m_Sheet.nLeftOffset);
    map.Column(m_Sheet.nTopOffset);
    map.Column(m_Sheet.nWidth);
    map.Column(m_Sheet.nHeight);
    map.Column(m_Sheet.paper.nPaperSize);
    map.Column(m_Sheet.paper.nOrientation);
    map.Column(m_Sheet.nAddressLeft);
    map.Column(m_Sheet.nAddressTop);
    map.Column(m_Sheet.nReturnAddress);
    map.Column(m_Sheet.nRetAddressLeft);
    map.Column(m_Sheet.nRetAddressTop);
    map.Column(m_Sheet.nOrientation);
    map.Column(m_Sheet.nRotation);
    map.Column(m_Sheet.strFontName, 51);
    map.Column(m_Sheet.nFontSize);
    map.Column(m_Sheet.nIdAddress);
    map.Column(m_Sheet.strAddress, 1024);
}

// Unlike label sheets, members and columns agree by name here: nWidth really goes to Width.
void CEnvelopeAccessor::FillMediaRow(CPrintMediaAccessor& row) const
{
    row.m_PageLeftMargin = m_Sheet.nLeftOffset;
    row.m_PageTopMargin = m_Sheet.nTopOffset;
    row.m_Width = m_Sheet.nWidth;
    row.m_Height = m_Sheet.nHeight;
    row.m_PaperSize = m_Sheet.paper.nPaperSize;
    row.m_PaperOrientation = m_Sheet.paper.nOrientation;
}

QString CEnvelopeAccessor::DetailInsert() const
{
    return QStringLiteral(
        "INSERT INTO Envelope (AdressLeft, AddressTop, ReturnAddress, RetAddressLeft, "
        "RetAddressTop, Orientation, Rotation, FontName, FontSize, ID_Address, Address, ID) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

QList<QVariant> CEnvelopeAccessor::DetailValues() const
{
    // The texts are cut to 50 and 1023 characters, one below the 51 and 1024 they are bound with
    // for reading, and an empty one is stored as NULL.
    return {m_Sheet.nAddressLeft,
            m_Sheet.nAddressTop,
            m_Sheet.nReturnAddress,
            m_Sheet.nRetAddressLeft,
            m_Sheet.nRetAddressTop,
            m_Sheet.nOrientation,
            m_Sheet.nRotation,
            TextOrNull(CAccessorRecord::CutText(m_Sheet.strFontName, 50)),
            QVariant::fromValue<qlonglong>(m_Sheet.nFontSize),
            QVariant::fromValue<qlonglong>(m_Sheet.nIdAddress),
            TextOrNull(CAccessorRecord::CutText(m_Sheet.strAddress, 1023))};
}
