/*
 * Parses, reads, edits and composes mail through GMime. Parse builds the message tree that a
 * CMailMessage owns, and the body and attachment methods walk that tree afresh on each call, so
 * attachment indexes describe its present state. Recipient text is turned into a list and back by
 * ParseMailRecipients and FormatMailRecipients, while ComposeMail builds a separate tree from a
 * draft and returns only its bytes. GMime objects are reference counted: what is created here is
 * released here, and what a getter returns is borrowed. GMime must be initialised first, which the
 * entry points do through EnsureGMime.
 */
#include "platform/automation/MailMessage.h"

#include "platform/automation/MailGMime.h"

#include <QMimeDatabase>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cstring>
#include <mutex>

void EnsureGMime()
{
    // Mail is handled on worker threads: the first caller initialises the library and others wait
    // until it is done.
    static std::once_flag once;
    std::call_once(once, [] {
        g_mime_init();
    });
}

namespace {

constexpr int kMaxNameLength = 150;

QString FromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// No value we put into a header may carry a line break of its own.
QString OneLine(const QString& text)
{
    QString out = text;
    // The pair goes first, so "a\r\nb" becomes "a b" with one space. A break left in a value could
    // start a header of its own when the mail is written.
    out.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out.trimmed();
}

QString LfOnly(QString text)
{
    // The pair goes first; otherwise one CRLF would turn into two line breaks.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Appends to the list, so several headers can be gathered into one. Groups are flattened by
// recursion and their own names dropped: a group of two mailboxes adds two entries. Addresses come
// out trimmed and in lower case, whatever the mail wrote.
void AddAddresses(InternetAddressList* list, std::vector<CMailRecipient>* out)
{
    if (!list)
        return;
    const int n = internet_address_list_length(list);
    for (int i = 0; i < n; ++i) {
        InternetAddress* ia = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_GROUP(ia)) {
            AddAddresses(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(ia)), out);
        } else if (INTERNET_ADDRESS_IS_MAILBOX(ia)) {
            CMailRecipient r;
            r.strAddress = FromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(ia))).trimmed().toLower();
            r.strName = OneLine(FromUtf8(internet_address_get_name(ia)));
            out->push_back(std::move(r));
        }
    }
}

QByteArray StreamBytes(GMimeStream* stream)
{
    // The array belongs to the stream, so the bytes are copied out before the caller releases it.
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->data), static_cast<qsizetype>(bytes->len))
                 : QByteArray();
}

// A part that is inline or carries no disposition does not count as marked.
bool IsMarkedAttachment(GMimeObject* obj)
{
    GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(obj);
    return disposition && g_mime_content_disposition_is_attachment(disposition);
}

} // namespace

// Both pointers are borrowed from the message tree: they hold no reference and must not be used
// once the tree has changed.
struct CMailMessage::Leaf
{
    GMimeObject* object = nullptr;
    GMimeObject* parent = nullptr; // the multipart holding it; nullptr at the root
};

// What one walk found: the part shown as the text, null if there is none, and the attachments in
// the order they stand in the mail. The attachment index used by the public methods is a position
// in this vector.
struct CMailMessage::Scan
{
    GMimeObject* body = nullptr;
    bool bodyIsHtml = false;
    std::vector<Leaf> attachments;
};

