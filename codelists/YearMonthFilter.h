#pragma once
#include <QString>
#include <QWidget>

class CComboBoxTx;
class CSession;
class QComboBox;

// The year and month boxes over a dated list ("Rok:", "Mesiac:"): the empty
// year lists every year, and a month is never applied without a year.
class CYearMonthFilter : public QWidget
{
    Q_OBJECT
public:
    explicit CYearMonthFilter(QWidget* parent = nullptr);

    // Fills the years first..last after the empty item; first 0 leaves only
    // the empty item. The year stays `selected` even when no item carries it.
    void FillYears(int first, int last, int selected);
    // Fills the years of `column` over the whole `table`, selecting the
    // current year; a failed read shows the error (from `source`) and leaves
    // only the empty item.
    void FillYearsOf(CSession& session, const char* table, const char* column, const char* source);
    // Selects a year (0 none) and a month (0 none); without a year the month is 0.
    void SetPeriod(int year, int month);
    int Year() const;
    int Month() const { return m_nMonth; }

    // The condition on `column` for the chosen period; empty without a year.
    QString Condition(const QString& column) const;

    CComboBoxTx* YearBox() const { return m_cmbRok; }
    QComboBox* MonthBox() const { return m_cmbMesiac; }

signals:
    // The user chose another year or month.
    void Changed();

private:
    void OnYearChange();
    void OnMonthChange();
    void WriteControls();

    CComboBoxTx* m_cmbRok;
    QComboBox* m_cmbMesiac;
    int m_nMonth = 0;
};
