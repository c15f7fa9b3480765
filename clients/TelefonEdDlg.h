#pragma once
#include "platform/ui/Dialog.h"

#include <QString>

class CTessaroDoc;
class QComboBox;
class QLineEdit;
class QPushButton;

// Edits one phone row: its type (from the document's phone types) and number.
class CTelefonEdDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CTelefonEdDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    QString m_strTyp;   // in and out
    long m_nTypID = 0;  // out
    QString m_strCislo; // in and out

    QComboBox* TypBox() const { return m_comboTyp; }
    QLineEdit* CisloEdit() const { return m_editCislo; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSelChangeTyp();

    CTessaroDoc& m_doc;
    QComboBox* m_comboTyp;
    QLineEdit* m_editCislo;
    QPushButton* m_btnOk = nullptr;
};
