/*
 * Keeps the items of one communication record in the array m_aEntries and shows those not deleted
 * in a two-column list. Load fills the array from the database, the commands change only the array
 * and the list, and Save later writes each entry according to its state. New IDs wait in
 * m_aInserted until OnSaveCommitted, so Save must come before it and a rolled back save leaves the
 * entries as they were. Rows find their entry through the index kept as item data, and m_bEmpty
 * follows the row count to drive the page buttons. The small dialog at the end edits an item that
 * has no document.
 */
#include "communication/PostaPrilohyTDlg.h"

#include "codelists/AutorBox.h"
#include "codelists/CodeListUi.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/DokumentDlg.h"
#include "documents/VDokumentDlg.h"
#include "platform/sys/AppError.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSource = "PostaPrilohyTDlg";

// Binds IDs as a 64-bit value, because the width of long differs between platforms.
QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

} // namespace

CPostaPrilohyTDlg::CPostaPrilohyTDlg(CTessaroDoc& doc, QWidget* parent) : CPageDlg(parent), m_doc(doc)
{
    // Enter opens the selected item; Escape does nothing here.
    KeepKeys(KeepEscape | KeepEnter);
    m_pList = new COwnerDrawListCtrl(this);
    m_pList->setObjectName(QStringLiteral("1005"));
    m_pList->SetSingleSelection(true);
    m_pList->SetShowSelAlways(true);
    m_pList->InsertColumn(0, QStringLiteral("Názov"));
    m_pList->InsertColumn(1, QStringLiteral("Autor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    // A negative item means the double click hit no row. OnShow then works on the selected row,
    // not on the item passed here.
    connect(m_pList, &COwnerDrawListCtrl::DblClk, this, [this](int item) {
        if (item >= 0)
            OnShow();
    });
    connect(m_pList, &COwnerDrawListCtrl::KeyDown, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            OnShow();
    });
}

CPostaPrilohyTDlg::~CPostaPrilohyTDlg() = default;

bool CPostaPrilohyTDlg::OnInitDialog()
{
    SizeColumns();
    Fill();
    return CDialog::OnInitDialog();
}

void CPostaPrilohyTDlg::resizeEvent(QResizeEvent* event)
{
    CPageDlg::resizeEvent(event);
    SizeColumns();
}

// Gives the name column 65 % of the viewport and the author column the rest, or more if a text
// needs it. With a viewport of 333 the name gets 216 and the author at least 117; an author text
// 180 wide needs 196, so the columns together become wider than the viewport. It measures the
// rows, so it has to run again after each change of their texts.
void CPostaPrilohyTDlg::SizeColumns()
{
    const int width = m_pList->viewport()->width();
    m_pList->SetColumnWidth(0, width * 65 / 100);
    int autor = m_pList->fontMetrics().horizontalAdvance(QStringLiteral("Autor")) + 16;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        autor = std::max(autor, m_pList->fontMetrics().horizontalAdvance(m_pList->GetItemText(row, 1)) + 16);
    // Subtracting the rounded share, instead of taking 35 %, leaves no pixel unused: 333 - 216 is
    // 117, while 333 * 35 / 100 would give 116.
    m_pList->SetColumnWidth(1, std::max(autor, width - width * 65 / 100));
}

// The second and third flags depend on m_bEmpty, so code that adds or removes rows must set
// m_bEmpty before it calls PostUpdatePageButtons.
CRecordDlg::ButtonStates CPostaPrilohyTDlg::PageButtonStates() const
{
    return {true, !m_bEmpty, !m_bEmpty, false, "&Zobraziť..."};
}

// ---- the rows ----

long CPostaPrilohyTDlg::Load(const PageOwner& owner)
{
    // Both arrays are cleared together, since m_aInserted holds positions in m_aEntries that mean
    // nothing for another owner.
    m_aEntries.clear();
    m_aInserted.clear();
    CPostaPrilohyQuery q;
    try {
        q.m_strWhere = QStringLiteral("Posta_polozky.ID_Posta = ?");
        // Ordering by ID lists the items in the order of their IDs, whatever order the join would
        // produce.
        q.m_strOrderBy = QStringLiteral("Posta_polozky.ID");
        q.SetParameters({Id(owner.nID)});
        q.Open(m_doc.m_session, m_doc.m_propsRowset);
        for (;;) {
            long hr = q.MoveNext();
            // GetData runs only after a successful move, and hr then carries the result of
            // whichever call came last. A failure is thrown, and any other value than S_OK ends
            // the loop as the end of the rows.
            if (hr == S_OK)
                hr = q.GetData(1);
            if (Failed(hr))
                throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
            if (hr != S_OK)
                break;
            // The NULL is taken from the column status and passed on as a null QVariant, so that
            // PostaAutorText returns the surname alone without a trailing blank.
            const bool noMeno = q.GetStatus(CPostaPrilohyRecord::colMeno) == DBSTATUS_S_ISNULL;
            m_aEntries.push_back({q.m_ID, q.m_ID_Autor, q.m_ID_Dokument, RecordState::Loaded, q.m_Nazov,
                                  PostaAutorText(q.m_Priezvisko, noMeno ? QVariant() : QVariant(q.m_Meno))});
        }
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s položkami pošty."), kSource, __LINE__);
    }
    return 0;
}

// Writes the entries in array order and returns 0, or -1 after a message at the first failure. It
// neither commits nor changes an entry: a failed or rolled back save can be repeated, because the
// states still say what has to be written.
long CPostaPrilohyTDlg::Save(const PageOwner& owner)
{
    // Pairs left by an earlier save that was never committed must go, or OnSaveCommitted would
    // give entries IDs that do not exist.
    m_aInserted.clear();
    CSession& session = m_doc.m_session;
    try {
        for (size_t i = 0; i < m_aEntries.size(); ++i) {
            const CPostaPolozkaEntry& e = m_aEntries[i];
            switch (e.nState) {
            case RecordState::New: {
                CPostaPolozkyQuery q;
                q.m_strWhere = QStringLiteral("ID = 0");
                q.Open(session, m_doc.m_propsRowset);
                q.ClearRecord();
                q.m_ID_Posta = owner.nID;
                q.m_ID_Autor = e.nID_Autor;
                q.m_ID_Dokument = e.nID_Dokument;
                // The name is cut only for the database; the entry keeps its full text. Names of
                // documents reach the array without a length limit here, so one of 130 characters
                // is stored as its first 100.
                q.m_Nazov = e.strNazov.left(100);
                if (const long hr = q.Insert(1, true); Failed(hr))
                    throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
                // The new ID is noted beside the entry's position rather than put into the entry.
                // If it were set now and the transaction rolled back, the next save would take the
                // entry for a stored one.
                m_aInserted.emplace_back(i, q.m_ID);
                break;
            }
            case RecordState::Changed: {
                long count = 0;
                // An UPDATE that matches no row succeeds silently. Counting first turns an item
                // that has meanwhile disappeared into a message and a failed save.
                QueryScalar(DbType::I4, &count, session,
                            QStringLiteral("SELECT COUNT(*) FROM Posta_polozky WHERE ID = ?"), {Id(e.nID)});
                if (count == 0) {
                    ShowErrorBox(nullptr, QStringLiteral("Položka je nedostupná."), kSource, __LINE__);
                    return -1;
                }
                // Only author and name are updated, as OnShow changes nothing else in an entry.
                ExecuteSql(session,
                           QStringLiteral("UPDATE Posta_polozky SET ID_Autor = ?, Nazov = ? WHERE ID = ?"),
                           {Id(e.nID_Autor), e.strNazov.left(100), Id(e.nID)});
                break;
            }
            case RecordState::Deleted:
                // An entry with ID 0 was added and deleted between two saves, so the table has no
                // row for it.
                if (e.nID != 0)
                    ExecuteSql(session, QStringLiteral("DELETE FROM Posta_polozky WHERE ID = ?"),
                               {Id(e.nID)});
                break;
            default:
                break;
            }
        }
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém pri zapisovaní položiek došlej pošty."), kSource,
                     __LINE__);
        return -1;
    }
    return 0;
}

