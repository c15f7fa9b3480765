/*
 * Hands a finished mail either to an SMTP server through libcurl or to a local sendmail-style
 * program, with the account's transport deciding which. Both senders take the recipients as a
 * separate list and never read them from the mail's headers. The blocking work runs in a lambda
 * given to RunMailBlocking, which only records a failure text; Send raises it once that call has
 * returned. The lambdas capture locals of Send by reference, so they must have finished before
 * Send goes on.
 */
#include "platform/automation/MailSender.h"

#include "platform/automation/MailWorker.h"

#include <QProcess>
#include <curl/curl.h>
#include <mutex>

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;    // no byte moving for this long ends the transfer
// Two minutes, applied to each wait on the program separately, so a whole run may take longer.
constexpr int kSendmailTimeoutMs = 120000;

// The read position libcurl moves through the mail. The bytes are borrowed and must outlive the
// transfer.
struct Upload
{
    const QByteArray* data;
    qsizetype offset = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype left = upload->data->size() - upload->offset;
    // Gives at most what the buffer holds. With 40000 bytes and a 16384-byte buffer, successive
    // calls return 16384, 16384 and 7232; a further call would return 0, which libcurl takes as
    // the end of the data.
    const qsizetype n = std::min<qsizetype>(left, static_cast<qsizetype>(size * count));
    memcpy(buffer, upload->data->constData() + upload->offset, static_cast<size_t>(n));
    upload->offset += n;
    return static_cast<size_t>(n);
}

// Keeps the server's first refusal (a 4xx or 5xx reply line): it is reported
// in the server's own words, not the goodbye that follows it.
int KeepReply(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* refusal = static_cast<QByteArray*>(user);
    // Once filled, the reply is never replaced: after "250 ok", "550 no such user" and "221 bye",
    // the 550 line is what stays.
    if (type == CURLINFO_HEADER_IN && refusal->isEmpty()) {
        const QByteArray line = QByteArray(data, static_cast<qsizetype>(size)).trimmed();
        if (line.startsWith('4') || line.startsWith('5'))
            *refusal = line;
    }
    return 0;
}

QString ServerReply(const QByteArray& line)
{
    return QString::fromUtf8(line).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

} // namespace

CMailSmtpSender::CMailSmtpSender(QString host, int port, CMailAccount::Security security, QString user,
                                 QString password)
    : m_strHost(std::move(host)), m_nPort(port), m_security(security), m_strUser(std::move(user)),
      m_strPassword(std::move(password))
{
}

