#pragma once
#include "clients/AttrKinds.h"
#include "clients/AttrRecord.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CTessaroDoc;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// Edits one attribute row: a code-list entry and a free text. The code list is
// read anew each time the dialog opens; OK stays disabled while no entry is
// chosen, so no row without a code-list entry (which no list could show or
// remove) is ever made.
class CAttrEdDlg : public CDialog
{
    Q_OBJECT
public:
    CAttrEdDlg(CTessaroDoc& doc, AttrList list, QWidget* parent = nullptr);

    void OnSelChangeNazov();

    // In: the row's entry (0 for a new row); out: the entry chosen.
    long m_nCisID = 0;
    QString m_strNazov;
    QString m_strAnotacia;
    QString m_strPopis; // in and out
    // The code list's rows (nID, strNazov, strAnotacia), ordered by Nazov.
    std::vector<AttrRecord> m_aCiselnik;

    QComboBox* NazovBox() const { return m_comboNazov; }
    QPlainTextEdit* PopisBox() const { return m_editPopis; }
    QPlainTextEdit* AnotaciaBox() const { return m_editAnotacia; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Reads the code list; false after a reported failure.
    bool ReadCiselnik();

    CTessaroDoc& m_doc;
    const AttrKind& m_kind;
    QComboBox* m_comboNazov;
    QPlainTextEdit* m_editAnotacia;
    QPlainTextEdit* m_editPopis;
    QPushButton* m_btnOk = nullptr;
};
