/*
 * Fills report templates with planning items, either as a plain list or as a statement of billable
 * acts per case. PrintDiarReport reads the template and chooses between the two by a marker in its
 * text. The plain list goes through the common list runner, which gets the placeholders and
 * DiarReportRow. The case statement cuts the template into segments and walks one query sorted by
 * case, writing a heading, the acts and a total as the case ID changes. Its result is opened only
 * after the whole walk has succeeded.
 */
#include "planning/DiarReports.h"

#include "core/CellFormat.h"
#include "core/ListReport.h"
#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "planning/ActSpan.h"
#include "planning/DiarListQuery.h"
#include "planning/DiarView.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"

namespace {

using R = CDiarListAccessor;

// The row block's placeholders; the type and the category keep their line breaks.
const ListReportField kListFields[] = {
    {"#TYP#", true},     {"#KATEGORIA#", true}, {"#ZACIATOK#", false},  {"#KONIEC#", false},
    {"#HODINY#", false}, {"#VYBAVENE#", false}, {"#UPOZORNIT#", false}, {"#VYBAVUJE#", false},
    {"#AUTOR#", false},  {"#NAZOV#", false},    {"#PARTNER#", false},   {"#KONTAKT#", false},
    {"#SPIS#", false},   {"#MIESTO#", false},
};

} // namespace

// The values are matched to kListFields by position, 14 in each, so an entry added or moved in one
// list must be added or moved in the other. The numbers given to FieldTextOf are that function's
// own column numbers, not positions here: 12 supplies the fifth value, #HODINY#.
QStringList DiarReportRow(const R& r)
{
    // Null and 0 both count as no case and leave #SPIS# empty.
    const bool hasCase = !r.IsNull(R::colID_Projekt) && r.m_ID_Projekt != 0;
    return {
        CDiarView::FieldTextOf(r, 0),
        CDiarView::FieldTextOf(r, 1),
        CellFormat::DateTime(r.m_Zaciatok, r.IsNull(R::colZaciatok)),
        CellFormat::DateTime(r.m_Koniec, r.IsNull(R::colKoniec)),
        CDiarView::FieldTextOf(r, 12),
        CDiarView::FieldTextOf(r, 4),
        CDiarView::FieldTextOf(r, 5),
        CDiarView::FieldTextOf(r, 6),
        CDiarView::FieldTextOf(r, 7),
        CDiarView::FieldTextOf(r, 8),
        CDiarView::FieldTextOf(r, 9),
        CDiarView::FieldTextOf(r, 10),
        hasCase ? CellFormat::CaseNumber(r.IsNull(R::colSpisPrefix) ? QString() : r.m_SpisPrefix,
                                         r.IsNull(R::colSpisCislo) ? 0 : r.m_SpisCislo,
                                         r.IsNull(R::colSpisPostfix) ? QString() : r.m_SpisPostfix,
                                         r.IsNull(R::colSpisRok) ? 0 : r.m_SpisRok)
                : QString(),
        CDiarView::FieldTextOf(r, 13),
    };
}

void RunDiarListReport(const ListReportScope& list, const QString& file)
{
    RunQueryListReport<CDiarListQuery>(list, file, kListFields, &DiarReportRow);
}

void PrintDiarReport(const ListReportScope& list, const QString& file, const COleDate& from, const COleDate& to)
{
    const std::optional<QString> text = ReadReportTemplate(list.owner, list.doc->m_strAppDir, file);
    if (!text)
        return;
    // The case statement gets the list's bare condition and adds the dates itself, while the plain
    // list is narrowed to them here. Only the case statement uses the text already read; the plain
    // one is given the file name.
    if (text->contains(QStringLiteral("<!--//[Typ=1]-->")))
        RunDiarCaseReport(list.owner, *list.doc, file, *text, list.where, from, to);
    else
        RunDiarListReport(list.Within(QStringLiteral("Diar.Zaciatok"), from, to), file);
}

// ---- the case statement ----

