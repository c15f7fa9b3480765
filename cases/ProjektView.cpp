#include "cases/ProjektView.h"

#include "cases/ProjektBar.h"
#include "cases/ProjektReports.h"
#include "core/CellFormat.h"
#include "core/ListKinds.h"
#include "core/ReportTemplate.h"
#include "core/SqlHelpers.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

namespace {

using R = CSpisyListAccessor;

// One row per case file: its client's row, or the one row of a case without
// parties. A condition on the parties lifts it.
const char* const kClientRule = "(Spisy2Klient.Klient Is Null OR Spisy2Klient.Klient = True)";

bool Known(const R& r, int col)
{
    return !r.IsNull(col);
}

// Each part only when its column is not NULL, after its separator.
struct Part
{
    int col;
    const QString R::*value;
    const char* separator;
};

QString Join(const R& r, std::initializer_list<Part> parts)
{
    QString text;
    for (const Part& p : parts)
        if (Known(r, p.col))
            text += QString::fromLatin1(p.separator) + r.*p.value;
    return text;
}

// A party by its type: a client's name, form, town and street, or a contact
// person's surname, first name, title, town and street.
QString PartyText(const R& r, int typCol, int typ, std::initializer_list<Part> partner,
                  std::initializer_list<Part> kontakt)
{
    if (!Known(r, typCol))
        return QString();
    if (typ == 1)
        return Join(r, partner);
    if (typ == 2)
        return Join(r, kontakt);
    return QString();
}

// A party column: the other party (the first party of the case) or the client.
QString OtherParty(const R& r)
{
    return PartyText(r, R::colFirstOfTyp, r.m_FirstOfTyp,
                     {{R::colPartner2Nazov, &R::m_Partner2Nazov, ""},
                      {R::colForma2Nazov, &R::m_Forma2Nazov, " "},
                      {R::colPartner2Mesto, &R::m_Partner2Mesto, ", "},
                      {R::colPartner2Ulica, &R::m_Partner2Ulica, ", "}},
                     {{R::colKontakt2Priezvisko, &R::m_Kontakt2Priezvisko, ""},
                      {R::colKontakt2Meno, &R::m_Kontakt2Meno, " "},
                      {R::colTitul2Nazov, &R::m_Titul2Nazov, " "},
                      {R::colKontakt2Mesto, &R::m_Kontakt2Mesto, ", "},
                      {R::colKontakt2Ulica, &R::m_Kontakt2Ulica, ", "}});
}

QString Client(const R& r)
{
    return PartyText(r, R::colTyp, r.m_Typ,
                     {{R::colPartnerNazov, &R::m_PartnerNazov, ""},
                      {R::colFormaNazov, &R::m_FormaNazov, " "},
                      {R::colPartnerMesto, &R::m_PartnerMesto, ", "},
                      {R::colPartnerUlica, &R::m_PartnerUlica, ", "}},
                     {{R::colKontaktPriezvisko, &R::m_KontaktPriezvisko, ""},
                      {R::colKontaktMeno, &R::m_KontaktMeno, " "},
                      {R::colTitulNazov, &R::m_TitulNazov, " "},
                      {R::colKontaktMesto, &R::m_KontaktMesto, ", "},
                      {R::colKontaktUlica, &R::m_KontaktUlica, ", "}});
}

// The list and its export alike; the number sorts by the year, then the number within it.
const CProjektView::Column kColumns[8] = {
    {.sort = "Spisy.Rok",
     .sortThen = "Spisy.Cislo",
     .text =
         [](const R& r) {
             return TrimRight(CellFormat::CaseNumber(
                 CellFormat::Text(r, R::colPrefix, r.m_Prefix), Known(r, R::colCislo) ? r.m_Cislo : 0,
                 CellFormat::Text(r, R::colPostfix, r.m_Postfix), Known(r, R::colRok) ? r.m_Rok : 0));
         }},
    {.sort = "Spisy_druh.Nazov",
     .text = [](const R& r) { return TrimRight(CellFormat::Text(r, R::colDruhNazov, r.m_DruhNazov)); },
     .columnText = true},
    {.sort = "Spisy.Prevzate",
     .text =
         [](const R& r) { return TrimRight(CellFormat::DateTime(r.m_Prevzate, !Known(r, R::colPrevzate))); },
     .exportAs = SheetValue::DateTime},
    {.sort = "Spisy.Ukoncene",
     .text =
         [](const R& r) { return TrimRight(CellFormat::DateTime(r.m_Ukoncene, !Known(r, R::colUkoncene))); },
     .exportAs = SheetValue::DateTime},
    {.sort = "Spisy.Vec",
     .text = [](const R& r) { return TrimRight(CellFormat::Text(r, R::colVec, r.m_Vec)); },
     .columnText = true},
    {.sort = "Spisy.Znacka",
     .text = [](const R& r) { return TrimRight(CellFormat::Text(r, R::colZnacka, r.m_Znacka)); },
     .columnText = true},
    {.sort =
         "iif(Spis2Klient2.FirstOfTyp = 1, Partner2.Nazov, Kontakt2.Priezvisko+iif(Kontakt2.Meno Is Null, "
         "'', Kontakt2.Meno))",
     .text = [](const R& r) { return TrimRight(OtherParty(r)); }},
    {.sort = "iif(Spisy2Klient.Typ = 1, Partner.Nazov, Kontakt.Priezvisko+iif(Kontakt.Meno Is Null, '', "
             "Kontakt.Meno))",
     .text = [](const R& r) { return TrimRight(Client(r)); }},
};

} // namespace

