#pragma once
#include "codelists/BoundComboBox.h"

#include <QString>

class CTessaroDoc;

// The database-bound lookup box: it keeps the ID and the text of the chosen
// row, fills itself when it is bound to its dialog, and lets its owner
// preselect a row by ID. The chosen row is taken at every selection the user
// makes and when the dialog finishes.
class CDbComboBox : public CBoundComboBox
{
    Q_OBJECT
public:
    explicit CDbComboBox(QWidget* parent = nullptr);

    // Empties and refills the list from the data file; selects the item whose
    // data equals m_nID. Does nothing before the box is bound or without a document.
    virtual void Fill() = 0;

    // Appends an item; selects it (and takes its text) when its ID is m_nID.
    int AddItem(long id, const QString& text);
    // The owner's preselection: m_nID = id, and the first item carrying it is
    // selected; 0 clears the selection. An ID no item carries leaves the
    // visible selection as it was.
    void SelectID(long id);
    // Selects by index; m_nID and m_strText follow (0 and empty for none).
    int SetCurSel(int index);
    long GetItemData(int index) const;

    long m_nID = 0;       // the chosen row's ID; 0 = none
    QString m_strText;    // the chosen item's text; empty = none

protected:
    void PreSubclassWindow() override { Fill(); }
    void OnDestroy() override;
    // A selection by the user (the reflected selection change).
    virtual void OnSelChange();
    // The document a box reads through, or null when there is none.
    static CTessaroDoc* ActiveDocument();
    // The error box of a failed fill: "Chyba v tabuľke "<table>": ..." with the source and line.
    void ReportFillError(const QString& table, const QString& description, const char* file, int line);
};
