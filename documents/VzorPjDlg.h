#pragma once
#include "codelists/CodeListRecords.h"
#include "platform/ui/Dialog.h"

#include <QString>
#include <vector>

class CTessaroDoc;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Pridaj vzor" (171): a new template's name and editor.
class CVzorPjDlg : public CDialog
{
    Q_OBJECT
public:
    CVzorPjDlg(CTessaroDoc& doc, const QString& name, QWidget* parent = nullptr);

    QString m_strNazov; // at most 50
    // The chosen editor; nID 0 while there is none.
    EditorRecord m_editor;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QComboBox* EditorCombo() const { return m_boxEditor; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnEditorChange();
    void OnNameChange();

    CTessaroDoc& m_doc;
    std::vector<EditorRecord> m_editors;
    QLineEdit* m_editNazov;
    QComboBox* m_boxEditor;
    QPushButton* m_btnOk;
};