// Flattens the multiparts into leaves, depth first, then sorts the leaves into one body,
// attachments and parts that are neither. Everything that counts, names, reads or removes
// attachments goes through here, so they agree on what each index means.
CMailMessage::Scan CMailMessage::Walk() const
{
    std::vector<Leaf> leaves;
    // An attached mail is one leaf: its own parts belong to it, not to us.
    auto visit = [&](auto&& self, GMimeObject* obj, GMimeObject* parent) -> void {
        if (!obj)
            return;
        if (GMIME_IS_MULTIPART(obj)) {
            GMimeMultipart* multipart = GMIME_MULTIPART(obj);
            const int n = g_mime_multipart_get_count(multipart);
            for (int i = 0; i < n; ++i)
                self(self, g_mime_multipart_get_part(multipart, i), obj);
        } else {
            leaves.push_back({obj, parent});
        }
    };
    // The lambda is handed to itself because it cannot call itself by name. Without a message
    // there are no leaves, and the scan comes back empty.
    visit(visit, m_message ? g_mime_message_get_mime_part(m_message) : nullptr, nullptr);

    Scan scan;
    // A text part with a file name or an attachment mark is a file that was sent along, not the
    // text of the mail.
    auto bodyCandidate = [](GMimeObject* obj, const char* subtype) {
        return GMIME_IS_TEXT_PART(obj) && !IsMarkedAttachment(obj) &&
               !g_mime_part_get_filename(GMIME_PART(obj)) &&
               g_mime_content_type_is_type(g_mime_object_get_content_type(obj), "text", subtype);
    };
    // All leaves are searched for plain text before HTML is considered, so a plain part wins even
    // if it stands after the HTML one.
    for (const Leaf& leaf : leaves)
        if (!scan.body && bodyCandidate(leaf.object, "plain"))
            scan.body = leaf.object;
    for (const Leaf& leaf : leaves)
        if (!scan.body && bodyCandidate(leaf.object, "html")) {
            scan.body = leaf.object;
            scan.bodyIsHtml = true;
        }
    // With a mixed mail holding an alternative of plain and HTML followed by a PDF, the plain part
    // is the body, the PDF is attachment 0, and the HTML is neither: it is unnamed, unmarked text,
    // so it is left out rather than offered as a file.
    for (const Leaf& leaf : leaves) {
        if (leaf.object == scan.body)
            continue;
        GMimeObject* obj = leaf.object;
        // The type is tested first because an attached mail is no GMimePart; not being text, it
        // counts as an attachment anyway.
        const bool named = GMIME_IS_PART(obj) && g_mime_part_get_filename(GMIME_PART(obj));
        const bool text = g_mime_content_type_is_type(g_mime_object_get_content_type(obj), "text", "*");
        if (named || !text || IsMarkedAttachment(obj))
            scan.attachments.push_back(leaf);
    }
    return scan;
}

namespace {

// The value of a boundary parameter in a Content-Type value, quoted or not.
QByteArray BoundaryOf(const QByteArray& value)
{
    // The search runs on a lower-case copy of equal length, so the position also fits the
    // original, whose case must be kept: boundaries are case-sensitive. From `; boundary="a b"; x`
    // comes `a b`, and from `; boundary=a;x` comes `a`.
    const qsizetype at = value.toLower().indexOf("boundary=");
    if (at < 0)
        return {};
    QByteArray rest = value.mid(at + 9).trimmed();
    if (rest.startsWith('"')) {
        const qsizetype end = rest.indexOf('"', 1);
        return end < 0 ? rest.mid(1) : rest.mid(1, end - 1);
    }
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != ';' && rest[end] != ' ' && rest[end] != '\t' && rest[end] != '\r')
        ++end;
    return rest.left(end);
}

// Whether multiparts nest deeper than `limit`, in one pass over the lines
// (the parser's time grows with every level): each multipart declared opens
// a level, the closing line of its boundary ends it. Text that only looks
// like a declaration counts too: an estimate from above.
bool NestsDeeperThan(const QByteArray& raw, int limit)
{
    // Boundaries of the levels open at this point, outermost first; the size is the current depth.
    std::vector<QByteArray> open;
    const char* p = raw.constData();
    const char* const end = p + raw.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        QByteArrayView line(p, lineEnd - p);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() >= 13 && qstrnicmp(line.data(), "content-type:", 13) == 0) {
            // The value with its folded lines.
            QByteArray value = line.sliced(13).toByteArray();
            const char* next = nl ? nl + 1 : end;
            // A line starting with a space or tab continues the value, and the boundary often
            // stands there. Moving nl along makes the outer loop go on behind the folded lines
            // instead of reading them twice.
            while (next < end && (*next == ' ' || *next == '\t')) {
                const char* nl2 = static_cast<const char*>(memchr(next, '\n', static_cast<size_t>(end - next)));
                value += QByteArrayView(next, (nl2 ? nl2 : end) - next).toByteArray();
                nl = nl2;
                next = nl2 ? nl2 + 1 : end;
            }
            if (value.trimmed().toLower().startsWith("multipart/")) {
                open.push_back(BoundaryOf(value));
                // With a limit of 2 the third open multipart ends the scan, so the rest of a
                // deeply nested mail is not even read.
                if (static_cast<int>(open.size()) > limit)
                    return true;
            }
        } else if (line.size() > 4 && line.startsWith("--") && !open.empty()) {
            const QByteArrayView trimmed = line.trimmed();
            if (trimmed.endsWith("--")) {
                const QByteArrayView boundary = trimmed.sliced(2, trimmed.size() - 4);
                // Searched from the innermost level outwards. Ending an outer level also ends
                // those inside it: with A, B and C open, the closing line of B leaves only A.
                for (size_t i = open.size(); i-- > 0;)
                    if (QByteArrayView(open[i]) == boundary) {
                        open.resize(i);
                        break;
                    }
            }
        }
        p = nl ? nl + 1 : end;
    }
    return false;
}

