/*
 * Fills an HTML template with the data of one case and hands the finished text to OpenReport.
 * BuildCaseReport cuts the template into nine segments, fills the head from the case, its detail
 * row and its parties, then adds four blocks of rows read through ForEachRow, each followed by the
 * segment that takes its sums. What depends on the agenda comes from a small table reached through
 * AgendaOf. The helpers raise CAppError on a database failure, and the one handler in
 * BuildCaseReport drops the half-built text.
 */
#include "printing/CaseReportEngine.h"

#include "billing/FakturaListQuery.h"
#include "billing/FakturyView.h"
#include "billing/VydavkyQuery.h"
#include "cases/ProjektReports.h"
#include "cases/SpisySporovaTable.h"
#include "cases/SpisyTrestneTable.h"
#include "core/CellFormat.h"
#include "core/InvoiceDue.h"
#include "core/ReportTemplate.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "planning/ActSpan.h"
#include "planning/DiarQuery.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"

#include <vector>

namespace {

using Values = std::vector<ReportValue>;

// Numbers and dates are escaped as every value of the data file is, though
// their formats give nothing to escape today.
QString Amount(double x)
{
    return HtmlEscape(AmountText(x));
}

QString Rate(double x)
{
    // The doubled percent sign prints a single one: 19.5 becomes "19.50%".
    return HtmlEscape(FormatC(QStringLiteral("%.2f%%"), {x}));
}

template <class TRecord> bool Known(const TRecord& r, int col)
{
    // Only the null status makes a column unknown; any other status counts as a value. Callers ask
    // this before they use a member, because a number alone cannot tell null from a stored 0.
    return r.GetStatus(col) != DBSTATUS_S_ISNULL;
}

void ThrowIfFailed(long hr, const CRowset& rowset)
{
    // Success codes other than S_OK pass through, so a caller that needs a row still has to
    // compare the code with S_OK itself.
    if (Failed(hr))
        throw CAppError(hr, rowset.LastError(), QStringLiteral("SQLite"));
}

// Opens a table accessor with its filter and reads its first row into both
// accessors; false when there is none. Raises CAppError.
template <class TTable> bool ReadFirstRow(CTessaroDoc& doc, TTable& table, const QString& filter)
{
    table.m_strFilter = filter;
    const long hrOpen = table.Open(doc.m_session, doc.m_propsRowset);
    // A failed Open is described by OpenError(); the later steps take their description from
    // LastError() inside ThrowIfFailed.
    if (Failed(hrOpen))
        throw CAppError(hrOpen, table.OpenError(), QStringLiteral("SQLite"));
    const long hr = table.MoveFirst();
    ThrowIfFailed(hr, table);
    // A code that is neither failed nor S_OK means that no row matches the filter. The caller
    // keeps the result as its found flag and must not use the table's members as data when it is
    // false.
    if (hr != S_OK)
        return false;
    ThrowIfFailed(table.GetData(1), table);
    return true;
}

// The detail placeholders of a criminal case, in their order; empty texts
// without a detail row.
void AddTrestneDetail(CTessaroDoc& doc, long nID, Values& head)
{
    CSpisyTrestneTable t;
    const bool found = ReadFirstRow(doc, t, FormatC(QStringLiteral("ID_Spis = %ld"), {qint64(nID)}));
    using T = CSpisyTrestneAccessor;
    // The placeholder is added in either case, with an empty text when the row or the value is
    // missing, so the list holds the same names for each criminal case.
    auto text = [&](const char* name, int col, const QString& value) {
        head.push_back({QString::fromLatin1(name), found && Known(t, col) ? ReportText(value) : QString()});
    };
    auto date = [&](const QString& name, int col, double value) {
        head.push_back(
            {name, found && Known(t, col) ? ReportText(CellFormat::DatePlainYear(value)) : QString()});
    };
    text("#POLICIA#", T::colPolicia, t.m_Policia);
    text("#PROKURATURA#", T::colProkuratura, t.m_Prokuratura);
    // Column number and array index run in step: i = 1 gives #SUD2#, the status of colSud1 + 1 and
    // the text m_Sud[1]. The numbered columns of a group must therefore stay adjacent in the
    // accessor; the loops below rely on the same.
    for (int i = 0; i < 3; ++i)
        head.push_back({QStringLiteral("#SUD%1#").arg(i + 1),
                        found && Known(t, T::colSud1 + i) ? ReportText(t.m_Sud[size_t(i)]) : QString()});
    text("#VAZBA_TEXT#", T::colText, t.m_Text);
    for (int i = 0; i < 4; ++i)
        head.push_back({QStringLiteral("#CK%1#").arg(i + 1),
                        found && Known(t, T::colCK1 + i) ? ReportText(t.m_CK[size_t(i)]) : QString()});
    text("#E#", T::colE, t.m_E);
    // The two ends are tested separately: both known give the dates joined by a dash, the first
    // alone gives its bare date, the second alone a dash and its date, and neither gives an empty
    // text.
    QString vazba;
    if (found && Known(t, T::colVazba1))
        vazba += CellFormat::DatePlainYear(t.m_Vazba[0]);
    if (found && Known(t, T::colVazba1 + 1))
        vazba += QStringLiteral("-") + CellFormat::DatePlainYear(t.m_Vazba[1]);
    head.push_back({QStringLiteral("#VAZBA#"), ReportText(vazba)});
    for (int i = 0; i < 3; ++i)
        date(QStringLiteral("#ROZH%1#").arg(i + 1), T::colRozhod1 + i, t.m_Rozhod[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        date(QStringLiteral("#PPLAT%1#").arg(i + 1), T::colPravoplat1 + i, t.m_Pravoplat[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        date(QStringLiteral("#VYK%1#").arg(i + 1), T::colVykon1 + i, t.m_Vykon[size_t(i)]);
}

// The detail placeholders of a civil case, in their order.
void AddSporovaDetail(CTessaroDoc& doc, long nID, Values& head)
{
    CSpisySporovaTable t;
    const bool found = ReadFirstRow(doc, t, FormatC(QStringLiteral("ID_Spis = %ld"), {qint64(nID)}));
    using T = CSpisySporovaAccessor;
    // The arguments are worked out before the call, so the dates are formatted from the members
    // even when no row was read; found and known then decide whether the result is used.
    auto add = [&](const QString& name, bool known, const QString& value) {
        head.push_back({name, found && known ? ReportText(value) : QString()});
    };
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("#SUD%1#").arg(i + 1), Known(t, T::colSud1 + i), t.m_Sud[size_t(i)]);
    for (int i = 0; i < 4; ++i)
        add(QStringLiteral("#CK%1#").arg(i + 1), Known(t, T::colCK1 + i), t.m_CK[size_t(i)]);
    add(QStringLiteral("#E#"), Known(t, T::colE), t.m_E);
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("#ROZH%1#").arg(i + 1), Known(t, T::colRozhod1 + i),
            CellFormat::DatePlainYear(t.m_Rozhod[size_t(i)]));
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("#PPLAT%1#").arg(i + 1), Known(t, T::colPravoplat1 + i),
            CellFormat::DatePlainYear(t.m_Pravoplat[size_t(i)]));
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("#VYK%1#").arg(i + 1), Known(t, T::colVykon1 + i),
            CellFormat::DatePlainYear(t.m_Vykon[size_t(i)]));
}

// What differs between the agendas: the client text, the detail row and the
// party lists with their relation condition.
struct PartyList
{
    const char* placeholder;
    // A FormatC pattern with a single %ld, which HeadValues replaces with the case id.
    const char* condition;
};

// Holds the differences as data, so that HeadValues needs no branch for each agenda. A null detail
// means that no detail row is read, and an empty parties list adds no placeholder.
struct Agenda
{
    bool client;
    void (*detail)(CTessaroDoc&, long, Values&);
    std::vector<PartyList> parties;
};

const Agenda& AgendaOf(int agenda)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The position is the agenda number less one: agenda 2 is element 1, with the civil
    // detail and two party lists.
    static const Agenda kAgendas[4] = {
        {true, &AddTrestneDetail, {}},
        {false,
         &AddSporovaDetail,
         {{"#NAVRHOVATEL#", "Spisy2Klient.ID_Spis = %ld AND Spisy2Klient.ID_Vztah = 1"},
          {"#ODPORCA#", "Spisy2Klient.ID_Spis = %ld AND Spisy2Klient.ID_Vztah = 2"}}},
        {true,
         nullptr,
         {{"#ZAKLADATEL#", "Spisy2Klient.ID_Spis = %ld AND Spisy2Klient.ID_Vztah = 3"},
          {"#ZASTUPCA#", "Spisy2Klient.ID_Spis = %ld AND Spisy2Klient.ID_Vztah = 4"}}},
        {true, nullptr, {{"#UCASTNIK#", "Spisy2Klient.ID_Spis = %ld  AND Spisy2Klient.Klient = False"}}},
    };
    // There is no range check here; BuildCaseReport has already turned away numbers outside 1 to
    // 4.
    return kAgendas[agenda - 1];
}

