#pragma once
#include <QString>
#include <QWidget>

#include <span>

class CAutorBox;
class CDateCtrl;
class CTessaroDoc;

// The invoice lists' filter bar (30727), one window for the four invoice
// lists: issue date from and to, due date from and to, and the user who
// handles the invoice, over the bar values of the list shown (seventeen
// numbers: four date bounds {status, day, month, year}, then the user's ID,
// 0 = any). Built with the main window, before the data file is open: the
// user box fills at the first invoice list.
class CFakturyBar : public QWidget
{
public:
    CFakturyBar(CTessaroDoc& doc, QWidget* parent);

    // The stored values of the list shown into the controls.
    void ShowValues(std::span<const int> values);
    // The user box filled again, keeping its choice.
    void Refill();
    // A change by the user: the controls into the values of the invoice list
    // shown, then every list requeries from row 0 (hint 4).
    void OnChange();

    // The condition of the stored values, wrapped in " (" and ") "; empty
    // when nothing is set.
    static QString Condition(std::span<const int> values);

    CDateCtrl* m_dtVystaveneOd = nullptr; // 1569
    CDateCtrl* m_dtVystaveneDo = nullptr; // 1563
    CDateCtrl* m_dtSplatnostOd = nullptr; // 1570
    CDateCtrl* m_dtSplatnostDo = nullptr; // 1564
    CAutorBox* m_boxVybavuje = nullptr;   // 1070

private:
    CTessaroDoc& m_doc;
};
