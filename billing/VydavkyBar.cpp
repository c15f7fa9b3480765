/*
 * Keeps the expense list's filter bar and the filter values stored in the document in step, and
 * turns such values into an SQL condition. ShowValues puts the stored numbers into the controls,
 * and OnChange writes the controls back and has the views updated. Condition is static and works
 * from the numbers alone, so it needs no bar.
 */
#include "billing/VydavkyBar.h"

#include "codelists/AutorBox.h"
#include "codelists/MenaBox.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "frame/BarRecord.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Positions in the stored row of numbers, shared by ShowValues, OnChange and the condition tables.
// A date takes four places: the paid-from date has its status at 8, day at 9, month at 10 and year
// at 11, so the next date starts at 12. The author and currency IDs take one place each.
enum : int
{
    kZapisaneOd = 0, // status, day, month, year
    kZapisaneDo = 4,
    kUhradeneOd = 8,
    kUhradeneDo = 12,
    kAutor = 16,
    kMena = 17,
    kCount = 18
};

// A to-date takes its whole day: a date may carry a time.
const BarDateBound kDateBounds[] = {
    {kZapisaneOd, "Vydavky.Zapisane >= #%d/%d/%d# "},
    {kZapisaneDo, "Vydavky.Zapisane <= #%d/%d/%d 23:59:59# "},
    {kUhradeneOd, "Vydavky.Uhradene >= #%d/%d/%d# "},
    {kUhradeneDo, "Vydavky.Uhradene <= #%d/%d/%d 23:59:59# "},
};

const BarIdPart kIdParts[] = {
    {kAutor, "Vydavky.ID_Autor = %ld "},
    {kMena, "Vydavky.ID_Mena = %ld "},
};

} // namespace

CVydavkyBar::CVydavkyBar(CTessaroDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("276"));
    const auto change = [this] { OnChange(); };
    const auto date = [this, &change](const char* id) { return NewBarDate(this, id, change); };
    m_dtZapisaneOd = date("1382");
    m_dtZapisaneDo = date("1386");
    m_dtUhradeneOd = date("1384");
    m_dtUhradeneDo = date("1390");
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1407"));
    m_boxMena = new CMenaBox(this);
    m_boxMena->setObjectName(QStringLiteral("1392"));
    SetUpBarBox(this, m_boxAutor, 16, change);
    SetUpBarBox(this, m_boxMena, 6, change);

    QGridLayout* grid = NewBarGrid(this);
    const auto row = [this, grid](int r, const char* text, CDateCtrl* from, CDateCtrl* to) {
        AddBarField(*grid, text, from, r, 0);
        grid->addWidget(new QLabel(QStringLiteral("_"), this), r, 2);
        grid->addWidget(to, r, 3);
    };
    row(0, "Zapísané:", m_dtZapisaneOd, m_dtZapisaneDo);
    row(1, "Uhradené:", m_dtUhradeneOd, m_dtUhradeneDo);
    AddBarField(*grid, "Autor:", m_boxAutor, 0, 4);
    AddBarField(*grid, "Mena:", m_boxMena, 1, 4);
    grid->setColumnStretch(6, 1);
}

void CVydavkyBar::ShowValues(std::span<const int> v)
{
    // A row too short to hold the currency at position 17 is ignored, and the controls stay as
    // they are.
    if (v.size() < kCount)
        return;
    PutBarDate(*m_dtZapisaneOd, v, kZapisaneOd);
    PutBarDate(*m_dtZapisaneDo, v, kZapisaneDo);
    PutBarDate(*m_dtUhradeneOd, v, kUhradeneOd);
    PutBarDate(*m_dtUhradeneDo, v, kUhradeneDo);
    // Only a bar whose list is shown gets here, so after the login.
    m_boxAutor->Subclass();
    m_boxMena->Subclass();
    // The boxes select their m_nID at each fill.
    m_boxAutor->m_nID = v[kAutor];
    m_boxMena->m_nID = v[kMena];
    m_boxAutor->Fill();
    m_boxMena->Fill();
}

void CVydavkyBar::Refill()
{
    // Until ShowValues has attached the boxes there is nothing to refill. It attaches both
    // together, so checking one is enough.
    if (!m_boxAutor->HasWindow())
        return;
    m_boxAutor->Fill();
    m_boxMena->Fill();
}

void CVydavkyBar::OnChange()
{
    // The span refers to the document's own values, so the lines below change the stored filter
    // directly. The views are notified last, once all eighteen numbers are in place.
    const std::span<int> v(m_doc.ListFilter(ViewKind::Vydavky).barValues);
    TakeBarDate(*m_dtZapisaneOd, v, kZapisaneOd);
    TakeBarDate(*m_dtZapisaneDo, v, kZapisaneDo);
    TakeBarDate(*m_dtUhradeneOd, v, kUhradeneOd);
    TakeBarDate(*m_dtUhradeneDo, v, kUhradeneDo);
    v[kAutor] = SelectedBarId(*m_boxAutor);
    v[kMena] = SelectedBarId(*m_boxMena);
    m_doc.UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::DeletedMany));
}

QString CVydavkyBar::Condition(std::span<const int> v)
{
    return BarCondition(v, kCount, kDateBounds, kIdParts);
}
