/*
 * Lists, fetches and files mail on an IMAP server through libetpan. Each public operation calls
 * Open, which reads the password on the calling thread when a connection is needed, and then does
 * its network work inside RunMailBlocking. Examine selects a folder, and Identify computes the
 * entry IDs of its mails and notes their UIDs in m_index, where Fetch looks first. That index
 * belongs to the folder in m_selected, so clearing m_selected makes the next Examine start afresh.
 * Failed commands end in Fail, which throws and gives up a broken connection so that the next Open
 * makes a new one.
 */
#include "platform/automation/MailImapStore.h"

#include "platform/automation/MailId.h"
#include "platform/automation/MailMessage.h"
#include "platform/automation/MailWorker.h"

#include <QSslConfiguration>
#include <QSslError>
#include <QTimeZone>
#include <libetpan/libetpan.h>

namespace {

constexpr time_t kTimeoutSeconds = 60;

QDateTime FromImapDate(const mailimap_date_time* d)
{
    // An invalid date tells List to fall back on the mail's Date header.
    if (!d)
        return {};
    // The zone is a decimal number in the form hhmm. For -0530 it is -530: sign -1, 5 * 3600 + 30
    // * 60 = 19800, so the offset is -19800 seconds.
    const int sign = d->dt_zone < 0 ? -1 : 1;
    const int zone = std::abs(d->dt_zone);
    const int offsetSeconds = sign * ((zone / 100) * 3600 + (zone % 100) * 60);
    return QDateTime(QDate(d->dt_year, d->dt_month, d->dt_day), QTime(d->dt_hour, d->dt_min, d->dt_sec),
                     QTimeZone(offsetSeconds))
        .toLocalTime();
}

// The caller owns the set and frees it with mailimap_set_free.
mailimap_set* UidSet(const QList<uint32_t>& uids)
{
    mailimap_set* set = mailimap_set_new_empty();
    for (uint32_t uid : uids)
        mailimap_set_add_single(set, uid);
    return set;
}

} // namespace

struct CMailImapStore::Message
{
    // IMAP UIDs start at 1, so 0 means that the server's answer carried none.
    uint32_t uid = 0;
    QDateTime internalDate;
    QByteArray bytes; // the header block, or the whole mail
};

// Writes a folder name in IMAP's modified UTF-7. Printable ASCII is copied, and each stretch of
// other characters is gathered in `pending` and written as one run between '&' and '-'. "Odoslané"
// ends in U+00E9, bytes 00 E9, Base64 "AOk", which gives "Odoslan&AOk-".
QByteArray ImapMailboxName(const QString& name)
{
    QByteArray out;
    QString pending;
    auto flush = [&] {
        if (pending.isEmpty())
            return;
        QByteArray utf16;
        // High byte first, as the encoding wants. A character outside the 16-bit range is already
        // a surrogate pair in a QString and goes through as two units.
        for (QChar c : pending) {
            utf16 += static_cast<char>(c.unicode() >> 8);
            utf16 += static_cast<char>(c.unicode() & 0xff);
        }
        // The encoding uses ',' in place of Base64's '/', which servers often use to separate
        // folder levels, and takes no '=' padding.
        out += '&' + utf16.toBase64(QByteArray::OmitTrailingEquals).replace('/', ',') + '-';
        pending.clear();
    };
    for (QChar c : name) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7e) {
            // The waiting run must be written before this character, or the order of the name
            // would change.
            flush();
            // '&' opens an encoded run, so a literal one is written as "&-".
            out += c == QLatin1Char('&') ? QByteArray("&-") : QByteArray(1, static_cast<char>(c.unicode()));
        } else {
            pending += c;
        }
    }
    // A name that ends in an encoded character still has its last run waiting here.
    flush();
    return out;
}

