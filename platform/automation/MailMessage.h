#pragma once
#include "platform/automation/MailTypes.h"

#include <memory>

struct _GMimeMessage;
struct _GMimeObject;

// One mail parsed into its parts. The parsed copy is what callers change
// (an attachment removed): the bytes it came from are never touched.
class CMailMessage
{
public:
    // Any bytes give a message: what cannot be parsed is left out, never fatal.
    static CMailMessage Parse(const QByteArray& raw);
    CMailMessage();
    ~CMailMessage();
    CMailMessage(CMailMessage&&) noexcept;
    CMailMessage& operator=(CMailMessage&&) noexcept;
    CMailMessage(const CMailMessage&) = delete;
    CMailMessage& operator=(const CMailMessage&) = delete;

    QString SenderAddress() const;
    QString SenderName() const;
    std::vector<CMailRecipient> Recipients() const;
    QString Subject() const;
    // Without angle brackets; empty when the mail has none.
    QString MessageId() const;
    // Invalid when the mail has no readable Date.
    QDateTime Date() const;
    // A header as it stands in the mail, folding undone; empty when missing.
    QByteArray RawHeader(const char* name) const;

    // The readable text: the plain-text part, else the HTML part as text.
    QString Body() const;
    // Whether the mail has a text part whose text could be read (it may be blank).
    bool HasText() const;
    // Whether parts of the mail were left out: nested deeper than any real
    // mail (read from its headers only, quickly) or beyond the parser's own
    // limit. Its bytes are then the only whole copy.
    bool IsPartial() const { return m_bPartial; }

    int AttachmentCount() const;
    // A plain file name, never a path.
    QString AttachmentName(int index) const;
    // The decoded bytes (an attached mail as a message file).
    QByteArray AttachmentData(int index) const;
    void RemoveAttachment(int index);

    // The mail as a message file.
    QByteArray ToBytes() const;

private:
    struct Leaf;
    struct Scan;
    Scan Walk() const;

    _GMimeMessage* m_message = nullptr;
    bool m_bPartial = false;
};

// The deepest MIME nesting read part by part; a mail nested deeper is read
// from its headers only.
constexpr int kMailMaxNesting = 64;

// A name reduced to a plain file name: what follows the last "/" or "\",
// without control characters, bounded in length, never "." or "..".
// Empty when nothing usable is left.
QString PlainAttachmentName(const QString& name);

// Recipients typed or stored as text ("a@b.sk; Meno <c@d.sk>"). False, with
// the part that is not an address in `bad`, when any part does not parse.
bool ParseMailRecipients(const QString& text, std::vector<CMailRecipient>* out, QString* bad = nullptr);
// Recipients as text that ParseMailRecipients reads back the same: "Meno
// <a@b.sk>", the name quoted where it holds a separator or a special sign.
QString FormatMailRecipients(const std::vector<CMailRecipient>& recipients);

struct CMailDraft
{
    QString strFromName;
    QString strFromAddress;
    std::vector<CMailRecipient> to;
    QString strSubject;
    QString strBody;
    std::vector<CMailAttachmentData> attachments;
};

// The mail as it goes to the server: UTF-8 headers, names encoded for any
// reader, CRLF line ends, 7-bit-safe transfer encodings and a Message-ID of
// our own. Line breaks in the subject or names are dropped, so no value can
// add a header line.
QByteArray ComposeMail(const CMailDraft& draft, const QDateTime& date = QDateTime::currentDateTime());