Values HeadValues(CTessaroDoc& doc, int agenda, const CaseReportData& d)
{
    const Agenda& a = AgendaOf(agenda);
    Values head = {
        {QStringLiteral("#CISLO#"), ReportText(d.strCislo, false)},
        {QStringLiteral("#ZNACKA#"), ReportText(d.strZnacka)},
        {QStringLiteral("#PREVZATE#"), ReportText(d.strPrevzate)},
        {QStringLiteral("#UKONCENE#"), ReportText(d.strUkoncene)},
        {QStringLiteral("#VEC#"), ReportText(d.strVec)},
        {QStringLiteral("#POZNAMKA#"), ReportText(d.strPoznamka)},
    };
    if (a.client)
        head.push_back({QStringLiteral("#KLIENT#"), ReportText(FormatCaseClientBlock(doc, d.nID))});
    head.push_back({QStringLiteral("#MENA#"), ReportText(d.strMena, false)});
    // An open end of the window has an invalid date and prints as an empty text.
    head.push_back({QStringLiteral("#DATUM1#"),
                    d.dtOd.IsValid() ? ReportText(CellFormat::DatePlainYear(d.dtOd.m_dt)) : QString()});
    head.push_back({QStringLiteral("#DATUM2#"),
                    d.dtDo.IsValid() ? ReportText(CellFormat::DatePlainYear(d.dtDo.m_dt)) : QString()});
    // The detail function opens its own table and appends straight to head, so its placeholders
    // stand between the common ones and the party lists.
    if (a.detail)
        a.detail(doc, d.nID, head);
    for (const PartyList& p : a.parties)
        head.push_back({QString::fromLatin1(p.placeholder),
                        ReportText(FormatCasePartyList(
                            doc, FormatC(QString::fromLatin1(p.condition), {qint64(d.nID)})))});
    return head;
}