CProjektView::CProjektView(CTessaroDoc& doc, int nViewKind, QWidget* pParent)
    : CQueryListView(doc, nViewKind, kColumns, pParent)
{
}

int CProjektView::GetViewKind() const
{
    const int kind = GetDocument().m_nViewKind;
    return kind >= ViewKind::Spisy && kind <= ViewKind::NesporObcan ? kind : CQueryListView::GetViewKind();
}

std::vector<int> CProjektView::FieldColumns(int nField) const
{
    // What FieldTextOf reads for each field.
    static const std::vector<int> kColumns[8] = {
        {R::colPrefix, R::colCislo, R::colPostfix, R::colRok},
        {R::colDruhNazov},
        {R::colPrevzate},
        {R::colUkoncene},
        {R::colVec},
        {R::colZnacka},
        {R::colFirstOfTyp, R::colPartner2Nazov, R::colForma2Nazov, R::colPartner2Mesto, R::colPartner2Ulica,
         R::colKontakt2Priezvisko, R::colKontakt2Meno, R::colTitul2Nazov, R::colKontakt2Mesto,
         R::colKontakt2Ulica},
        {R::colTyp, R::colPartnerNazov, R::colFormaNazov, R::colPartnerMesto, R::colPartnerUlica,
         R::colKontaktPriezvisko, R::colKontaktMeno, R::colTitulNazov, R::colKontaktMesto, R::colKontaktUlica},
    };
    return nField >= 0 && nField < 8 ? kColumns[nField] : std::vector<int>();
}

QString CProjektView::FieldTextOf(const CSpisyListAccessor& r, int nField)
{
    return CellText(kColumns, r, nField);
}

int CProjektView::AddedRecordRow(long)
{
    // A new case file is numbered last, and the list's first order is by number.
    return GetItemCount() - 1;
}

void CProjektView::ReportQueryError(const CAppError& e, int nLine)
{
    ShowErrorBox(this, FormatC(QStringLiteral("Problém s dotazom: %s  \r\n\r\nRiadok: (%s / %d)  "),
                               {e.m_strDescription, QString::fromLatin1(SourceName()), nLine}));
}

QString CProjektView::BuildBarCondition()
{
    return BarConditionOf<CProjektBar>();
}

QString CProjektView::ComposeCondition(const QString& strSearch, const QString& strBar)
{
    // The search is a unit: a merged "(old) OR (new)" must not escape the
    // bar, the agenda or the client rule.
    const QString search = TrimRight(strSearch);
    QStringList parts = ConditionParts(search, strBar);
    const QString where = parts.join(QStringLiteral(" AND "));
    if (!where.contains(QStringLiteral("Spisy2Klient.ID_Klient")) &&
        !where.contains(QStringLiteral("Partner.Nazov")))
        parts << QString::fromLatin1(kClientRule);
    if (!search.isEmpty() && parts.size() > 1)
        parts.front() = QStringLiteral("(") + search + QStringLiteral(")");
    return parts.join(QStringLiteral(" AND "));
}

void CProjektView::PrintReport(const QString& file, const COleDate& from, const COleDate& to)
{
    PrintCaseListReport(ReportScope(), file, from, to);
}

void CProjektView::PrintSelectedReport(const QString& file, const COleDate& from, const COleDate& to)
{
    // No selected row: no case to report.
    if (MoveToItem(-1) >= 0)
        PrintCaseFileReport(this, GetDocument(), CurrentRecordId(), file, from, to);
}
