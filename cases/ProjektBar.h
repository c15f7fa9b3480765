#pragma once
#include <QString>
#include <QWidget>

#include <span>

class CAutorBox;
class CDateCtrl;
class CSpisyDruhBox;
class CTessaroDoc;

// The case lists' filter bar (112): the take-over date from and to, the
// author, the handler and the agenda. It keeps no values of its own: each
// case-list kind (3 to 7) has its record of eleven numbers in the document
// (from-date status, day, month, year; the same of the to-date; author,
// handler and agenda IDs, 0 = any), which the list puts into the bar at
// every requery and the bar's changes write. The bar is built with the main
// window, before the data file is open: its boxes fill at their first use.
class CProjektBar : public QWidget
{
public:
    CProjektBar(CTessaroDoc& doc, QWidget* parent);

    // A kind's record into the controls; the boxes filled again.
    void ShowValues(std::span<const int> values);
    // The boxes filled again, keeping their choices (a code list changed while hidden).
    void Refill();
    // A change by the user: the controls into the current kind's record
    // (kinds 3 to 7 only), then every list requeries from row 0.
    void OnFilterChange();

    // The condition of a record, in the lists' words; empty when nothing is set.
    static QString Condition(std::span<const int> values);

    CDateCtrl* m_dtOd = nullptr;
    CDateCtrl* m_dtDo = nullptr;
    CAutorBox* m_boxAutor = nullptr;
    CAutorBox* m_boxVybavuje = nullptr;
    CSpisyDruhBox* m_boxDruh = nullptr;

private:
    void Bind();

    CTessaroDoc& m_doc;
};
