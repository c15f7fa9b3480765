/*
 * Works out the address text of a communication item and the e-mail address it goes to, from a
 * client id, a contact person id and a private flag. PostaAddressText reads the address and has
 * WithSid append the other party's; ChoosePostaEmail counts the stored e-mail addresses before it
 * asks the user; RefiledAddressee replaces an addressee whose row is gone. The address text
 * prefers the contact person to the client, while the e-mail choice goes by the client when one is
 * set and the private flag is off.
 */
#include "communication/PostaAddressee.h"

#include "clients/Adresa.h"
#include "clients/EmailSelectDlg.h"
#include "core/ClientLinks.h"
#include "core/GoneRows.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

namespace {

// WithSid both writes this line and looks for it at the end of the text, so a changed separator
// would no longer be recognised in addresses already stored.
const QString kSeparator = QString(24, QLatin1Char('=')) + QStringLiteral("\r\n");

QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// The address chosen among the owner's ones; true with `email` empty when it has none.
bool ChooseAmong(CTessaroDoc& doc, long owner, int subjekt, long count, QWidget* parent, QString& email)
{
    // Having no address is not a failure: the caller goes on with `email` as it was.
    if (count == 0)
        return true;
    CEmailSelectDlg dlg(doc, owner, subjekt, parent);
    if (dlg.DoModal() != mb::IDOK)
        return false;
    email = dlg.m_strEmail;
    return true;
}

// Counts the client's own addresses (Subjekt 1) and those of its contact persons (Subjekt 3). With
// 0 own and 2 of the staff the choice still opens.
bool ChoosePartnerEmail(CTessaroDoc& doc, long partner, QWidget* parent, QString& email)
{
    long own = 0, staff = 0;
    try {
        QueryScalar(DbType::I4, &own, doc.m_session,
                    QStringLiteral("SELECT COUNT(*) FROM Email WHERE ID_Subjekt = ? AND Subjekt = 1"),
                    {Id(partner)});
        QueryScalar(
            DbType::I4, &staff, doc.m_session,
            QStringLiteral("SELECT COUNT(*) FROM Email INNER JOIN Kontakt ON Email.ID_Subjekt = Kontakt.ID "
                           "WHERE Kontakt.ID_Partner = ? AND Email.Subjekt = 3"),
            {Id(partner)});
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return false;
    }
    return ChooseAmong(doc, partner, 1, own + staff, parent, email);
}

bool ChooseKontaktEmail(CTessaroDoc& doc, long kontakt, bool privat, QWidget* parent, QString& email)
{
    // 2 marks the person's private addresses, 3 the ones that also count for her employer.
    const int subjekt = privat ? 2 : 3;
    long count = 0;
    try {
        QueryScalar(DbType::I4, &count, doc.m_session,
                    QStringLiteral("SELECT COUNT(*) FROM Email WHERE ID_Subjekt = ? AND Subjekt = ?"),
                    {Id(kontakt), subjekt});
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return false;
    }
    return ChooseAmong(doc, kontakt, subjekt, count, parent, email);
}

// Whether a row the addressee names went; a read that fails says no (the save checks them anyway).
bool AddresseeGone(CTessaroDoc& doc, const PostaAddressee& to)
{
    try {
        return (to.nKontakt != 0 && !RowExists(doc.m_session, QStringLiteral("Kontakt"), to.nKontakt)) ||
               (to.nPartner != 0 && !RowExists(doc.m_session, QStringLiteral("Partner"), to.nPartner));
    } catch (const CAppError&) {
        return false;
    }
}

// The contact person's employer; `known` when it cannot be read.
long Employer(CTessaroDoc& doc, long kontakt, long known)
{
    try {
        return KontaktEmployer(doc.m_session, kontakt);
    } catch (const CAppError&) {
        return known;
    }
}

} // namespace

// Can be run again on its own result. "A" with sid "S" becomes "A", a line break, the separator
// and "S"; a second call finds that ending and returns the text unchanged. A text that already
// ends in a line feed gets no further break.
QString WithSid(const QString& text, const QString& sid)
{
    if (sid.isEmpty())
        return text;
    // Saved after a send, the text ends with them already (or is only the address).
    if (text == sid || text.endsWith(kSeparator + sid))
        return text;
    if (text.isEmpty())
        return sid;
    return text + (text.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\r\n")) + kSeparator + sid;
}

QString AddressForEdit(const QString& text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString AddressForRow(const QString& text)
{
    // Going through line feeds first keeps an existing CR LF from turning into CR CR LF, so mixed
    // line ends come out uniform.
    QString stored = AddressForEdit(text);
    return stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString PostaAddressText(CTessaroDoc& doc, const PostaAddressee& to, const QString& text, const QString& sid,
                         QString* name)
{
    // The given text survives only when neither id is set; otherwise the address read below
    // replaces it.
    QString address = text;
    QString named;
    CAdresa adresa(doc);
    if (to.nKontakt != 0) {
        address = adresa.GetKontaktAddress(to.nKontakt, to.bPrivat);
        // At the employer's address the person's line follows the employer's name, if any.
        named = to.bPrivat ? adresa.m_strNazov
                           : address.split(QStringLiteral("\r\n")).value(adresa.m_strNazov.isEmpty() ? 0 : 1);
    } else if (to.nPartner != 0) {
        address = adresa.GetPartnerAddress(to.nPartner);
        named = adresa.m_strNazov;
    }
    if (name)
        *name = named.trimmed();
    return WithSid(address, sid);
}

bool ChoosePostaEmail(CTessaroDoc& doc, const PostaAddressee& to, QWidget* parent, QString& email)
{
    // A person without a client, or one written to privately, is looked up by her own id. A person
    // with a client goes through the client, whose count includes the staff addresses.
    if (to.bPrivat || (to.nKontakt != 0 && to.nPartner == 0))
        return ChooseKontaktEmail(doc, to.nKontakt, to.bPrivat, parent, email);
    if (to.nPartner != 0)
        return ChoosePartnerEmail(doc, to.nPartner, parent, email);
    return true;
}

std::optional<PostaAddressee> RefiledAddressee(CTessaroDoc& doc, const PostaAddressee& to,
                                               const PostaAddressee& owner, const PostaAddressee& chosen)
{
    // No value means that nothing has to change; an empty PostaAddressee, returned below, means
    // that the link is to be dropped.
    if (!AddresseeGone(doc, to))
        return std::nullopt;
    // The address names the contact person, else the client.
    const bool wasOwner = to.nKontakt != 0 ? to.nKontakt == owner.nKontakt : to.nPartner == owner.nPartner;
    // With the addressee client 5 and person 9, and the owner client 5 without a person, 9 is
    // compared with 0: not the owner, so the addressee becomes none.
    if (!wasOwner)
        return PostaAddressee{};
    // A case file chosen names its party alone: a contact person's employer is read.
    if (chosen.nKontakt != 0)
        return PostaAddressee{.nPartner = Employer(doc, chosen.nKontakt, chosen.nPartner),
                              .nKontakt = chosen.nKontakt};
    return PostaAddressee{.nPartner = chosen.nPartner};
}
