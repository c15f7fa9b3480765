#pragma once
// The addressee of a communication item: the address text the item shows
// and keeps, and the e-mail address a sent item goes to.
#include <QString>

#include <optional>

class CTessaroDoc;
class QWidget;

// Who an item is addressed to (Posta.ID_AdrPartner, ID_AdrKontakt, Privat).
struct PostaAddressee
{
    long nPartner = 0;
    long nKontakt = 0;
    bool bPrivat = false; // the contact person's own address
};

// The address text with the separator line and the address of the other
// party appended, unless it ends with them already.
QString WithSid(const QString& text, const QString& sid);

// The address edit shows line feeds; the row keeps CR LF as the addresses are made.
QString AddressForEdit(const QString& text);
QString AddressForRow(const QString& text);

// The item's address text: the addressee's address (`text` when there is no
// addressee) and the other party's address after it. `name`, when given,
// gets whom that address names (the client's name line, the contact
// person's line); empty without an addressee.
QString PostaAddressText(CTessaroDoc& doc, const PostaAddressee& to, const QString& text, const QString& sid,
                         QString* name = nullptr);

// The recipient's e-mail address in `email`, chosen when the addressee has
// any (left empty otherwise); false when the choice was cancelled or failed.
bool ChoosePostaEmail(CTessaroDoc& doc, const PostaAddressee& to, QWidget* parent, QString& email);

// "&Preradiť" of a new item whose addressee (`to`) names a row that went
// meanwhile; nothing when none went. The letter goes to whom its address
// names, so an addressee that was the item's owner (`owner`, its client and
// contact person until now) takes the chosen owner (`chosen`) whole, as an
// item made from that one's own tab has it: the chosen contact person with
// her own employer, else the chosen client, at the employer's address. Any
// other addressee, or the owner with no client or person chosen, becomes
// none, and the caller keeps the address text as shown.
std::optional<PostaAddressee> RefiledAddressee(CTessaroDoc& doc, const PostaAddressee& to,
                                               const PostaAddressee& owner, const PostaAddressee& chosen);
