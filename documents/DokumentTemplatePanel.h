#pragma once
#include "codelists/CodeListRecords.h"
#include "documents/DokumentRecord.h"

#include <QString>
#include <functional>
#include <vector>

class CTessaroDoc;
class QComboBox;
class QWidget;

// A template as the document dialog offers it, with its editor and file.
using DokumentTemplateEntry = VzorRecord;
// An editor with the file name of its blank in vzory/.
using DokumentEditorEntry = EditorRecord;

// Fills `box` with "--nezaradené--" and the binders; on a read failure it
// keeps only the first item and shows the error box for `owner`.
void FillBinderBox(QComboBox& box, CTessaroDoc& doc, QWidget* owner, const char* source, int line);

// The binder, template and editor of the document dialog: their three combo
// boxes with the templates and editors they offer, kept in step with the
// document's values, and the number the chosen binder would give. A new
// document chooses them; a stored one shows what it was made with.
class CDokumentTemplatePanel
{
public:
    // The combo boxes are made now, children of `dlg`.
    CDokumentTemplatePanel(QWidget* dlg, CTessaroDoc& doc, DokumentValues& values);

    // A binder was chosen (its ID is in the values, its number in Preview()).
    std::function<void()> binderChosen;
    // A template or none was chosen; `chosen` tells which.
    std::function<void(bool chosen)> templateChosen;
    // The chosen editor changed the file's extension.
    std::function<void()> extChanged;

    QComboBox* Binders() const { return m_boxSanon; }
    QComboBox* Templates() const { return m_boxVzor; }
    QComboBox* Editors() const { return m_boxEditor; }
    bool HasEditors() const { return !m_editors.empty(); }
    const DokumentTemplateEntry* ChosenTemplate() const;
    const SanonNumber& Preview() const { return m_preview; }

    // Fills the boxes for the document the values hold; a new document gets
    // the first editor. Only a new document may change the choices.
    void Fill(bool isNew);
    // The "Dokument je v počítači" flag of the values changed.
    void TakeHasFile();
    // The chosen template's IDs and extension (with `lowerExt` in lower case)
    // into the values, else with `editorToo` the chosen editor's; returns the
    // file a new document's file is copied from (empty for none).
    QString TakeChoice(const QString& appDir, bool editorToo, bool lowerExt);
    // The number a new document took at its save, told to the user where it
    // is not the one the binder showed; returns its text.
    QString TellTaken(QWidget* owner, const SanonNumber& taken) const;

private:
    void FillBinders();
    void FillTemplates();
    void TakeTemplate(const DokumentTemplateEntry& t);
    void TakeEditor(int index);
    void SelectFirstEditor();
    const DokumentEditorEntry* ChosenEditor() const;
    void OnBinderChange();
    void OnTemplateChange();
    void OnEditorChange();

    CTessaroDoc& m_doc;
    DokumentValues& m_values;
    SanonNumber m_preview;
    QComboBox* m_boxSanon;
    QComboBox* m_boxVzor;
    QComboBox* m_boxEditor;
    std::vector<DokumentTemplateEntry> m_templates;
    std::vector<DokumentEditorEntry> m_editors;
    bool m_bNew = false;
};
