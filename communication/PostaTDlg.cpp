/*
 * Lists the communication records of the current client, narrowed by contact, case file and the
 * page's own search. OpenQuery builds the condition from the document's context, and CellText and
 * OnGetDispInfo turn the query's current record into cells. Creating, changing and deleting are
 * passed to the communication dialog or the cascade deleter, and the list is reloaded only after
 * they succeed.
 */
#include "communication/PostaTDlg.h"

#include "communication/PostaDlg.h"
#include "communication/PostaRecord.h"
#include "communication/PostaView.h"
#include "communication/SelePostaDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/CascadeDeleter.h"
#include "frame/RecordWalk.h"
#include "frame/SearchDlg.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

namespace {

// The position of a column here is the number that CellText switches on, so both must be changed
// together.
constexpr ListPageColumn kColumns[] = {
    {"Číslo", 0.15}, {"Druh", 0.18}, {"Popis", 0.3}, {"Dátum", 0.16}, {"Vybavuje", 0},
};

// Gives an empty text when the record does not report the column as known, whatever the member
// holds.
QString Text(const CPostaTRecord& r, int ordinal, const QString& value)
{
    return r.Known(ordinal) ? TrimRight(value) : QString();
}

} // namespace

CPostaTDlg::CPostaTDlg(CTessaroDoc& doc, QWidget* parent) : CListPageDlg(doc, "PostaTDlg", parent)
{
    // Enter opens the selected item; neither key reaches the owner dialog.
    KeepKeys(KeepEscape | KeepEnter);
}

CPostaTDlg::~CPostaTDlg() = default;

std::span<const ListPageColumn> CPostaTDlg::Columns() const
{
    return kColumns;
}

// Contact and case file count only when they are not 0. With client 7, contact 0 and case file 3
// the condition is "(Posta.ID_Partner = ? AND Posta.ID_Projekt = ?)" with the parameters 7 and 3.
// The parameters are positional, so each must be appended together with its placeholder.
void CPostaTDlg::OpenQuery()
{
    namespace K = OwnerLinkIds;
    const auto id = [this](int k) { return QVariant::fromValue<qlonglong>(Doc().m_Context[k]); };
    // The client is always part of the owner, also when it is 0.
    QString where = QStringLiteral("(Posta.ID_Partner = ?");
    QList<QVariant> params{id(K::CurrentPartnerId)};
    if (Doc().m_Context[K::CurrentKontaktId] != 0) {
        where += QStringLiteral(" AND Posta.ID_Kontakt = ?");
        params << id(K::CurrentKontaktId);
    }
    if (Doc().m_Context[K::CurrentSpisId] != 0) {
        where += QStringLiteral(" AND Posta.ID_Projekt = ?");
        params << id(K::CurrentSpisId);
    }
    where += QLatin1Char(')');
    // The brackets keep an OR inside the search condition from reaching beyond the owner and
    // listing the records of others.
    if (!m_strSearch.isEmpty())
        where += QStringLiteral(" AND (") + m_strSearch + QLatin1Char(')');
    m_query.Close();
    m_query.m_strWhere = where;
    // Replaces the order by number that the query's constructor sets.
    m_query.m_strOrderBy = QStringLiteral("Posta.Dorucene DESC");
    m_query.SetParameters(params);
    m_query.Open(Doc().m_session, Doc().m_propsRowset);
}

QString CPostaTDlg::CellText(int column)
{
    const CPostaTRecord& r = m_query;
    switch (column) {
    case 0:
        return CPostaView::FieldTextOf(r, 0);
    case 1:
        return Text(r, CPostaTRecord::colDruh, r.m_DruhNazov);
    case 2:
        return Text(r, CPostaTRecord::colNazov, r.m_Nazov);
    case 3:
        return CPostaView::FieldTextOf(r, 2);
    case 4: {
        const QString priezvisko = Text(r, CPostaTRecord::colVybavujePriezvisko, r.m_VybavujePriezvisko);
        const QString meno = Text(r, CPostaTRecord::colVybavujeMeno, r.m_VybavujeMeno);
        // Without a given name the surname stands alone, with no blank after it.
        return meno.isEmpty() ? priezvisko : TrimRight(priezvisko + QLatin1Char(' ') + meno);
    }
    default:
        return QString();
    }
}

void CPostaTDlg::OnGetDispInfo(int nItem, CListDispInfo& info)
{
    CListPageDlg::OnGetDispInfo(nItem, info);
    // Set after the base call, so that the base cannot overwrite it. A record whose flag is not
    // known is shown in normal type.
    info.bBold = m_query.Known(CPostaTRecord::colNova) && m_query.m_Nova != 0;
}

void CPostaTDlg::OnNew()
{
    bool saved = false;
    {
        // The inner block destroys the dialog before the list is reloaded.
        CPostaDlg dlg(Doc(), this);
        saved = dlg.RunNew();
    }
    if (saved)
        Reload();
}

void CPostaTDlg::OnChange()
{
    if (IsEmpty())
        return;
    const int row = SelectedRow();
    if (row < 0)
        return;
    bool saved = false;
    {
        // The walk lets the dialog move through m_query itself. It has to end with this block,
        // because reloading closes and reopens that query.
        CQueryWalk<CPostaTQuery> walk(m_query);
        CPostaDlg dlg(Doc(), this);
        saved = dlg.RunFromList(&walk, row);
    }
    if (!saved)
        return;
    Reload();
    SelectRow(row); // the last row when the item no longer belongs here
}

void CPostaTDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (m_query.MoveToRow(row) != S_OK)
        return;
    // The ID is copied, since m_query's members change whenever it moves to another row.
    const long id = m_query.m_ID;
    // The item takes only what hung on it when the user was asked.
    CCascadeDeleter deleter(Doc(), PostaCascade());
    deleter.NoteAsked({id});
    if (!ConfirmDelete())
        return;
    CPostaDlg dlg(Doc(), this); // holds the document's context while the item goes
    // The cascade reports its own failure.
    if (!deleter.DeleteRecord(id))
        return;
    Reload();
    SelectRow(row - 1);
}

void CPostaTDlg::OnSearch()
{
    int notEmpty = 0;
    // Any result other than 1 leaves the list as it is; otherwise the reload applies the condition
    // now in m_strSearch.
    if (RunSearchDialog<CSelePostaDlg>(Doc(), this, m_strSearch, notEmpty) == 1)
        Reload();
}
