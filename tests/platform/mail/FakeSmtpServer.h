#pragma once
// An SMTP server on the loopback interface that follows a script: it accepts,
// refuses a recipient (550), refuses the mail after DATA (554) or drops the
// connection. It records what the client said and the mail as it arrived.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

class CFakeSmtpServer : public QObject
{
public:
    enum class Mode { Accept, RefuseRecipient, RefuseData, Drop };

    explicit CFakeSmtpServer(Mode mode) : m_mode(mode)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
                socket->write("220 fake ESMTP\r\n");
            }
        });
    }

    quint16 Port() const { return m_server.serverPort(); }
    // Every command line the client sent, in order.
    const QList<QByteArray>& Commands() const { return m_commands; }
    // The mail as sent between DATA and the final dot, dot-stuffing included.
    const QByteArray& Data() const { return m_data; }
    int MailCount() const { return m_nMails; }
    // Runs when a mail has arrived, before the server answers it: the client
    // is then waiting for the reply.
    void OnMail(std::function<void()> hook) { m_onMail = std::move(hook); }

private:
    void Read(QTcpSocket* socket)
    {
        m_buffer += socket->readAll();
        while (true) {
            if (m_inData) {
                const int end = static_cast<int>(m_buffer.indexOf("\r\n.\r\n"));
                if (end < 0)
                    return;
                m_data = m_buffer.left(end + 2);
                ++m_nMails;
                if (m_onMail)
                    m_onMail();
                m_buffer.remove(0, end + 5);
                m_inData = false;
                socket->write(m_mode == Mode::RefuseData ? "554 5.7.1 Sprava odmietnuta ako spam\r\n"
                                                         : "250 2.0.0 Ok: queued\r\n");
                continue;
            }
            const int eol = static_cast<int>(m_buffer.indexOf("\r\n"));
            if (eol < 0)
                return;
            const QByteArray line = m_buffer.left(eol);
            m_buffer.remove(0, eol + 2);
            m_commands << line;
            if (m_authPending) { // the credentials after "334"
                m_authPending = false;
                socket->write("235 2.7.0 Authentication successful\r\n");
                continue;
            }
            const QByteArray verb = line.left(4).toUpper();
            if (verb == "EHLO")
                socket->write("250-fake\r\n250 AUTH PLAIN\r\n");
            else if (verb == "AUTH" && line.count(' ') == 1) {
                m_authPending = true;
                socket->write("334 \r\n");
            } else if (verb == "AUTH")
                socket->write("235 2.7.0 Authentication successful\r\n");
            else if (verb == "MAIL")
                socket->write("250 2.1.0 Ok\r\n");
            else if (verb == "RCPT") {
                if (m_mode == Mode::Drop) {
                    socket->abort();
                    return;
                }
                socket->write(m_mode == Mode::RefuseRecipient ? "550 5.1.1 Neznamy prijemca\r\n" : "250 2.1.5 Ok\r\n");
            } else if (verb == "DATA") {
                m_inData = true;
                socket->write("354 End data with <CR><LF>.<CR><LF>\r\n");
            } else if (verb == "QUIT") {
                socket->write("221 2.0.0 Bye\r\n");
                socket->disconnectFromHost();
                return;
            } else
                socket->write("250 Ok\r\n");
        }
    }

    Mode m_mode;
    QTcpServer m_server;
    QByteArray m_buffer;
    bool m_inData = false;
    bool m_authPending = false;
    QList<QByteArray> m_commands;
    QByteArray m_data;
    int m_nMails = 0;
    std::function<void()> m_onMail;
};