// Cuts behind the first blank line, whichever line ending it uses, and keeps that line. In "A:
// 1\r\n\r\nx" the pair is found at 4, end becomes 6 and the first 8 bytes are returned. Without a
// blank line everything counts as headers.
QByteArray HeaderBlock(const QByteArray& raw)
{
    qsizetype end = raw.indexOf("\n\n");
    const qsizetype crlf = raw.indexOf("\r\n\r\n");
    if (crlf >= 0 && (end < 0 || crlf < end))
        end = crlf + 2;
    return end < 0 ? raw : raw.left(end + 2);
}

void NoteDroppedParts(gint64, GMimeParserWarning code, const gchar*, gpointer partial)
{
    // Only sets the flag and never clears it, so what Parse found out beforehand stands. Other
    // parser warnings are ignored.
    if (code == GMIME_CRIT_NESTING_OVERFLOW)
        *static_cast<bool*>(partial) = true;
}

} // namespace

CMailMessage CMailMessage::Parse(const QByteArray& raw)
{
    EnsureGMime();
    CMailMessage message;
    // A mail nested too deeply is parsed from its headers alone: sender, subject and date can
    // still be read, while body and attachments are missing and the mail is marked partial.
    message.m_bPartial = NestsDeeperThan(raw, kMailMaxNesting);
    const QByteArray source = message.m_bPartial ? HeaderBlock(raw) : raw;
    // The stream keeps its own copy of the bytes, so the message may outlive `source`.
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(source.constData(), static_cast<size_t>(source.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    // The parser holds its own reference; this gives up only ours.
    g_object_unref(stream);
    GMimeParserOptions* options = g_mime_parser_options_new();
    g_mime_parser_options_set_warning_callback(options, NoteDroppedParts, &message.m_bPartial);
    message.m_message = g_mime_parser_construct_message(parser, options);
    g_mime_parser_options_free(options);
    g_object_unref(parser);
    // Input the parser can make nothing of becomes an empty message, so a parsed mail has a tree
    // to work on.
    if (!message.m_message)
        message.m_message = g_mime_message_new(TRUE);
    return message;
}

CMailMessage::CMailMessage() = default;

CMailMessage::~CMailMessage()
{
    if (m_message)
        g_object_unref(m_message);
}

// The source is left without a message, so its destructor does not release the same one twice, and
// its accessors answer as for an empty mail.
CMailMessage::CMailMessage(CMailMessage&& other) noexcept
    : m_message(std::exchange(other.m_message, nullptr)), m_bPartial(other.m_bPartial)
{
}

CMailMessage& CMailMessage::operator=(CMailMessage&& other) noexcept
{
    // Without this check, assigning a mail to itself would release the message it is about to
    // keep.
    if (this != &other) {
        if (m_message)
            g_object_unref(m_message);
        m_message = std::exchange(other.m_message, nullptr);
        m_bPartial = other.m_bPartial;
    }
    return *this;
}

// Takes the first mailbox if From names several, in lower case; empty if there is none.
QString CMailMessage::SenderAddress() const
{
    std::vector<CMailRecipient> from;
    if (m_message)
        AddAddresses(g_mime_message_get_from(m_message), &from);
    return from.empty() ? QString() : from.front().strAddress;
}

QString CMailMessage::SenderName() const
{
    std::vector<CMailRecipient> from;
    if (m_message)
        AddAddresses(g_mime_message_get_from(m_message), &from);
    return from.empty() ? QString() : from.front().strName;
}

// To comes first, then Cc. Bcc is not read, and an address named in both headers appears twice.
std::vector<CMailRecipient> CMailMessage::Recipients() const
{
    std::vector<CMailRecipient> out;
    if (m_message) {
        AddAddresses(g_mime_message_get_to(m_message), &out);
        AddAddresses(g_mime_message_get_cc(m_message), &out);
    }
    return out;
}

QString CMailMessage::Subject() const
{
    return m_message ? OneLine(FromUtf8(g_mime_message_get_subject(m_message))) : QString();
}

QString CMailMessage::MessageId() const
{
    return m_message ? FromUtf8(g_mime_message_get_message_id(m_message)).trimmed() : QString();
}

QDateTime CMailMessage::Date() const
{
    GDateTime* date = m_message ? g_mime_message_get_date(m_message) : nullptr;
    // The header's own offset is already counted in the seconds; the result is the same moment in
    // local time.
    return date ? QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date)) : QDateTime();
}