// Run only after the transaction is committed. Inserted entries receive their IDs and become
// Loaded, so that the next save does not insert them again; changed ones become Loaded too.
// Deleted entries stay in the array, because the rows still refer to their entries by position.
void CPostaPrilohyTDlg::OnSaveCommitted()
{
    for (const auto& [i, id] : m_aInserted) {
        m_aEntries[i].nID = id;
        m_aEntries[i].nState = RecordState::Loaded;
    }
    m_aInserted.clear();
    for (CPostaPolozkaEntry& e : m_aEntries)
        if (e.nState == RecordState::Changed)
            e.nState = RecordState::Loaded;
}

// ---- the list ----

int CPostaPrilohyTDlg::AppendRow(size_t entry)
{
    const CPostaPolozkaEntry& e = m_aEntries[entry];
    // The row carries the position in m_aEntries, since row numbers and positions drift apart:
    // with entries 0, 1 and 2 and entry 1 deleted, Fill puts entry 2 in row 1.
    return m_pList->InsertItem(m_pList->GetItemCount(), QStringList{e.strNazov, e.strAutor},
                               static_cast<qintptr>(entry));
}

// A row out of range is ignored, so callers may pass 0 for an empty list.
void CPostaPrilohyTDlg::SelectRow(int row)
{
    if (row < 0 || row >= m_pList->GetItemCount())
        return;
    m_pList->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pList->EnsureVisible(row, false);
}