// Gives the reasons for refusing the certificate, joined by "; ", or an empty text when
// verification finds no error. An empty chain counts as a problem of its own, so a missing
// certificate is not taken for a good one.
QString CMailImapStore::CertificateProblem(const QList<QSslCertificate>& chain, const QString& host)
{
    if (chain.isEmpty())
        return QStringLiteral("server neposlal certifikát");
    // The reasons a user meets, in Slovak; anything rarer in the library's words.
    static const struct
    {
        QSslError::SslError error;
        const char16_t* text;
    } kReasons[] = {
        {QSslError::SelfSignedCertificate, u"certifikát je podpísaný sám sebou a nie je dôveryhodný"},
        {QSslError::SelfSignedCertificateInChain, u"certifikát vydala nedôveryhodná autorita"},
        {QSslError::UnableToGetLocalIssuerCertificate, u"vydavateľ certifikátu nie je známy"},
        {QSslError::UnableToGetIssuerCertificate, u"vydavateľ certifikátu nie je známy"},
        {QSslError::UnableToVerifyFirstCertificate, u"vydavateľ certifikátu nie je známy"},
        {QSslError::CertificateUntrusted, u"certifikát nie je dôveryhodný"},
        {QSslError::CertificateExpired, u"platnosť certifikátu vypršala"},
        {QSslError::CertificateNotYetValid, u"certifikát ešte nie je platný"},
        {QSslError::CertificateRevoked, u"certifikát bol odvolaný"},
        {QSslError::HostNameMismatch, u"certifikát nepatrí tomuto serveru"},
    };
    QStringList reasons;
    // verify checks both the chain of issuers and whether the certificate belongs to `host`.
    for (const QSslError& e : QSslCertificate::verify(chain, host)) {
        QString reason = e.errorString();
        for (const auto& known : kReasons)
            if (known.error == e.error())
                reason = QString::fromUtf16(known.text);
        // Several error codes share one text, three of them for an unknown issuer, so the same
        // reason is not repeated.
        if (!reasons.contains(reason))
            reasons << reason;
    }
    return reasons.join(QLatin1String("; "));
}

CMailImapStore::CMailImapStore(CMailAccount account) : m_account(std::move(account)) {}

CMailImapStore::~CMailImapStore()
{
    if (m_imap) {
        // A destructor must not let an exception out; a failed logout does not matter any more at
        // this point.
        try {
            RunMailBlocking([this] { Disconnect(); });
        } catch (...) {
        }
    }
}

// Needs a connection and belongs on the worker, because the logout talks to the server. A new
// session has no folder selected, hence the cleared m_selected.
void CMailImapStore::Disconnect()
{
    mailimap_logout(m_imap);
    mailimap_free(m_imap);
    m_imap = nullptr;
    m_selected.clear();
}

// Callers rely on this not returning: they use the results of a command right after it without
// another check. Anything libetpan allocated for them has to be freed before the call.
void CMailImapStore::Fail(const QString& what, int code)
{
    QString detail;
    // The server's own words come first. They are copied here because the session that holds them
    // may be freed below.
    if (m_imap && m_imap->imap_response)
        detail = QString::fromUtf8(m_imap->imap_response).trimmed();
    if (detail.isEmpty())
        detail = code == MAILIMAP_ERROR_STREAM ? QStringLiteral("spojenie so serverom bolo prerušené")
                                               : QStringLiteral("chyba %1").arg(code);
    // A lost stream cannot carry a LOGOUT, so the session is just freed; the null pointer lets the
    // next Open connect again.
    if (code == MAILIMAP_ERROR_STREAM || code == MAILIMAP_ERROR_CONNECTION_REFUSED) {
        mailimap_free(m_imap);
        m_imap = nullptr;
        m_selected.clear();
    }
    ThrowMailError(QStringLiteral("%1: %2").arg(what, detail));
}

// On the calling thread: the secret store is asked here, never from the worker.
void CMailImapStore::Open()
{
    // A connection that is already there is used again, and the password is then not read.
    if (m_imap)
        return;
    const QByteArray password = MailPasswords::Read(m_account.ImapPasswordKey()).toUtf8();
    RunMailBlocking([&] { Connect(password); });
}

