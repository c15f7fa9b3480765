/*
 * Lets the user choose which fields a print setting prints and stores the choice as FieldSetting
 * rows. DoModal fills the chooser page's map with the fields of one table, then marks those
 * already chosen: from the database for a setting, from the group's children in a nested dialog.
 * Editing a sub-list field runs a second dialog of the same class, whose result becomes that
 * field's children and stays in memory. Nothing reaches the database before SaveFieldSettings,
 * which writes the fields and their children together.
 */
#include "printing/ReportParamsDlg.h"

#include "codelists/CodeListUi.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "printing/FieldChooserPage.h"
#include "printing/PrintField.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QTreeWidget>
#include <QVBoxLayout>

CReportParamsDlg::CReportParamsDlg(CTessaroDoc& doc, CPrintField* pGroup, QWidget* parent)
    : CDialog(parent), m_pGroup(pGroup), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Výber parametrov"));
    auto* nameGroup = new QGroupBox(QStringLiteral("Názov"), this);
    m_editName = new QLineEdit(nameGroup);
    m_editName->setObjectName(QStringLiteral("1243"));
    m_editName->setMaxLength(50);
    (new QVBoxLayout(nameGroup))->addWidget(m_editName);
    m_pPage = new CFieldChooserPage(this);
    m_pPage->setObjectName(QStringLiteral("1237"));
    m_pPage->m_onEditField = [this](CPrintField& field) { return OnEditField(field); };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addWidget(m_pPage, 1);
    layout->addLayout(NewOkCancelRow(this));
    resize(DialogUnits(this, 300, 200).expandedTo(sizeHint()));
}

CReportParamsDlg::~CReportParamsDlg() = default;

int CReportParamsDlg::DoModal()
{
    const long hr = LoadFields();
    // LoadFields has shown its own message on each failing path, so the caller just sees a cancel.
    if (Failed(hr))
        return mb::IDCANCEL;
    return CDialog::DoModal();
}

long CReportParamsDlg::LoadFields()
{
    CFieldsTable fields;
    // Field numbers from 128 up are sub-lists themselves. Leaving them out for a group keeps the
    // nesting to one level.
    fields.m_strFilter = m_pGroup ? QStringLiteral("ID_Table = %1 AND ID_Field < %2").arg(m_nTable).arg(128)
                                  : QStringLiteral("ID_Table = %1").arg(m_nTable);
    fields.m_strSort = QStringLiteral("ID_Field");
    long hr = fields.Open(m_doc.m_session, m_doc.m_propsRowset);
    if (Failed(hr)) {
        ShowErrorBox(parentWidget(), fields.OpenError(), __FILE__, __LINE__);
        return hr;
    }
    while (fields.MoveNext() == S_OK) {
        // The map's key is the combined id, the same number InsertRow stores in ID_Field, so a
        // stored row finds its field by a plain lookup.
        const long id = PrintFieldId::Make(fields.m_ID_Table, fields.m_ID_Field);
        m_pPage->m_mapFields[id] = std::make_unique<CPrintField>(id, fields.m_Name, 0, nullptr,
                                                                 CPrintField::kNotChosen, fields.m_Length, 0);
    }
    fields.Close();
    if (!m_pGroup)
        return LoadStoredChoice();
    // A nested dialog starts from the children held in memory. They may differ from the stored
    // rows when the sub-list was edited earlier in the same outer dialog, and reading the rows
    // again would lose that.
    TakeGroupChoice();
    return S_OK;
}