int CPostaPrilohyTDlg::SelectedEntry() const
{
    const int row = m_pList->GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? -1 : static_cast<int>(m_pList->GetItemData(row));
}

// Rebuilds the list from the array, which is the master copy. The row count is known only after
// the loop, so m_bEmpty is set there and the buttons are refreshed last.
void CPostaPrilohyTDlg::Fill()
{
    m_pList->DeleteAllItems();
    for (size_t i = 0; i < m_aEntries.size(); ++i)
        if (m_aEntries[i].nState != RecordState::Deleted)
            AppendRow(i);
    m_bEmpty = m_pList->GetItemCount() == 0;
    SelectRow(0);
    SizeColumns();
    PostUpdatePageButtons(this);
}

void CPostaPrilohyTDlg::AddEntry(long autorId, const QString& autor, long dokumentId, const QString& nazov)
{
    AddEntries({{0, autorId, dokumentId, RecordState::New, nazov, autor}});
}

// Appends entries with the state their caller gave them. It must be New for an item to be stored:
// the default of the struct is Loaded, which Save skips. The argument must not be m_aEntries
// itself, as push_back may move the elements being iterated.
void CPostaPrilohyTDlg::AddEntries(const CPostaPolozkaArray& entries)
{
    // Remembers the first added row, so that a group of new items is selected at its beginning. It
    // stays -1 for an empty argument, and then nothing is refreshed.
    int first = -1;
    for (const CPostaPolozkaEntry& e : entries) {
        m_aEntries.push_back(e);
        const int row = AppendRow(m_aEntries.size() - 1);
        if (first < 0)
            first = row;
    }
    if (first < 0)
        return;
    SizeColumns();
    SelectRow(first);
    m_bEmpty = false;
    PostUpdatePageButtons(this);
}

void CPostaPrilohyTDlg::ShowEntry(int row)
{
    const CPostaPolozkaEntry& e = m_aEntries[static_cast<size_t>(m_pList->GetItemData(row))];
    m_pList->SetItemText(row, 0, e.strNazov);
    m_pList->SetItemText(row, 1, e.strAutor);
    SizeColumns();
}

// ---- the commands ----

void CPostaPrilohyTDlg::OnNew()
{
    CPostaPolozkaDlg dlg(m_doc, this);
    if (dlg.DoModal() != mb::IDOK)
        return;
    AddEntry(dlg.m_nAutorId, dlg.m_strAutor, 0, TrimRight(dlg.m_strNazov));
}

void CPostaPrilohyTDlg::OnAddDocument()
{
    CVDokumentDlg dlg(m_doc, this);
    // A confirmed dialog without a document adds nothing; an entry with document ID 0 would count
    // as free text.
    if (dlg.DoModal() != mb::IDOK || dlg.m_nDokumentId == 0)
        return;
    AddEntry(dlg.m_nAutorId, dlg.m_strAutor, dlg.m_nDokumentId, TrimRight(dlg.m_strCisloNazov));
}