// On the worker: connect, check the peer, then log in.
void CMailImapStore::Connect(const QByteArray& password)
{
    const QString& host = m_account.strImapHost;
    using Security = CMailAccount::Security;
    // Refused before any connection is made: without encryption the password and the mails would
    // cross the network readable.
    if (m_account.imapSecurity == Security::None && !IsLoopbackHost(host))
        ThrowMailError(QStringLiteral("Server pošty \"%1\" vyžaduje šifrované spojenie (TLS alebo STARTTLS).").arg(host));
    m_imap = mailimap_new(0, nullptr);
    mailimap_set_timeout(m_imap, kTimeoutSeconds);
    const QByteArray hostBytes = host.toUtf8();
    const auto port = static_cast<uint16_t>(m_account.nImapPort);
    const QString connecting = QStringLiteral("Pripojenie k serveru pošty %1 zlyhalo").arg(host);
    // With Tls the encryption begins with the connection; StartTls and None both begin on a plain
    // socket.
    int r = m_account.imapSecurity == Security::Tls ? mailimap_ssl_connect(m_imap, hostBytes.constData(), port)
                                                    : mailimap_socket_connect(m_imap, hostBytes.constData(), port);
    // The last two codes are also successes: they tell whether the server's greeting already
    // counts the client as logged in.
    if (r != MAILIMAP_NO_ERROR && r != MAILIMAP_NO_ERROR_AUTHENTICATED && r != MAILIMAP_NO_ERROR_NON_AUTHENTICATED)
        Fail(connecting, r);
    bool authenticated = r == MAILIMAP_NO_ERROR_AUTHENTICATED;
    if (m_account.imapSecurity == Security::StartTls) {
        // Logged in before the switch to TLS would mean talking in the clear.
        if (authenticated)
            Fail(connecting, MAILIMAP_ERROR_STARTTLS);
        r = mailimap_socket_starttls(m_imap);
        if (r != MAILIMAP_NO_ERROR)
            Fail(QStringLiteral("Server pošty %1 neprešiel na šifrované spojenie").arg(host), r);
    }
    // This has to stay ahead of the login below, so that the password goes only to a server whose
    // certificate was accepted.
    if (m_account.imapSecurity != Security::None) {
        // libetpan accepts any certificate: the chain and the name are checked here.
        QList<QSslCertificate> chain;
        if (carray* certificates = mailstream_get_certificate_chain(m_imap->imap_stream)) {
            for (unsigned i = 0; i < carray_count(certificates); ++i) {
                auto* der = static_cast<MMAPString*>(carray_get(certificates, i));
                // The certificate is parsed from its DER bytes here, before the chain that holds
                // them is freed.
                chain << QSslCertificate(QByteArray(der->str, static_cast<qsizetype>(der->len)), QSsl::Der);
            }
            mailstream_certificate_chain_free(certificates);
        }
        const QString problem = CertificateProblem(chain, host);
        if (!problem.isEmpty()) {
            // Not a word more to an untrusted peer, not even a LOGOUT.
            mailstream_close(m_imap->imap_stream);
            // The stream is closed already; without the null, mailimap_free would still find it in
            // the session.
            m_imap->imap_stream = nullptr;
            mailimap_free(m_imap);
            m_imap = nullptr;
            ThrowMailError(QStringLiteral("Certifikát servera pošty %1 bol odmietnutý: %2").arg(host, problem));
        }
    }
    // A server that greeted the client as already logged in gets no LOGIN command.
    if (!authenticated) {
        const QByteArray user = m_account.strImapUser.toUtf8();
        r = mailimap_login(m_imap, user.constData(), password.constData());
        if (r != MAILIMAP_NO_ERROR)
            Fail(QStringLiteral("Prihlásenie na server pošty %1 zlyhalo").arg(host), r);
    }
}

// Gives the folder's name as the server spells it. For sent mail the configured name wins, then
// the name found earlier, and only then is the server asked, so a connection must be open. The
// found name is kept for the life of this object, even across a reconnect.
QByteArray CMailImapStore::MailboxName(MailFolder folder)
{
    if (folder == MailFolder::Inbox)
        return QByteArrayLiteral("INBOX");
    // The configured name is ordinary text and has to be encoded; names from the server's list
    // come encoded already and are kept as they are.
    if (!m_account.strImapSentFolder.isEmpty())
        return ImapMailboxName(m_account.strImapSentFolder);
    if (!m_sentMailbox.isEmpty())
        return m_sentMailbox;
    clist* list = nullptr;
    const int r = mailimap_list(m_imap, "", "*", &list);
    if (r != MAILIMAP_NO_ERROR)
        Fail(QStringLiteral("Zoznam priečinkov pošty sa nedá načítať"), r);
    // The first folder marked as Sent wins; the loop condition ends the search once a name is
    // found.
    for (clistiter* it = clist_begin(list); it && m_sentMailbox.isEmpty(); it = clist_next(it)) {
        auto* mailbox = static_cast<mailimap_mailbox_list*>(clist_content(it));
        if (!mailbox->mb_flag)
            continue;
        for (clistiter* f = clist_begin(mailbox->mb_flag->mbf_oflags); f; f = clist_next(f)) {
            auto* flag = static_cast<mailimap_mbx_list_oflag*>(clist_content(f));
            // The special-use mark \Sent is not among the list flags libetpan has its own types
            // for, so it is looked for as an extension flag, by name and without regard to case.
            if (flag->of_type == MAILIMAP_MBX_LIST_OFLAG_FLAG_EXT && flag->of_flag_ext &&
                QByteArray(flag->of_flag_ext).compare("Sent", Qt::CaseInsensitive) == 0) {
                m_sentMailbox = mailbox->mb_name;
                break;
            }
        }
    }
    // The name was copied into m_sentMailbox, so the list can be freed, and that must happen
    // before the throw below.
    mailimap_list_result_free(list);
    if (m_sentMailbox.isEmpty())
        ThrowMailError(QStringLiteral("Server pošty neoznačil žiadny priečinok odoslanej pošty; zadajte ho v nastavení pošty."));
    return m_sentMailbox;
}