long CReportParamsDlg::LoadStoredChoice()
{
    // The id range picks the rows of one table out of the setting: for table 3 it runs from 768 to
    // 1024. Rows written for a sub-list's fields carry the ids of the sub-list's table, so those
    // of another table are not taken for fields of this one.
    m_table.m_strFilter = QStringLiteral("Type = %1 AND ID_Setting = %2 AND ID_Field BETWEEN %3 AND %4")
                              .arg(m_nType)
                              .arg(m_nSetting)
                              .arg(m_nTable * 256)
                              .arg((m_nTable + 1) * 256);
    long hr = m_table.Open(m_doc.m_session, m_doc.m_propsRowset);
    // Holds the text of a failed Open, or later that of a sub-list that could not be read; the
    // single message box after the loop shows whichever was set.
    QString error = m_table.OpenError();
    while (!Failed(hr) && m_table.MoveNext() == S_OK) {
        const auto found = m_pPage->m_mapFields.find(m_table.m_ID_Field);
        // A stored row whose field is not offered is passed over and does not count as an error.
        if (found == m_pPage->m_mapFields.end())
            continue;
        CPrintField& field = *found->second;
        field.m_nFlags |= PrintFieldFlags::ChosenWhenLoaded;
        field.m_strDisplayName = m_table.m_DisplayName;
        field.m_bNewLine = m_table.m_NewLine != 0;
        field.m_nIndent = m_table.m_Indent;
        field.m_nLength = m_table.m_Lenght;
        field.m_nOrder = m_table.m_Order;
        if (PrintFieldId::IsSubList(field.m_nID)) {
            // The rows of the sub-list's own fields are read into its children here. A failure
            // lands in hr, which also ends the loop.
            hr = LoadSubListChildren(m_doc.m_session, &m_doc.m_propsRowset, m_nType, m_nSetting, field);
            if (Failed(hr))
                error = QStringLiteral("Nastavenie polí sa nedá načítať.");
        }
    }
    m_table.Close();
    if (Failed(hr))
        ShowErrorBox(parentWidget(), error, __FILE__, __LINE__);
    return hr;
}

void CReportParamsDlg::TakeGroupChoice()
{
    for (const auto& child : m_pGroup->m_Children) {
        const auto found = m_pPage->m_mapFields.find(child->m_nID);
        // A child counts as chosen with either flag: stored with the setting or picked since. In
        // this dialog it becomes ChosenWhenLoaded, because it was already chosen when the dialog
        // opened.
        if (found == m_pPage->m_mapFields.end() ||
            !(child->m_nFlags & (PrintFieldFlags::ChosenWhenLoaded | PrintFieldFlags::ChosenSinceLoading)))
            continue;
        CPrintField& field = *found->second;
        field.m_nFlags |= PrintFieldFlags::ChosenWhenLoaded;
        field.m_strDisplayName = child->m_strDisplayName;
        field.m_bNewLine = child->m_bNewLine;
        field.m_nIndent = child->m_nIndent;
        field.m_nLength = child->m_nLength;
        field.m_nOrder = child->m_nOrder;
    }
}

bool CReportParamsDlg::OnInitDialog()
{
    m_pPage->Create(this);
    m_pPage->show(); // a child now: shown with its owner
    CDialog::OnInitDialog();
    if (m_pGroup) {
        // The sub-list's name is the field's: shown, not edited.
        m_editName->setReadOnly(true);
        // A read-only QLineEdit keeps its normal background, so it is given the window's colour to
        // look like plain text.
        QPalette palette = m_editName->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        m_editName->setPalette(palette);
        // Shifted 10 pixels to the right so that the nested dialog does not cover the outer one
        // exactly.
        move(pos() + QPoint(10, 0));
        m_pPage->OfferedList()->setFocus();
    }
    return true;
}

void CReportParamsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editName, m_strName);
}

