#pragma once
#include "codelists/CodeListRecords.h"
#include "platform/ui/Dialog.h"

#include <QString>
#include <vector>

class CTessaroDoc;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// A template while the templates dialog is open.
using VzorEntry = VzorRecord;

// "Vzor" (170): the templates of each binder, kept in memory until OK; the
// caller writes them back. A new template's file is a temporary copy of its
// editor's blank until then.
class CVzorDlg : public CDialog
{
    Q_OBJECT
public:
    CVzorDlg(CTessaroDoc& doc, std::vector<VzorEntry>& entries, QWidget* parent = nullptr);

    void OnBinderChange();
    void OnAdd();
    void OnRename();
    void OnDelete();
    // "Vzor": the template's file in its program; returns when the program ended.
    void OnEditTemplate();
    // "Zo súboru": a chosen file copied over the template's file.
    void OnFromFile();

    QComboBox* BinderCombo() const { return m_boxSanon; }
    QLineEdit* NameEdit() const { return m_editNazov; }
    QListWidget* List() const { return m_list; }
    QLineEdit* EditorField() const { return m_editEditor; }
    QPushButton* AddButton() const { return m_btnAdd; }
    const std::vector<VzorEntry>& Entries() const { return m_entries; }

protected:
    bool OnInitDialog() override;

private:
    VzorEntry* Selected();
    void ShowEditor();
    void OnNameChange();
    void AddItem(size_t index);

    CTessaroDoc& m_doc;
    std::vector<VzorEntry>& m_entries;
    QComboBox* m_boxSanon;
    QLineEdit* m_editNazov;
    QListWidget* m_list;
    QLineEdit* m_editEditor;
    QPushButton* m_btnAdd;
};