void CMailImapStore::Examine(const QByteArray& mailbox)
{
    // The folder is still open, so the UIDs gathered in m_index stay usable.
    if (m_selected == mailbox)
        return;
    // Cleared before the command: UIDs mean something only within their folder, and if the command
    // fails no folder may count as selected.
    m_index.clear();
    m_selected.clear();
    // Read-only: nothing the program does marks mail as read.
    const int r = mailimap_examine(m_imap, mailbox.constData());
    if (r != MAILIMAP_NO_ERROR)
        Fail(QStringLiteral("Priečinok pošty \"%1\" sa nedá otvoriť").arg(QString::fromUtf8(mailbox)), r);
    m_selected = mailbox;
}

// UIDs empty: the whole folder. Headers only, or the whole mails.
std::vector<CMailImapStore::Message> CMailImapStore::FetchHeaders(const QList<uint32_t>& uids, bool whole)
{
    std::vector<Message> messages;
    // An empty folder has no message to name in a FETCH, so the command is not sent at all.
    if (m_imap->imap_selection_info && m_imap->imap_selection_info->sel_has_exists &&
        m_imap->imap_selection_info->sel_exists == 0)
        return messages;
    mailimap_fetch_type* type = mailimap_fetch_type_new_fetch_att_list_empty();
    mailimap_fetch_type_new_fetch_att_list_add(type, mailimap_fetch_att_new_uid());
    mailimap_fetch_type_new_fetch_att_list_add(type, mailimap_fetch_att_new_internaldate());
    // The PEEK form of the request leaves the \Seen flag alone. A section of nullptr stands for
    // the whole mail.
    mailimap_fetch_type_new_fetch_att_list_add(
        type, mailimap_fetch_att_new_body_peek_section(whole ? mailimap_section_new(nullptr)
                                                             : mailimap_section_new_header()));
    // 0 as the end of the interval is libetpan's way of writing '*', so this asks for 1:*, which
    // is every mail in the folder.
    mailimap_set* set = uids.isEmpty() ? mailimap_set_new_interval(1, 0) : UidSet(uids);
    clist* result = nullptr;
    const int r = mailimap_uid_fetch(m_imap, set, type, &result);
    // Set and type are freed before the result is checked, because Fail throws.
    mailimap_set_free(set);
    mailimap_fetch_type_free(type);
    if (r != MAILIMAP_NO_ERROR)
        Fail(QStringLiteral("Pošta sa nedá načítať zo servera"), r);
    for (clistiter* it = clist_begin(result); it; it = clist_next(it)) {
        auto* att = static_cast<mailimap_msg_att*>(clist_content(it));
        Message message;
        for (clistiter* j = clist_begin(att->att_list); j; j = clist_next(j)) {
            auto* item = static_cast<mailimap_msg_att_item*>(clist_content(j));
            // UID, arrival date and body come as static items; flags are dynamic ones and are not
            // needed.
            if (item->att_type != MAILIMAP_MSG_ATT_ITEM_STATIC)
                continue;
            const mailimap_msg_att_static* s = item->att_data.att_static;
            // The server may send the items in any order, so each is recognised by its type.
            if (s->att_type == MAILIMAP_MSG_ATT_UID)
                message.uid = s->att_data.att_uid;
            else if (s->att_type == MAILIMAP_MSG_ATT_INTERNALDATE)
                message.internalDate = FromImapDate(s->att_data.att_internal_date);
            else if (s->att_type == MAILIMAP_MSG_ATT_BODY_SECTION && s->att_data.att_body_section->sec_body_part)
                message.bytes = QByteArray(s->att_data.att_body_section->sec_body_part,
                                           static_cast<qsizetype>(s->att_data.att_body_section->sec_length));
        }
        // A server may also send FETCH data nobody asked for, such as a changed flag. Without a
        // UID there is nothing to address the mail by, so it is skipped.
        if (message.uid)
            messages.push_back(std::move(message));
    }
    mailimap_fetch_list_free(result);
    return messages;
}

