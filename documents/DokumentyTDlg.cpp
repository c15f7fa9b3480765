/*
 * Lists the documents of the owner whose client, contact and file IDs stand in the document's
 * context, as a page inside another dialog. OwnerWhere turns those IDs and the search text into a
 * condition, and OpenQuery adds the chosen period and opens m_query with it. Cells, the record
 * walk, deletion and the popup commands all read rows by moving that one query, so its current row
 * is shared state and must be set before a field is read. Adding, changing or deleting documents
 * ends in a reload.
 */
#include "documents/DokumentyTDlg.h"

#include "clients/EmailSelect2Dlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/Rights.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentRecord.h"
#include "documents/DokumentyTListCtrl.h"
#include "documents/SeleDokumentDlg.h"
#include "frame/CascadeDeleter.h"
#include "frame/RecordDlg.h"
#include "frame/RecordWalk.h"
#include "frame/SearchDlg.h"
#include "codelists/YearMonthFilter.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr const char* kSource = "DokumentyTDlg";

// The position here is the column number CellText receives; SelectedDocuments relies on the author
// being column 2.
constexpr ListPageColumn kColumns[] = {
    {"Dátum", 0.2},
    {"Názov", 0.55},
    {"Autor", 0},
};

// No is the default button, and any answer other than Yes counts as a refusal.
bool AskYes(QWidget* owner, const QString& text)
{
    return AppMessageBox(owner, text, AppTitle(), mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) == mb::IDYES;
}

// The page's rows as the document dialog walks them.
class CPageWalk : public IRecordWalk
{
public:
    // Keeps references only, so the list and the query must outlive the walk. IdAt moves the
    // page's own query, which leaves its current row changed afterwards.
    CPageWalk(COwnerDrawListCtrl& list, CDokumentListQuery& query) : m_list(list), m_query(query) {}
    int Count() const override { return m_list.GetItemCount(); }
    long IdAt(int row) override
    {
        // 0 stands for no record: a row outside the list, or one the query could not move to.
        if (row < 0 || row >= m_list.GetItemCount())
            return 0;
        return m_query.MoveToRow(row) == S_OK ? m_query.m_ID : 0;
    }

private:
    COwnerDrawListCtrl& m_list;
    CDokumentListQuery& m_query;
};

} // namespace

