/*
 * Shows the parties linked to the current case and lets the user add, edit and remove those links.
 * The rows are read for the case ID in the document's context, and the page's own changes check
 * the right, write to Spisy2Klient at once and then read the list again. A link points to a
 * partner or to a contact person, and its type decides which columns are shown and which dialog
 * opens. Another workstation may delete a link at any time, so editing and deleting both expect
 * the row to be gone.
 */
#include "cases/KlientiPage.h"

#include "cases/CasePages.h"
#include "cases/KlientNajdiDlg.h"
#include "cases/SpisDlg.h"
#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "clients/Spisy2KlientTable.h"
#include "codelists/KlientVztahBox.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/GoneRows.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/RecordDlg.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

namespace {

constexpr const char* kSource = "KlientiPage";

// CellText switches on the position in this table; the relation, as the last column, is its
// default case.
constexpr ListPageColumn kColumns[] = {
    {"Názov/Meno a Priezvisko", 0.3},
    {"Sídlo/Bydlisko", 0.32},
    {"IČO", 0.18},
    {"Vzťah", 0},
};

} // namespace

using A = CSpisyListAccessor;

CKlientiPage::CKlientiPage(CTessaroDoc& doc, int druh, QWidget* parent)
    : CListPageDlg(doc, kSource, parent), m_nDruh(druh)
{
    // Enter opens the selected party; Escape reaches the case dialog.
    KeepKeys(KeepEnter);
}

CKlientiPage::~CKlientiPage() = default;

std::span<const ListPageColumn> CKlientiPage::Columns() const
{
    return kColumns;
}

void CKlientiPage::OpenQuery()
{
    m_query.Close();
    m_query.m_strWhere = QStringLiteral("Spisy2Klient.ID_Spis = ?");
    // The case ID is taken from the context at each opening, so the context must hold this case
    // whenever the list is reloaded.
    m_query.SetParameters({IdParam(Doc().m_Context[OwnerLinkIds::CurrentSpisId])});
    OpenPageQuery(m_query, Doc(), kSource, __LINE__);
}

// Works on the row the query stands on. Without a valid type there is no telling which columns
// apply, so the text stays empty; a partner "Alfa" with the form "s.r.o." gives "Alfa s.r.o.".
QString CKlientiPage::NameText(const CSpisyListQuery& q)
{
    const auto text = [&q](int col, const QString& value) {
        return q.GetStatus(col) == DBSTATUS_S_OK ? value : QString();
    };
    if (q.GetStatus(A::colTyp) != DBSTATUS_S_OK)
        return QString();
    if (q.m_Typ == KlientTypPartner)
        return JoinPresent(
            {text(A::colPartnerNazov, q.m_PartnerNazov), text(A::colFormaNazov, q.m_FormaNazov)},
            QStringLiteral(" "));
    if (q.m_Typ == KlientTypKontakt)
        return JoinPresent({text(A::colTitulNazov, q.m_TitulNazov), text(A::colKontaktMeno, q.m_KontaktMeno),
                            text(A::colKontaktPriezvisko, q.m_KontaktPriezvisko)},
                           QStringLiteral(" "));
    return QString();
}

QString CKlientiPage::PlaceText(const CSpisyListQuery& q)
{
    const auto text = [&q](int col, const QString& value) {
        return q.GetStatus(col) == DBSTATUS_S_OK ? value : QString();
    };
    if (q.GetStatus(A::colTyp) != DBSTATUS_S_OK)
        return QString();
    if (q.m_Typ == KlientTypPartner)
        return JoinPresent(
            {text(A::colPartnerMesto, q.m_PartnerMesto), text(A::colPartnerUlica, q.m_PartnerUlica)},
            QStringLiteral(", "));
    if (q.m_Typ == KlientTypKontakt)
        return JoinPresent(
            {text(A::colKontaktMesto, q.m_KontaktMesto), text(A::colKontaktUlica, q.m_KontaktUlica)},
            QStringLiteral(", "));
    return QString();
}

QString CKlientiPage::RelationText(const CSpisyListQuery& q)
{
    if (q.GetStatus(A::colTyp) != DBSTATUS_S_OK)
        return QString();
    // A null flag counts as not being the client. A flagged party with the relation "Svedok" shows
    // as "Klient/Svedok".
    const bool klient = q.GetStatus(A::colKlient) == DBSTATUS_S_OK && q.m_Klient != 0;
    const QString vztah =
        q.GetStatus(A::colVztahNazov) == DBSTATUS_S_OK ? q.m_VztahNazov.trimmed() : QString();
    return JoinPresent({klient ? QStringLiteral("Klient") : QString(), vztah}, QStringLiteral("/"));
}

