#pragma once
#include "codelists/CodeListRecords.h"
#include "platform/ui/Dialog.h"

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

// The external editors: a name typed above the list is added with its file
// extension; the new editor gets an empty temporary file of that type, which
// is opened in its program so that the user saves a genuine blank document
// over it. The command stores the records after OK and moves the blanks into
// vzory/, or removes them after Cancel.
class CEditorDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CEditorDlg(QWidget* parent = nullptr);

    void OnChangeNazov();
    void OnSelChange();
    void OnAdd();
    void OnChange();
    void OnDelete();

    std::vector<EditorRecord> m_aRecords;
    QString m_strExt;
    QString m_strNazov;

    QListWidget* List() const { return m_list; }
    QLineEdit* NameEdit() const { return m_editNazov; }
    QLineEdit* ExtBox() const { return m_boxExt; }
    QPushButton* AddButton() const { return m_btnAdd; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int SelectedRow() const;

    QLineEdit* m_editNazov;
    QPushButton* m_btnAdd;
    QListWidget* m_list;
    QLineEdit* m_boxExt;
};
