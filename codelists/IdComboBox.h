#pragma once
#include "codelists/BoundComboBox.h"

#include <memory>

class CRowset;

// A combo box of IDs over a query it owns: m_nID follows every confirmed
// choice and is taken once more when the dialog finishes (0 when nothing is
// selected then). Binding calls Fill; derived boxes list their query there.
class CIdComboBox : public CBoundComboBox
{
    Q_OBJECT
public:
    explicit CIdComboBox(QWidget* parent = nullptr);
    ~CIdComboBox() override;

    // Empties the list; returns 0. Derived boxes fill it from m_pQuery.
    virtual long Fill();
    // Selects by index; m_nID takes the item's data (0 for none).
    int SetCurSel(int index);
    // Stores the ID; with items, an ID other than 0 selects the first item
    // carrying it (nothing changes when none does) and 0 clears the selection.
    void SelectID(long id);
    long GetItemData(int index) const;

    long m_nID = 0;
    std::unique_ptr<CRowset> m_pQuery;

protected:
    void PreSubclassWindow() override { Fill(); }
    void OnDestroy() override;
    // The confirmed choice (the reflected select-end-ok).
    void OnSelEndOk();
};