QString CKlientiPage::CellText(int column)
{
    switch (column) {
    case 0:
        return NameText(m_query);
    case 1:
        return PlaceText(m_query);
    case 2:
        // Only partners show this number; the cell of a contact person stays empty.
        return m_query.GetStatus(A::colTyp) == DBSTATUS_S_OK && m_query.m_Typ == KlientTypPartner &&
                       m_query.GetStatus(A::colPartnerICO) == DBSTATUS_S_OK
                   ? m_query.m_PartnerICO.trimmed()
                   : QString();
    default:
        return RelationText(m_query);
    }
}

bool CKlientiPage::AddClient(CTessaroDoc& doc, long spisId, int typ, long klientId, long vztahId, bool klient)
{
    try {
        CSpisy2KlientTable table;
        // The table is opened just to insert, so the condition asks for no existing link: an ID of
        // 0 stands for none throughout this page.
        table.m_strWhere = QStringLiteral("ID = 0");
        table.Open(doc.m_session, doc.m_propsRowset);
        table.SetSpisId(spisId);
        table.SetTyp(typ);
        table.SetKlientId(klientId);
        table.SetVztahId(vztahId);
        table.SetKlient(klient);
        // Insert reports failure by its result, which is raised here as an exception so that it
        // reaches the same handler as a failed Open.
        const long hr = table.Insert(1);
        if (Failed(hr))
            throw CAppError(hr, table.LastError(), QStringLiteral("SQLite"));
    } catch (const CAppError& e) {
        // The case or the person went meanwhile: said as such.
        if (!ShowIfGoneRow(e))
            ShowErrorBox(nullptr, e.Description(), kSource, __LINE__);
        return false;
    }
    return true;
}

bool CKlientiPage::MayWrite() const
{
    // The nearest record dialog above the page decides: a new case needs the add right, an
    // existing one the edit right. A user with only the add right can thus attach parties while
    // creating a case, but not later. Without such a dialog the edit right is asked for.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* host = qobject_cast<CRecordDlg*>(w))
            return Doc().HasRight(RightsArea::Projekt,
                                  host->IsNewRecord() ? AccessRight::Add : AccessRight::Edit);
    return Doc().HasRight(RightsArea::Projekt, AccessRight::Edit);
}

void CKlientiPage::ReloadAt(int row)
{
    Reload();
    // The position is kept, not the party: after row 2 is deleted, the party that followed it
    // stands at 2. The buttons are updated last, when the selection is in place.
    SelectRow(row);
    PostUpdatePageButtons(this);
}

void CKlientiPage::ReportRemoved(int row)
{
    ShowAppMessage(QStringLiteral("Účastníka spisu medzitým odstránil iný používateľ."),
                   mb::OK | mb::ICONINFORMATION, this);
    ReloadAt(row);
}

// Reads the link by its ID, changes the two values and writes it back. A vanished row is only
// noted inside the try and reported after it, so finding it gone on the read or on the write ends
// in the same single notice.
bool CKlientiPage::UpdateRelation(int row, long id, bool klient, long vztahId)
{
    // The link may have been removed on another workstation, before the
    // read or between the read and the write.
    bool removed = false;
    try {
        CSpisy2KlientTable table;
        table.m_strWhere = QStringLiteral("ID = ?");
        table.SetParameters({IdParam(id)});
        table.Open(Doc().m_session, Doc().m_propsRowset);
        if (table.MoveNext() != S_OK) {
            removed = true;
        } else {
            // The values are set and written only when the read worked; otherwise hr keeps the
            // read's failure. The checks below therefore serve both steps.
            long hr = table.GetData(1);
            if (!Failed(hr)) {
                table.SetKlient(klient);
                table.SetVztahId(vztahId);
                hr = table.SetData(1);
            }
            if (hr == CAppError::kDbNoRow)
                removed = true;
            else if (Failed(hr))
                throw CAppError(hr, table.LastError(), QStringLiteral("SQLite"));
        }
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), kSource, __LINE__);
        return false;
    }
    if (removed) {
        ReportRemoved(row);
        return false;
    }
    ReloadAt(row);
    return true;
}

