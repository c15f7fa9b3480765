/*
 * Lists the communication items whose entries name the current document and opens the chosen one.
 * OpenQuery filters one query by the document id kept in the document's context, CellText turns
 * the row the query stands on into cell texts, and OnChange moves the same query to the selected
 * row to take the item's id. The order of the SELECT's columns, of the Column calls and of the Col
 * enum must stay the same, as the calls give no column names.
 */
#include "communication/DokTPosta.h"

#include "communication/PostaDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/CellFormat.h"
#include "core/TessaroDoc.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"

namespace {

// The order here gives the index that CellText switches on: 0 subject, 1 date, 2 author.
constexpr ListPageColumn kColumns[] = {
    {"Názov", 0.55},
    {"Dátum", 0.15},
    {"Autor", 0},
};

} // namespace

void CDokTPostaRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID_Dokument);
    map.Column(m_PostaID);
    map.Column(m_Cislo, 51);
    map.Column(m_Nazov, 151);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
}

CDokTPostaQuery::CDokTPostaQuery()
{
    // The left joins keep an entry whose communication item or author row is missing, which is why
    // CellText tests its columns for NULL.
    m_strSQL = QStringLiteral(
        " \t\t\tSELECT \t\t\t\tPosta_polozky.ID_Dokument, \t\t\t\tPosta.ID, \t\t\t\tPosta.Cislo, "
        "\t\t\t\tPosta.Nazov, \t\t\t\tPosta.Datum, \t\t\t\tUzivatel.Priezvisko, \t\t\t\tUzivatel.Meno  "
        "\t\t\tFROM  \t\t\t\t(Posta_polozky LEFT JOIN Posta ON Posta_polozky.ID_Posta = Posta.ID) "
        "\t\t\t\tLEFT JOIN Uzivatel ON Posta.ID_Autor = Uzivatel.ID");
    m_strOrderBy = QStringLiteral("Posta.ID");
}

CDokTPosta::CDokTPosta(CTessaroDoc& doc, QWidget* parent) : CListPageDlg(doc, "DokTPosta", parent)
{
    // Enter opens the item; neither key reaches the document dialog.
    KeepKeys(KeepEnter | KeepEscape);
}

CDokTPosta::~CDokTPosta()
{
    m_query.Close();
}

long CDokTPosta::DokumentId() const
{
    return Doc().m_Context[OwnerLinkIds::CurrentDokumentId];
}

std::span<const ListPageColumn> CDokTPosta::Columns() const
{
    return kColumns;
}

void CDokTPosta::OpenQuery()
{
    // The one query object serves each load, so the previous rowset is closed before the new
    // condition is set.
    m_query.Close();
    m_query.m_strWhere = FormatC(QStringLiteral("Posta_polozky.ID_Dokument = %ld"), {qint64(DokumentId())});
    m_query.Open(Doc().m_session, Doc().m_propsRowset);
}

QString CDokTPosta::CellText(int column)
{
    using R = CDokTPostaRecord;
    switch (column) {
    case 0:
        return m_query.IsNull(R::colNazov) ? QString() : m_query.m_Nazov;
    case 1:
        return CellFormat::DateFourDigitYear(m_query.m_Datum, m_query.IsNull(R::colDatum));
    case 2: {
        // Surname, a blank, first name: "Novák  " and "Ján" give "Novák Ján", and a NULL surname
        // gives "Ján" without a leading blank.
        QString text = m_query.IsNull(R::colPriezvisko) ? QString() : TrimRight(m_query.m_Priezvisko);
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        if (!m_query.IsNull(R::colMeno))
            text += m_query.m_Meno;
        return text;
    }
    default:
        return QString();
    }
}

void CDokTPosta::OnChange()
{
    const int row = SelectedRow();
    if (row < 0 || IsEmpty() || m_query.MoveToRow(row) != S_OK)
        return;
    // Taken out of the query first, so the dialog gets the id whatever row the query stands on
    // later.
    const long id = m_query.m_PostaID;
    CPostaDlg dlg(Doc(), this);
    dlg.RunById(id);
}

CRecordDlg::ButtonStates CDokTPosta::PageButtonStates() const
{
    CRecordDlg::ButtonStates s;
    s.bChange = !IsEmpty();
    s.changeCaption = "Zobraziť...";
    return s;
}
