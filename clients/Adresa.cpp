/*
 * Builds a postal address as text from a single database row, for a client or for a contact
 * person. Both public methods first clear the four address parts, then read the row through
 * ReadRow and append each column that is not NULL, filling the parts along the way. No row gives
 * an empty text without a message, while a database error shows a message box.
 */
#include "clients/Adresa.h"

#include "clients/KontaktAdresaQuery.h"
#include "clients/PartnerAdresaQuery.h"
#include "core/TessaroDoc.h"
#include "platform/ui/MessageService.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kAfterPsc = QStringLiteral("  ");

// Opens the query and fetches its one row; false when there is none. Raises CAppError.
template <class TQuery> bool ReadRow(TQuery& q, CTessaroDoc& doc)
{
    q.Open(doc.m_session, doc.m_propsRowset);
    // There are three outcomes: a failure code is thrown with the query's error text, S_OK means a
    // row was fetched, and any other success code means there is none.
    const long hr = q.MoveNext();
    if (Failed(hr))
        throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
    return hr == S_OK;
}

} // namespace

CAdresa::CAdresa(CTessaroDoc& doc) : m_pDoc(&doc)
{
}

void CAdresa::Clear()
{
    m_strNazov.clear();
    m_strUlica.clear();
    m_strPSC.clear();
    m_strMesto.clear();
}

QString CAdresa::GetPartnerAddress(long partnerId)
{
    // Cleared before the query, so that the parts of the previous address do not survive when no
    // row is found.
    Clear();
    QString result;
    try {
        CPartnerAdresaQuery q(partnerId);
        if (!ReadRow(q, *m_pDoc))
            return result;
        // Without a name the legal form alone means nothing: no name line.
        if (q.Known(1)) {
            m_strNazov = q.Text(1);
            if (q.Known(2))
                m_strNazov += QStringLiteral(" ") + q.Text(2);
            result += m_strNazov + kLineEnd;
        }
        if (q.Known(3)) {
            m_strUlica = q.Text(3);
            result += m_strUlica + kLineEnd;
        }
        // Column 5 is taken before column 4 because the postal code precedes the city: "81101" and
        // "Bratislava" give the line "81101  Bratislava".
        if (q.Known(5)) {
            m_strPSC = q.Text(5);
            result += m_strPSC + kAfterPsc;
        }
        if (q.Known(4)) {
            m_strMesto = q.Text(4);
            result += m_strMesto + kLineEnd;
        }
        if (q.Known(6))
            result += q.Text(6) + kLineEnd;
    } catch (const CAppError&) {
        // The error ends here; the caller gets whatever text was built before it, which is empty
        // if reading the row failed.
        ShowErrorBox(nullptr, QStringLiteral("Problém s generovaním adresy Partnera."), __FILE__, __LINE__);
    }
    return result;
}

QString CAdresa::GetKontaktAddress(long kontaktId, bool ownAddress)
{
    Clear();
    QString result;
    try {
        CKontaktAdresaQuery q(kontaktId);
        if (!ReadRow(q, *m_pDoc))
            return result;
        // Each of the first two parts brings its own trailing blank, so a NULL one leaves no gap.
        QString person;
        if (q.Known(3))
            person += q.Text(3) + QStringLiteral(" ");
        if (q.Known(2))
            person += q.Text(2) + QStringLiteral(" ");
        if (q.Known(1))
            person += q.Text(1);

        // The person's own columns, or the employer's.
        int ulica = 4, mesto = 5, psc = 6, stat = 7;
        if (ownAddress) {
            m_strNazov = person;
            result += m_strNazov + kLineEnd;
        } else {
            // The same code below serves both addresses through these column numbers. In this
            // branch m_strNazov holds the employer's name, or stays empty if that is NULL, and the
            // person appears only in the returned text.
            ulica = 10, mesto = 11, psc = 12, stat = 13;
            if (q.Known(8)) {
                m_strNazov = q.Text(8);
                if (q.Known(9))
                    m_strNazov += QStringLiteral(" ") + q.Text(9);
                result += m_strNazov + kLineEnd;
            }
            // The person line is written even when it is empty.
            result += person + kLineEnd;
        }
        if (q.Known(ulica)) {
            m_strUlica = q.Text(ulica);
            result += m_strUlica + kLineEnd;
        }
        if (q.Known(psc)) {
            m_strPSC = q.Text(psc) + kAfterPsc;
            result += m_strPSC;
        }
        if (q.Known(mesto)) {
            m_strMesto = q.Text(mesto);
            result += m_strMesto + kLineEnd;
        }
        if (q.Known(stat))
            result += q.Text(stat) + kLineEnd;
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s generovaním adresy Kontaktu."), __FILE__, __LINE__);
    }
    return result;
}
