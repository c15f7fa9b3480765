/*
 * Shows the list of users and lets one be added, edited, deleted or blocked. Each row keeps its
 * user's ID as item data; the handlers fetch it through SelectedRow and then work on the database
 * by that ID, not on the texts shown. A change is written at once and the list follows only after
 * it succeeded: a new user refills the list to find his sorted place, while the other actions
 * change only the selected row. The user with ID 1 can be neither deleted nor blocked.
 */
#include "core/UzivateliaDlg.h"

#include "core/PasswordHash.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "core/UzivatelDlg.h"
#include "core/UzivatelTable.h"
#include "core/WholeWrite.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kBlocked = QStringLiteral("ÁNO");

// Where a user may be named as author or handler: such a user is not deleted.
const char* const kUserReferences[][2] = {
    {"Partner", "ID_Autor"},    {"Kontakt", "ID_Autor"},       {"Projekt", "ID_Autor"},
    {"Spisy", "ID_Autor"},      {"Dokument", "ID_Autor"},      {"Diar", "ID_Autor"},
    {"Posta", "ID_Autor"},      {"Posta_polozky", "ID_Autor"}, {"Vydavky", "ID_Autor"},
    {"Spisy", "ID_Vybavuje"},   {"Diar", "ID_Vybavuje"},       {"Posta", "ID_Vybavuje"},
    {"Faktura", "ID_Vybavuje"},
};

// Override cursors stack up, so each one set must be restored. Tying that to a scope does it on
// every way out, an exception included.
class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

CUzivateliaDlg::CUzivateliaDlg(CTessaroDoc* pDoc, QWidget* parent) : CDialog(parent), m_pDoc(pDoc)
{
    setWindowTitle(QStringLiteral("Zoznam užívateľov"));
    setObjectName(QStringLiteral("IDD_UZIVATELIA"));

    m_list = new COwnerDrawListCtrl(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->SetSingleSelection(true);
    m_list->SetShowSelAlways(true);
    m_list->installEventFilter(this);

    m_btnNew = new QPushButton(QStringLiteral("&Nový"), this);
    m_btnNew->setObjectName(QStringLiteral("1008"));
    m_btnEdit = new QPushButton(QStringLiteral("&Zmeniť"), this);
    m_btnEdit->setObjectName(QStringLiteral("1011"));
    m_btnDelete = new QPushButton(QStringLiteral("&Vymazať"), this);
    m_btnDelete->setObjectName(QStringLiteral("1036"));
    m_btnBlokuj = new QPushButton(QStringLiteral("&Blokuj"), this);
    m_btnBlokuj->setObjectName(QStringLiteral("1041"));
    // OK carries the cancel id: it only closes, every change is written at once.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("2"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_btnNew, m_btnEdit, m_btnDelete, m_btnBlokuj})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_btnNew, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(m_btnEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_btnBlokuj, &QPushButton::clicked, this, [this] { OnBlokuj(); });
    connect(ok, &QPushButton::clicked, this, [this] { EndDialog(mb::IDCANCEL); });
    connect(m_list, &COwnerDrawListCtrl::DblClk, this, [this](int item) {
        if (item >= 0)
            OnEdit();
    });
    resize(440, 300);
}

bool CUzivateliaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Shares of the list's own width, so the three columns fit without scrolling.
    const int width = m_list->viewport()->width();
    // The product is cut to whole pixels: a width of 410 gives 155 and 147, which leaves 108 for
    // Stop in SizeLastColumn.
    m_list->InsertColumn(0, QStringLiteral("Priezvisko"), LVCFMT_LEFT, static_cast<int>(width * 0.38));
    m_list->InsertColumn(1, QStringLiteral("Meno"), LVCFMT_LEFT, static_cast<int>(width * 0.36));
    m_list->InsertColumn(2, QStringLiteral("Stop"));
    if (FillList() && m_list->GetItemCount() > 0) {
        SelectListItem(*m_list, 0);
    } else {
        // Closed once the dialog runs: ending it while it is being shown would leave it waiting.
        QMetaObject::invokeMethod(
            this, [this] { EndDialog(mb::IDCANCEL); }, Qt::QueuedConnection);
    }
    return true;
}

bool CUzivateliaDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the list edits the selected user instead of closing the dialog.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is swallowed even when no row is selected and OnEdit does nothing; passed
            // on, it would reach the dialog's own handling of Enter.
            OnEdit();
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}

// The texts are UTF-8 literals with Slovak letters, hence fromUtf8. The line comes from the
// caller's __LINE__, so the box points to the step that failed and not to this method.
void CUzivateliaDlg::UserError(const char* text, int line)
{
    ShowErrorBox(this, QString::fromUtf8(text), "UzivateliaDlg", line);
}

