/*
 * Carries the filter of the invoice lists between the bar's controls and a flat run of integers
 * that the document keeps for a list. Showing a list copies its numbers into the controls; a
 * change by the user copies the controls back and has the views updated. The query's condition is
 * built from the numbers alone, without the window. These paths share the same positions, so a
 * position changes for all of them at once.
 */
#include "billing/FakturyBar.h"

#include "codelists/AutorBox.h"
#include "controls/DateCtrl.h"
#include "core/ListKinds.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "core/ViewKind.h"
#include "frame/BarRecord.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// A bound takes four places: the lower due date has its status at 8, day at 9, month at 10 and
// year at 11. The user's ID follows the four bounds, at 4 × 4 = 16.
enum : int
{
    kVystaveneOd = 0, // status, day, month, year
    kVystaveneDo = 4,
    kSplatnostOd = 8,
    kSplatnostDo = 12,
    kVybavuje = 16,
    kCount = 17
};

// A to-bound takes the whole day: the dates are stored with their time.
const BarDateBound kDateBounds[] = {
    {kVystaveneOd, "Faktura.Vystavene >= #%d/%d/%d 0:0:0# "},
    {kVystaveneDo, "Faktura.Vystavene <= #%d/%d/%d 23:59:59# "},
    {kSplatnostOd, "Faktura.Splatnost >= #%d/%d/%d 0:0:0# "},
    {kSplatnostDo, "Faktura.Splatnost <= #%d/%d/%d 23:59:59# "},
};

const BarIdPart kIdParts[] = {
    {kVybavuje, "Faktura.ID_Vybavuje = %ld "},
};

} // namespace

CFakturyBar::CFakturyBar(CTessaroDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("30727"));
    // One callback serves the five controls, so a change in one of them stores them all.
    const auto change = [this] { OnChange(); };
    const auto date = [this, &change](const char* id) { return NewBarDate(this, id, change); };
    m_dtVystaveneOd = date("1569");
    m_dtVystaveneDo = date("1563");
    m_dtSplatnostOd = date("1570");
    m_dtSplatnostDo = date("1564");
    m_boxVybavuje = new CAutorBox(this);
    m_boxVybavuje->setObjectName(QStringLiteral("1070"));
    SetUpBarBox(this, m_boxVybavuje, 16, change);

    QGridLayout* grid = NewBarGrid(this);
    AddBarField(*grid, "Vystavené:", m_dtVystaveneOd, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("_"), this), 0, 2);
    grid->addWidget(m_dtVystaveneDo, 0, 3);
    AddBarField(*grid, "Splatnosť:", m_dtSplatnostOd, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("_"), this), 1, 2);
    grid->addWidget(m_dtSplatnostDo, 1, 3);
    AddBarField(*grid, "Vybavuje:", m_boxVybavuje, 0, 4);
    grid->setColumnStretch(6, 1);
}

void CFakturyBar::ShowValues(std::span<const int> v)
{
    // A shorter run would be read past its end, so the controls stay as they are.
    if (v.size() < kCount)
        return;
    PutBarDate(*m_dtVystaveneOd, v, kVystaveneOd);
    PutBarDate(*m_dtVystaveneDo, v, kVystaveneDo);
    PutBarDate(*m_dtSplatnostOd, v, kSplatnostOd);
    PutBarDate(*m_dtSplatnostDo, v, kSplatnostDo);
    // Only a bar whose list is shown gets here, so after the login.
    m_boxVybavuje->Subclass();
    // Set before Fill, so that the box fills with the stored user as its choice.
    m_boxVybavuje->m_nID = v[kVybavuje];
    m_boxVybavuje->Fill();
}

void CFakturyBar::Refill()
{
    // Without a window the box is left alone; the next ShowValues fills it.
    if (m_boxVybavuje->HasWindow())
        m_boxVybavuje->Fill();
}

void CFakturyBar::OnChange()
{
    // The bar belongs to the invoice list shown; with none, nothing is kept.
    const int kind = m_doc.m_nViewKind;
    // The range is tested first, so ListKind is asked only about kinds from Fakturacia to Trovy.
    if (kind < ViewKind::Fakturacia || kind > ViewKind::Trovy || ListKind(kind).stateKind < 0)
        return;
    // The span looks into the document's own filter, so the writes below are what saves the
    // choice.
    const std::span<int> v = m_doc.ListFilter(kind).barValues;
    if (v.size() < kCount)
        return;
    TakeBarDate(*m_dtVystaveneOd, v, kVystaveneOd);
    TakeBarDate(*m_dtVystaveneDo, v, kVystaveneDo);
    TakeBarDate(*m_dtSplatnostOd, v, kSplatnostOd);
    TakeBarDate(*m_dtSplatnostDo, v, kSplatnostDo);
    v[kVybavuje] = SelectedBarId(*m_boxVybavuje);
    // No row was deleted; the hint is sent for its effect, a fresh query, and only once all the
    // values are stored.
    m_doc.UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::DeletedMany));
}

QString CFakturyBar::Condition(std::span<const int> v)
{
    return BarCondition(v, kCount, kDateBounds, kIdParts);
}
