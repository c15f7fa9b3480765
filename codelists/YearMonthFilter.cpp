/*
 * Offers a year and a month and turns the choice into an SQL date condition. The year is the ID
 * selected in m_cmbRok, 0 meaning no limit; m_nMonth is 1 to 12, or 0 for the whole year. A month
 * needs a year, so SetPeriod and both change handlers set it to 0 without one. Changed is emitted
 * for the user's choices, not for SetPeriod or FillYears.
 */
#include "codelists/YearMonthFilter.h"

#include "codelists/ComboBoxTx.h"
#include "core/SqlHelpers.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

namespace {

// The empty first entry makes the combo index equal the month number, with 0 for no month.
const char* const kMonths[] = {"",    "Január", "Február",   "Marec",   "Apríl",    "Máj",     "Jún",
                               "Júl", "August", "September", "Október", "November", "December"};

} // namespace

CYearMonthFilter::CYearMonthFilter(QWidget* parent) : QWidget(parent)
{
    m_cmbRok = new CComboBoxTx(this);
    m_cmbRok->setObjectName(QStringLiteral("1649"));
    m_cmbRok->Subclass();
    m_cmbMesiac = new QComboBox(this);
    m_cmbMesiac->setObjectName(QStringLiteral("1650"));
    for (const char* month : kMonths)
        m_cmbMesiac->addItem(QString::fromUtf8(month));
    m_cmbMesiac->setMinimumContentsLength(10);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Rok:"), this));
    layout->addWidget(m_cmbRok);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Mesiac:"), this));
    layout->addWidget(m_cmbMesiac);
    // Qt emits activated for a user's choice and not for an index set in code, so WriteControls
    // cannot call the handlers back.
    connect(m_cmbRok, &QComboBox::activated, this, [this] { OnYearChange(); });
    connect(m_cmbMesiac, &QComboBox::activated, this, [this] { OnMonthChange(); });
}

void CYearMonthFilter::FillYears(int first, int last, int selected)
{
    const QSignalBlocker block(m_cmbRok);
    m_cmbRok->clear();
    m_cmbRok->AddItem(0, QString());
    // A first year of 0 leaves just the empty item.
    if (first > 0)
        for (int year = first; year <= last; ++year)
            m_cmbRok->AddItem(year, QString::number(year));
    m_cmbRok->SelectID(selected);
}

void CYearMonthFilter::SetPeriod(int year, int month)
{
    m_cmbRok->SelectID(year);
    m_nMonth = year == 0 ? 0 : month;
    WriteControls();
}

int CYearMonthFilter::Year() const
{
    return static_cast<int>(m_cmbRok->m_nID);
}

void CYearMonthFilter::OnYearChange()
{
    // Year() reads m_nID, so the picked index is handed to the box before the year is tested.
    m_cmbRok->SetCurSel(m_cmbRok->currentIndex());
    if (Year() == 0)
        m_nMonth = 0;
    WriteControls();
    emit Changed();
}

void CYearMonthFilter::OnMonthChange()
{
    m_nMonth = Year() == 0 ? 0 : m_cmbMesiac->currentIndex();
    WriteControls();
    emit Changed();
}

void CYearMonthFilter::WriteControls()
{
    const QSignalBlocker block(m_cmbMesiac);
    m_cmbMesiac->setCurrentIndex(m_nMonth);
}

QString CYearMonthFilter::Condition(const QString& column) const
{
    const int year = Year();
    if (year == 0)
        return QString();
    // The range includes its start and excludes its end, so times on the last day still match. For
    // 2024, no month gives 1/1/2024 to 1/1/2025, May gives 5/1/2024 to 6/1/2024, and December
    // 12/1/2024 to 1/1/2025. The literals are written month first.
    int fromMonth = 1, toMonth = 1, toYear = year + 1;
    if (m_nMonth != 0) {
        fromMonth = m_nMonth;
        toMonth = m_nMonth == 12 ? 1 : m_nMonth + 1;
        toYear = m_nMonth == 12 ? year + 1 : year;
    }
    return QStringLiteral("#%1/1/%2 0:0:0# <= %3 AND %3 < #%4/1/%5 0:0:0#")
        .arg(fromMonth)
        .arg(year)
        .arg(column)
        .arg(toMonth)
        .arg(toYear);
}

void CYearMonthFilter::FillYearsOf(CSession& session, const char* table, const char* column,
                                   const char* source)
{
    const int current = QDate::currentDate().year();
    // NaN stands for no date found; the test after the queries relies on it.
    double first = std::numeric_limits<double>::quiet_NaN();
    double last = first;
    try {
        const auto bound = [&](const char* fn, double* value) {
            QueryScalarDouble(DbType::Date, value, session,
                              QStringLiteral("SELECT %1(%2) FROM %3")
                                  .arg(QLatin1String(fn), QLatin1String(column), QLatin1String(table)));
        };
        bound("Min", &first);
        bound("Max", &last);
    } catch (const CAppError& e) {
        ReportComError(e, source, __LINE__);
        FillYears(0, 0, current);
        return;
    }
    // An empty table has no years: only the empty item.
    if (std::isnan(first) || std::isnan(last))
        FillYears(0, 0, current);
    else
        FillYears(DateFromOle(first).year(), DateFromOle(last).year(), current);
}
