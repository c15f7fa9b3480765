/*
 * Turns the planning filter into an SQL condition and ties that filter to the controls of a bar.
 * The values live in the document: ShowValues copies them into the controls, and OnFilterChange
 * writes the controls back and updates the views. Condition reads the same array by the
 * PlanningFilter indexes, so controls, stored numbers and SQL parts must keep to one order.
 */
#include "planning/DiarBar.h"

#include "codelists/AutorBox.h"
#include "codelists/UdalostTypBox.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "frame/BarRecord.h"
#include "platform/sys/Format.h"

#include <QGridLayout>
#include <QStringList>

namespace {

using namespace PlanningFilter;

// The to-date bounds the start of an item, to the end of its day.
const BarDateBound kDateBounds[] = {
    {FromStatus, "Diar.Zaciatok >= #%d/%d/%d# "},
    {ToStatus, "Diar.Zaciatok <= #%d/%d/%d 23:59:59# "},
};

const BarIdPart kIdParts[] = {
    {AutorID, "Diar.ID_Autor = %ld "},
    {UdalostTypID, "Diar.ID_UdalostTyp = %ld "},
    {VybavujeID, "Diar.ID_Vybavuje = %ld "},
};

// Indexed by VybaveneChoice; any other index adds nothing.
const char* const kVybavene[] = {nullptr, "Diar.Vybavene Is Not Null ", "Diar.Vybavene Is Null "};

} // namespace

QString PlanningFilter::Condition(std::span<const int> v, bool barOn)
{
    // An array shorter than Count gives no condition, because the parts below index it up to
    // Vybavene without further checks.
    if (!barOn || v.size() < Count)
        return QString();
    QStringList parts;
    AppendBarDates(parts, v, kDateBounds);
    AppendBarIds(parts, v, kIdParts);
    // Index 1 asks for rows where Vybavene is filled and 2 for rows where it is null; 0 and -1
    // (nothing chosen) add no part.
    if (const int c = v[Vybavene]; c > 0 && c < static_cast<int>(std::size(kVybavene)))
        parts << QString::fromUtf8(kVybavene[c]);
    return JoinBarParts(parts);
}

CDiarBar::CDiarBar(CTessaroDoc& doc, QWidget* parent, bool withDates) : QWidget(parent), m_doc(doc)
{
    setObjectName(withDates ? QStringLiteral("116") : QStringLiteral("30736"));
    const auto change = [this] { OnFilterChange(); };
    if (withDates) {
        m_dtOd = NewBarDate(this, "1298", change);
        m_dtDo = NewBarDate(this, "1301", change);
    }
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_boxTyp = new CUdalostTypBox(this);
    m_boxTyp->setObjectName(QStringLiteral("1433"));
    m_boxVybavuje = new CAutorBox(this);
    m_boxVybavuje->setObjectName(QStringLiteral("1307"));
    m_boxVybavene = new QComboBox(this);
    m_boxVybavene->setObjectName(QStringLiteral("1310"));
    m_boxVybavene->addItems({QString(), QStringLiteral("ÁNO"), QStringLiteral("NIE")});
    m_boxVybavene->setCurrentIndex(-1);

    QGridLayout* grid = NewBarGrid(this);
    // The first free grid column after the dates. With dates the author stands at column 2, the
    // type at 4 and the stretch at 6; without them at 0, 2 and 4.
    const int c = withDates ? 2 : 0;
    if (withDates) {
        AddBarField(*grid, "Od :", m_dtOd, 0, 0);
        AddBarField(*grid, "Do :", m_dtDo, 1, 0);
    }
    AddBarField(*grid, "Autor :", m_boxAutor, 0, c);
    AddBarField(*grid, "Vybavuje :", m_boxVybavuje, 1, c);
    AddBarField(*grid, "Typ :", m_boxTyp, 0, c + 2);
    AddBarField(*grid, "Vybavené :", m_boxVybavene, 1, c + 2);
    grid->setColumnStretch(c + 4, 1);
    for (QComboBox* box : {static_cast<QComboBox*>(m_boxAutor), static_cast<QComboBox*>(m_boxVybavuje),
                           static_cast<QComboBox*>(m_boxTyp)})
        SetUpBarBox(this, box, 16, change);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // ShowValues can set the box without writing the filter back.
    connect(m_boxVybavene, &QComboBox::activated, this, change);
}

void CDiarBar::ShowValues(std::span<const int> v)
{
    if (v.size() < Count)
        return;
    if (m_dtOd)
        PutBarDate(*m_dtOd, v, FromStatus);
    if (m_dtDo)
        PutBarDate(*m_dtDo, v, ToStatus);
    m_boxAutor->SelectID(v[AutorID]);
    m_boxVybavuje->SelectID(v[VybavujeID]);
    // Set before Refill below, since filling this box goes by m_nID.
    m_boxTyp->m_nID = v[UdalostTypID];
    // A stored index outside the list shows as no choice.
    m_boxVybavene->setCurrentIndex(v[Vybavene] >= 0 && v[Vybavene] < m_boxVybavene->count() ? v[Vybavene]
                                                                                            : -1);
    // The first binding fills a box; only a bar whose view is shown gets here, so after the login.
    m_boxAutor->Subclass();
    m_boxVybavuje->Subclass();
    m_boxTyp->Subclass();
    Refill();
}

void CDiarBar::Refill()
{
    // Before ShowValues has bound the boxes there is nothing to refill, so an early call does
    // nothing.
    if (!m_boxAutor->HasWindow())
        return;
    m_boxAutor->Fill();
    m_boxVybavuje->Fill();
    // The type box keeps its choice in m_nID, taken at each selection.
    m_boxTyp->Fill();
}

void CDiarBar::OnFilterChange()
{
    // The span lies over the document's own array, so each assignment below changes the stored
    // filter directly. Without date controls the eight date numbers stay as the list's bar left
    // them.
    const std::span<int> v(m_doc.ListFilter(ViewKind::DiarTree).barValues);
    if (m_dtOd)
        TakeBarDate(*m_dtOd, v, FromStatus);
    if (m_dtDo)
        TakeBarDate(*m_dtDo, v, ToStatus);
    v[AutorID] = SelectedBarId(*m_boxAutor);
    v[UdalostTypID] = SelectedBarId(*m_boxTyp);
    v[VybavujeID] = SelectedBarId(*m_boxVybavuje);
    v[Vybavene] = m_boxVybavene->currentIndex();
    // The list requeries on a planning hint; the week grid refreshes on any.
    m_doc.UpdateAllViews(m_dtOd ? CUpdateHint::Planning() : CUpdateHint::ForRecord(0));
}