void CPostaPrilohyTDlg::OnNewDocument()
{
    CDokumentDlg dlg(m_doc, this);
    // The new document gets the client, contact and case file that are current in the document's
    // context.
    if (!dlg.ForOwners(m_doc.m_Context[OwnerLinkIds::CurrentPartnerId],
                         m_doc.m_Context[OwnerLinkIds::CurrentKontaktId],
                         m_doc.m_Context[OwnerLinkIds::CurrentSpisId]).RunNew())
        return;
    AddEntry(dlg.m_values.nAutor, dlg.AutorBox()->m_strText, dlg.m_nFID, TrimRight(dlg.m_values.strNazov));
}

// Opens the selected entry for editing: the document dialog if it refers to a document, otherwise
// the small item dialog. Leaving either without success returns before the entry is touched. The
// results go to the entry and its row, and reach the item's table only with Save.
void CPostaPrilohyTDlg::OnShow()
{
    const int row = m_pList->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    CPostaPolozkaEntry& e = m_aEntries[static_cast<size_t>(m_pList->GetItemData(row))];
    if (e.nID_Dokument != 0) {
        CDokumentDlg dlg(m_doc, this);
        if (!dlg.RunById(e.nID_Dokument))
            return;
        e.nID_Autor = dlg.m_values.nAutor;
        e.strNazov = TrimRight(dlg.m_values.strNazov);
        e.strAutor = dlg.AutorBox()->m_strText;
    } else {
        CPostaPolozkaDlg dlg(m_doc, this);
        dlg.m_strNazov = e.strNazov;
        dlg.m_nAutorId = e.nID_Autor;
        if (dlg.DoModal() != mb::IDOK)
            return;
        e.nID_Autor = dlg.m_nAutorId;
        e.strAutor = dlg.m_strAutor;
        e.strNazov = TrimRight(dlg.m_strNazov);
    }
    // A stored entry needs an UPDATE. An entry with ID 0 must stay New, or Save would look for a
    // row with ID 0 instead of inserting it.
    if (e.nID != 0)
        e.nState = RecordState::Changed;
    ShowEntry(row);
}

void CPostaPrilohyTDlg::OnDelete()
{
    const int row = m_pList->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    // The second button, No, is the default, so a stray Enter deletes nothing.
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), AppTitle(),
                      mb::YESNO | mb::DEFBUTTON2 | mb::ICONQUESTION) != mb::IDYES)
        return;
    // The position has to be read before DeleteItem, which removes the row together with its data.
    const size_t entry = static_cast<size_t>(m_pList->GetItemData(row));
    m_pList->DeleteItem(row);
    // The entry is marked and not erased: erasing would shift the positions held by the remaining
    // rows, and Save still needs the ID for its DELETE.
    m_aEntries[entry].nState = RecordState::Deleted;
    SizeColumns();
    // Selects the row above the deleted one: after row 3 it is row 2, after row 0 the new row 0,
    // if there is one.
    SelectRow(row > 0 ? row - 1 : 0);
    m_bEmpty = m_pList->GetItemCount() == 0;
    PostUpdatePageButtons(this);
}

// ---- the item editor ----

CPostaPolozkaDlg::CPostaPolozkaDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Položka"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    // The same limit as the cut in Save, so a name typed here is stored whole.
    m_editNazov->setMaxLength(100);
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1207"));
    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Názov:"), m_editNazov);
    // The template's "Uživateľ:" names the item's author here.
    QLabel* label = AddLabelledRow(grid, 1, QStringLiteral("Autor"), m_boxAutor);
    label->setObjectName(QStringLiteral("1336"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("IDOK"));
    buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    resize(DialogUnits(this, 220, 60));
}

bool CPostaPolozkaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_boxAutor->setFixedHeight(m_editNazov->sizeHint().height());
    // A stored item shows its own author; a new one proposes the logged-in user.
    m_boxAutor->SelectID(m_nAutorId != 0 ? m_nAutorId : static_cast<long>(m_doc.m_nUserID));
    return true;
}

// The name travels in both directions, the author only out of the dialog. OnInitDialog puts the
// author in, because it has to choose between the stored one and the logged-in user.
void CPostaPolozkaDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxAutor);
    DDX_Text(pDX, m_editNazov, m_strNazov);
    if (pDX->m_bSaveAndValidate) {
        m_nAutorId = m_boxAutor->m_nID;
        m_strAutor = m_boxAutor->m_strText;
    }
}
