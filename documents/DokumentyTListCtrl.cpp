/*
 * Supplies the cells of an owner-data list from an open query. When the list asks for an item, the
 * query is moved to that row and its fields are turned into strings. Drawing and reading a
 * selection share the query's one current row, so seek to a row right before using its fields.
 */
#include "documents/DokumentyTListCtrl.h"

#include "core/CellFormat.h"
#include "documents/DokumentListQuery.h"
#include "platform/sys/TextUtil.h"

namespace {

// "a b": the two parts joined by a blank, each empty when NULL.
QString Pair(const CDokumentListRecord& r, int a, const QString& ta, int b, const QString& tb)
{
    return (r.IsNull(a) ? QString() : ta) + QLatin1Char(' ') + (r.IsNull(b) ? QString() : tb);
}

} // namespace

CDokumentyTListCtrl::CDokumentyTListCtrl(QWidget* parent) : COwnerDrawListCtrl(parent)
{
    SetOwnerData(this);
}

void CDokumentyTListCtrl::SetQuery(CDokumentListQuery* query)
{
    m_pQuery = query;
    SetItemCount(query ? static_cast<int>(query->m_nRowCount) : 0);
}

bool CDokumentyTListCtrl::SeekRow(int n)
{
    // GetNextItem gives a negative number when nothing is selected, which the test below turns
    // into false.
    if (n < 0)
        n = GetNextItem(-1, LVNI_SELECTED);
    return m_pQuery && n >= 0 && m_pQuery->MoveToRow(n) == S_OK;
}

QStringList CDokumentyTListCtrl::Cells(const CDokumentListQuery& q)
{
    using R = CDokumentListRecord;
    const QString autor = Pair(q, R::colAutorPriezvisko, q.m_AutorPriezvisko, R::colAutorMeno, q.m_AutorMeno);
    // The client with its legal form, and the contact person with the title.
    const QString partner = TrimRight(Pair(q, R::colPartner, q.m_PartnerNazov, R::colForma, q.m_FormaNazov));
    // Trimming leaves nothing when all three fields are NULL, so no comma is added below. "Alfa"
    // "s.r.o." with "Ing." "Jan" "Novak" gives "Alfa s.r.o., Ing. Jan Novak".
    const QString kontakt =
        TrimRight(Pair(q, R::colTitul, q.m_TitulNazov, R::colKontaktMeno, q.m_KontaktMeno) +
                  QLatin1Char(' ') + (q.IsNull(R::colKontaktPriezvisko) ? QString() : q.m_KontaktPriezvisko));
    QString klient = partner;
    if (!kontakt.isEmpty())
        klient = klient.isEmpty() ? kontakt : klient + QStringLiteral(", ") + kontakt;
    return {CellFormat::Date(q.m_Datum, q.IsNull(R::colDatum)), q.IsNull(R::colNazov) ? QString() : q.m_Nazov,
            autor, klient};
}

void CDokumentyTListCtrl::OnGetDispInfo(int nItem, CListDispInfo& info)
{
    if (!SeekRow(nItem))
        return;
    info.texts = Cells(*m_pQuery);
}
