#pragma once
#include <QString>
#include <QWidget>

#include <span>

class CAutorBox;
class CDateCtrl;
class CTessaroDoc;
class CUdalostTypBox;
class QComboBox;

// The twelve numbers of the planning filter, as the document keeps them in
// ListFilter(ViewKind::DiarTree).barValues and the settings row stores them.
namespace PlanningFilter {
enum : int
{
    FromStatus = 0, // status, day, month, year; a status other than 0 is no bound
    ToStatus = 4,
    AutorID = 8,
    UdalostTypID = 9,
    VybavujeID = 10,
    Vybavene = 11, // a VybaveneChoice
    Count = 12
};

// The planning condition: empty while the bar is switched off or nothing is
// set, else its parts joined with " AND " inside " (" and ") ".
QString Condition(std::span<const int> values, bool barOn);
} // namespace PlanningFilter

// The index of the "Vybavené :" list: all, done, open.
enum VybaveneChoice : int
{
    VybaveneAll = 0,
    VybaveneDone = 1,
    VybaveneOpen = 2
};

// The planning list's filter bar (116): two dates and four choices. The
// week grid's bar (30736, CDiarTreeBar) is the same without the dates. The
// bars keep no values of their own: every change of a control writes the
// document's filter at once, and the views put the filter back into the bar
// at each requery.
class CDiarBar : public QWidget
{
public:
    CDiarBar(CTessaroDoc& doc, QWidget* parent) : CDiarBar(doc, parent, true) {}

    // The filter into the controls; the boxes filled again.
    void ShowValues(std::span<const int> values);
    // The boxes filled again, keeping their choices (a code list changed while hidden).
    void Refill();
    // A change by the user: the controls into the filter, then the views updated.
    void OnFilterChange();

    CDateCtrl* m_dtOd = nullptr; // null in the week grid's bar
    CDateCtrl* m_dtDo = nullptr;
    CAutorBox* m_boxAutor = nullptr;
    CUdalostTypBox* m_boxTyp = nullptr;
    CAutorBox* m_boxVybavuje = nullptr;
    QComboBox* m_boxVybavene = nullptr;

protected:
    CDiarBar(CTessaroDoc& doc, QWidget* parent, bool withDates);

private:
    CTessaroDoc& m_doc;
};

// The week grid's filter bar: the four choices; a change leaves the dates of
// the filter alone and refreshes the grid.
class CDiarTreeBar : public CDiarBar
{
public:
    CDiarTreeBar(CTessaroDoc& doc, QWidget* parent) : CDiarBar(doc, parent, false) {}
};