QString CDiarBillingAccessor::GetDefaultCommand()
{
    // The order of the selected columns must match DescribeColumns and the Col enum. ID_Klient is
    // joined to both Partner and Kontakt, since either table may hold the client; Spisy2Klient.Typ
    // tells which of the two counts.
    static const QString text = QStringLiteral(
        "SELECT Spisy.ID, Diar.Zaciatok, Diar.Koniec, Diar.Nazov, Diar.Popis, Diar.Podla, Diar.Odmena, "
        "Mena.Nazov, Spisy.Prefix, Spisy.Cislo, Spisy.Postfix, Spisy.Rok, Spisy.Vec, Spisy2Klient.Typ, "
        "Partner.Nazov, Forma.Nazov, Partner.ICO, Partner.DIC, Partner.Ulica, Partner.Mesto, Partner.PSC, "
        "Partner.Stat, Kontakt.Priezvisko, Kontakt.Meno, Titul.Nazov, Kontakt.Ulica, Kontakt.Mesto, "
        "Kontakt.PSC, Kontakt.Stat, Uzivatel.Priezvisko, Uzivatel.Meno "
        "FROM ((Diar LEFT JOIN (((((Spisy LEFT JOIN Spisy2Klient ON Spisy.ID = Spisy2Klient.ID_Spis) "
        "LEFT JOIN Partner ON Spisy2Klient.ID_Klient = Partner.ID) "
        "LEFT JOIN Kontakt ON Spisy2Klient.ID_Klient = Kontakt.ID) "
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON Diar.ID_Projekt = Spisy.ID) "
        "LEFT JOIN Uzivatel ON Diar.ID_Autor = Uzivatel.ID) "
        "LEFT JOIN Mena ON Spisy.ID_Mena = Mena.ID");
    return text;
}

void CDiarBillingAccessor::DescribeColumns(CColumnMap& map)
{
    // Columns are bound by position, so each call stands for the next column of the SELECT. This
    // holds inside the loop as well, where the order of the 17 pointers is the order of the last
    // 17 columns.
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_SpisID);
    map.Column(m_Zaciatok, DbType::Date);
    map.Column(m_Koniec, DbType::Date);
    map.Column(m_Nazov, 101);
    map.Column(m_Popis, 8000);
    map.Column(m_Podla, 51);
    map.Column(m_Odmena);
    map.Column(m_Mena, 51);
    map.Column(m_SpisPrefix, 31);
    map.Column(m_SpisCislo);
    map.Column(m_SpisPostfix, 31);
    map.Column(m_SpisRok);
    map.Column(m_SpisVec, 101);
    map.Column(m_KlientTyp);
    for (QString* s :
         {&m_PartnerNazov, &m_FormaNazov, &m_ICO, &m_DIC, &m_PartnerUlica, &m_PartnerMesto, &m_PartnerPSC,
          &m_PartnerStat, &m_KontaktPriezvisko, &m_KontaktMeno, &m_TitulNazov, &m_KontaktUlica,
          &m_KontaktMesto, &m_KontaktPSC, &m_KontaktStat, &m_AutorPriezvisko, &m_AutorMeno})
        map.Column(*s, 51);
}

