#pragma once
#include <QString>
#include <QWidget>

#include <span>

class CAutorBox;
class CDateCtrl;
class CSanonBox;
class CTessaroDoc;
class QCheckBox;

// The document list's filter bar (114): date from and to, author, binder and
// the two three-state boxes "Tajný" and "Dokument je v počítači", over the
// twelve numbers the document keeps for the list (from-date status,
// day, month, year; the same of the to-date; author and binder IDs, 0 = any;
// the secret and file states, 2 = either). Built with the main window,
// before the data file is open: its boxes fill at the first document list.
class CDokumentBar : public QWidget
{
public:
    CDokumentBar(CTessaroDoc& doc, QWidget* parent);

    // The stored values into the controls, the boxes filled again.
    void ShowValues(std::span<const int> values);
    // The boxes filled again, keeping their choices.
    void Refill();
    // A change by the user: the controls into the stored values, then every
    // list requeries from row 0.
    void OnFilterChange();

    // The condition of the stored values; empty when nothing is set.
    static QString Condition(std::span<const int> values);

    CDateCtrl* m_dtOd = nullptr;
    CDateCtrl* m_dtDo = nullptr;
    CAutorBox* m_boxAutor = nullptr;
    CSanonBox* m_boxSanon = nullptr;
    QCheckBox* m_chkTajny = nullptr;
    QCheckBox* m_chkJeSubor = nullptr;

private:
    CTessaroDoc& m_doc;
};
