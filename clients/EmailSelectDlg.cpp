/*
 * Lists the addresses of one owner and hands back a single chosen line. OnInitDialog runs up to
 * two queries through AddRows: the owner's own rows and, for a client, the work addresses of its
 * contact persons, which follow below the own ones. The lines keep the order in which the rows are
 * read. OnOK copies the selected line to m_strEmail before it ends the dialog.
 */
#include "clients/EmailSelectDlg.h"

#include "clients/EmailTable.h"
#include "core/TessaroDoc.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QVariant Param(long value)
{
    return QVariant::fromValue<qlonglong>(value);
}

} // namespace

CEmailSelectDlg::CEmailSelectDlg(CTessaroDoc& doc, long ownerId, int subjekt, QWidget* parent)
    : CDialog(parent), m_nOwnerId(ownerId), m_nSubjekt(subjekt), m_pDoc(&doc), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("e-mail adresa"));
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    QDialogButtonBox* buttons = NewOkCancelBox(this);
    if (auto* cancel = buttons->findChild<QPushButton*>(QStringLiteral("2")))
        cancel->setText(QStringLiteral("Storno"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(300, 220);
}

void CEmailSelectDlg::AddRows(CEmailTable& table)
{
    table.Open(m_pDoc->m_session, m_pDoc->m_propsRowset);
    long hr = S_OK;
    while ((hr = table.MoveNext()) == S_OK) {
        const long read = table.GetData(1);
        if (Failed(read))
            throw CAppError(read, table.LastError(), QStringLiteral("SQLite"));
        // An empty address is a line of its own; a NULL one is no address at all.
        if (table.HasEmail())
            m_list->addItem(table.m_email);
    }
    if (Failed(hr))
        throw CAppError(hr, table.LastError(), QStringLiteral("SQLite"));
}

bool CEmailSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    try {
        // With a value outside 1 to 3 neither query runs and the list opens empty.
        if (m_nSubjekt >= 1 && m_nSubjekt <= 3) {
            CEmailTable own;
            own.m_strWhere = QStringLiteral("ID_Subjekt = ? AND Subjekt = ?");
            own.SetParameters({Param(m_nOwnerId), Param(m_nSubjekt)});
            AddRows(own);
        }
        if (m_nSubjekt == 1) {
            // A client is also reached through its contact persons at work.
            CEmailTable work;
            // Replaces the default command, because the filter needs Kontakt.ID_Partner. The
            // columns carry their table's name since both tables have an ID.
            work.m_strSQL =
                QStringLiteral("SELECT Email.ID, Email.ID_Subjekt, Email.Subjekt, Email.email FROM "
                               "Email INNER JOIN Kontakt ON Email.ID_Subjekt = Kontakt.ID");
            work.m_strWhere = QStringLiteral("Kontakt.ID_Partner = ? AND Email.Subjekt = 3");
            work.SetParameters({Param(m_nOwnerId)});
            AddRows(work);
        }
    } catch (const CAppError&) {
        ShowErrorBox(this, QStringLiteral("Problém s tabuľkou \"Email\"."), __FILE__, __LINE__);
    }
    // The first line is selected from the start, so OK pressed at once returns it.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    return true;
}

void CEmailSelectDlg::OnOK()
{
    // With nothing selected, as in an empty list, m_strEmail keeps the value it had.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty())
        m_strEmail = selected.first()->text();
    EndDialog(mb::IDOK);
}
