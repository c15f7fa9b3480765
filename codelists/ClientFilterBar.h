#pragma once
#include <QWidget>

#include <span>
#include <vector>

class CAutorBox;
class CSimpleTableBox;
class CTessaroDoc;
class QCheckBox;

// The filter bar of the client or contact list: "Klient:", the author and
// three code-list boxes over the five values the document keeps for the list
// (client flag, author, then the boxes' IDs; 0 = any). The bar is built with
// the main window, before the data file is open: its boxes fill themselves at
// the list's first requery (ShowValues), not before.
class CClientFilterBar : public QWidget
{
public:
    CClientFilterBar(CTessaroDoc& doc, std::span<int> values, QWidget* parent);

    // The stored values into the controls, the boxes filled again.
    void ShowValues();
    // The author and code-list boxes filled again, keeping the stored choices.
    void Refill();
    // A click or a selection by the user: the controls into the stored values
    // (a box without a selection gives -1, stored as 0), then every list requeries.
    void OnChange();

    QCheckBox* KlientCheck() const { return m_pKlient; }
    CAutorBox* AutorBox() const { return m_pAutor; }
    CSimpleTableBox* CodeBox(int i) const { return m_boxes[static_cast<size_t>(i)].box; }

    // One part of a bar's condition: the stored value it reads and its text,
    // "%ld" standing for the value (a part without it is a flag).
    struct ConditionPart
    {
        int value;
        const char* text;
    };
    // The parts of the set values, in the table's order, joined with AND in
    // parentheses; empty when no value is set.
    static QString JoinCondition(std::span<const int> values, std::span<const ConditionPart> parts);

protected:
    // Adds a code-list box after the author's; it holds value `valueIndex`.
    void AddCodeBox(const QString& label, const char* id, CSimpleTableBox* box, int valueIndex);
    void AddAutorBox(const QString& label);

private:
    struct BoxSlot
    {
        CSimpleTableBox* box;
        int valueIndex;
    };
    void Bind();
    void AddLabeled(const QString& label, QWidget* control);

    CTessaroDoc& m_doc;
    std::span<int> m_values;
    QCheckBox* m_pKlient = nullptr;
    CAutorBox* m_pAutor = nullptr;
    std::vector<BoxSlot> m_boxes;
};