// The rowset is opened before the list is cleared: when the open fails, the old rows stay. Rows
// arrive in the table's default order, surname and then first name.
bool CUzivateliaDlg::FillList()
{
    CUzivatelTable table;
    if (Failed(table.Open(m_pDoc->m_session, m_pDoc->m_propsRowset))) {
        UserError("Problém s otvorením tabuľky \"Uzivatel\".", __LINE__);
        return false;
    }
    CWaitCursor wait;
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    int n = 0;
    while (table.MoveNext() == S_OK)
        m_list->InsertItem(n++, {table.m_Priezvisko, table.m_Meno, table.m_Blokuj ? kBlocked : QString()},
                           static_cast<qintptr>(table.m_ID));
    table.Close();
    // Only now, with the rows in, is it known whether a vertical scroll bar takes some of the
    // viewport's width.
    SizeLastColumn();
    m_list->setUpdatesEnabled(true);
    m_list->viewport()->update();
    return true;
}

void CUzivateliaDlg::SizeLastColumn()
{
    // The last column takes the rest of the list's width, at least its caption's.
    const int used = m_list->GetColumnWidth(0) + m_list->GetColumnWidth(1);
    const int caption = m_list->fontMetrics().horizontalAdvance(QStringLiteral("Stop")) + 16;
    // With a viewport of 410, 302 used and a caption of 46, Stop gets 108. With a viewport of 320
    // only 18 would be left, so it gets the 46.
    m_list->SetColumnWidth(2, qMax(caption, m_list->viewport()->width() - used));
}

int CUzivateliaDlg::SelectedRow(long* id) const
{
    // The search starts before the first row. Without a selection the row is -1 and *id is 0; the
    // callers test the row.
    const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
    *id = row >= 0 ? static_cast<long>(m_list->GetItemData(row)) : 0;
    return row;
}

void CUzivateliaDlg::SelectUser(long id)
{
    for (int i = 0; i < m_list->GetItemCount(); ++i) {
        if (static_cast<long>(m_list->GetItemData(i)) == id) {
            SelectListItem(*m_list, i);
            return;
        }
    }
}

// m_nID stays 0 and RememberLoaded is not called, so the dialog's own OK writes nothing and
// InsertUser does it. newId is filled there by reference and read only after IDOK, when the
// refilled list can be searched for it.
void CUzivateliaDlg::OnNew()
{
    CUzivatelDlg dlg(m_pDoc, this);
    long newId = 0;
    // OK writes the new user while the dialog is still open.
    dlg.SetOkWrite([this, &dlg, &newId] { return InsertUser(dlg, newId); });
    if (dlg.DoModal() != mb::IDOK)
        return;
    FillList();
    SelectUser(newId);
}

bool CUzivateliaDlg::InsertUser(CUzivatelDlg& dlg, long& newId)
{
    const QString name = QStringLiteral("%1 %2").arg(dlg.m_strPriezvisko, dlg.m_strMeno).trimmed();
    const QString hash = HashPassword(dlg.m_strHeslo);
    const auto work = [&] {
        CTransaction transaction(m_pDoc->m_session);
        CUzivatelTable table;
        // ID 0 stands for a user not stored yet, so the rowset opens without loading the present
        // users; it only serves the insert below.
        table.m_strFilter = QStringLiteral("ID = 0");
        table.m_strSort.clear();
        if (const long hr = table.Open(m_pDoc->m_session, m_pDoc->m_propsRowset); Failed(hr))
            ReportUnlessLocked(CAppError(hr, table.OpenError()),
                               [&] { UserError("Problém s otvorením tabuľky \"Uzivatel\".", __LINE__); });
        table.m_Meno = dlg.m_strMeno;
        table.m_Priezvisko = dlg.m_strPriezvisko;
        table.m_Heslo = hash;
        table.m_ID_Skupina = dlg.m_nSkupina;
        table.m_Blokuj = 0;
        if (const long hr = table.Insert(1); Failed(hr))
            ReportUnlessLocked(CAppError(hr, table.LastError()), [&] {
                UserError("Problém s vložením záznamu do tabuľky \"Uzivatel\".", __LINE__);
            });
        // The rowset reads the inserted row back by the ID the data file gave it.
        newId = table.m_ID;
        table.Close();
        transaction.Commit();
    };
    return WRITE_WHOLE(&dlg, QStringLiteral("nový užívateľ %1").arg(name), work,
                       QStringList(QStringLiteral("\"%1\"").arg(name)));
}