bool CReportParamsDlg::OnEditField(CPrintField& field)
{
    if (!PrintFieldId::IsSubList(field.m_nID))
        return false;
    CReportParamsDlg nested(m_doc, &field, this);
    nested.m_nType = m_nType;
    nested.m_nSetting = m_nSetting;
    nested.m_nTable = PrintFieldId::SubListTable(field.m_nID);
    // The sub-list goes by the name the user gave it, or by the field's own name when there is
    // none.
    nested.m_strName = field.m_strDisplayName.isEmpty() ? field.m_strName : field.m_strDisplayName;
    // After a cancel the former children and flags stay untouched; the edit still counts as
    // handled.
    if (nested.DoModal() == mb::IDOK) {
        field.m_Children.clear();
        for (const CPrintField* chosen : nested.Page()->GetFieldList(true)) {
            // The listed fields belong to the nested dialog's page, and that dialog ends with this
            // function, so the group must get copies of its own.
            auto child = std::make_unique<CPrintField>(*chosen);
            child->m_nFlags |= PrintFieldFlags::Changed;
            field.m_Children.push_back(std::move(child));
        }
        field.m_nFlags |= PrintFieldFlags::Changed;
    }
    return true;
}

void CReportParamsDlg::InsertRow(const CPrintField& field, long settingId, unsigned char order)
{
    // The one record buffer serves each insert in turn; clearing it keeps values of the previous
    // field out of the new row.
    m_table.ClearRecord();
    m_table.m_ID_Field = static_cast<short>(field.m_nID);
    m_table.m_ID_Setting = settingId;
    m_table.m_Type = m_nType;
    m_table.SetColumnString(4, field.m_strDisplayName, m_table.m_DisplayName, 51);
    m_table.m_Lenght = field.m_nLength;
    m_table.m_Order = order;
    // True is stored as -1; LoadStoredChoice reads anything but 0 as true.
    m_table.m_NewLine = field.m_bNewLine ? -1 : 0;
    m_table.m_Indent = field.m_nIndent;
    const long hr = m_table.InsertRow();
    // A result that is neither S_OK nor a failure also counts as not inserted. It has no failure
    // code of its own, so kDbError stands in for it. The exception ends SaveFieldSettings before
    // its Commit.
    if (hr != S_OK)
        throw CAppError(Failed(hr) ? hr : CAppError::kDbError, m_table.LastError());
}

long CReportParamsDlg::SaveFieldSettings(long settingId)
{
    try {
        // Declared inside the try block, so an exception ends the uncommitted transaction before
        // the handler shows its message, and the former rows stay.
        CTransaction transaction(m_doc.m_session);
        // There is no condition on the table, so the rows of the sub-lists' fields are deleted
        // too. The loop below therefore has to write the children again, even those nobody edited.
        ExecuteSql(m_doc.m_session,
                   QStringLiteral("DELETE FROM FieldSetting WHERE Type = ? AND ID_Setting = ?"),
                   {QVariant::fromValue<qlonglong>(m_nType), QVariant::fromValue<qlonglong>(settingId)});
        // The table is opened only to insert, so the filter asks for ID 0 instead of reading the
        // stored rows.
        m_table.m_strFilter = QStringLiteral("ID = 0");
        m_table.m_strSort.clear();
        const long hr = m_table.Open(m_doc.m_session, m_doc.m_propsRowset);
        if (Failed(hr))
            throw CAppError(hr, m_table.OpenError());
        // One sequence: a sub-list field directly followed by its own fields.
        unsigned char order = 0;
        for (const CPrintField* field : m_pPage->GetFieldList(true)) {
            const bool subList = PrintFieldId::IsSubList(field->m_nID);
            // A sub-list without chosen fields would print nothing, so it gets no row and uses up
            // no order number.
            if (subList && field->m_Children.empty())
                continue;
            // With the fields A, a sub-list S with the children x and y, and B, the orders are A
            // 0, S 1, x 2, y 3 and B 4.
            InsertRow(*field, settingId, order++);
            if (subList)
                for (const auto& child : field->m_Children)
                    InsertRow(*child, settingId, order++);
        }
        m_table.Close();
        transaction.Commit();
        return S_OK;
    } catch (const CAppError& e) {
        // m_table is a member and outlives the failed save, so it must not stay open for the next
        // Open.
        m_table.Close();
        ShowErrorBox(this, e.Description(), __FILE__, __LINE__);
        return e.Result();
    }
}