namespace {

using B = CDiarBillingAccessor;

// Gives an empty string for a null column, whatever the member holds.
QString Text(const B& r, int col, const QString& value)
{
    return r.IsNull(col) ? QString() : value;
}

// "Title First Surname": each part but the surname followed by a blank when not empty.
QString WithBlank(const QString& s)
{
    return s.isEmpty() ? QString() : s + QLatin1Char(' ');
}

// The same ID_Klient may match a row in Partner and another in Kontakt, so the type decides which
// columns are used: 1 takes the partner's name and legal form, 2 the contact's title, first name
// and surname. A contact with a title but no first name gives "Title Surname" with a single blank.
// A null or other type gives no text.
QString ClientText(const B& r)
{
    if (r.IsNull(B::colKlientTyp))
        return QString();
    if (r.m_KlientTyp == 1)
        return Text(r, B::colPartnerNazov, r.m_PartnerNazov) + QLatin1Char(' ') +
               Text(r, B::colFormaNazov, r.m_FormaNazov);
    if (r.m_KlientTyp == 2)
        return WithBlank(Text(r, B::colTitulNazov, r.m_TitulNazov)) +
               WithBlank(Text(r, B::colKontaktMeno, r.m_KontaktMeno)) +
               Text(r, B::colKontaktPriezvisko, r.m_KontaktPriezvisko);
    return QString();
}

QString Currency(const B& r)
{
    return r.IsNull(B::colMena) ? QStringLiteral("SK") : r.m_Mena;
}

QString Duration(const B& r)
{
    // A span needs both ends; an act lacking either one leaves #T# empty.
    if (r.IsNull(B::colZaciatok) || r.IsNull(B::colKoniec))
        return QString();
    return ActSpanText(r.m_Zaciatok, r.m_Koniec);
}

// Listed in the order they stand in the template. These ten markers cut it into eleven segments,
// and the fixed indexes below rely on that number.
const char* const kCaseMarkers[] = {"<!--//1 {-->", "<!--//1 }-->", "<!--//2 {-->", "<!--//2 }-->",
                                    "<!--//3 {-->", "<!--//3 }-->", "<!--//4 {-->", "<!--//4 }-->",
                                    "<!--//5 {-->", "<!--//5 }-->"};

} // namespace