CDokumentyTDlg::CDokumentyTDlg(CTessaroDoc& doc, QWidget* parent) : CListPageDlg(doc, kSource, parent)
{
    // Enter and Escape stay in the page: the owner dialog must not close.
    KeepKeys(KeepEnter | KeepEscape);
    // Delete, mailing and a new communication item act on every selected document.
    AllowSeveralRows();
    m_pFilter = new CYearMonthFilter(this);
    m_pCount = new QLabel(this);
    m_pCount->setObjectName(QStringLiteral("1648"));
    m_pCount->setText(QStringLiteral("Počet položiek:"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_pFilter);
    row->addStretch(1);
    row->addWidget(m_pCount);
    // The cast holds only as long as the base class gives the page a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(List(), &COwnerDrawListCtrl::RClick, this, &CDokumentyTDlg::OnRClick);
    connect(m_pFilter, &CYearMonthFilter::Changed, this, [this] {
        Reload();
        PostUpdatePageButtons(this);
    });
}

CDokumentyTDlg::~CDokumentyTDlg()
{
    m_query.Close();
}

bool CDokumentyTDlg::OnInitDialog()
{
    try {
        m_kinds = ReadSentKinds(Doc());
    } catch (const CAppError& e) {
        // The page opens without its popup.
        m_kinds.clear();
        ReportComError(e, kSource, __LINE__);
    }
    // The years come first because SetPeriod below keeps the year this leaves selected and only
    // sets the month to today's. Both precede the base's OnInitDialog, so a query opened from
    // there already has its period.
    m_pFilter->FillYearsOf(Doc().m_session, "Dokument", "Datum", kSource);
    m_pFilter->SetPeriod(m_pFilter->Year(), QDate::currentDate().month());
    return CListPageDlg::OnInitDialog();
}

std::span<const ListPageColumn> CDokumentyTDlg::Columns() const
{
    return kColumns;
}

QString CDokumentyTDlg::OwnerWhere() const
{
    const auto& c = Doc().m_Context;
    const long p = c[OwnerLinkIds::CurrentPartnerId];
    const long k = c[OwnerLinkIds::CurrentKontaktId];
    const long s = c[OwnerLinkIds::CurrentSpisId];
    // An ID of 0 means no such link, while the client is part of every case. With client 12,
    // contact 0 and file 7 the result is "(Dokument.ID_Partner = 12 AND Dokument.ID_Projekt = 7)".
    QString where;
    if (s != 0 && k != 0)
        where = FormatC(QStringLiteral("(Dokument.ID_Partner = %ld AND Dokument.ID_Kontakt = %ld AND "
                                       "Dokument.ID_Projekt = %ld)"),
                        {qint64(p), qint64(k), qint64(s)});
    else if (s != 0)
        where = FormatC(QStringLiteral("(Dokument.ID_Partner = %ld AND Dokument.ID_Projekt = %ld)"),
                        {qint64(p), qint64(s)});
    else if (k != 0)
        where = FormatC(QStringLiteral("(Dokument.ID_Partner = %ld AND Dokument.ID_Kontakt = %ld)"),
                        {qint64(p), qint64(k)});
    else
        where = FormatC(QStringLiteral("(Dokument.ID_Partner = %ld)"), {qint64(p)});
    // The parentheses keep an OR in the search text from reaching past the owner's condition. No
    // blank is needed before AND, because the text so far ends with a closing parenthesis.
    if (!m_strSearch.isEmpty())
        where += QStringLiteral("AND (") + m_strSearch + QStringLiteral(")");
    return where;
}

void CDokumentyTDlg::OpenQuery()
{
    m_query.Close();
    QString where = OwnerWhere();
    // The count honours the search but not the period.
    long total = 0;
    // Has to run before the period is appended to `where` below, or both numbers of the count
    // label would cover the period only.
    QueryScalar(DbType::I4, &total, Doc().m_session,
                QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ") + where);
    const QString period = m_pFilter->Condition(QStringLiteral("Dokument.Datum"));
    if (!period.isEmpty())
        where += QStringLiteral("AND (") + period + QStringLiteral(")");
    m_query.m_strWhere = where;
    m_query.m_strOrderBy = QStringLiteral("Dokument.Datum DESC");
    m_query.Open(Doc().m_session, Doc().m_propsRowset);
    // Rows in the period, then all rows of the owner that match the search: 5 of 40 reads "5/40".
    m_pCount->setText(FormatC(QStringLiteral("Počet položiek : %lu/%ld"),
                              {static_cast<qulonglong>(m_query.m_nRowCount), static_cast<qlonglong>(total)}));
}

QString CDokumentyTDlg::CellText(int column)
{
    // Reads whatever row m_query stands on, so the caller moves it first. A column outside the
    // list of cells gives an empty text.
    const QStringList cells = CDokumentyTListCtrl::Cells(m_query);
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

void CDokumentyTDlg::OnNew()
{
    // The page asks for the right itself: the owner's buttons follow the owner's rights.
    if (!Doc().HasRight(RightsArea::Dokument, AccessRight::Add))
        return;
    const auto& c = Doc().m_Context;
    bool added = false;
    {
        // The inner block destroys the dialog before the reload, since OwnerWhere reads the
        // owner's links from the context and the dialog gives them back only as it closes.
        CDokumentDlg dlg(Doc(), this);
        added = dlg.ForOwners(c[OwnerLinkIds::CurrentPartnerId], c[OwnerLinkIds::CurrentKontaktId],
                                c[OwnerLinkIds::CurrentSpisId]).RunNew();
    }
    if (added)
        Reload();
}

void CDokumentyTDlg::OnChange()
{
    const int row = SelectedRow();
    if (row < 0 || IsEmpty() || !Doc().HasRight(RightsArea::Dokument, AccessRight::View))
        return;
    bool saved = false;
    {
        // The document's dialog gives the owner's links back as it closes.
        CPageWalk walk(*List(), m_query);
        // Declared after the walk and so destroyed before it: the dialog never holds a walk that
        // is gone.
        CDokumentDlg dlg(Doc(), this);
        saved = dlg.RunFromList(&walk, row);
    }
    if (!saved)
        return;
    Reload();
    // The selection returns by position, not by document, so a changed date can put another
    // document there. If row 4 was the last of five and its document left the period, four rows
    // remain and row 3 is selected.
    SelectRow(std::min(row, List()->GetItemCount() - 1));
}

void CDokumentyTDlg::OnDelete()
{
    if (!Doc().HasRight(RightsArea::Dokument, AccessRight::Delete))
        return;
    std::vector<long> ids;
    int firstRow = -1;
    // All IDs are gathered before anything is deleted, because row numbers mean nothing once the
    // list is reloaded.
    for (int row = List()->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = List()->GetNextItem(row, LVNI_SELECTED)) {
        // One unreadable row cancels the whole deletion before any question is asked, so the
        // number in the question always matches the selection.
        if (m_query.MoveToRow(row) != S_OK)
            return;
        if (firstRow < 0)
            firstRow = row;
        ids.push_back(m_query.m_ID);
    }
    if (ids.empty())
        return;
    const int n = static_cast<int>(ids.size());
    const QString first =
        n == 1 ? QStringLiteral("Určite zrušiť položku?  ")
               : FormatC(QStringLiteral("Počet vybraných položiek: %d, určite ich zrušiť?  "), {n});
    // Each document takes only what hung on it when the user was asked.
    CCascadeDeleter deleter(Doc(), DokumentCascade());
    deleter.NoteAsked(ids);
    // The second question comes only after a Yes to the first; a No to either leaves every
    // document in place.
    if (!AskYes(this, first) || !AskYes(this, QStringLiteral("Naozaj vymazať?  ")))
        return;
    // The cascade reports its own failure; the documents deleted before it stay deleted.
    CDokumentDlg dlg(Doc(), this); // holds the document's context while the documents go
    // Stops at the first failure: if the second of three fails, the first is gone and the third is
    // not tried. The reload below runs in either case and shows what is left.
    for (long id : ids)
        if (!deleter.DeleteRecord(id))
            break;
    Reload();
    // After a single deletion the row above is selected, 4 giving 3 and 0 staying 0; after several
    // the selection goes to the top.
    SelectRow(n == 1 ? std::max(firstRow - 1, 0) : 0);
}

void CDokumentyTDlg::OnSearch()
{
    int notEmpty = 0;
    // Only result 1 reloads. The query then picks up m_strSearch through OwnerWhere, so the rows
    // and the total are narrowed alike.
    if (RunSearchDialog<CSeleDokumentDlg>(Doc(), this, m_strSearch, notEmpty) == 1)
        Reload();
}

// ---- the popup ----

void CDokumentyTDlg::OnRClick(int row, const QPoint& ptGlobal)
{
    // m_kinds is also empty when reading it failed at the start; no menu opens then.
    if (row < 0 || IsEmpty() || m_kinds.empty())
        return;
    if (m_pPopup)
        m_pPopup->deleteLater();
    m_pPopup = new QMenu(this);
    InsertKindItems(m_pPopup, m_kinds, [this](int id) { OnKindCommand(id); });
    QMenu* menu = m_pPopup;
    // The menu is captured by value, so an older menu that hides late cannot clear the pointer to
    // a newer one.
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        if (m_pPopup == menu)
            m_pPopup = nullptr;
        // Qt hides a menu before it triggers the chosen action, so the deletion must wait for the
        // event loop; an immediate delete would lose the command.
        menu->deleteLater();
    });
    // Returns at once with the menu still open, which is why the menu lives on the heap and cleans
    // up as it hides.
    menu->popup(ptGlobal);
}

std::vector<SelectedDocument> CDokumentyTDlg::SelectedDocuments()
{
    std::vector<SelectedDocument> rows;
    for (int row = List()->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = List()->GetNextItem(row, LVNI_SELECTED)) {
        // Unlike OnDelete, an unreadable row only ends the collection, and the rows read before it
        // are still used.
        if (m_query.MoveToRow(row) != S_OK)
            break;
        // CellText takes the author from the row the query was just moved to.
        rows.push_back({m_query.m_ID, CellText(2)});
    }
    return rows;
}

void CDokumentyTDlg::OnKindCommand(int id)
{
    RunKindCommand(
        m_kinds, id, [this] { SendByEmail(); }, [this](long druhId) { NewPostaWithDocuments(druhId); });
}

void CDokumentyTDlg::SendByEmail()
{
    // Taken before the address dialog opens, so what is sent is the selection as it stood when the
    // command was chosen.
    const std::vector<long> ids = DocumentIds(SelectedDocuments());
    if (ids.empty())
        return;
    CEmailSelect2Dlg choose(Doc(), this);
    if (choose.DoModal() != mb::IDOK)
        return;
    SendDocumentsByEmail(Doc(), this, ids, choose.m_strEmails);
}

void CDokumentyTDlg::NewPostaWithDocuments(long druhId)
{
    // With nothing collected the command ends here, before the context is touched.
    const std::vector<SelectedDocument> rows = SelectedDocuments();
    if (rows.empty())
        return;
    // The owner dialog's record stays the page's owner.
    CContextScope owner(Doc());
    ::NewPostaWithDocuments(Doc(), this, druhId, rows);
}