void CKlientiPage::OnNew()
{
    if (!MayWrite())
        return;
    CKlientNajdiDlg dlg(Doc(), m_nDruh, this);
    // Confirming with an ID of 0 means no person was picked, so no link is written.
    if (dlg.DoModal() != mb::IDOK || dlg.m_nID == 0)
        return;
    if (!AddClient(Doc(), Doc().m_Context[OwnerLinkIds::CurrentSpisId], dlg.m_nTyp, dlg.m_nID, dlg.VztahId(),
                   dlg.m_bKlient != 0))
        return;
    Reload();
    // Counted after the reload, with rows starting at 0: four parties select row 3, the last one.
    SelectRow(List()->GetItemCount() - 1);
    PostUpdatePageButtons(this);
}

void CKlientiPage::OnChange()
{
    const int row = SelectedRow();
    if (row < 0 || m_query.MoveToRow(row) != S_OK)
        return;
    // All values are copied before a dialog opens, because the list draws its cells from this same
    // query and its current row may move meanwhile. Null columns become 0.
    const long id = m_query.GetStatus(A::colSpisy2KlientID) == DBSTATUS_S_OK ? m_query.m_Spisy2KlientID : 0;
    const int typ = m_query.GetStatus(A::colTyp) == DBSTATUS_S_OK ? m_query.m_Typ : 0;
    const long klientId = m_query.GetStatus(A::colID_Klient) == DBSTATUS_S_OK ? m_query.m_ID_Klient : 0;
    const long vztah = m_query.GetStatus(A::colID_Vztah) == DBSTATUS_S_OK ? m_query.m_ID_Vztah : 0;
    const int klient = m_query.GetStatus(A::colKlient) == DBSTATUS_S_OK && m_query.m_Klient != 0 ? 1 : 0;
    try {
        // Asked before the dialog, so that nobody edits a relation that is already gone.
        // UpdateRelation still checks again, as the link can vanish while the dialog is open.
        if (!RowExists(Doc().m_session, QStringLiteral("Spisy2Klient"), id)) {
            ReportRemoved(row);
            return;
        }
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), kSource, __LINE__);
        return;
    }
    auto& context = Doc().m_Context;
    const int spis = context[OwnerLinkIds::CurrentSpisId];
    // Serves both dialog classes, which offer the same flag and relation box. The case ID is put
    // back first, because the reload within UpdateRelation reads it from the context. Without the
    // right on the case the person can still be opened, but the link stays as it was.
    const auto edit = [&](auto& dlg, bool opened) {
        context[OwnerLinkIds::CurrentSpisId] = spis;
        if (opened && MayWrite())
            UpdateRelation(row, id, dlg.m_bKlient != 0, dlg.VztahBox()->m_nID);
    };
    if (typ == KlientTypPartner) {
        CPartnerDlg dlg(Doc(), true, this);
        // The box is filled before the relation is selected, since only an entry already in it can
        // be chosen. Both values must be set before RunById shows the dialog.
        dlg.VztahBox()->Refill(m_nDruh);
        dlg.VztahBox()->SelectID(vztah);
        dlg.m_bKlient = klient;
        const bool saved = dlg.RunById(klientId);
        edit(dlg, saved);
    } else if (typ == KlientTypKontakt) {
        CKontaktDlg dlg(Doc(), true, this);
        dlg.VztahBox()->Refill(m_nDruh);
        dlg.VztahBox()->SelectID(vztah);
        dlg.m_bKlient = klient;
        const bool saved = dlg.RunById(klientId);
        edit(dlg, saved);
    }
    // Needed for the paths that never reach edit, such as a type that is neither partner nor
    // contact person.
    context[OwnerLinkIds::CurrentSpisId] = spis;
}

void CKlientiPage::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0 || !MayWrite())
        return;
    if (!ConfirmDelete())
        return;
    // The query is positioned only after the question, since its current row may change while the
    // box is open.
    if (m_query.MoveToRow(row) != S_OK)
        return;
    const long id = m_query.GetStatus(A::colSpisy2KlientID) == DBSTATUS_S_OK ? m_query.m_Spisy2KlientID : 0;
    if (id == 0)
        return;
    long deleted = 0;
    try {
        CCommand del(Doc().m_session);
        // Only the link is deleted; the partner or contact person stays on record.
        del.Prepare(QStringLiteral("DELETE FROM Spisy2Klient WHERE ID = ?"));
        del.Bind(1, IdParam(id));
        deleted = del.Execute();
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), kSource, __LINE__);
        return;
    }
    // No row deleted means another workstation was faster, which is told as a notice and not as an
    // error.
    if (deleted == 0)
        ReportRemoved(row);
    else
        ReloadAt(row);
}