// Gives the value as written, with encoded words left undecoded. Only the line breaks go, while
// the white space of the fold stays: "a\r\n b" becomes "a b".
QByteArray CMailMessage::RawHeader(const char* name) const
{
    if (!m_message)
        return {};
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(m_message));
    GMimeHeader* header = headers ? g_mime_header_list_get_header(headers, name) : nullptr;
    const char* raw = header ? g_mime_header_get_raw_value(header) : nullptr;
    if (!raw)
        return {};
    // Folding differs between a file on disk and a server's copy: undo it.
    QByteArray value(raw);
    value.replace("\r", "").replace("\n", "");
    return value.trimmed();
}

QString CMailMessage::Body() const
{
    const Scan scan = Walk();
    if (!scan.body) {
        // A boundary that never matches leaves every line in the prologue:
        // shown as it stands rather than lost.
        GMimeObject* root = m_message ? g_mime_message_get_mime_part(m_message) : nullptr;
        if (root && GMIME_IS_MULTIPART(root) && g_mime_multipart_get_count(GMIME_MULTIPART(root)) == 0)
            return LfOnly(FromUtf8(g_mime_multipart_get_prologue(GMIME_MULTIPART(root))));
        return {};
    }
    // The text comes converted to UTF-8 in memory we must free; null, when it cannot be read, ends
    // as an empty body.
    char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(scan.body));
    QString body = FromUtf8(text);
    g_free(text);
    if (scan.bodyIsHtml)
        body = QTextDocumentFragment::fromHtml(body).toPlainText();
    return LfOnly(body);
}

// Tells a body that is merely empty from one that is missing or cannot be read, since Body may
// return an empty string for each.
bool CMailMessage::HasText() const
{
    const Scan scan = Walk();
    if (!scan.body)
        return false;
    char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(scan.body));
    const bool read = text != nullptr;
    g_free(text);
    return read;
}

int CMailMessage::AttachmentCount() const
{
    // Walks the whole tree, as the name and data calls do; a loop over attachments should ask for
    // the count once.
    return static_cast<int>(Walk().attachments.size());
}

// Tries ever weaker sources until a name is left: for an attached mail its file name, its subject,
// then a fixed word; for other parts the file name, then a fixed word with the ending of the MIME
// type. A valid index always gets a name, so an empty one means the index was out of range.
QString CMailMessage::AttachmentName(int index) const
{
    const Scan scan = Walk();
    if (index < 0 || index >= static_cast<int>(scan.attachments.size()))
        return {};
    GMimeObject* obj = scan.attachments[static_cast<size_t>(index)].object;
    if (GMIME_IS_MESSAGE_PART(obj)) {
        QString name = PlainAttachmentName(FromUtf8(g_mime_object_get_content_disposition_parameter(obj, "filename")));
        if (name.isEmpty()) {
            GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(obj));
            // A subject is no path: its slashes stay part of the name.
            QString subject = inner ? FromUtf8(g_mime_message_get_subject(inner)) : QString();
            name = PlainAttachmentName(subject.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_')));
        }
        if (name.isEmpty())
            name = QStringLiteral("sprava");
        // Cleaned again because the ending may push the name over the limit: 150 characters plus
        // ".eml" make 154, which are cut to 146 plus ".eml". An attached mail with the subject
        // "a/b" is offered as "a_b.eml".
        if (!name.endsWith(QLatin1String(".eml"), Qt::CaseInsensitive))
            name = PlainAttachmentName(name + QLatin1String(".eml"));
        return name;
    }
    QString name = PlainAttachmentName(FromUtf8(g_mime_part_get_filename(GMIME_PART(obj))));
    if (name.isEmpty()) {
        char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(obj));
        // An unnamed image/png becomes "priloha.png"; a type the database does not know gives no
        // ending.
        const QString suffix = QMimeDatabase().mimeTypeForName(FromUtf8(type)).preferredSuffix();
        g_free(type);
        name = suffix.isEmpty() ? QStringLiteral("priloha") : QStringLiteral("priloha.") + suffix;
    }
    return name;
}