// A price with its rate: the VAT rounded to one decimal and the total.
struct Priced
{
    double price;
    double vat;
    double total;
};

Priced WithVat(double price, double rate)
{
    // Only the VAT is rounded, and the total is built from the rounded figure: 123.40 at 20 %
    // gives 24.68, rounded to 24.7, and a total of 148.10. The rate is in percent, hence the
    // factor 0.01.
    const double vat = RoundTo(rate * price * 0.01, 1);
    return {price, vat, price + vat};
}

// Opens a block's query on the case's rows in the window and calls `each`
// for every row; raises CAppError.
template <class TQuery, class F>
void ForEachRow(CTessaroDoc& doc, TQuery& query, const QString& where, F each)
{
    query.m_strWhere = where;
    query.Open(doc.m_session, doc.m_propsRowset);
    // On a freshly opened query MoveNext gives the first row. The callback gets no argument: it
    // reads the current row from the query object it has captured, and has to finish with it
    // before it returns.
    long hr = query.MoveNext();
    for (; hr == S_OK; hr = query.MoveNext())
        each();
    // The loop ends at the first code other than S_OK. A failed one raises here, so rows read
    // before an error do not pass for the complete list.
    ThrowIfFailed(hr, query);
    query.Close();
}

QString Where(const char* base, long nID, const char* column, const CaseReportData& d)
{
    // The base condition takes the case id as its only %ld. Each block names its own date column,
    // so one window limits acts by Diar.Zaciatok, expenses by Vydavky.Uhradene and advances by
    // Faktura.Vystavene.
    return ReportWhere(FormatC(QString::fromLatin1(base), {qint64(nID)}),
                       ReportDateWindow(QString::fromLatin1(column), d.dtOd, d.dtDo));
}

} // namespace

