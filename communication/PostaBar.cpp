/*
 * Keeps the communication list's filter as a flat row of integers held by the document and turns
 * it into an SQL condition. ShowValues takes the integers into the controls, Apply writes the
 * controls back and has the views updated, and Condition works from the integers alone, so it
 * needs no bar. The places in the enum are shared by all three and must change together.
 */
#include "communication/PostaBar.h"

#include "codelists/AutorBox.h"
#include "codelists/PostaDruhBox.h"
#include "codelists/PostaRozlBox.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "frame/BarRecord.h"
#include "platform/sys/Format.h"

#include <QGridLayout>
#include <QStringList>

namespace {

// The stored values' places.
enum : int
{
    kOd = 0, // status, day, month, year
    kDo = 4,
    kAutor = 8,
    kTyp = 9, // 0 any, 1 sent, 2 received
    kRozl = 10,
    kDruh = 11,
    kCount = 12
};

// The to-date takes its whole day: a date may carry a time.
const BarDateBound kDateBounds[] = {
    {kOd, "Posta.Datum >= #%d/%d/%d# "},
    {kDo, "Posta.Datum <= #%d/%d/%d 23:59:59# "},
};

// One choice that becomes an equality test: its place in the values, what to take off the stored
// number, and the text to format. A stored 0 yields no test.
struct IdPart
{
    int value;
    int minus; // the type choice is stored one above Posta_druh.Typ
    const char* text;
};

// A stored type of 2 (received) gives 2 - 1, so "Posta_druh.Typ = 1"; a stored 1 (sent) gives
// "Posta_druh.Typ = 0".
const IdPart kIdParts[] = {
    {kAutor, 0, "Posta.ID_Autor = %ld "},
    {kTyp, 1, "Posta_druh.Typ = %ld "},
    {kRozl, 0, "Posta.ID_Rozl = %ld "},
    {kDruh, 0, "Posta.ID_Druh = %ld "},
};

} // namespace

CPostaBar::CPostaBar(CTessaroDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("118"));
    const auto apply = [this] { Apply(); };
    m_dtOd = NewBarDate(this, "1298", apply);
    m_dtDo = NewBarDate(this, "1301", apply);
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_boxTyp = new QComboBox(this);
    m_boxTyp->setObjectName(QStringLiteral("1433"));
    // The positions are the stored values themselves (0 any, 1 sent, 2 received), so the order
    // must not change.
    m_boxTyp->addItems({QString(), QStringLiteral("Odoslaná"), QStringLiteral("Prijatá")});
    m_boxRozl = new CPostaRozlBox(this);
    m_boxRozl->setObjectName(QStringLiteral("1142"));
    m_boxDruh = new CPostaDruhBox(this);
    m_boxDruh->setObjectName(QStringLiteral("1115"));

    QGridLayout* grid = NewBarGrid(this);
    AddBarField(*grid, "Od :", m_dtOd, 0, 0);
    AddBarField(*grid, "Do :", m_dtDo, 1, 0);
    AddBarField(*grid, "Autor :", m_boxAutor, 0, 2);
    AddBarField(*grid, "Typ :", m_boxTyp, 1, 2);
    AddBarField(*grid, "Rozlíšenie :", m_boxRozl, 0, 4);
    AddBarField(*grid, "Druh :", m_boxDruh, 1, 4);
    grid->setColumnStretch(6, 1);
    for (QComboBox* box : {static_cast<QComboBox*>(m_boxAutor), m_boxTyp, static_cast<QComboBox*>(m_boxRozl),
                           static_cast<QComboBox*>(m_boxDruh)})
        SetUpBarBox(this, box, box == m_boxTyp ? 8 : 16, apply);
}

void CPostaBar::ShowValues(std::span<const int> v)
{
    // Too few values leave the controls as they are, as the places up to kDruh are read below
    // without a check.
    if (v.size() < kCount)
        return;
    PutBarDate(*m_dtOd, v, kOd);
    PutBarDate(*m_dtDo, v, kDo);
    m_boxAutor->SelectID(v[kAutor]);
    // A stored value outside 0 to 2 is shown as "any".
    m_boxTyp->setCurrentIndex(v[kTyp] >= 0 && v[kTyp] <= 2 ? v[kTyp] : 0);
    // Only a bar whose list is shown gets here, so after the login.
    m_boxAutor->Subclass();
    m_boxRozl->Subclass();
    m_boxDruh->Subclass();
    // The lookup boxes select their m_nID at each fill.
    m_boxRozl->m_nID = v[kRozl];
    m_boxDruh->m_nID = v[kDruh];
    Fill();
}

void CPostaBar::Refill()
{
    // The author box has no window before the bar's first use; ShowValues does the first fill.
    if (!m_boxAutor->HasWindow())
        return;
    // Fill selects by m_nID, so the present choice must be put there first or the refill would
    // lose it.
    m_boxRozl->m_nID = m_boxRozl->SelectedID();
    m_boxDruh->m_nID = m_boxDruh->SelectedID();
    Fill();
}

void CPostaBar::Fill()
{
    m_boxAutor->Fill();
    m_boxRozl->Fill();
    m_boxDruh->Fill();
}

void CPostaBar::Apply()
{
    // The span looks straight into the document's stored values: the assignments below are the
    // saving, and the array must hold kCount places.
    const std::span<int> v(m_doc.ListFilter(ViewKind::Posta).barValues);
    TakeBarDate(*m_dtOd, v, kOd);
    TakeBarDate(*m_dtDo, v, kDo);
    v[kAutor] = SelectedBarId(*m_boxAutor);
    // A box with nothing selected reports -1, which is stored as 0, "any".
    v[kTyp] = m_boxTyp->currentIndex() < 0 ? 0 : m_boxTyp->currentIndex();
    v[kRozl] = SelectedBarId(*m_boxRozl);
    v[kDruh] = SelectedBarId(*m_boxDruh);
    // Sent last, so that the views find the new values already stored.
    m_doc.UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::DeletedMany));
}

QString CPostaBar::Condition(std::span<const int> v)
{
    if (v.size() < kCount)
        return QString();
    QStringList parts;
    AppendBarDates(parts, v, kDateBounds);
    // Only positive values count: 0 stands for "any" and leaves its column out of the condition.
    for (const IdPart& p : kIdParts)
        if (const int id = v[static_cast<size_t>(p.value)]; id > 0)
            parts << FormatC(QString::fromUtf8(p.text), {id - p.minus});
    return JoinBarParts(parts);
}