// Computes the entry IDs of the given mails, or of the whole folder for an empty list, and adds
// them to m_index. The header blocks of all come first; whole mails are then loaded only for those
// whose ID depends on them. Examine must have selected `folder` before, or the UIDs would be
// indexed for the wrong one.
std::vector<CMailImapStore::Identified> CMailImapStore::Identify(MailFolder folder, const QList<uint32_t>& uids)
{
    std::vector<Identified> out;
    QList<uint32_t> wanted; // mails without a Message-ID: their ID needs the whole mail
    for (Message& m : FetchHeaders(uids, false)) {
        Identified one{m.uid, m.internalDate, CMailMessage::Parse(m.bytes), {}, {}};
        if (MailIdNeedsWholeMail(one.headers))
            wanted << m.uid;
        else
            one.strEntryID = MakeMailId(folder, one.headers, m.bytes);
        out.push_back(std::move(one));
    }
    // This test is needed: FetchHeaders takes an empty list as the whole folder and would load
    // every mail in full.
    if (!wanted.isEmpty()) {
        QHash<uint32_t, QByteArray> whole;
        for (Message& m : FetchHeaders(wanted, true))
            whole.insert(m.uid, m.bytes);
        // An ID still empty marks the mails left over from the first pass.
        for (Identified& one : out)
            if (one.strEntryID.isEmpty())
                one.strEntryID = MakeMailId(folder, one.headers, whole.value(one.uid));
    }
    for (Identified& one : out) {
        // Empty for a mail with a Message-ID, which is why the loop below skips empty IDs.
        one.strFormerEntryID = FormerMailId(folder, one.headers);
        // Two copies of one mail: the first answers for both. A mail recorded
        // under its former ID is still found by it.
        for (const QString& id : {one.strEntryID, one.strFormerEntryID})
            if (!id.isEmpty() && !m_index.contains(id))
                m_index.insert(id, one.uid);
    }
    return out;
}

std::vector<CMailHeaderInfo> CMailImapStore::List(MailFolder folder)
{
    std::vector<CMailHeaderInfo> items;
    Open();
    // The lambda fills `items` by reference, so this works only because the call waits until the
    // work is done.
    RunMailBlocking([&] {
        Examine(MailboxName(folder));
        // The empty list asks for the whole folder. It also fills m_index, so a Fetch that follows
        // for a listed mail needs no search.
        for (Identified& one : Identify(folder, {})) {
            CMailHeaderInfo info;
            info.strEntryID = std::move(one.strEntryID);
            info.strFormerEntryID = std::move(one.strFormerEntryID);
            info.strSender = one.headers.SenderAddress();
            info.recipients = one.headers.Recipients();
            info.strSubject = one.headers.Subject();
            // The server's arrival time is preferred; the Date header is only what the sender's
            // program wrote.
            info.received = one.internalDate.isValid() ? one.internalDate : one.headers.Date();
            items.push_back(std::move(info));
        }
    });
    return items;
}

