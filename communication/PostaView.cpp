#include "communication/PostaView.h"

#include "communication/PostaBar.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"

namespace {

using R = CPostaTRecord;

// Per list field: its sort expression; whether its cell starts with that key.
struct PostaField
{
    const char* sort;
    bool startsWithKey;
};

const PostaField kFields[11] = {
    {"Posta.Cislo", true},        {"Posta.Nazov", true},      {"Posta.Datum", false},
    {"Posta_druh.Nazov", true},   {"Autor.Priezvisko", true}, {"Posta_doruc.Nazov", true},
    {"Posta.Dorucene", false},    {"Posta.Postovne", false},  {"Partner.Nazov", true},
    {"Kontakt.Priezvisko", true}, {"Spisy.Znacka", true},
};

QString Text(const R& r, int ordinal, const QString& value)
{
    return r.Known(ordinal) ? TrimRight(value) : QString();
}

QString DateText(const R& r, int ordinal, const DBDATE& d)
{
    return r.Known(ordinal) ? FormatC(QStringLiteral("%02d.%02d.%4d"), {d.day, d.month, d.year}) : QString();
}

// `text`, and for each further part present: the separator and the part;
// nothing is added while `text` is empty.
QString Joined(const QString& text, std::initializer_list<std::pair<const char*, QString>> parts)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    for (const auto& [sep, part] : parts)
        if (!part.isEmpty())
            out = TrimRight(out) + QString::fromLatin1(sep) + part;
    return TrimRight(out);
}

} // namespace

CPostaView::CPostaView(CTessaroDoc& doc, QWidget* pParent) : CQueryListView(doc, ViewKind::Posta, pParent)
{
}

QString CPostaView::FieldTextOf(const CPostaTRecord& r, int nField)
{
    switch (nField) {
    case 0:
        return Joined(Text(r, R::colCislo, r.m_Cislo), {{"/", Text(r, R::colRozl, r.m_RozlNazov)}});
    case 1:
        return Text(r, R::colNazov, r.m_Nazov);
    case 2:
        return DateText(r, R::colDatum, r.m_Datum);
    case 3:
        return Text(r, R::colDruh, r.m_DruhNazov);
    case 4:
        return Joined(Text(r, R::colAutorPriezvisko, r.m_AutorPriezvisko),
                      {{" ", Text(r, R::colAutorMeno, r.m_AutorMeno)}});
    case 5:
        return Text(r, R::colDoruc, r.m_DorucNazov);
    case 6:
        return DateText(r, R::colDorucene, r.m_Dorucene);
    case 7:
        return r.Known(R::colPostovne) ? FormatC(QStringLiteral("%.2f"), {r.m_Postovne}) : QString();
    case 8:
        return Joined(
            Text(r, R::colPartner, r.m_PartnerNazov),
            {{" ", Text(r, R::colForma, r.m_FormaNazov)}, {", ", Text(r, R::colMesto, r.m_PartnerMesto)}});
    case 9:
        return Joined(Text(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko),
                      {{" ", Text(r, R::colKontaktMeno, r.m_KontaktMeno)},
                       {" ", Text(r, R::colTitul, r.m_TitulNazov)}});
    case 10:
        return Text(r, R::colZnacka, r.m_SpisZnacka);
    default:
        return QString();
    }
}

std::span<ColumnEntry> CPostaView::ColumnTable()
{
    return GetDocument().Layout(ListGroup::Posta).columns;
}

QString CPostaView::SortExpression(int nField) const
{
    return nField >= 0 && nField < 11 ? QString::fromLatin1(kFields[nField].sort) : DefaultOrderBy();
}

int CPostaView::ColumnFormat(int nField) const
{
    // The postage is an amount.
    return nField == 7 ? LVCFMT_RIGHT : LVCFMT_LEFT;
}

bool CPostaView::CellTextStartsWithSortKey(int nField) const
{
    return nField >= 0 && nField < 11 && kFields[nField].startsWithKey;
}

void CPostaView::GetRowStyle(CListRowStyle& style)
{
    style.bBold = m_query.Known(R::colNova) && m_query.m_Nova != 0;
}

long CPostaView::CountAllRecords()
{
    long n = 0;
    QueryScalar(DbType::I4, &n, GetDocument().m_session,
                QStringLiteral("SELECT COUNT(*) FROM Posta WHERE ") +
                    UnmarkedRowsCondition(QStringLiteral("Posta.ID")));
    return n;
}

long CPostaView::ContextRecordId() const
{
    return GetDocument().m_Context[OwnerLinkIds::CurrentPostaId];
}

QString CPostaView::BuildBarCondition()
{
    if (auto* bar = dynamic_cast<CPostaBar*>(FilterBarWidget()))
        bar->ShowValues(GetDocument().ListFilter(ViewKind::Posta).barValues);
    return CPostaBar::Condition(GetDocument().ListFilter(ViewKind::Posta).barValues);
}

QString CPostaView::ComposeCondition(const QString& strSearch, const QString& strBar)
{
    // A search of several ORed parts must not swallow the bar's AND.
    return JoinConditions(
        strSearch.isEmpty() ? strSearch : QStringLiteral("(") + strSearch + QStringLiteral(")"), strBar);
}

CRowset* CPostaView::OpenExportQuery(const QString& strWhere)
{
    return &Reopen(m_export, strWhere, QString());
}
