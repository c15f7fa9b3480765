/*
 * Keeps each VAT row's rate beside its ID in the combo box, so that owners can select and read by
 * rate. During a fill AddRow stores the rates, then AfterFill selects the owner's preset rate or,
 * without one, takes the rate of the item selected by ID. The user's choices update m_dSadzba.
 * When picked rates are to be shown, a queued call writes the rate into the edit part.
 */
#include "codelists/DphBox.h"

#include "core/SqlHelpers.h"
#include "platform/sys/Format.h"

#include <QMetaObject>
#include <QRegularExpression>

#include <cmath>

namespace {

// The ID already takes Qt::UserRole, where addItem puts its data.
constexpr int kRateRole = Qt::UserRole + 1;

// Rates are read back as they were stored; the tolerance only absorbs a
// float that went through a 4-byte column of an older data file.
bool SameRate(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

} // namespace

CDphBox::CDphBox(QWidget* parent) : CDbLookupBox(kDef, QStringLiteral(""), parent)
{
}

void CDphBox::AddRow(long id, const QString& text, const QList<QVariant>& row)
{
    const int index = AddItem(id, text);
    setItemData(index, row.value(2).toDouble(), kRateRole);
}

double CDphBox::RateAt(int index) const
{
    return index >= 0 && index < count() ? itemData(index, kRateRole).toDouble() : 0.0;
}

double CDphBox::GetRate() const
{
    const int index = currentIndex();
    return index >= 0 ? RateAt(index) : m_dSadzba;
}

bool CDphBox::SelectRate(double rate)
{
    // Stored before the check below, so that AfterFill can select the rate once there are items.
    m_dSadzba = rate;
    m_bRatePreset = true;
    if (!HasWindow() || count() == 0)
        return false;
    for (int i = 0; i < count(); ++i) {
        // Rate 0 takes the empty first item even if a row with rate 0 follows. Other items need a
        // real ID and a rate within 1e-6, so 19 does not select 19.5.
        if ((i == 0 && GetItemData(0) == 0 && rate == 0) ||
            (GetItemData(i) != 0 && SameRate(RateAt(i), rate))) {
            SetCurSel(i);
            m_dSadzba = rate;
            return true;
        }
    }
    // The ID and text go, but m_dSadzba stays and GetRate returns it.
    setCurrentIndex(-1);
    m_nID = 0;
    m_strText.clear();
    return false;
}

void CDphBox::AfterFill()
{
    // The flag is never reset, so a refill selects by rate again, using the user's last choice
    // since OnSelChange updates m_dSadzba.
    if (m_bRatePreset)
        SelectRate(m_dSadzba);
    else if (currentIndex() >= 0)
        m_dSadzba = RateAt(currentIndex());
}

void CDphBox::OnSelChange()
{
    CDbLookupBox::OnSelChange();
    if (currentIndex() >= 0)
        m_dSadzba = RateAt(currentIndex());
}

void CDphBox::SetShowPickedRate(bool bShow)
{
    // A second connect would run OnActivated twice for each pick.
    if (bShow == m_bShowPickedRate)
        return;
    m_bShowPickedRate = bShow;
    if (bShow)
        connect(this, &QComboBox::activated, this, &CDphBox::OnActivated);
    else
        disconnect(this, &QComboBox::activated, this, &CDphBox::OnActivated);
}

QString CDphBox::PickedRateText(double rate)
{
    if (rate == 0)
        return QString();
    // 20 gives "20", 19.5 gives "19.50".
    return FormatC(std::floor(rate) == rate ? QStringLiteral("%.0f") : QStringLiteral("%.2f"), {rate});
}

double CDphBox::TypedRate(const QString& text)
{
    // "19.5 %" gives 19.5, but "19,5" gives 19, as the match stops at the comma.
    static const QRegularExpression lead(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = lead.match(text);
    return match.hasMatch() ? AtofC(match.captured(0).trimmed()) : 0;
}

double CDphBox::BaseRate(CSession& session)
{
    double rate = 0;
    QueryScalarDouble(DbType::R8, &rate, session, QStringLiteral("SELECT MAX(Sadzba) FROM DPH"));
    return rate;
}

void CDphBox::OnActivated(int index)
{
    if (index < 0)
        return;
    // Kept in a member because ShowPickedRate runs later, from the event loop.
    m_dPicked = RateAt(index);
    // The combo box puts the item's text into the edit part itself, after
    // this signal: the rate goes in once it has finished.
    QMetaObject::invokeMethod(this, &CDphBox::ShowPickedRate, Qt::QueuedConnection);
}

void CDphBox::ShowPickedRate()
{
    setEditText(PickedRateText(m_dPicked));
}