void CMailSmtpSender::Send(const QByteArray& raw, const QString& from, const std::vector<CMailRecipient>& to)
{
    // Without encryption the login and the mail would cross the network readable, so a plain
    // connection is accepted only to this machine. The check comes before any connection is made.
    if (m_security == CMailAccount::Security::None && !IsLoopbackHost(m_strHost))
        ThrowMailError(QStringLiteral("Server pošty \"%1\" vyžaduje šifrované spojenie (TLS alebo STARTTLS).")
                           .arg(m_strHost));
    static std::once_flag once;
    // libcurl's global setup must run once per process, however many threads send.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    QString failure;
    RunMailBlocking([&] {
        CURL* curl = curl_easy_init();
        if (!curl) {
            failure = QStringLiteral("Odosielanie pošty sa nedá spustiť.");
            return;
        }
        // "smtps" encrypts from the first byte. STARTTLS and unencrypted accounts both begin as
        // "smtp" and differ only in the option set below.
        const QByteArray url = QStringLiteral("%1://%2:%3")
                                   .arg(m_security == CMailAccount::Security::Tls ? QStringLiteral("smtps")
                                                                                   : QStringLiteral("smtp"),
                                        m_strHost)
                                   .arg(m_nPort)
                                   .toUtf8();
        const QByteArray sender = '<' + from.toUtf8() + '>';
        const QByteArray user = m_strUser.toUtf8();
        const QByteArray password = m_strPassword.toUtf8();
        curl_slist* recipients = nullptr;
        for (const CMailRecipient& r : to)
            recipients = curl_slist_append(recipients, QByteArray('<' + r.strAddress.toUtf8() + '>').constData());
        Upload upload{&raw};
        QByteArray reply;
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of
        // carrying on unencrypted.
        if (m_security == CMailAccount::Security::StartTls)
            curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // An empty user name means no login is attempted.
        if (!user.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        }
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
        // libcurl keeps only the pointers to the upload state, the error buffer, the reply and the
        // recipient list, so these must live until the transfer is over.
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(raw.size()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        // Less than one byte a second for the whole stall time aborts. There is no limit on total
        // time, so a large mail on a slow line can still finish.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        // Keeps libcurl from using signals for timeouts, which is unsafe in a program with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, KeepReply);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &reply);
        // libcurl calls the debug function only in verbose mode; without this the refusal would
        // never be captured.
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        const CURLcode result = curl_easy_perform(curl);
        long code = 0;
        // The code has to be read before the handle is cleaned up.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        curl_slist_free_all(recipients);
        curl_easy_cleanup(curl);
        if (result == CURLE_OK)
            return;
        // A failure with no refusal from the server, such as an unknown host, leaves the code at 0
        // and gets the connection message instead.
        if (code >= 400 && !reply.isEmpty())
            failure = QStringLiteral("Server pošty správu odmietol: %1").arg(ServerReply(reply));
        else
            failure = QStringLiteral("Spojenie so serverom pošty %1 zlyhalo: %2")
                          .arg(m_strHost, QString::fromUtf8(*error ? error : curl_easy_strerror(result)));
    });
    if (!failure.isEmpty())
        ThrowMailError(failure);
}

CMailSendmailSender::CMailSendmailSender(QString program) : m_strProgram(std::move(program)) {}

void CMailSendmailSender::Send(const QByteArray& raw, const QString&, const std::vector<CMailRecipient>& to)
{
    // "-i" stops a line holding a single dot from ending the mail early; "--" keeps an address
    // that begins with a dash from being read as an option.
    QStringList arguments{QStringLiteral("-i"), QStringLiteral("--")};
    for (const CMailRecipient& r : to)
        arguments << r.strAddress;
    // A local program takes the system's own line ends.
    QByteArray input = raw;
    input.replace("\r\n", "\n");
    QString failure;
    RunMailBlocking([&] {
        QProcess process;
        process.setProgram(m_strProgram);
        process.setArguments(arguments);
        process.start();
        if (!process.waitForStarted()) {
            failure = QStringLiteral("Program na odosielanie pošty \"%1\" sa nedá spustiť.").arg(m_strProgram);
            return;
        }
        process.write(input);
        // Ends when everything is written or when a wait fails, for example because the program
        // has quit; the checks below then decide the outcome.
        while (process.bytesToWrite() > 0 && process.waitForBytesWritten(kSendmailTimeoutMs)) {
        }
        // The program reads until end of input, so it would wait forever if the channel stayed
        // open.
        process.closeWriteChannel();
        if (!process.waitForFinished(kSendmailTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            failure = QStringLiteral("Program na odosielanie pošty \"%1\" neodpovedá.").arg(m_strProgram);
            return;
        }
        // The exit code means nothing after a crash, so the exit status is tested too. Code 75
        // with no error output is reported as "75.", otherwise as "75: " and the text.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
            failure = QStringLiteral("Program na odosielanie pošty skončil s chybou %1%2")
                          .arg(process.exitCode())
                          .arg(detail.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + detail);
        }
    });
    if (!failure.isEmpty())
        ThrowMailError(failure);
}

std::unique_ptr<IMailSender> NewMailSender(const CMailAccount& account)
{
    // The stored password is read only for an SMTP account with a user name, since Send would not
    // use it otherwise.
    if (account.transport == CMailAccount::Transport::Sendmail)
        return std::make_unique<CMailSendmailSender>(account.strSendmail);
    return std::make_unique<CMailSmtpSender>(account.strSmtpHost, account.nSmtpPort, account.smtpSecurity,
                                             account.strSmtpUser,
                                             account.strSmtpUser.isEmpty()
                                                 ? QString()
                                                 : MailPasswords::Read(account.SmtpPasswordKey()));
}
