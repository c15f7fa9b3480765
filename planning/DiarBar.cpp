#include "planning/DiarBar.h"

#include "codelists/AutorBox.h"
#include "codelists/UdalostTypBox.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "platform/sys/Format.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

namespace {

using namespace PlanningFilter;

struct DateBound
{
    int first;
    const char* text; // month, day, year
};

// The to-date bounds the start of an item, to the end of its day.
const DateBound kDateBounds[] = {
    {FromStatus, "Diar.Zaciatok >= #%d/%d/%d# "},
    {ToStatus, "Diar.Zaciatok <= #%d/%d/%d 23:59:59# "},
};

struct IdPart
{
    int value;
    const char* text;
};

const IdPart kIdParts[] = {
    {AutorID, "Diar.ID_Autor = %ld "},
    {UdalostTypID, "Diar.ID_UdalostTyp = %ld "},
    {VybavujeID, "Diar.ID_Vybavuje = %ld "},
};

// Indexed by VybaveneChoice; any other index adds nothing.
const char* const kVybavene[] = {nullptr, "Diar.Vybavene Is Not Null ", "Diar.Vybavene Is Null "};

QDate DateOf(std::span<const int> v, int first)
{
    const auto at = [&v, first](int i) { return v[static_cast<size_t>(first + i)]; };
    return at(0) == COleDate::valid ? QDate(at(3), at(2), at(1)) : QDate();
}

void PutDate(CDateCtrl* ctrl, std::span<const int> v, int first)
{
    if (!ctrl)
        return;
    const QDate date = DateOf(v, first);
    if (date.isValid())
        ctrl->SetYMD(date.year(), date.month(), date.day());
    else
        ctrl->SetDate(COleDate());
}

void TakeDate(const CDateCtrl* ctrl, std::span<int> v, int first)
{
    if (!ctrl)
        return;
    const COleDate& d = ctrl->m_date;
    const bool valid = d.IsValid();
    v[static_cast<size_t>(first)] = valid ? COleDate::valid : COleDate::null;
    v[static_cast<size_t>(first + 1)] = valid ? d.GetDay() : -1;
    v[static_cast<size_t>(first + 2)] = valid ? d.GetMonth() : -1;
    v[static_cast<size_t>(first + 3)] = valid ? d.GetYear() : -1;
}

// The ID of the selected item; 0 when none or the empty item is selected.
int SelectedId(const QComboBox& box)
{
    const int i = box.currentIndex();
    const long id = i >= 0 ? static_cast<long>(box.itemData(i).toLongLong()) : 0;
    return static_cast<int>(id < 0 ? 0 : id);
}

} // namespace

QString PlanningFilter::Condition(std::span<const int> v, bool barOn)
{
    if (!barOn || v.size() < Count)
        return QString();
    QStringList parts;
    // A date the settings row cannot hold (damaged) bounds nothing, as the
    // bar shows it: it would make every requery fail.
    for (const DateBound& b : kDateBounds)
        if (const QDate d = DateOf(v, b.first); d.isValid())
            parts << FormatC(QString::fromUtf8(b.text), {d.month(), d.day(), d.year()});
    for (const IdPart& p : kIdParts)
        if (const int id = v[static_cast<size_t>(p.value)]; id != 0)
            parts << FormatC(QString::fromUtf8(p.text), {id});
    if (const int c = v[Vybavene]; c > 0 && c < static_cast<int>(std::size(kVybavene)))
        parts << QString::fromUtf8(kVybavene[c]);
    return parts.isEmpty()
               ? QString()
               : QStringLiteral(" (") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(") ");
}

CDiarBar::CDiarBar(CTessaroDoc& doc, QWidget* parent, bool withDates) : QWidget(parent), m_doc(doc)
{
    setObjectName(withDates ? QStringLiteral("116") : QStringLiteral("30736"));
    if (withDates) {
        m_dtOd = new CDateCtrl(this);
        m_dtOd->setObjectName(QStringLiteral("1298"));
        m_dtDo = new CDateCtrl(this);
        m_dtDo->setObjectName(QStringLiteral("1301"));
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

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    const auto add = [this, grid](const char* label, QWidget* control, int row, int col) {
        if (!control)
            return;
        auto* text = new QLabel(QString::fromUtf8(label), this);
        text->setBuddy(control);
        grid->addWidget(text, row, col);
        grid->addWidget(control, row, col + 1);
    };
    const int c = withDates ? 2 : 0;
    add("Od :", m_dtOd, 0, 0);
    add("Do :", m_dtDo, 1, 0);
    add("Autor :", m_boxAutor, 0, c);
    add("Vybavuje :", m_boxVybavuje, 1, c);
    add("Typ :", m_boxTyp, 0, c + 2);
    add("Vybavené :", m_boxVybavene, 1, c + 2);
    grid->setColumnStretch(c + 4, 1);
    for (QComboBox* box : {static_cast<QComboBox*>(m_boxAutor), static_cast<QComboBox*>(m_boxVybavuje),
                           static_cast<QComboBox*>(m_boxTyp)}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
    }
    for (QComboBox* box : {static_cast<QComboBox*>(m_boxAutor), static_cast<QComboBox*>(m_boxVybavuje),
                           static_cast<QComboBox*>(m_boxTyp), m_boxVybavene})
        connect(box, &QComboBox::activated, this, [this] { OnFilterChange(); });
    for (CDateCtrl* date : {m_dtOd, m_dtDo}) {
        if (!date)
            continue;
        connect(date, &CDateCtrl::dateTimeChange, this, [this] { OnFilterChange(); });
        connect(date, &CDateCtrl::closeUp, this, [this] { OnFilterChange(); });
    }
}

void CDiarBar::ShowValues(std::span<const int> v)
{
    if (v.size() < Count)
        return;
    PutDate(m_dtOd, v, FromStatus);
    PutDate(m_dtDo, v, ToStatus);
    m_boxAutor->SelectID(v[AutorID]);
    m_boxVybavuje->SelectID(v[VybavujeID]);
    m_boxTyp->m_nID = v[UdalostTypID];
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
    if (!m_boxAutor->HasWindow())
        return;
    m_boxAutor->Fill();
    m_boxVybavuje->Fill();
    // The type box keeps its choice in m_nID, taken at each selection.
    m_boxTyp->Fill();
}

void CDiarBar::OnFilterChange()
{
    const std::span<int> v(m_doc.m_DiarBarValues);
    TakeDate(m_dtOd, v, FromStatus);
    TakeDate(m_dtDo, v, ToStatus);
    v[AutorID] = SelectedId(*m_boxAutor);
    v[UdalostTypID] = SelectedId(*m_boxTyp);
    v[VybavujeID] = SelectedId(*m_boxVybavuje);
    v[Vybavene] = m_boxVybavene->currentIndex();
    // The list requeries on a planning hint; the week grid refreshes on any.
    m_doc.UpdateAllViews(m_dtOd ? CUpdateHint::Planning() : CUpdateHint::ForRecord(0));
}