// Returns the whole mail as the server holds it. An ID in the wrong form and a mail that cannot be
// found both raise kMailNoItem; `received` may be null when the date is not wanted.
QByteArray CMailImapStore::Fetch(const QString& entryId, QDateTime* received)
{
    MailFolder folder;
    if (!MailIdFolder(entryId, &folder))
        ThrowMailError(QStringLiteral("Správa sa nenašla."), AutomationError::kMailNoItem);
    QByteArray raw;
    bool found = false;
    Open();
    RunMailBlocking([&] {
        Examine(MailboxName(folder));
        // value() gives 0 for an unknown ID, which cannot be a real UID.
        uint32_t uid = m_index.value(entryId);
        if (!uid) {
            // The Message-ID narrows the search; the digest decides.
            QList<uint32_t> candidates;
            const QByteArray messageId = MailIdMessageId(entryId).toUtf8();
            if (!messageId.isEmpty()) {
                // The search key takes over both strdup copies and frees them with itself. A
                // HEADER search matches part of a header's text, so a Message-ID cut to 200
                // characters in the entry ID still finds its mail.
                mailimap_search_key* key =
                    mailimap_search_key_new_header(strdup("Message-ID"), strdup(messageId.constData()));
                clist* result = nullptr;
                const int r = mailimap_uid_search(m_imap, nullptr, key, &result);
                mailimap_search_key_free(key);
                if (r != MAILIMAP_NO_ERROR)
                    Fail(QStringLiteral("Hľadanie správy na serveri zlyhalo"), r);
                for (clistiter* it = clist_begin(result); it; it = clist_next(it))
                    candidates << *static_cast<uint32_t*>(clist_content(it));
                mailimap_search_result_free(result);
                // Stops here, because Identify would read an empty list as the whole folder.
                if (candidates.isEmpty())
                    return;
            }
            // For an entry ID without a Message-ID part the list is empty on purpose: the whole
            // folder is identified, the only way left to find that mail.
            Identify(folder, candidates);
            uid = m_index.value(entryId);
            if (!uid)
                return;
        }
        mailimap_fetch_type* type = mailimap_fetch_type_new_fetch_att_list_empty();
        mailimap_fetch_type_new_fetch_att_list_add(type, mailimap_fetch_att_new_uid());
        mailimap_fetch_type_new_fetch_att_list_add(type, mailimap_fetch_att_new_internaldate());
        mailimap_fetch_type_new_fetch_att_list_add(type, mailimap_fetch_att_new_body_peek_section(mailimap_section_new(nullptr)));
        mailimap_set* set = mailimap_set_new_single(uid);
        clist* result = nullptr;
        const int r = mailimap_uid_fetch(m_imap, set, type, &result);
        mailimap_set_free(set);
        mailimap_fetch_type_free(type);
        if (r != MAILIMAP_NO_ERROR)
            Fail(QStringLiteral("Správa sa nedá načítať zo servera"), r);
        // The loop goes on past answers without a body, so an unasked flag update ahead of the
        // mail does no harm.
        for (clistiter* it = clist_begin(result); it && !found; it = clist_next(it)) {
            auto* att = static_cast<mailimap_msg_att*>(clist_content(it));
            for (clistiter* j = clist_begin(att->att_list); j; j = clist_next(j)) {
                auto* item = static_cast<mailimap_msg_att_item*>(clist_content(j));
                if (item->att_type != MAILIMAP_MSG_ATT_ITEM_STATIC)
                    continue;
                const mailimap_msg_att_static* s = item->att_data.att_static;
                if (s->att_type == MAILIMAP_MSG_ATT_INTERNALDATE && received)
                    *received = FromImapDate(s->att_data.att_internal_date);
                else if (s->att_type == MAILIMAP_MSG_ATT_BODY_SECTION && s->att_data.att_body_section->sec_body_part) {
                    raw = QByteArray(s->att_data.att_body_section->sec_body_part,
                                     static_cast<qsizetype>(s->att_data.att_body_section->sec_length));
                    found = true;
                }
            }
        }
        mailimap_fetch_list_free(result);
    });
    if (!found) {
        // An indexed UID may belong to a mail deleted or moved since. Dropping the entry makes the
        // next Fetch of this ID search the server again.
        m_index.remove(entryId);
        ThrowMailError(QStringLiteral("Správa sa nenašla."), AutomationError::kMailNoItem);
    }
    return raw;
}

// Adds a copy of a sent mail to the Sent folder. APPEND names its folder itself, so nothing has to
// be selected first.
void CMailImapStore::FileSent(const QByteArray& raw)
{
    Open();
    RunMailBlocking([&] {
        const QByteArray mailbox = MailboxName(MailFolder::Sent);
        mailimap_flag_list* flags = mailimap_flag_list_new_empty();
        // Marked as seen, so that the user's own mail does not show up as unread.
        mailimap_flag_list_add(flags, mailimap_flag_new_seen());
        const int r = mailimap_append(m_imap, mailbox.constData(), flags, nullptr, raw.constData(),
                                      static_cast<size_t>(raw.size()));
        mailimap_flag_list_free(flags);
        if (r != MAILIMAP_NO_ERROR)
            Fail(QStringLiteral("Odoslaná správa sa nedá uložiť na server"), r);
        // Needed because Examine returns early for a folder it believes is still selected, and
        // would keep an index without the new mail.
        if (m_selected == mailbox)
            m_selected.clear(); // the listing and its index are out of date
    });
}
