#pragma once
#include <QString>
#include <QWidget>

#include <span>

class CAutorBox;
class CDateCtrl;
class CMenaBox;
class CTessaroDoc;

// The expense list's filter bar (276): entered from and to, paid from and
// to, author and currency, over the bar values the document keeps for the list (eighteen
// numbers: four date bounds {status, day, month, year}, the author's and the
// currency's IDs, 0 = any; the home currency "SK" is 0 too, so it means any
// currency). Built with the main window, before the data file is open: the
// boxes fill at the first expense list.
class CVydavkyBar : public QWidget
{
public:
    CVydavkyBar(CTessaroDoc& doc, QWidget* parent);

    // The stored values into the controls, the boxes filled again.
    void ShowValues(std::span<const int> values);
    // The boxes filled again, keeping their choices.
    void Refill();
    // A change by the user: the controls into the stored values, then every
    // list requeries from row 0 (hint 4).
    void OnChange();

    // The condition of the stored values, wrapped in " (" and ") "; empty
    // when nothing is set.
    static QString Condition(std::span<const int> values);

    CDateCtrl* m_dtZapisaneOd = nullptr; // 1382
    CDateCtrl* m_dtZapisaneDo = nullptr; // 1386
    CDateCtrl* m_dtUhradeneOd = nullptr; // 1384
    CDateCtrl* m_dtUhradeneDo = nullptr; // 1390
    CAutorBox* m_boxAutor = nullptr;     // 1407
    CMenaBox* m_boxMena = nullptr;       // 1392

private:
    CTessaroDoc& m_doc;
};
