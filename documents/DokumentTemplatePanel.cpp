/*
 * Runs the binder, template and editor boxes of the document dialog and writes each choice into
 * the shared DokumentValues. The binder decides which templates are offered, and a template fixes
 * the editor and extension; without a template the editor is chosen freely. Fill must come before
 * the other calls, since it loads the lists that the boxes' item data index. It runs once per
 * panel, as the editor box is appended to and not cleared. The dialog learns of changes through
 * binderChosen, templateChosen and extChanged, called after the values they concern are set.
 */
#include "documents/DokumentTemplatePanel.h"

#include "codelists/CodeListCommands.h"
#include "codelists/EditorFiles.h"
#include "core/Queries.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>

namespace {

QComboBox* NewCombo(int id, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    // Sized for 16 characters, so a long name does not widen the dialog.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(16);
    return box;
}

} // namespace

void FillBinderBox(QComboBox& box, CTessaroDoc& doc, QWidget* owner, const char* source, int line)
{
    // Data 0 is the ID that stands for no binder, so a document without one finds this item.
    box.addItem(QStringLiteral("--nezaradené--"), 0);
    try {
        CSanonNumberingQuery q;
        q.Open(doc.m_session, doc.m_propsRowset);
        while (q.MoveNext() == S_OK && q.GetData(1) == S_OK)
            box.addItem(q.m_Nazov, static_cast<int>(q.m_ID));
    } catch (const CAppError&) {
        // Drops the binders read before the error; the box is left with the unfiled item and not
        // with a partial list.
        while (box.count() > 1)
            box.removeItem(1);
        ShowErrorBox(owner, QStringLiteral("Problém s otvorením tabuľky \"Sanon\"."), source, line);
    }
}

CDokumentTemplatePanel::CDokumentTemplatePanel(QWidget* dlg, CTessaroDoc& doc, DokumentValues& values)
    : m_doc(doc), m_values(values), m_boxSanon(NewCombo(1144, dlg)), m_boxVzor(NewCombo(1181, dlg)),
      m_boxEditor(NewCombo(1170, dlg))
{
    // activated is sent for a user's choice but not for setCurrentIndex, so the panel can set its
    // boxes without running these handlers again. With dlg as context the connections end with the
    // dialog; the panel has to live as long.
    QObject::connect(m_boxSanon, &QComboBox::activated, dlg, [this] { OnBinderChange(); });
    QObject::connect(m_boxVzor, &QComboBox::activated, dlg, [this] { OnTemplateChange(); });
    QObject::connect(m_boxEditor, &QComboBox::activated, dlg, [this] { OnEditorChange(); });
}

void CDokumentTemplatePanel::Fill(bool isNew)
{
    m_bNew = isNew;
    FillBinders();
    m_templates.clear();
    m_editors.clear();
    LoadVzory(m_doc, m_templates);
    LoadEditory(m_doc, m_editors);
    // Item data and row both equal the index in m_editors, which is why rows are used as indexes
    // elsewhere.
    for (size_t i = 0; i < m_editors.size(); ++i)
        m_boxEditor->addItem(m_editors[i].strNazov, static_cast<int>(i));
    FillTemplates();
    if (const DokumentTemplateEntry* t = ChosenTemplate()) {
        m_values.nEditor = t->nID_Editor;
        m_boxEditor->setEnabled(false);
    }
    for (int i = 0; i < m_boxEditor->count(); ++i)
        if (m_editors[static_cast<size_t>(i)].nID == m_values.nEditor)
            m_boxEditor->setCurrentIndex(i);

    // A stored document keeps its binder, template and editor; the boxes just show them.
    if (!isNew) {
        m_boxSanon->setEnabled(false);
        m_boxVzor->setEnabled(false);
        m_boxEditor->setEnabled(false);
    } else if (HasEditors()) {
        SelectFirstEditor();
    }
    if (!HasEditors()) {
        m_boxVzor->setEnabled(false);
        m_boxEditor->setEnabled(false);
    }
}

void CDokumentTemplatePanel::FillBinders()
{
    m_boxSanon->clear();
    FillBinderBox(*m_boxSanon, m_doc, nullptr, "DokumentDlg", __LINE__);
    const int at = m_boxSanon->findData(static_cast<int>(m_values.nSanon));
    // A binder ID that is not in the list shows as unfiled, while m_values.nSanon keeps its value.
    m_boxSanon->setCurrentIndex(at >= 0 ? at : 0);
}

void CDokumentTemplatePanel::FillTemplates()
{
    m_boxVzor->clear();
    m_boxVzor->addItem(QStringLiteral("--žiadny--"), -1);
    // Items carry the index in m_templates, not the row: if templates 0 and 2 belong to the
    // binder, rows 1 and 2 hold 0 and 2.
    for (size_t i = 0; i < m_templates.size(); ++i)
        if (m_templates[i].nID_Sanon == m_values.nSanon) {
            m_boxVzor->addItem(m_templates[i].strNazov, static_cast<int>(i));
            if (m_templates[i].nID == m_values.nVzor && m_values.nVzor != 0)
                m_boxVzor->setCurrentIndex(m_boxVzor->count() - 1);
        }
    if (!ChosenTemplate())
        m_boxVzor->setCurrentIndex(0);
}

