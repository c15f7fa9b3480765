#pragma once
#include "codelists/DbLookupBox.h"

class CSession;

// The VAT rates: an empty first item (ID 0, rate 0), then one item per row of
// DPH in the table's order with the row's name. An item stands for its row
// (item data = DPH.ID), and the box gives the row's rate exactly as stored:
// two rates that differ only after the decimal point stay apart, and nothing
// is cut to a whole number. Owners that keep a rate rather than a row (acts,
// expenses, receipts, the amount due) preselect with SelectRate and read
// GetRate().
class CDphBox : public CDbLookupBox
{
    Q_OBJECT
public:
    explicit CDphBox(QWidget* parent = nullptr);

    // The rate of the chosen item in per cent; with no item chosen, the rate
    // the owner preselected (or 0).
    double GetRate() const;
    // The rate of an item (0 for the empty item or an index outside the list).
    double RateAt(int index) const;
    // Selects the first item with this rate (0 selects the empty item) and
    // returns whether there was one. Before the box is filled the rate is kept
    // and selected by the fill; a rate no row has leaves nothing selected and
    // is still what GetRate() gives.
    bool SelectRate(double rate);

    // An item picked from the list writes its rate into the edit part instead
    // of its name ("%.0f" whole, "%.2f" otherwise, nothing for 0): owners
    // whose edit text is the rate itself.
    void SetShowPickedRate(bool bShow);
    // The edit text the option writes for a rate.
    static QString PickedRateText(double rate);
    // The rate an owner reads from a typed edit text: the decimal number (with
    // a point) at its start, up to the first other character; 0 when there is none.
    static double TypedRate(const QString& text);
    // The base rate of the VAT code list: its highest rate (0 when the list
    // has none). Raises CAppError.
    static double BaseRate(CSession& session);

    double m_dSadzba = 0; // the chosen or preselected rate

protected:
    void AddRow(long id, const QString& text, const QList<QVariant>& row) override;
    void AfterFill() override;
    void OnSelChange() override;

private:
    void OnActivated(int index);
    void ShowPickedRate();

    static constexpr DbLookupBoxDef kDef{
        "SELECT ID, Nazov, Sadzba FROM DPH", "DPH", true, true, __FILE__, __LINE__};
    bool m_bRatePreset = false;
    bool m_bShowPickedRate = false;
    double m_dPicked = 0;
};
