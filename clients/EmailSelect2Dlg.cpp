/*
 * Offers the stored addresses of the current case's persons, or of the client and contact person
 * at hand, for multiple choice. OnInitDialog takes the owners' IDs from the document's context and
 * from Spisy2Klient and passes each with the filter for its kind to AddAddresses, which reads the
 * Email rows; AddLine sorts each address in as it arrives. OnOK turns the selected lines into
 * m_strEmails, which a caller reads once the dialog has ended with IDOK.
 */
#include "clients/EmailSelect2Dlg.h"

#include "clients/EmailTable.h"
#include "clients/Spisy2KlientTable.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/SlovakCollation.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Clients and contact persons are numbered in tables of their own, so one ID can stand for one of
// each. Subjekt tells whose address a row is: 1 a client's, 2 or 3 a contact person's.
const QString kPartnerFilter = QStringLiteral("ID_Subjekt = ? AND Subjekt = 1");
const QString kKontaktFilter = QStringLiteral("ID_Subjekt = ? AND (Subjekt = 2 OR Subjekt = 3)");

constexpr int kKlientTypPartner = 1;
constexpr int kKlientTypKontakt = 2;

} // namespace

CEmailSelect2Dlg::CEmailSelect2Dlg(CTessaroDoc& doc, QWidget* parent)
    : CDialog(parent), m_pDoc(&doc), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("e-mail adresa"));
    m_list->setObjectName(QStringLiteral("1005"));
    // A click toggles a line.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    QDialogButtonBox* buttons = NewOkCancelBox(this);
    if (auto* cancel = buttons->findChild<QPushButton*>(QStringLiteral("2")))
        cancel->setText(QStringLiteral("Storno"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(300, 220);
}

void CEmailSelect2Dlg::AddLine(const QString& text)
{
    // Walks up from the end past the lines that sort after the new one. With a and c in the list,
    // b starts at row 2, passes c and goes in at row 1. An equal line is not passed, so duplicates
    // stay, the later one below.
    int row = m_list->count();
    while (row > 0 && SlovakCompare(m_list->item(row - 1)->text(), text) > 0)
        --row;
    m_list->insertItem(row, text);
}

void CEmailSelect2Dlg::AddAddresses(long ownerId, const QString& filter)
{
    CEmailTable table;
    table.m_strWhere = filter;
    table.SetParameters({QVariant::fromValue<qlonglong>(ownerId)});
    table.Open(m_pDoc->m_session, m_pDoc->m_propsRowset);
    // Any result but S_OK ends the loop; the check after it tells the end of the rows from a
    // failed read.
    long hr = S_OK;
    while ((hr = table.MoveNext()) == S_OK) {
        const long read = table.GetData(1);
        if (Failed(read))
            throw CAppError(read, table.LastError(), QStringLiteral("SQLite"));
        if (table.HasEmail() && !table.m_email.isEmpty())
            AddLine(table.m_email);
    }
    if (Failed(hr))
        throw CAppError(hr, table.LastError(), QStringLiteral("SQLite"));
}

bool CEmailSelect2Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const auto& context = m_pDoc->m_Context;
    const long spisId = context[OwnerLinkIds::CurrentSpisId];
    // An error ends the reading but not the dialog: it is reported, and the lines added before it
    // can still be chosen.
    try {
        if (spisId == 0) {
            if (const long partnerId = context[OwnerLinkIds::CurrentPartnerId])
                AddAddresses(partnerId, kPartnerFilter);
            if (const long kontaktId = context[OwnerLinkIds::CurrentKontaktId])
                AddAddresses(kontaktId, kKontaktFilter);
        }
        // Every person of the case as often as the case names it: a client who
        // is also another party is listed twice.
        CSpisy2KlientTable persons;
        persons.m_strWhere = QStringLiteral("ID_Spis = ?");
        persons.SetParameters({QVariant::fromValue<qlonglong>(spisId)});
        persons.Open(m_pDoc->m_session, m_pDoc->m_propsRowset);
        long hr = S_OK;
        while ((hr = persons.MoveNext()) == S_OK) {
            const long read = persons.GetData(1);
            if (Failed(read))
                throw CAppError(read, persons.LastError(), QStringLiteral("SQLite"));
            const long id = persons.KlientId();
            if (id == 0)
                continue;
            if (persons.Typ() == kKlientTypPartner)
                AddAddresses(id, kPartnerFilter);
            else if (persons.Typ() == kKlientTypKontakt)
                AddAddresses(id, kKontaktFilter);
        }
        if (Failed(hr))
            throw CAppError(hr, persons.LastError(), QStringLiteral("SQLite"));
    } catch (const CAppError& e) {
        ReportComError(e, __FILE__, __LINE__);
    }
    return true;
}

void CEmailSelect2Dlg::OnOK()
{
    QStringList chosen;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            chosen << m_list->item(row)->text();
    }
    m_strEmails = chosen.join(QLatin1Char(';'));
    EndDialog(mb::IDOK);
}
