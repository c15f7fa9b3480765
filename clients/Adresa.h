#pragma once
#include <QString>

class CTessaroDoc;

// The multi-line postal address of a client or a contact person, for a
// communication item, envelopes, labels and the posting sheet. Lines end with
// CR LF; a postal code is followed by two blanks so the city continues its
// line. A NULL column is left out with its separator, an empty one is not.
// After a call the four parts of that address stay readable (the posting
// sheet fills its fields from them).
class CAdresa
{
public:
    explicit CAdresa(CTessaroDoc& doc);

    QString GetPartnerAddress(long partnerId);
    // `ownAddress`: the person's private address; otherwise the person at the
    // employer's address.
    QString GetKontaktAddress(long kontaktId, bool ownAddress);

    QString m_strNazov;
    QString m_strUlica;
    QString m_strPSC; // a contact's code carries its two blanks, a client's does not
    QString m_strMesto;

private:
    void Clear();

    CTessaroDoc* m_pDoc;
};