void BuildCaseReport(CTessaroDoc& doc, QWidget* owner, int agenda, const QString& strSubor,
                     const CaseReportData& data)
{
    if (agenda < 1 || agenda > 4)
        return;
    // The template is read and cut before the first query, so when either step gives nothing the
    // function ends without having read any case data.
    const std::optional<QString> text = ReadReportTemplate(owner, doc.m_strAppDir, strSubor);
    if (!text)
        return;
    std::vector<QString> markers;
    // Each marker is expected twice, around the row of its block: 1, 1, 2, 2 up to 4, 4. Eight
    // cuts leave seg[0] to seg[8], where the odd segments are repeated for each row and the even
    // ones are used once.
    for (int n = 1; n <= 4; ++n)
        markers.insert(markers.end(), 2, ReportBlockMarker(n));
    const std::optional<QStringList> cut = CutReportTemplate(owner, strSubor, *text, markers);
    if (!cut)
        return;
    const QStringList& seg = *cut;

    QString report;
    try {
        report = FillPlaceholders(seg[0], HeadValues(doc, agenda, data));

        // Acts, each with its overhead line when it has an overhead fee.
        double sumPrice = 0, sumVat = 0, sumTotal = 0;
        QString rows;
        // Adds one line to rows and its figures to the sums, all captured by reference. The sums
        // take the VAT as rounded for each line: two acts of 33.30 at 20 % have 6.7 each and sum
        // to 13.4, though 20 % of 66.60 would be 13.32.
        auto actRow = [&](const QString& date, const QString& duration, const QString& item,
                          const QString& podla, const Priced& p, double rate) {
            const Values v = {{QStringLiteral("#D_U#"), date},
                              {QStringLiteral("#T_U#"), duration},
                              {QStringLiteral("#POLOZKA_U#"), item},
                              {QStringLiteral("#PODLA_U#"), podla},
                              {QStringLiteral("#CENA_U#"), Amount(p.price)},
                              {QStringLiteral("#DP_U#"), Rate(rate)},
                              {QStringLiteral("#DPH_U#"), Amount(p.vat)},
                              {QStringLiteral("#SPOLU_U#"), Amount(p.total)}};
            rows += FillPlaceholders(seg[1], v);
            sumPrice += p.price;
            sumVat += p.vat;
            sumTotal += p.total;
        };
        {
            using D = CDiarAccessor;
            CDiarQuery acts;
            ForEachRow(doc, acts, Where("ID_Projekt = %ld", data.nID, "Diar.Zaciatok", data), [&] {
                acts.GetDataAccessor(1);
                // A date has to be both not null and valid to be printed. The duration needs both
                // ends, while the date column needs the start alone.
                const bool hasStart = Known(acts, D::colZaciatok) && COleDate(acts.m_Zaciatok).IsValid();
                const bool hasEnd = Known(acts, D::colKoniec) && COleDate(acts.m_Koniec).IsValid();
                const double rate = Known(acts, D::colDPH) ? acts.m_DPH : 0.0;
                actRow(hasStart ? HtmlEscape(CellFormat::DatePlainYear(acts.m_Zaciatok)) : QString(),
                       hasStart && hasEnd ? HtmlEscape(ActSpanText(acts.m_Zaciatok, acts.m_Koniec))
                                          : QString(),
                       Known(acts, D::colNazov) ? ReportText(acts.m_Nazov) : QString(),
                       Known(acts, D::colPodla) ? ReportText(acts.m_Podla) : QString(),
                       WithVat(Known(acts, D::colOdmena) ? acts.m_Odmena : 0.0, rate), rate);
                // The overhead fee becomes a line of its own with the rate of its act and no date.
                // A fee of 100 with an overhead of 10 at 20 % gives two lines, and the sums grow
                // by 110, 22 and 132. A null or zero overhead gives no line.
                if (Known(acts, D::colRezia) && acts.m_Rezia != 0)
                    actRow(QString(), QString(), QStringLiteral("režijný polatok"), QString(),
                           WithVat(acts.m_Rezia, rate), rate);
            });
        }
        // The totals segment is added even when the block has no row; it then shows sums of zero.
        report += rows + FillPlaceholders(seg[2], Values{{QStringLiteral("#SUCET1_U#"), Amount(sumPrice)},
                                                         {QStringLiteral("#SUCET2_U#"), Amount(sumVat)},
                                                         {QStringLiteral("#SUCET3_U#"), Amount(sumTotal)}});

        // Expenses: the amount in the home currency.
        using V = CVydavkyAccessor;
        auto homeAmount = [](const CVydavkyQuery& e) {
            // The stored amount is multiplied by its exchange rate, so 100 at a rate of 25.5
            // counts as 2550. Without a rate the amount is taken as it stands, and a null amount
            // counts as 0.
            const double suma = Known(e, V::colSuma) ? e.m_Suma : 0.0;
            return Known(e, V::colKurz) ? suma * e.m_Kurz : suma;
        };
        auto paidText = [](const CVydavkyQuery& e) {
            // The null state is handed on to the formatter as a flag instead of being tested here.
            return HtmlEscape(CellFormat::DatePlainYear(e.m_Uhradene, !Known(e, V::colUhradene)));
        };
        auto itemText = [](const CVydavkyQuery& e) {
            return Known(e, V::colNazov) ? ReportText(e.m_Nazov) : QString();
        };

        // The VAT expenses reuse the sums and the row text of the acts, so both must be emptied
        // first or the acts would be counted and printed again.
        sumPrice = sumVat = sumTotal = 0;
        rows.clear();
        {
            CVydavkyQuery vat;
            // In SQL a null DPH fails the test DPH <> 0, so those expenses are left to the next
            // query, which asks for them by name. Together the two conditions put each expense of
            // the case in exactly one block.
            ForEachRow(
                doc, vat, Where("ID_Projekt = %ld AND DPH <> 0", data.nID, "Vydavky.Uhradene", data), [&] {
                    ThrowIfFailed(vat.GetData(1), vat);
                    const double rate = Known(vat, V::colDPH) ? vat.m_DPH : 0.0;
                    const Priced p = WithVat(homeAmount(vat), rate);
                    rows += FillPlaceholders(seg[3], Values{{QStringLiteral("#D_V#"), paidText(vat)},
                                                            {QStringLiteral("#POLOZKA_V#"), itemText(vat)},
                                                            {QStringLiteral("#CENA_V#"), Amount(p.price)},
                                                            {QStringLiteral("#DP_V#"), Rate(rate)},
                                                            {QStringLiteral("#DPH_V#"), Amount(p.vat)},
                                                            {QStringLiteral("#SPOLU_V#"), Amount(p.total)}});
                    sumPrice += p.price;
                    sumVat += p.vat;
                    sumTotal += p.total;
                });
        }
        report += rows + FillPlaceholders(seg[4], Values{{QStringLiteral("#SUCET1_V#"), Amount(sumPrice)},
                                                         {QStringLiteral("#SUCET2_V#"), Amount(sumVat)},
                                                         {QStringLiteral("#SUCET3_V#"), Amount(sumTotal)}});

        double sumPlain = 0;
        rows.clear();
        {
            CVydavkyQuery plain;
            // The parentheses in the condition matter: AND binds tighter than OR, so without them
            // expenses of other cases with a null DPH would match too.
            ForEachRow(
                doc, plain,
                Where("ID_Projekt = %ld AND (DPH = 0 OR DPH is Null)", data.nID, "Vydavky.Uhradene", data),
                [&] {
                    ThrowIfFailed(plain.GetData(1), plain);
                    const double amount = homeAmount(plain);
                    rows += FillPlaceholders(seg[5], Values{{QStringLiteral("#D_P#"), paidText(plain)},
                                                            {QStringLiteral("#POLOZKA_P#"), itemText(plain)},
                                                            {QStringLiteral("#SPOLU_P#"), Amount(amount)}});
                    sumPlain += amount;
                });
        }
        report += rows + FillPlaceholders(seg[6], Values{{QStringLiteral("#SUCET3_P#"), Amount(sumPlain)}});

        // Advance invoices: what was invoiced and what was paid.
        double sumInvoiced = 0, sumPaid = 0;
        // An advance invoice lacking its rate has no amount, nor has their sum.
        bool invoicedKnown = true;
        rows.clear();
        {
            using F = CFakturaListAccessor;
            CFakturaListQuery advances;
            ForEachRow(
                doc, advances,
                Where("Faktura.ID_Spis = %ld AND Faktura.ID_Druh = 2", data.nID, "Faktura.Vystavene", data),
                [&] {
                    const CFakturaListQuery& f = advances;
                    auto txt = [&](int col, const QString& v) { return f.Known(col) ? v : QString(); };
                    auto num = [&](int col, double v) { return f.Known(col) ? v : 0.0; };
                    const int rok = f.Known(F::colRok) ? f.m_Rok : 0;
                    // Prefix, number, postfix and year are joined without separators of their own:
                    // "Z", "12", "/" and 2024 give "Z12/2024". A null or zero year is left out,
                    // since %d would print it as 0.
                    const QString number =
                        rok != 0 ? FormatC(QStringLiteral("%s%s%s%d"),
                                           {txt(F::colPrefix, f.m_Prefix), txt(F::colCislo2, f.m_Cislo2),
                                            txt(F::colPostfix, f.m_Postfix), rok})
                                 : FormatC(QStringLiteral("%s%s%s"),
                                           {txt(F::colPrefix, f.m_Prefix), txt(F::colCislo2, f.m_Cislo2),
                                            txt(F::colPostfix, f.m_Postfix)});
                    // What the advance invoice asks, as its list and print state it.
                    const double invoiced = num(F::colKUhrade, f.m_KUhrade);
                    // Once false it stays false: a single advance without a known amount makes the
                    // sum unknown, whatever the later rows hold.
                    invoicedKnown = invoicedKnown && CFakturyView::ListAmountKnown(f);
                    const double paid = num(F::colSumOfCiastka, f.m_SumOfCiastka);
                    rows += FillPlaceholders(
                        seg[7],
                        Values{{QStringLiteral("#D_Z#"),
                                f.Known(F::colVystavene)
                                    ? HtmlEscape(CellFormat::DatePlainYear(f.m_Vystavene))
                                    : QString()},
                               {QStringLiteral("#POLOZKA_Z#"), ReportText(number, false)},
                               {QStringLiteral("#ZALOHA#"), HtmlEscape(CFakturyView::ListAmountText(f))},
                               {QStringLiteral("#ZAPLATENE#"), Amount(paid)}});
                    // The sum goes on growing even after an unknown amount; invoicedKnown alone
                    // decides below whether it is printed. The paid sum does not depend on it.
                    sumInvoiced += invoiced;
                    sumPaid += paid;
                });
        }
        report += rows + FillPlaceholders(seg[8], Values{{QStringLiteral("#SUCET1_Z#"),
                                                          invoicedKnown ? Amount(sumInvoiced)
                                                                        : HtmlEscape(RateMissingText())},
                                                         {QStringLiteral("#SUCET2_Z#"), Amount(sumPaid)}});
    } catch (const CAppError& e) {
        // The line number is that of this call, so it is the same whichever query failed; the
        // cause has to be taken from the exception.
        ReportComError(e, "ProjektView", __LINE__);
        return;
    }
    // Reached only when no step has raised, after the last segment has been added.
    OpenReport(owner, report);
}
