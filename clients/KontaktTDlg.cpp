/*
 * Lists the contact persons of the current client and hands new, opened and deleted ones to the
 * contact dialog or its delete cascade. OpenQuery composes the condition from the client's ID and
 * m_strSearch; after a change the list is reloaded and a row selected again. Adding, opening and
 * deleting each check the user's right first.
 */
#include "clients/KontaktTDlg.h"

#include "clients/KontaktDlg.h"
#include "clients/SeleKontaktDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/CascadeDeleter.h"
#include "frame/RecordWalk.h"
#include "frame/SearchDlg.h"
#include "platform/ui/MessageService.h"

namespace {

constexpr ListPageColumn kColumns[] = {
    {"Priezvisko", 0.26},
    {"Meno", 0.2},
    {"Ulica", 0.25},
    {"Mesto", 0},
};
// The query's ordinals of the four columns.
constexpr int kOrdinals[] = {2, 3, 8, 9};

} // namespace

CKontaktTDlg::CKontaktTDlg(CTessaroDoc& doc, QWidget* parent) : CListPageDlg(doc, "KontaktTDlg", parent)
{
    // Enter opens the selected person; neither key reaches the client dialog.
    KeepKeys(KeepEscape | KeepEnter);
}

CKontaktTDlg::~CKontaktTDlg() = default;

std::span<const ListPageColumn> CKontaktTDlg::Columns() const
{
    return kColumns;
}

void CKontaktTDlg::OpenQuery()
{
    m_query.Close();
    QString where = QStringLiteral("(Kontakt.ID_Partner = ?)");
    // The brackets keep an OR inside the search from reaching other clients' persons: A OR B
    // becomes (client) AND (A OR B).
    if (!m_strSearch.isEmpty())
        where += QStringLiteral(" AND (") + m_strSearch + QLatin1Char(')');
    m_query.m_strWhere = where;
    m_query.m_strOrderBy = QStringLiteral("First(Kontakt.Priezvisko)");
    m_query.SetParameters({QVariant::fromValue<qlonglong>(Doc().m_Context[OwnerLinkIds::CurrentPartnerId])});
    m_query.Open(Doc().m_session, Doc().m_propsRowset);
}

QString CKontaktTDlg::CellText(int column)
{
    // Column 2, Ulica, reads ordinal 8, so kColumns and kOrdinals must stay in step.
    return m_query.Text(kOrdinals[column]);
}

void CKontaktTDlg::OnNew()
{
    if (!Doc().HasRight(RightsArea::Kontakt, AccessRight::Add))
        return;
    bool saved = false;
    {
        CKontaktDlg dlg(Doc(), false, this);
        saved = dlg.RunNew();
    }
    if (!saved)
        return;
    Reload();
    SelectRow(List()->GetItemCount() - 1);
}

void CKontaktTDlg::OnChange()
{
    if (!Doc().HasRight(RightsArea::Kontakt, AccessRight::View) || IsEmpty())
        return;
    const int row = SelectedRow();
    if (row < 0)
        return;
    bool saved = false;
    {
        // The walk runs over m_query itself, so walk and dialog must be gone before Reload opens
        // that query anew.
        CQueryWalk<CKontaktListQuery> walk(m_query);
        CKontaktDlg dlg(Doc(), false, this);
        saved = dlg.RunFromList(&walk, row);
    }
    if (!saved)
        return;
    Reload();
    SelectRow(row);
}

void CKontaktTDlg::OnDelete()
{
    if (!Doc().HasRight(RightsArea::Kontakt, AccessRight::Delete))
        return;
    const int row = SelectedRow();
    // Moving to the row loads it, so the m_ID read below belongs to the selected person.
    if (row < 0 || m_query.MoveToRow(row) != S_OK)
        return;
    const long id = m_query.m_ID;
    CCascadeDeleter deleter(Doc(), CKontaktDlg::Cascade());
    deleter.NoteAsked({id});
    // "No" is the default button, so a stray Enter deletes nothing.
    if (AppMessageBox(nullptr, QStringLiteral("Určite zrušiť položku?  "), AppTitle(),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    {
        CKontaktDlg dlg(Doc(), false, this);
        deleter.DeleteRecord(id);
    }
    // Also after a reported failure: the list shows what is stored.
    Reload();
    SelectRow(row - 1);
}

void CKontaktTDlg::OnSearch()
{
    int notEmpty = 0;
    // Any result but 1 leaves the list as it is.
    if (RunSearchDialog<CSeleKontaktDlg>(Doc(), this, m_strSearch, notEmpty) == 1)
        Reload();
}