// An attached mail is written out whole, headers included, so it can be opened as a message file.
// Other parts are written with their transfer encoding undone. A bad index and an empty attachment
// both give empty bytes, so the caller must check the index to tell them apart.
QByteArray CMailMessage::AttachmentData(int index) const
{
    const Scan scan = Walk();
    if (index < 0 || index >= static_cast<int>(scan.attachments.size()))
        return {};
    GMimeObject* obj = scan.attachments[static_cast<size_t>(index)].object;
    GMimeStream* out = g_mime_stream_mem_new();
    if (GMIME_IS_MESSAGE_PART(obj)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(obj));
        if (inner)
            g_mime_object_write_to_stream(GMIME_OBJECT(inner), nullptr, out);
    } else if (GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(obj))) {
        g_mime_data_wrapper_write_to_stream(content, out);
    }
    QByteArray data = StreamBytes(out);
    g_object_unref(out);
    return data;
}

// Later attachments move down by one: after removing 0 of three, the former 1 is 0. To remove
// several by index, go from the highest down. The scan's pointers are not used after the removal,
// as they may no longer be valid.
void CMailMessage::RemoveAttachment(int index)
{
    const Scan scan = Walk();
    if (index < 0 || index >= static_cast<int>(scan.attachments.size()))
        return;
    const Leaf& leaf = scan.attachments[static_cast<size_t>(index)];
    if (leaf.parent) {
        g_mime_multipart_remove(GMIME_MULTIPART(leaf.parent), leaf.object);
    } else {
        // The whole mail was the attachment: what is left is an empty text.
        GMimeTextPart* empty = g_mime_text_part_new_with_subtype("plain");
        g_mime_text_part_set_text(empty, "");
        // The message takes its own reference, so ours is released afterwards.
        g_mime_message_set_mime_part(m_message, GMIME_OBJECT(empty));
        g_object_unref(empty);
    }
}

// Written from the tree as it stands now: removed attachments are gone, and a mail that Parse cut
// down to its headers comes out without its body.
QByteArray CMailMessage::ToBytes() const
{
    if (!m_message)
        return {};
    GMimeStream* out = g_mime_stream_mem_new();
    g_mime_object_write_to_stream(GMIME_OBJECT(m_message), nullptr, out);
    QByteArray data = StreamBytes(out);
    g_object_unref(out);
    return data;
}

QString PlainAttachmentName(const QString& name)
{
    // Keeps what follows the last slash of either kind, so a name cannot lead into another folder:
    // "dir/a.pdf" gives "a.pdf". If there is no slash, -1 + 1 starts at 0 and the name stays
    // whole.
    QString plain = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    // Invisible characters can mislead: a right-to-left override makes a name appear to have
    // another ending. They go before the trimming, so spaces next to them are caught too.
    plain.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
    plain = plain.trimmed();
    // These two name folders, not files; the callers put a default in place of an empty name.
    if (plain == QLatin1String(".") || plain == QLatin1String(".."))
        return {};
    if (plain.size() > kMaxNameLength) {
        const int dot = static_cast<int>(plain.lastIndexOf(QLatin1Char('.')));
        // Up to 16 characters from the last dot are kept as the ending: a 200-character name
        // ending in ".pdf" becomes its first 146 characters plus ".pdf". A dot at the very start
        // is no ending.
        const QString suffix = dot > 0 && plain.size() - dot <= 16 ? plain.mid(dot) : QString();
        plain = plain.left(kMaxNameLength - suffix.size()) + suffix;
    }
    return plain;
}

