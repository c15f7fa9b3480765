#pragma once
#include <QString>
#include <QWidget>

#include <span>

class CAutorBox;
class CDateCtrl;
class CPostaDruhBox;
class CPostaRozlBox;
class CTessaroDoc;
class QComboBox;

// The communication list's filter bar (118): date from and to, author, sent
// or received, distinction and kind, over the bar values the document keeps for the list
// (from-date status, day, month, year; the same of the to-date; author,
// type choice, distinction and kind, 0 = any). The bar is built with the
// main window, before the data file is open: its boxes fill at first use.
class CPostaBar : public QWidget
{
public:
    CPostaBar(CTessaroDoc& doc, QWidget* parent);

    // The stored values into the controls; the boxes filled again.
    void ShowValues(std::span<const int> values);
    // The boxes filled again, keeping their choices.
    void Refill();
    // A change by the user: the controls into the stored values, then every
    // list requeries from row 0 (hint 4).
    void Apply();

    // The condition of the stored values in the list's words, wrapped in
    // " (" and ") "; empty when nothing is set.
    static QString Condition(std::span<const int> values);

    CDateCtrl* m_dtOd = nullptr;
    CDateCtrl* m_dtDo = nullptr;
    CAutorBox* m_boxAutor = nullptr;
    QComboBox* m_boxTyp = nullptr;
    CPostaRozlBox* m_boxRozl = nullptr;
    CPostaDruhBox* m_boxDruh = nullptr;

private:
    void Fill();

    CTessaroDoc& m_doc;
};