// The user is read again by ID, because the list holds neither group nor password hash and another
// workstation may have changed the row since. The members are filled before RememberLoaded, which
// takes them as the loaded state.
void CUzivateliaDlg::OnEdit()
{
    long id = 0;
    const int row = SelectedRow(&id);
    if (row < 0)
        return;
    CUzivatelTable table;
    if (Failed(table.OpenUser(m_pDoc->m_session, m_pDoc->m_propsRowset, id))) {
        UserError("Problém s otvorením tabuľky \"Uzivatel\".", __LINE__);
        return;
    }
    if (table.MoveFirst() != S_OK) {
        UserError("Problém s najdením užívateľa.", __LINE__);
        return;
    }
    CUzivatelDlg dlg(m_pDoc, this);
    dlg.m_nID = id;
    dlg.m_strMeno = table.m_Meno;
    dlg.m_strPriezvisko = table.m_Priezvisko;
    dlg.m_strHesloPovodne = table.m_Heslo;
    dlg.m_nSkupina = table.m_ID_Skupina;
    table.Close();
    try {
        dlg.RememberLoaded();
    } catch (const CAppError&) {
        UserError("Problém s otvorením tabuľky \"Uzivatel\".", __LINE__);
        return;
    }
    // OK writes what was changed here.
    if (dlg.DoModal() != mb::IDOK)
        return;
    // The row keeps its place even if the surname changed; the sorted order returns with the next
    // FillList. The Stop column needs no update, as the dialog does not change the block.
    m_list->SetItemText(row, 0, dlg.m_strPriezvisko);
    m_list->SetItemText(row, 1, dlg.m_strMeno);
}

void CUzivateliaDlg::OnDelete()
{
    long id = 0;
    const int row = SelectedRow(&id);
    if (row < 0)
        return;
    // ID 1 is the administrator, the same test CUzivatelDlg makes; he is refused before any
    // question is asked.
    if (id == 1) {
        ShowAppMessage(QStringLiteral("Správcu nemožno vymazať.  "), mb::OK, this);
        return;
    }
    if (AppMessageBox(nullptr, QStringLiteral("Určite vymazať užívateľa?  "), QStringLiteral("Vestoria"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;

    // The check and the delete are one transaction, so no record can name the
    // user in between. His own print choices go with him.
    long references = 0;
    try {
        CTransaction transaction(m_pDoc->m_session);
        for (const auto& ref : kUserReferences) {
            long n = 0;
            // Table and column names cannot be bound as parameters, so they are put into the text
            // from the fixed list above; only the ID is bound. A record naming the user as both
            // author and handler counts twice, which does no harm since only zero matters.
            QueryScalar(DbType::I4, &n, m_pDoc->m_session,
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                            .arg(QLatin1String(ref[0]), QLatin1String(ref[1])),
                        {static_cast<qlonglong>(id)});
            references += n;
        }
        if (references == 0) {
            // His settings and the user himself go in one commit. With references found neither
            // DELETE runs and the transaction ends without a commit.
            ExecuteSql(m_pDoc->m_session, QStringLiteral("DELETE FROM LastSetting WHERE ID_Uzivatel = ?"),
                       {static_cast<qlonglong>(id)});
            ExecuteSql(m_pDoc->m_session, QStringLiteral("DELETE FROM Uzivatel WHERE ID = ?"),
                       {static_cast<qlonglong>(id)});
            transaction.Commit();
        }
    } catch (const CAppError&) {
        UserError("Problém pri zrušení záznamu v tabuľke \"Uzivatel\".", __LINE__);
        return;
    }
    // Shown after the try block has ended the transaction, so it is not held while the message
    // waits.
    if (references > 0) {
        ShowAppMessage(FormatC(QStringLiteral("Užívateľ \"%s %s\" má priradené dáta, nebude vymazaný.  "),
                               {m_list->GetItemText(row, 0), m_list->GetItemText(row, 1)}),
                       mb::OK, this);
        return;
    }
    m_list->DeleteItem(row);
    SizeLastColumn();
    // The selection moves up by one: after deleting row 3 it is row 2, after row 0 the new first
    // row. An emptied list has nothing to select.
    if (m_list->GetItemCount() > 0)
        SelectListItem(*m_list, row > 0 ? row - 1 : 0);
}

void CUzivateliaDlg::OnBlokuj()
{
    long id = 0;
    const int row = SelectedRow(&id);
    if (row < 0)
        return;
    if (id == 1) {
        ShowAppMessage(QStringLiteral("Správcu nemožno blokovať.  "), mb::OK, this);
        return;
    }
    CUzivatelTable table;
    if (Failed(table.OpenUser(m_pDoc->m_session, m_pDoc->m_propsRowset, id))) {
        UserError("Problém s otvorením tabuľky \"Uzivatel\".", __LINE__);
        return;
    }
    if (table.MoveFirst() != S_OK) {
        UserError("Problém s najdením užívateľa.", __LINE__);
        return;
    }
    // The new state is the opposite of the flag just read from the database, not of the cell
    // shown: 0 becomes blocked, any other value is cleared. A change made elsewhere since the list
    // was filled is thus taken into account.
    const bool block = table.m_Blokuj == 0;
    table.Close();
    try {
        ExecuteSql(m_pDoc->m_session, QStringLiteral("UPDATE Uzivatel SET Blokuj = ? WHERE ID = ?"),
                   {block, static_cast<qlonglong>(id)});
    } catch (const CAppError&) {
        UserError("Problém so zápisom záznamu do tabuľky \"Uzivatel\".", __LINE__);
        return;
    }
    m_list->SetItemText(row, 2, block ? kBlocked : QString());
}