namespace {

// Splits at "," and ";" outside quotes and angle brackets.
QStringList SplitRecipients(const QString& text)
{
    // `"A, B" <x>; y` gives two parts, as the comma stands in quotes. Parts keep their spaces and
    // may be empty; the caller trims and skips. A quote left open takes the rest of the text into
    // one part.
    QStringList parts;
    QString current;
    bool quoted = false;
    int angle = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The character behind a backslash is taken along unseen, so an escaped quote does not end
        // the quoted name.
        if (c == QLatin1Char('\\') && quoted && i + 1 < text.size()) {
            current += c;
            current += text.at(++i);
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('<'))
            ++angle;
        else if (!quoted && c == QLatin1Char('>') && angle > 0)
            --angle;
        if (!quoted && angle == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

bool PlainAddress(const QString& address)
{
    const int at = static_cast<int>(address.indexOf(QLatin1Char('@')));
    // Exactly one "@", with something on both sides. The domain needs no dot, so a local host name
    // passes.
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1)
        return false;
    for (QChar c : address)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('"') || c == QLatin1Char(','))
            return false;
    return !address.mid(at + 1).startsWith(QLatin1Char('.')) && !address.endsWith(QLatin1Char('.'));
}

} // namespace

// All or nothing: the first piece refused is reported in `bad` and `out` stays untouched; on
// success `out` is replaced, not added to. Empty pieces are skipped, so blank text or bare
// separators succeed with an empty list, and a caller that needs a recipient must check for one.
bool ParseMailRecipients(const QString& text, std::vector<CMailRecipient>* out, QString* bad)
{
    EnsureGMime();
    std::vector<CMailRecipient> found;
    for (const QString& part : SplitRecipients(text)) {
        const QString piece = OneLine(part);
        if (piece.isEmpty())
            continue;
        InternetAddressList* list = internet_address_list_parse(nullptr, piece.toUtf8().constData());
        std::vector<CMailRecipient> one;
        if (list) {
            // The text was already split, so a piece that still holds two addresses or a group was
            // not understood; `one` then stays empty and the piece is refused.
            if (internet_address_list_length(list) == 1 &&
                INTERNET_ADDRESS_IS_MAILBOX(internet_address_list_get_address(list, 0)))
                AddAddresses(list, &one);
            g_object_unref(list);
        }
        if (one.size() != 1 || !PlainAddress(one.front().strAddress)) {
            if (bad)
                *bad = piece;
            return false;
        }
        found.push_back(std::move(one.front()));
    }
    if (out)
        *out = std::move(found);
    return true;
}

// Joins with "; ", one of the separators SplitRecipients knows, and quotes names holding special
// characters, so a comma in a name does not split it when the text is parsed again.
QString FormatMailRecipients(const std::vector<CMailRecipient>& recipients)
{
    QStringList parts;
    for (const CMailRecipient& r : recipients) {
        QString name = OneLine(r.strName);
        if (name.isEmpty()) {
            parts << r.strAddress;
            continue;
        }
        const QStringView specials = u"()<>[]:;@\\,.\"";
        if (std::any_of(name.cbegin(), name.cend(), [&](QChar c) { return specials.contains(c); })) {
            // Backslashes are doubled first; the other way round, those added before quotes would
            // be doubled as well. The name A "B" becomes "A \"B\"".
            name.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
            name = QLatin1Char('"') + name + QLatin1Char('"');
        }
        parts << name + QStringLiteral(" <") + r.strAddress + QLatin1Char('>');
    }
    return parts.join(QLatin1String("; "));
}

namespace {

// Returns a new part whose reference the caller must release.
GMimeObject* NewAttachmentPart(const CMailAttachmentData& attachment)
{
    const QString name = PlainAttachmentName(attachment.strName);
    // The type is taken from the name and the content together; if it does not split into two
    // halves, the general binary type is used.
    const QString mime = QMimeDatabase().mimeTypeForFileNameAndData(name, attachment.data).name();
    const QStringList type = mime.split(QLatin1Char('/'));
    GMimePart* part = type.size() == 2
                          ? g_mime_part_new_with_type(type[0].toUtf8().constData(), type[1].toUtf8().constData())
                          : g_mime_part_new_with_type("application", "octet-stream");
    g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
    // GMime writes the name both into the disposition and into the content type, so the charset is
    // set on both below.
    g_mime_part_set_filename(part, (name.isEmpty() ? QStringLiteral("priloha") : name).toUtf8().constData());
    // Names are written in UTF-8, whatever narrower charset would do.
    GMimeParam* filename = g_mime_param_list_get_parameter(
        g_mime_content_disposition_get_parameters(g_mime_object_get_content_disposition(GMIME_OBJECT(part))), "filename");
    GMimeParam* typeName = g_mime_param_list_get_parameter(
        g_mime_content_type_get_parameters(g_mime_object_get_content_type(GMIME_OBJECT(part))), "name");
    for (GMimeParam* param : {filename, typeName})
        if (param)
            g_mime_param_set_charset(param, "UTF-8");
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(attachment.data.constData(),
                                                            static_cast<size_t>(attachment.data.size()));
    // The default encoding declares these bytes as not yet encoded; Base64, set below, is applied
    // when the mail is written.
    GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT);
    g_mime_part_set_content(part, content);
    g_object_unref(content);
    g_object_unref(stream);
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    return GMIME_OBJECT(part);
}

