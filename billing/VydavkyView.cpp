#include "billing/VydavkyView.h"

#include "billing/VydavkyBar.h"
#include "billing/VydavkyReports.h"
#include "billing/VydavokPage.h"
#include "core/CellFormat.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "frame/MainFrame.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QLabel>

namespace {

using R = CVydavkyListAccessor;

QString Text(const R& r, int col, const QString& value)
{
    return r.Known(col) ? value : QString();
}

double Number(const R& r, int col, double value)
{
    return r.Known(col) ? value : 0.0;
}

long Id(const R& r, int col, long value)
{
    return r.Known(col) ? value : 0;
}

// The list puts a multi-line text on one line.
QString OneLine(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The export keeps the line feeds, the cell wraps them.
QString ExportLines(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QString CaseText(const R& r)
{
    if (Id(r, R::colID_Projekt, r.m_ID_Projekt) == 0)
        return QString();
    return FormatC(QStringLiteral("%s%ld%s/%d %s - %s %s"),
                   {Text(r, R::colSpisPrefix, r.m_SpisPrefix), qint64(Id(r, R::colSpisCislo, r.m_SpisCislo)),
                    Text(r, R::colSpisPostfix, r.m_SpisPostfix),
                    int(r.Known(R::colSpisRok) ? r.m_SpisRok : 0),
                    Text(r, R::colSpisDruhNazov, r.m_SpisDruhNazov), Text(r, R::colSpisVec, r.m_SpisVec),
                    Text(r, R::colSpisZnacka, r.m_SpisZnacka)});
}

// Suma × (DPH × 0.01 + 1) with one decimal and a literal 0; empty without VAT.
QString GrossText(const R& r)
{
    return CVydavokPage::GrossText(Number(r, R::colSuma, r.m_Suma), Number(r, R::colDPH, r.m_DPH));
}

QString HomeAmountText(const R& r)
{
    const double kurz = Number(r, R::colKurz, r.m_Kurz);
    return kurz != 0 ? AmountText(kurz * Number(r, R::colSuma, r.m_Suma)) : QString();
}

QString Partner(const R& r)
{
    if (Id(r, R::colID_Partner, r.m_ID_Partner) == 0)
        return QString();
    QString text = Text(r, R::colPartnerNazov, r.m_PartnerNazov);
    if (r.Known(R::colFormaNazov))
        text += QLatin1Char(' ') + r.m_FormaNazov;
    return text;
}

QString Kontakt(const R& r)
{
    QString text;
    if (Id(r, R::colID_Kontakt, r.m_ID_Kontakt) != 0)
        for (const QString& part :
             {Text(r, R::colTitulNazov, r.m_TitulNazov), Text(r, R::colKontaktMeno, r.m_KontaktMeno),
              Text(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko)})
            if (!part.isEmpty())
                text += part + QLatin1Char(' ');
    return text;
}

// Every cell without its trailing blanks.
template <QString (*text)(const R&)> QString Trimmed(const R& r)
{
    return TrimRight(text(r));
}

// The list and its export alike, but the export keeps the line feeds of the
// texts and shows no currency for the home one. Amounts are right-aligned.
const CVydavkyView::Column kColumns[15] = {
    {.sort = "Vydavky.Zapisane",
     .text = [](const R& r) { return TrimRight(CellFormat::Date(r.m_Zapisane, !r.Known(R::colZapisane))); }},
    {.sort = "Vydavky.Uhradene",
     .text = [](const R& r) { return TrimRight(CellFormat::Date(r.m_Uhradene, !r.Known(R::colUhradene))); }},
    {.sort = "Vydavky.Nazov",
     .text = [](const R& r) { return TrimRight(OneLine(Text(r, R::colNazov, r.m_Nazov))); },
     .exportText = [](const R& r) { return TrimRight(ExportLines(Text(r, R::colNazov, r.m_Nazov))); }},
    {.sort = "Vydavky.Suma",
     .text = [](const R& r) { return TrimRight(CellFormat::Amount(r.m_Suma, !r.Known(R::colSuma))); },
     .format = LVCFMT_RIGHT},
    {.sort = "Vydavky.DPH",
     .text =
         [](const R& r) {
             const double dph = Number(r, R::colDPH, r.m_DPH);
             return dph != 0 ? TrimRight(FormatC(QStringLiteral("%.2f%%"), {dph})) : QString();
         },
     .format = LVCFMT_RIGHT},
    {.sort = "Vydavky.Kurz",
     .text =
         [](const R& r) {
             const double kurz = Number(r, R::colKurz, r.m_Kurz);
             return kurz != 0 ? TrimRight(AmountText(kurz)) : QString();
         },
     .format = LVCFMT_RIGHT},
    {.sort = "Vydavky.Suma * (1 + Vydavky.DPH / 100)", .text = Trimmed<GrossText>, .format = LVCFMT_RIGHT},
    {.sort = "Vydavky.Suma * Vydavky.Kurz", .text = Trimmed<HomeAmountText>, .format = LVCFMT_RIGHT},
    {.sort = "Mena.Nazov",
     .text =
         [](const R& r) {
             return TrimRight(r.Known(R::colMenaNazov) ? r.m_MenaNazov : QStringLiteral("SK"));
         },
     .exportText = [](const R& r) { return TrimRight(Text(r, R::colMenaNazov, r.m_MenaNazov)); }},
    {.sort = "Vydavky_druh.Nazov",
     .text = [](const R& r) { return TrimRight(Text(r, R::colDruhNazov, r.m_DruhNazov)); }},
    {.sort = "Vydavky.Poznamka",
     .text = [](const R& r) { return TrimRight(OneLine(Text(r, R::colPoznamka, r.m_Poznamka))); },
     .exportText = [](const R& r) { return TrimRight(ExportLines(Text(r, R::colPoznamka, r.m_Poznamka))); }},
    {.sort = "Partner.Nazov", .text = Trimmed<Partner>},
    {.sort = "Kontakt.Priezvisko", .text = Trimmed<Kontakt>},
    {.sort = "Spisy.Cislo", .text = Trimmed<CaseText>},
    {.sort = "Uzivatel.Priezvisko",
     .text =
         [](const R& r) {
             return TrimRight(Text(r, R::colAutorPriezvisko, r.m_AutorPriezvisko).trimmed() +
                              QLatin1Char(' ') + Text(r, R::colAutorMeno, r.m_AutorMeno));
         }},
};

} // namespace

CVydavkyView::CVydavkyView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Vydavky, kColumns, pParent)
{
}

CVydavkyView::~CVydavkyView()
{
    // The status band is seen only with the expense list; the base hides the filter bar.
    if (GetDocument().m_pFrame && GetDocument().m_nUserID != 0)
        GetDocument().m_pFrame->ShowControlBar(FrameBar::VydavkyStatus, false);
}

void CVydavkyView::OnInitialUpdate()
{
    CTessaroDoc& doc = GetDocument();
    if (doc.m_bVydavkyStatus == 1 && doc.m_pFrame)
        doc.m_pFrame->ShowControlBar(FrameBar::VydavkyStatus, true);
    CQueryListView::OnInitialUpdate();
}

std::vector<int> CVydavkyView::FieldColumns(int nField) const
{
    // What FieldTextOf reads for each field.
    static const std::vector<int> kColumns[15] = {
        {R::colZapisane},
        {R::colUhradene},
        {R::colNazov},
        {R::colSuma},
        {R::colDPH},
        {R::colKurz},
        {R::colSuma, R::colDPH},
        {R::colKurz, R::colSuma},
        {R::colMenaNazov},
        {R::colDruhNazov},
        {R::colPoznamka},
        {R::colID_Partner, R::colPartnerNazov, R::colFormaNazov},
        {R::colID_Kontakt, R::colTitulNazov, R::colKontaktMeno, R::colKontaktPriezvisko},
        {R::colID_Projekt, R::colSpisPrefix, R::colSpisCislo, R::colSpisPostfix, R::colSpisRok,
         R::colSpisDruhNazov, R::colSpisVec, R::colSpisZnacka},
        {R::colAutorPriezvisko, R::colAutorMeno},
    };
    return nField >= 0 && nField < 15 ? kColumns[nField] : std::vector<int>();
}

QString CVydavkyView::FieldTextOf(const R& r, int nField)
{
    return CellText(kColumns, r, nField);
}

QString CVydavkyView::ExportTextOf(const R& r, int nField)
{
    return ExportCellText(kColumns, r, nField);
}

void CVydavkyView::ExpenseSums(CSession& session, const QString& andWhere, std::array<double, 4>& sums)
{
    static const QString kHome = QStringLiteral("(Vydavky.ID_Mena Is Null OR Vydavky.ID_Mena = 0)");
    // Each over the table alone: no join needed. An expense without VAT
    // (stored NULL for 0) counts at its net amount in the gross sum.
    const QString statements[] = {
        QStringLiteral("SELECT Sum(Vydavky.Suma) FROM Vydavky WHERE ") + kHome + andWhere,
        QStringLiteral("SELECT Sum(Vydavky.Suma * (Vydavky.DPH / 100)) FROM Vydavky WHERE ") + kHome +
            andWhere,
        QStringLiteral("SELECT Sum(Vydavky.Suma * (1 + IIf(Vydavky.DPH Is Null, 0, Vydavky.DPH) / 100)) "
                       "FROM Vydavky WHERE ") +
            kHome + andWhere,
        QStringLiteral("SELECT Sum(Vydavky.Suma * Vydavky.Kurz) FROM Vydavky WHERE (Vydavky.ID_Mena <> 0)") +
            andWhere,
    };
    for (size_t i = 0; i < sums.size(); ++i)
        QueryScalarDouble(DbType::R8, &sums[i], session, statements[i]);
}

std::array<QString, 4> CVydavkyView::ExpenseTotalTexts(const std::array<double, 4>& sums)
{
    return {AmountText(sums[0]), AmountText(sums[1]), FormatC(QStringLiteral("%.1f0"), {RoundTo(sums[2], 1)}),
            AmountText(sums[0] + sums[3])};
}

std::array<QString, 4> CVydavkyView::ExpenseTotals(CSession& session, const QString& strWhere)
{
    // The list's WHERE as one unit: a search "(a) OR (b)" must not escape the totals' own condition.
    std::array<double, 4> sums{};
    ExpenseSums(session,
                strWhere.isEmpty() ? QString() : QStringLiteral(" AND (") + strWhere + QStringLiteral(")"),
                sums);
    return ExpenseTotalTexts(sums);
}

void CVydavkyView::OpenListQuery(const QString& strWhere, const QString& strOrderBy)
{
    CQueryListView::OpenListQuery(strWhere, strOrderBy);
    m_status = ExpenseTotals(GetDocument().m_session, strWhere);
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || frame->RightView() != this)
        return;
    const int ids[4] = {1427, 1428, 1429, 1430};
    for (int i = 0; i < 4; ++i)
        if (QLabel* label = frame->StatusValue(ids[i]))
            label->setText(m_status[static_cast<size_t>(i)]);
}

void CVydavkyView::ReportQueryError(const CAppError& e, int nLine)
{
    (void)e;
    ShowErrorBox(this,
                 FormatC(QStringLiteral("Popis: %s  \r\n\r\nRiadok: (%s / %d)  "),
                         {QStringLiteral("Problém s dotazom."), QString::fromLatin1(SourceName()), nLine}));
}

QString CVydavkyView::BuildBarCondition()
{
    if (auto* bar = dynamic_cast<CVydavkyBar*>(FilterBarWidget()))
        bar->ShowValues(GetDocument().ListFilter(ViewKind::Vydavky).barValues);
    return CVydavkyBar::Condition(GetDocument().ListFilter(ViewKind::Vydavky).barValues);
}

QString CVydavkyView::ComposeCondition(const QString& strSearch, const QString& strBar)
{
    // A search "(old) OR (new)" must not swallow the bar's AND.
    const QString search = TrimRight(strSearch);
    return JoinConditions(search, strBar);
}

void CVydavkyView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    PrintExpenseListReport(ReportScope(), strSubor, dtOd, dtDo);
}
