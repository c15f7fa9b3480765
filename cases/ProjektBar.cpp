#include "cases/ProjektBar.h"

#include "codelists/AutorBox.h"
#include "codelists/SpisyDruhBox.h"
#include "controls/DateCtrl.h"
#include "core/ListKinds.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "platform/sys/Format.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

namespace {

// The record's numbers.
enum : int
{
    kOd = 0, // status, day, month, year
    kDo = 4,
    kAutor = 8,
    kVybavuje = 9,
    kDruh = 10,
    kCount = 11
};

struct DateBound
{
    int first;
    const char* text; // month, day, year
};

// The to-date bound is 0:00 of its day, as the users have known it.
const DateBound kDateBounds[] = {
    {kOd, "Spisy.Prevzate >= #%d/%d/%d# "},
    {kDo, "Spisy.Prevzate <= #%d/%d/%d# "},
};

struct IdPart
{
    int value;
    const char* text;
};

const IdPart kIdParts[] = {
    {kAutor, "Spisy.ID_Autor = %ld "},
    {kVybavuje, "Spisy.ID_Vybavuje = %ld "},
    {kDruh, "Spisy.ID_Druh = %ld "},
};

// The date a record holds at `first`: status 0 and a day that exists.
QDate DateOf(std::span<const int> v, int first)
{
    const auto at = [&v, first](int i) { return v[static_cast<size_t>(first + i)]; };
    return at(0) == COleDate::valid ? QDate(at(3), at(2), at(1)) : QDate();
}

void PutDate(CDateCtrl& ctrl, std::span<const int> v, int first)
{
    const QDate date = DateOf(v, first);
    if (date.isValid())
        ctrl.SetYMD(date.year(), date.month(), date.day());
    else
        ctrl.SetDate(COleDate());
}

void TakeDate(const CDateCtrl& ctrl, std::span<int> v, int first)
{
    const COleDate& d = ctrl.m_date;
    const bool valid = d.IsValid();
    v[static_cast<size_t>(first)] = valid ? COleDate::valid : COleDate::null;
    v[static_cast<size_t>(first + 1)] = valid ? d.GetDay() : 0;
    v[static_cast<size_t>(first + 2)] = valid ? d.GetMonth() : 0;
    v[static_cast<size_t>(first + 3)] = valid ? d.GetYear() : 0;
}

// The ID of the selected item; 0 when none is selected.
int SelectedId(const QComboBox& box)
{
    const int i = box.currentIndex();
    const long id = i >= 0 ? static_cast<long>(box.itemData(i).toLongLong()) : 0;
    return static_cast<int>(id < 0 ? 0 : id);
}

} // namespace

CProjektBar::CProjektBar(CTessaroDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("112"));
    m_dtOd = new CDateCtrl(this);
    m_dtOd->setObjectName(QStringLiteral("1298"));
    m_dtDo = new CDateCtrl(this);
    m_dtDo->setObjectName(QStringLiteral("1301"));
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_boxVybavuje = new CAutorBox(this);
    m_boxVybavuje->setObjectName(QStringLiteral("1307"));
    m_boxDruh = new CSpisyDruhBox(true, this);
    m_boxDruh->setObjectName(QStringLiteral("1115"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    const auto add = [this, grid](const char* label, QWidget* control, int row, int col) {
        auto* text = new QLabel(QString::fromUtf8(label), this);
        text->setBuddy(control);
        grid->addWidget(text, row, col);
        grid->addWidget(control, row, col + 1);
    };
    add("Od:", m_dtOd, 0, 0);
    add("Do:", m_dtDo, 1, 0);
    add("Autor:", m_boxAutor, 0, 2);
    add("Vybavuje:", m_boxVybavuje, 1, 2);
    add("Druh agendy:", m_boxDruh, 0, 4);
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(6, 1);
    // A box is as wide as a usual name and may narrow with the window.
    for (QComboBox* box : {static_cast<QComboBox*>(m_boxAutor), static_cast<QComboBox*>(m_boxVybavuje),
                           static_cast<QComboBox*>(m_boxDruh)}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
        connect(box, &QComboBox::activated, this, [this] { OnFilterChange(); });
    }
    for (CDateCtrl* date : {m_dtOd, m_dtDo}) {
        connect(date, &CDateCtrl::dateTimeChange, this, [this] { OnFilterChange(); });
        connect(date, &CDateCtrl::closeUp, this, [this] { OnFilterChange(); });
    }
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
    if (v.size() < kCount)
        return;
    PutDate(*m_dtOd, v, kOd);
    PutDate(*m_dtDo, v, kDo);
    m_boxAutor->SelectID(v[kAutor]);
    m_boxVybavuje->SelectID(v[kVybavuje]);
    m_boxDruh->SelectID(v[kDruh]);
    Bind();
    Refill();
}

void CProjektBar::Refill()
{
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
    if (kind >= ViewKind::Spisy && kind <= ViewKind::NesporObcan && def.barValues) {
        const std::span<int> v = def.barValues(m_doc);
        TakeDate(*m_dtOd, v, kOd);
        TakeDate(*m_dtDo, v, kDo);
        v[kAutor] = SelectedId(*m_boxAutor);
        v[kVybavuje] = SelectedId(*m_boxVybavuje);
        v[kDruh] = SelectedId(*m_boxDruh);
    }
    m_doc.UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::DeletedMany));
}

QString CProjektBar::Condition(std::span<const int> v)
{
    if (v.size() < kCount)
        return QString();
    QStringList parts;
    // A date the record cannot hold (a damaged settings row) bounds nothing,
    // as the bar shows it: it would make every requery fail.
    for (const DateBound& b : kDateBounds)
        if (const QDate d = DateOf(v, b.first); d.isValid())
            parts << FormatC(QString::fromUtf8(b.text), {d.month(), d.day(), d.year()});
    for (const IdPart& p : kIdParts)
        if (const int id = v[static_cast<size_t>(p.value)]; id != 0)
            parts << FormatC(QString::fromUtf8(p.text), {id});
    return parts.isEmpty()
               ? QString()
               : QStringLiteral(" (") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(") ");
}