// Display names are written in UTF-8.
void AddMailbox(GMimeMessage* message, GMimeAddressType type, const QString& name, const QString& address)
{
    // Only line breaks and outer spaces are taken out; whether the address is valid is for the
    // caller to check beforehand.
    InternetAddress* mailbox =
        internet_address_mailbox_new(OneLine(name).toUtf8().constData(), OneLine(address).toUtf8().constData());
    internet_address_set_charset(mailbox, "UTF-8");
    internet_address_list_add(g_mime_message_get_addresses(message, type), mailbox);
    // The list holds its own reference.
    g_object_unref(mailbox);
}

} // namespace

QByteArray ComposeMail(const CMailDraft& draft, const QDateTime& date)
{
    EnsureGMime();
    GMimeMessage* message = g_mime_message_new(TRUE);
    const QString from = OneLine(draft.strFromAddress);
    AddMailbox(message, GMIME_ADDRESS_TYPE_FROM, draft.strFromName, from);
    for (const CMailRecipient& to : draft.to)
        AddMailbox(message, GMIME_ADDRESS_TYPE_TO, to.strName, to.strAddress);
    g_mime_message_set_subject(message, OneLine(draft.strSubject).toUtf8().constData(), "utf-8");
    GDateTime* when = g_date_time_new_from_unix_local(date.toSecsSinceEpoch());
    g_mime_message_set_date(message, when);
    g_date_time_unref(when);
    // The message ID ends in the sender's domain, or in "localhost" if the address has none.
    const int at = static_cast<int>(from.lastIndexOf(QLatin1Char('@')));
    const QByteArray domain = at >= 0 && at + 1 < from.size() ? from.mid(at + 1).toUtf8() : QByteArray("localhost");
    char* messageId = g_mime_utils_generate_message_id(domain.constData());
    g_mime_message_set_message_id(message, messageId);
    g_free(messageId);

    GMimePart* text = GMIME_PART(g_mime_text_part_new_with_subtype("plain"));
    // Line breaks are made uniform here and become CRLF only in the final write.
    const QByteArray body = LfOnly(draft.strBody).toUtf8();
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(body.constData(), static_cast<size_t>(body.size()));
    GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT);
    g_mime_part_set_content(text, content);
    g_object_unref(content);
    g_object_unref(stream);
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(text), "charset", "utf-8");
    // Has to follow the content, which is examined to choose: text with accented letters gets an
    // encoding that keeps the mail within 7 bits for servers that pass no more.
    g_mime_part_set_content_encoding(text, g_mime_part_get_best_content_encoding(text, GMIME_ENCODING_CONSTRAINT_7BIT));

    if (draft.attachments.empty()) {
        g_mime_message_set_mime_part(message, GMIME_OBJECT(text));
    } else {
        GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
        // The text goes in first, ahead of the files, as the part to be read.
        g_mime_multipart_add(mixed, GMIME_OBJECT(text));
        for (const CMailAttachmentData& attachment : draft.attachments) {
            GMimeObject* part = NewAttachmentPart(attachment);
            g_mime_multipart_add(mixed, part);
            g_object_unref(part);
        }
        g_mime_message_set_mime_part(message, GMIME_OBJECT(mixed));
        g_object_unref(mixed);
    }
    // Releases our reference for both branches; the message or the multipart keeps its own.
    g_object_unref(text);

    GMimeFormatOptions* options = g_mime_format_options_new();
    // Mail is sent with CRLF line ends. File names that are not plain ASCII are written the RFC
    // 2231 way.
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
    GMimeStream* out = g_mime_stream_mem_new();
    g_mime_object_write_to_stream(GMIME_OBJECT(message), options, out);
    QByteArray bytes = StreamBytes(out);
    g_object_unref(out);
    g_mime_format_options_free(options);
    g_object_unref(message);
    return bytes;
}