const DokumentTemplateEntry* CDokumentTemplatePanel::ChosenTemplate() const
{
    // An empty box gives invalid data that converts to 0, which would name the first template; the
    // test for a row above 0 rules that out along with the "none" item.
    const int i = m_boxVzor->currentData().toInt();
    return i >= 0 && i < static_cast<int>(m_templates.size()) && m_boxVzor->currentIndex() > 0
               ? &m_templates[static_cast<size_t>(i)]
               : nullptr;
}

const DokumentEditorEntry* CDokumentTemplatePanel::ChosenEditor() const
{
    const int i = m_boxEditor->currentIndex();
    return i >= 0 && i < static_cast<int>(m_editors.size()) ? &m_editors[static_cast<size_t>(i)] : nullptr;
}

void CDokumentTemplatePanel::TakeTemplate(const DokumentTemplateEntry& t)
{
    m_values.nVzor = t.nID;
    m_values.nEditor = t.nID_Editor;
    m_values.strExt = t.strEditorExt;
}

void CDokumentTemplatePanel::TakeEditor(int index)
{
    // With no editors, or with row -1, the values stay as they were.
    if (index < 0 || index >= static_cast<int>(m_editors.size()))
        return;
    m_boxEditor->setCurrentIndex(index);
    m_values.nEditor = m_editors[static_cast<size_t>(index)].nID;
    m_values.strExt = m_editors[static_cast<size_t>(index)].strExt;
}

void CDokumentTemplatePanel::SelectFirstEditor()
{
    TakeEditor(0);
    extChanged();
}

// Stores the final choice and returns the file the new document starts from: the template's, or
// the editor's blank when no template is chosen. The result is empty, with the values untouched,
// when there is no editor either or editorToo is false. lowerExt affects a template's extension
// alone.
QString CDokumentTemplatePanel::TakeChoice(const QString& appDir, bool editorToo, bool lowerExt)
{
    if (const DokumentTemplateEntry* t = ChosenTemplate()) {
        TakeTemplate(*t);
        if (lowerExt)
            m_values.strExt = m_values.strExt.toLower();
        return t->strSubor;
    }
    const DokumentEditorEntry* e = ChosenEditor();
    if (!e || !editorToo)
        return {};
    m_values.nVzor = 0;
    m_values.nEditor = e->nID;
    m_values.strExt = e->strExt;
    return VzoryPath(appDir, EditorBlankName(e->nID, e->strExt));
}

void CDokumentTemplatePanel::TakeHasFile()
{
    const bool on = m_values.bJeSubor;
    // For a stored document the boxes can be locked here but are not unlocked; clearing or
    // preselecting is left to new ones.
    if (!m_bNew) {
        if (!on) {
            m_boxVzor->setEnabled(false);
            m_boxEditor->setEnabled(false);
        }
        return;
    }
    if (on) {
        SelectFirstEditor();
    } else {
        m_boxVzor->setCurrentIndex(0);
        // Row -1 also marks "no file" for OnBinderChange, which then leaves the editor alone.
        m_boxEditor->setCurrentIndex(-1);
        m_values.nVzor = 0;
        m_values.nEditor = 0;
    }
    m_boxVzor->setEnabled(on && HasEditors());
    m_boxEditor->setEnabled(on && HasEditors());
}

void CDokumentTemplatePanel::OnBinderChange()
{
    if (!m_bNew)
        return;
    m_values.nSanon = m_boxSanon->currentData().toInt();
    try {
        m_preview = PreviewSanonNumber(m_doc.m_session, m_values.nSanon);
    } catch (const CAppError& e) {
        // Falls back to number 0 and empty text, so the previous binder's number is not shown for
        // this one.
        m_preview = {};
        REPORT_COM_ERROR(e);
    }
    binderChosen();
    // Templates belong to a binder, so the old choice is void; it is cleared before the refill,
    // which would otherwise look for it.
    m_values.nVzor = 0;
    FillTemplates();
    // A template of the previous binder may have locked the editor box, so it is opened again.
    if (m_boxEditor->currentIndex() >= 0) {
        SelectFirstEditor();
        m_boxEditor->setEnabled(true);
    }
}

void CDokumentTemplatePanel::OnTemplateChange()
{
    const DokumentTemplateEntry* t = ChosenTemplate();
    if (!t) {
        // Without a template the editor is free again and starts from the first one.
        m_boxEditor->setEnabled(HasEditors());
        m_values.nVzor = 0;
        TakeEditor(0);
        templateChosen(false);
        return;
    }
    TakeTemplate(*t);
    templateChosen(true);
    // Shows the template's editor; the values already hold it from TakeTemplate.
    for (size_t i = 0; i < m_editors.size(); ++i)
        if (m_editors[i].nID == t->nID_Editor)
            m_boxEditor->setCurrentIndex(static_cast<int>(i));
    m_boxEditor->setEnabled(false);
}

void CDokumentTemplatePanel::OnEditorChange()
{
    TakeEditor(m_boxEditor->currentIndex());
    extChanged();
}

QString CDokumentTemplatePanel::TellTaken(QWidget* owner, const SanonNumber& taken) const
{
    // m_preview dates from the last binder change. If it showed 12 and another workstation took
    // that, 13 is taken and the user is told; for a binder without numbers both are 0 and no box
    // appears.
    if (taken.nCislo != m_preview.nCislo)
        Messages().Show(owner,
                        FormatC(QStringLiteral("Nové číslo dokumentu bude :  %s    "), {taken.strText}),
                        AppTitle(), mb::OK | mb::ICONINFORMATION);
    return taken.strText;
}
