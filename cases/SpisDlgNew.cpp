// CSpisDlg: a new case file, its number and its series lock.
#include "cases/CaseNumbering.h"
#include "cases/KlientiPage.h"
#include "cases/Odmena2Page.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisDlg.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

namespace {

constexpr const char* kSource = "SpisDlg";

void ErrorAtFile(const QString& text, int line)
{
    ShowErrorBox(nullptr,
                 text + QStringLiteral("  \n\nSúbor: (%1 / %2)  ").arg(QString::fromUtf8(kSource)).arg(line));
}

} // namespace

CSpisDlg& CSpisDlg::ForAgenda(int druh, int typ, long partyId)
{
    m_nDruh = druh;
    m_nPartyTyp = typ;
    m_nPartyId = partyId;
    return *this;
}

bool CSpisDlg::RunNewRecord()
{
    CTessaroDoc& doc = Doc();
    auto numbering = std::make_unique<CCaseNumbering>();
    try {
        numbering->Open(doc.m_dataSource);
    } catch (const CAppError&) {
        ErrorAtFile(QStringLiteral("Problém s vytvorením objektu \"Session\""), __LINE__);
        return false;
    }
    const int druh = m_nDruh;
    const long row = CCaseNumbering::SeriesRow(doc.m_bCommonNumbering != 0, druh);
    for (;;) {
        try {
            if (!numbering->Reserve(row)) {
                ErrorAtFile(QStringLiteral("Problém s číslovaním spisov"), __LINE__);
                return false;
            }
            // A new case of this series whose dialog died still holds its
            // number; nobody will save it, and left until a start removes it
            // the counter would move past its number and leave a gap.
            const bool common = doc.m_bCommonNumbering != 0;
            QList<QVariant> series{numbering->m_nRok};
            if (!common)
                series << druh;
            RemoveAbandonedNewRows(
                doc, QStringLiteral("Spisy"),
                common ? QStringLiteral("Rok = ?") : QStringLiteral("Rok = ? AND ID_Druh = ?"), series);
            numbering->SkipTaken(common, druh);
            break;
        } catch (const CAppError& e) {
            // Waited for only while another workstation (or a new case open
            // here) holds the series or the data file; anything else, such as
            // a refused lock file, would fail on every retry: told once.
            if (!e.IsLockConflict()) {
                ShowErrorBox(nullptr, e.Description(), kSource, __LINE__);
                return false;
            }
            if (AppMessageBox(
                    nullptr,
                    QStringLiteral("Zápis nového spisu je uzamknutý.  \r\n\r\nOpakovať pokus o zápis?  "),
                    AppTitle(), mb::YESNO | mb::DEFBUTTON2) != mb::IDYES)
                return false;
        }
    }
    m_strPrefix = numbering->m_strPrefix;
    m_nCislo = numbering->m_nCislo;
    m_strPostfix = numbering->m_strPostfix;
    m_nRok = numbering->m_nRok;
    m_strCisloKey = QStringLiteral("%1%2").arg(m_nCislo).arg(m_nRok);
    m_pNumbering = std::move(numbering);
    m_bNewCase = true;
    const bool saved = RunInserted();
    // The series is free again whatever the end; the connection goes too.
    m_pNumbering.reset();
    m_bNewCase = false;
    return saved;
}

long CSpisDlg::InsertRecord()
{
    if (!m_bNewCase || !m_pNumbering)
        return 0;
    CTessaroDoc& doc = Doc();
    long id = 0;
    try {
        CTransaction transaction(doc.m_session);
        id = m_pNumbering->InsertCase(doc.m_session, m_nDruh);
        MarkNewRow(QStringLiteral("Spisy"), id);
        transaction.Commit();
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s tabuľkou \"Spisy\"."), kSource, __LINE__);
        return 0;
    }
    doc.m_Context[OwnerLinkIds::CurrentSpisId] = static_cast<int>(id);
    m_nAutor = doc.m_nUserID;
    m_nVybavuje = doc.m_nUserID;
    if (m_nPartyId != 0)
        CKlientiPage::AddClient(doc, id, m_nPartyTyp, m_nPartyId, 0, true);
    try {
        CCommand fee(doc.m_session);
        fee.Prepare(QStringLiteral("SELECT Poplatok FROM Spisy_rezia WHERE ID = ?"), CCommand::kReadOnly);
        fee.Bind(1, m_nDruh);
        if (fee.Step())
            m_pOdmena->Odmena2()->m_dRezia = fee.Value(0).toDouble();
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
    }
    return id;
}

bool CSpisDlg::WriteAfterPages()
{
    // Only a committed save takes the number: any other end leaves the series as it was.
    if (m_bNewCase && m_pNumbering)
        m_pNumbering->Advance(Doc().m_session, m_nCislo, m_nRok);
    return true;
}

bool CSpisDlg::DiscardNewRecord(long id)
{
    if (m_bNewCase && m_pNumbering) {
        try {
            // Invoices made from the new case keep it, and its number is taken.
            if (HasInvoices(Doc().m_session, id)) {
                m_pNumbering->Advance(m_pNumbering->m_nCislo, m_pNumbering->m_nRok);
                KeepNewRow();
                return false;
            }
        } catch (const CAppError& e) {
            REPORT_COM_ERROR(e);
            return false;
        }
    }
    return DeleteRecord(id);
}
