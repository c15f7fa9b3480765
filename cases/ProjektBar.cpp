/*
 * Moves the case filter between the bar's controls and a record of eleven numbers in the document,
 * and turns such a record into a query condition. ShowValues carries a record into the controls;
 * OnFilterChange carries the controls into the current kind's record and then notifies the views.
 * Condition is static and reads just the record it is given, so it needs no bar.
 */
#include "cases/ProjektBar.h"

#include "codelists/AutorBox.h"
#include "codelists/SpisyDruhBox.h"
#include "controls/DateCtrl.h"
#include "core/ListKinds.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "frame/BarRecord.h"
#include "platform/sys/Format.h"

#include <QGridLayout>

namespace {

// The record's numbers.
enum : int
{
    // These are positions in the stored record: each date takes four numbers, so the to-date
    // starts at 4 and the IDs at 8, and three IDs bring the count to 11. The condition tables
    // below use the same positions.
    kOd = 0, // status, day, month, year
    kDo = 4,
    kAutor = 8,
    kVybavuje = 9,
    kDruh = 10,
    kCount = 11
};

// A case is taken over at a time of day: the to-date takes its whole day.
const BarDateBound kDateBounds[] = {
    {kOd, "Spisy.Prevzate >= #%d/%d/%d# "},
    {kDo, "Spisy.Prevzate <= #%d/%d/%d 23:59:59# "},
};

const BarIdPart kIdParts[] = {
    {kAutor, "Spisy.ID_Autor = %ld "},
    {kVybavuje, "Spisy.ID_Vybavuje = %ld "},
    {kDruh, "Spisy.ID_Druh = %ld "},
};

} // namespace

CProjektBar::CProjektBar(CTessaroDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("112"));
    const auto change = [this] { OnFilterChange(); };
    m_dtOd = NewBarDate(this, "1298", change);
    m_dtDo = NewBarDate(this, "1301", change);
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_boxVybavuje = new CAutorBox(this);
    m_boxVybavuje->setObjectName(QStringLiteral("1307"));
    m_boxDruh = new CSpisyDruhBox(true, this);
    m_boxDruh->setObjectName(QStringLiteral("1115"));

    QGridLayout* grid = NewBarGrid(this);
    AddBarField(*grid, "Od:", m_dtOd, 0, 0);
    AddBarField(*grid, "Do:", m_dtDo, 1, 0);
    AddBarField(*grid, "Autor:", m_boxAutor, 0, 2);
    AddBarField(*grid, "Vybavuje:", m_boxVybavuje, 1, 2);
    AddBarField(*grid, "Druh agendy:", m_boxDruh, 0, 4);
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(6, 1);
    // A box is as wide as a usual name.
    for (QComboBox* box : {static_cast<QComboBox*>(m_boxAutor), static_cast<QComboBox*>(m_boxVybavuje),
                           static_cast<QComboBox*>(m_boxDruh)})
        SetUpBarBox(this, box, 16, change);
}

void CProjektBar::Bind()
{
    // The first binding fills a box; only a bar whose list is shown gets
    // here, so after the login.
    m_boxAutor->Subclass();
    m_boxVybavuje->Subclass();
    m_boxDruh->Subclass();
}

void CProjektBar::ShowValues(std::span<const int> v)
{
    // A record that is too short is ignored whole, which leaves the controls as they were and
    // keeps the indexes below, up to 10, in range.
    if (v.size() < kCount)
        return;
    PutBarDate(*m_dtOd, v, kOd);
    PutBarDate(*m_dtDo, v, kDo);
    // The choices are set before the boxes are filled, and Refill keeps them.
    m_boxAutor->SelectID(v[kAutor]);
    m_boxVybavuje->SelectID(v[kVybavuje]);
    m_boxDruh->SelectID(v[kDruh]);
    Bind();
    Refill();
}

void CProjektBar::Refill()
{
    // One box stands for all three, since Bind subclasses them together; before that there is
    // nothing to fill again.
    if (!m_boxAutor->HasWindow())
        return;
    m_boxAutor->Fill();
    m_boxVybavuje->Fill();
    m_boxDruh->Fill();
}

void CProjektBar::OnFilterChange()
{
    const int kind = m_doc.m_nViewKind;
    const ListKindDef& def = ListKind(kind);
    if (kind >= ViewKind::Spisy && kind <= ViewKind::NesporObcan && def.stateKind >= 0) {
        // The span views the document's own record, so the assignments below store the filter
        // directly.
        const std::span<int> v = m_doc.ListFilter(kind).barValues;
        TakeBarDate(*m_dtOd, v, kOd, 0);
        TakeBarDate(*m_dtDo, v, kDo, 0);
        v[kAutor] = SelectedBarId(*m_boxAutor);
        v[kVybavuje] = SelectedBarId(*m_boxVybavuje);
        v[kDruh] = SelectedBarId(*m_boxDruh);
    }
    // Sent after the record is written, because the lists build their condition from it when they
    // requery. It is sent for other list kinds too, whose records stay untouched.
    m_doc.UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::DeletedMany));
}

QString CProjektBar::Condition(std::span<const int> v)
{
    return BarCondition(v, kCount, kDateBounds, kIdParts);
}
