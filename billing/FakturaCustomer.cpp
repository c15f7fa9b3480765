/*
 * Builds the customer block of a new invoice from the client of a case file. Spisy2Klient gives
 * the client's type and ID, and the type decides whether the partner or the contact query reads
 * the name and address. A case file without a client, a client row that is gone or another type
 * gives an empty block, while a failed read of a row raises CAppError.
 */
#include "billing/FakturaCustomer.h"

#include "clients/Spisy2KlientTable.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "core/queries/KontaktTitulQuery.h"
#include "documents/WordPartnerQuery.h"
#include "platform/sys/AppError.h"

namespace {

// Spisy2Klient.Typ of a case file's client.
constexpr int kClientCompany = 1;
// A person fills the address block only; the three tax numbers stay empty.
constexpr int kClientPerson = 2;

} // namespace

CustomerBlock ReadCustomerBlock(CTessaroDoc& doc, long spisId)
{
    CustomerBlock block;
    CSpisy2KlientTable client;
    client.m_strWhere = QStringLiteral("ID_Spis = ? AND Klient = True");
    client.SetParameters({IdParam(spisId)});
    client.Open(doc.m_session, doc.m_propsRowset);
    if (client.MoveNext() != S_OK)
        return block;
    if (const long hr = client.GetData(1); Failed(hr))
        throw CAppError(hr, client.LastError(), QStringLiteral("SQLite"));
    // Type and ID are copied out before Close, as the second query runs after this one is closed.
    const int typ = client.Typ();
    const long klientId = client.KlientId();
    client.Close();
    const QString crlf = QStringLiteral("\r\n");
    // Blank parts leave no line behind.
    const auto part = [](const QString& text) { return text.trimmed().isEmpty() ? QString() : text; };
    if (typ == kClientCompany) {
        CWordPartnerQuery partner;
        partner.m_strWhere = QStringLiteral("Partner.ID = ?");
        partner.SetParameters({IdParam(klientId)});
        partner.Open(doc.m_session, doc.m_propsRowset);
        if (partner.MoveNext() != S_OK)
            return block;
        if (const long hr = partner.GetData(1); Failed(hr))
            throw CAppError(hr, partner.LastError(), QStringLiteral("SQLite"));
        // The select's texts: 1 Nazov, 4 the legal form, 5 ICO, 6 DIC, 7 Ulica, 8 Mesto, 9 PSC, 11 ICDPH.
        const auto text = [&partner, &part](int n) {
            return partner.GetStatus(n) != DBSTATUS_S_ISNULL ? part(partner.Text(n)) : QString();
        };
        // Legal form follows the name on the same line, the rest go on lines of their own. "Alfa",
        // "s.r.o.", no street, "Nitra" and "94901" give three lines: "Alfa s.r.o.", "Nitra",
        // "94901".
        block.strBlock = SuffixIfNotEmpty(text(1), QString()) +
                         PrefixIfNotEmpty(QStringLiteral(" "), text(4)) + PrefixIfNotEmpty(crlf, text(7)) +
                         PrefixIfNotEmpty(crlf, text(8)) + PrefixIfNotEmpty(crlf, text(9));
        // Unlike text, this keeps a blank value as stored; just NULL becomes an empty string.
        const auto stored = [&partner](int n) {
            return partner.GetStatus(n) != DBSTATUS_S_ISNULL ? partner.Text(n) : QString();
        };
        block.strIco = stored(5);
        block.strDic = stored(6);
        block.strIcdph = stored(11);
    } else if (typ == kClientPerson) {
        using T = CKontaktTitulAccessor;
        CKontaktTitulQuery kontakt;
        kontakt.m_strWhere = QStringLiteral("Kontakt.ID = ?");
        kontakt.SetParameters({IdParam(klientId)});
        kontakt.Open(doc.m_session, doc.m_propsRowset);
        if (kontakt.MoveNext() != S_OK)
            return block;
        if (const long hr = kontakt.GetData(1); Failed(hr))
            throw CAppError(hr, kontakt.LastError(), QStringLiteral("SQLite"));
        // The status is looked up by column and the value comes from the bound member, so both
        // arguments must name the same column.
        const auto text = [&kontakt, &part](int col, const QString& value) {
            return kontakt.GetStatus(col) != DBSTATUS_S_ISNULL ? part(value) : QString();
        };
        const QString blank = QStringLiteral(" ");
        // Each name part is followed by one blank, the last one too.
        block.strBlock = SuffixIfNotEmpty(text(T::colTitulNazov, kontakt.m_TitulNazov), blank) +
                         SuffixIfNotEmpty(text(T::colMeno, kontakt.m_Meno), blank) +
                         SuffixIfNotEmpty(text(T::colPriezvisko, kontakt.m_Priezvisko), blank) +
                         PrefixIfNotEmpty(crlf, text(T::colUlica, kontakt.m_Ulica)) +
                         PrefixIfNotEmpty(crlf, text(T::colMesto, kontakt.m_Mesto)) +
                         PrefixIfNotEmpty(crlf, text(T::colPSC, kontakt.m_PSC));
    }
    return block;
}
