/*
 * Carries filter values between a bar's controls, its integer record and the text of an SQL
 * condition. TakeBarDate and SelectedBarId read the controls, PutBarDate restores a date, and
 * BarCondition turns the record into parts joined by AND. The date helpers share the four-integer
 * layout and index the record unchecked; only BarCondition compares its length first.
 */
#include "frame/BarRecord.h"

#include "controls/DateCtrl.h"
#include "platform/sys/Format.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

CDateCtrl* NewBarDate(QWidget* bar, const char* name, const std::function<void()>& onChange)
{
    auto* ctrl = new CDateCtrl(bar);
    ctrl->setObjectName(QString::fromLatin1(name));
    // With bar as the context object both connections end when it is destroyed, so onChange may
    // safely refer to the bar.
    QObject::connect(ctrl, &CDateCtrl::dateTimeChange, bar, onChange);
    QObject::connect(ctrl, &CDateCtrl::closeUp, bar, onChange);
    return ctrl;
}

QGridLayout* NewBarGrid(QWidget* bar)
{
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    return grid;
}

void AddBarField(QGridLayout& grid, const char* label, QWidget* control, int row, int col)
{
    auto* text = new QLabel(QString::fromUtf8(label), grid.parentWidget());
    text->setBuddy(control);
    grid.addWidget(text, row, col);
    grid.addWidget(control, row, col + 1);
}

void SetUpBarBox(QWidget* bar, QComboBox* box, int chars, const std::function<void()>& onChange)
{
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(chars);
    // activated reports only the user's choice, so selecting a stored item from code does not call
    // onChange.
    QObject::connect(box, &QComboBox::activated, bar, onChange);
}

QDate BarDate(std::span<const int> v, int first)
{
    const auto at = [&v, first](int i) { return v[static_cast<size_t>(first + i)]; };
    // {valid, 5, 3, 2024} gives 5 March 2024; {valid, 31, 2, 2024} gives an invalid QDate, which
    // the callers treat as no date.
    return at(0) == COleDate::valid ? QDate(at(3), at(2), at(1)) : QDate();
}

void PutBarDate(CDateCtrl& ctrl, std::span<const int> v, int first)
{
    // Goes through BarDate, so a stored day that does not exist clears the control.
    const QDate date = BarDate(v, first);
    if (date.isValid())
        ctrl.SetYMD(date.year(), date.month(), date.day());
    else
        ctrl.SetDate(COleDate());
}

void TakeBarDate(const CDateCtrl& ctrl, std::span<int> v, int first, int unset)
{
    const COleDate& d = ctrl.m_date;
    const bool valid = d.IsValid();
    v[static_cast<size_t>(first)] = valid ? COleDate::valid : COleDate::null;
    v[static_cast<size_t>(first + 1)] = valid ? d.GetDay() : unset;
    v[static_cast<size_t>(first + 2)] = valid ? d.GetMonth() : unset;
    v[static_cast<size_t>(first + 3)] = valid ? d.GetYear() : unset;
}

int SelectedBarId(const QComboBox& box)
{
    const int i = box.currentIndex();
    // An item without data converts to 0, the same as no choice.
    const long id = i >= 0 ? static_cast<long>(box.itemData(i).toLongLong()) : 0;
    return static_cast<int>(id < 0 ? 0 : id);
}

void AppendBarDates(QStringList& parts, std::span<const int> v, std::span<const BarDateBound> bounds)
{
    // Month goes first to fit the bound's text: 5 March 2024 fills "%d/%d/%d" as 3/5/2024.
    for (const BarDateBound& b : bounds)
        if (const QDate d = BarDate(v, b.first); d.isValid())
            parts << FormatC(QString::fromUtf8(b.text), {d.month(), d.day(), d.year()});
}

void AppendBarIds(QStringList& parts, std::span<const int> v, std::span<const BarIdPart> ids)
{
    for (const BarIdPart& p : ids)
        if (const int id = v[static_cast<size_t>(p.value)]; id != 0)
            parts << FormatC(QString::fromUtf8(p.text), {id});
}

QString JoinBarParts(const QStringList& parts)
{
    return parts.isEmpty()
               ? QString()
               : QStringLiteral(" (") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(") ");
}

QString BarCondition(std::span<const int> v, size_t count, std::span<const BarDateBound> bounds,
                     std::span<const BarIdPart> ids)
{
    // Must precede the helpers, which index v directly. count has to cover the highest index used;
    // a date bound reaches from first to first + 3.
    if (v.size() < count)
        return QString();
    QStringList parts;
    AppendBarDates(parts, v, bounds);
    AppendBarIds(parts, v, ids);
    return JoinBarParts(parts);
}