void RunDiarCaseReport(QWidget* owner, CTessaroDoc& doc, const QString& file, const QString& text,
                       const QString& listWhere, const COleDate& from, const COleDate& to)
{
    // Checked before anything is read, because the statement shows the fee of each act.
    if (!doc.HasRight(RightsArea::ProjPolozka, AccessRight::View)) {
        AppMessageBox(owner, QStringLiteral("Nemáte oprávnenie generovať túto zostavu.  "), AppTitle(),
                      mb::OK | mb::ICONERROR);
        return;
    }
    std::vector<QString> markers;
    for (const char* m : kCaseMarkers)
        markers.push_back(QString::fromLatin1(m));
    const std::optional<QStringList> parts = CutReportTemplate(owner, file, text, markers);
    if (!parts)
        return;
    // Segments: head, 1, -, 2, -, 3, -, 4, -, 5, tail.
    const QString& blockCase = (*parts)[1];
    const QString& blockAct = (*parts)[3];
    const QString& blockText = (*parts)[5];
    // Only segments 0, 1, 3, 5, 7 and 10 reach the report; what stands between the blocks, and
    // block 5, is left out.
    const QString& blockTotal = (*parts)[7];

    const ReportValue dates[] = {{QStringLiteral("#DATUM1#"), CellFormat::DateFourDigitYear(from.GetDate())},
                                 {QStringLiteral("#DATUM2#"), CellFormat::DateFourDigitYear(to.GetDate())}};
    const QString head = FillPlaceholders((*parts)[0], dates);

    // The condition on Spisy2Klient also drops the rows the LEFT JOINs keep with nulls, so an act
    // without a case, or whose case has no primary client, does not appear.
    const QString billable = QStringLiteral("Diar.Fakturovat = True AND Spisy2Klient.Klient = True ");
    // The brackets put around this matter if it contains an OR: in "a OR b AND billable" the AND
    // binds tighter, and acts matching only a would get in without being billable.
    QString where = ReportWhere(listWhere, ReportDateWindow(QStringLiteral("Diar.Zaciatok"), from, to));
    where = where.isEmpty() ? billable : QStringLiteral("(") + where + QStringLiteral(") AND ") + billable;

    QString body;
    try {
        CDiarBillingQuery q;
        q.m_strWhere = where;
        // Grouping relies on this order: a case is closed as soon as another ID appears, so
        // unsorted rows would give the same case several headings and partial totals.
        q.m_strOrderBy = QStringLiteral("Spisy.ID, Diar.Zaciatok");
        q.Open(doc.m_session, doc.m_propsRowset);
        long current = 0;
        bool open = false;
        double total = 0;
        QString caseCurrency;
        // Writes the total of the case just finished and resets it for the next one.
        const auto closeCase = [&] {
            const ReportValue v[] = {{QStringLiteral("#SPOLU#"), FormatC(QStringLiteral("%.2f"), {total})},
                                     {QStringLiteral("#MENA#"), ReportText(caseCurrency, false)}};
            body += FillPlaceholders(blockTotal, v);
            total = 0;
        };
        long hr = q.MoveNext();
        for (; hr == S_OK; hr = q.MoveNext()) {
            // The flag, not the ID, tells whether a case has been started, so the initial 0 in
            // current needs no special meaning.
            if (!open || q.m_SpisID != current) {
                if (open)
                    closeCase();
                // Taken from the row that opens the case, so #VYBAVUJE# names the author of its
                // earliest act, even when later acts have other authors.
                const QString autor = WithBlank(Text(q, B::colAutorMeno, q.m_AutorMeno)) +
                                      Text(q, B::colAutorPriezvisko, q.m_AutorPriezvisko);
                const ReportValue v[] = {
                    {QStringLiteral("#SPIS#"),
                     ReportText(CellFormat::CaseNumber(Text(q, B::colSpisPrefix, q.m_SpisPrefix),
                                                       q.IsNull(B::colSpisCislo) ? 0 : q.m_SpisCislo,
                                                       Text(q, B::colSpisPostfix, q.m_SpisPostfix),
                                                       q.IsNull(B::colSpisRok) ? 0 : q.m_SpisRok))},
                    {QStringLiteral("#KLIENT#"), ReportText(ClientText(q))},
                    {QStringLiteral("#VEC#"), ReportText(Text(q, B::colSpisVec, q.m_SpisVec))},
                    {QStringLiteral("#VYBAVUJE#"), ReportText(autor)},
                };
                body += FillPlaceholders(blockCase, v);
                // Kept for the total, which is written when the query already stands on the next
                // case or past the end.
                caseCurrency = Currency(q);
                current = q.m_SpisID;
                open = true;
            }
            // A missing fee is printed as 0.00 and adds nothing: fees of 100, null and 50.5 total
            // 150.50.
            const double fee = q.IsNull(B::colOdmena) ? 0.0 : q.m_Odmena;
            const ReportValue act[] = {
                {QStringLiteral("#D#"),
                 CellFormat::DateFourDigitYear(q.m_Zaciatok, q.IsNull(B::colZaciatok))},
                {QStringLiteral("#T#"), Duration(q)},
                {QStringLiteral("#UKON#"), ReportText(Text(q, B::colNazov, q.m_Nazov))},
                {QStringLiteral("#PODLA#"), ReportText(Text(q, B::colPodla, q.m_Podla), false)},
                {QStringLiteral("#ODMENA#"), FormatC(QStringLiteral("%.2f"), {fee})},
                {QStringLiteral("#MENA#"), ReportText(Currency(q), false)},
            };
            body += FillPlaceholders(blockAct, act);
            total += fee;
            // An act with a null description gets no text block at all.
            if (!q.IsNull(B::colPopis)) {
                const ReportValue v[] = {{QStringLiteral("#POPIS#"), ReportText(q.m_Popis)}};
                body += FillPlaceholders(blockText, v);
            }
        }
        // A walk that broke off must not pass for one that reached its end. The throw lands in the
        // handler below, which returns before a partial report can be opened.
        if (Failed(hr))
            throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
        // No further row follows to close the last case. When the query found nothing, no case is
        // open and the report is only head and tail.
        if (open)
            closeCase();
    } catch (const CAppError& e) {
        ReportComError(e, "DiarView", __LINE__);
        return;
    }
    OpenReport(owner, head + body + (*parts)[10]);
}
