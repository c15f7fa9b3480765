#pragma once
// Small mails as clients and servers really write them, one trait each.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace mail_fixture {

struct Eml
{
    const char* file;
    const char* text;
};

// Quoted-printable ISO-8859-2 text, an RFC 2047 subject, an untidy From.
inline constexpr Eml kLatin2 = {"latin2.eml", R"(Return-Path: <jan.novak@example.sk>
Date: Mon, 7 Dec 2026 09:15:00 +0100
From: =?ISO-8859-2?Q?J=E1n_Nov=E1k?= < Jan.Novak@Example.SK >
To: Kancelaria <kancelaria@advokat.sk>
Cc: "Sekretariát" <sekretariat@advokat.sk>
Subject: =?ISO-8859-2?Q?=AEiados=BB_o_stretnutie?=
Message-ID: <latin2-1@example.sk>
MIME-Version: 1.0
Content-Type: text/plain; charset=ISO-8859-2
Content-Transfer-Encoding: quoted-printable

Dobr=FD de=F2, posielam =BEiados=BB.
S pozdravom
)"};

// An attachment named by RFC 2231 in UTF-8.
inline constexpr Eml kRfc2231 = {"rfc2231.eml", R"(Date: Tue, 8 Dec 2026 10:00:00 +0100
From: klient@firma.sk
To: kancelaria@advokat.sk
Subject: =?UTF-8?B?T2Rwb3ZlxI86IHptbHV2YQ==?=
Message-ID: <rfc2231-1@firma.sk>
MIME-Version: 1.0
Content-Type: multipart/mixed; boundary="XYZ"

--XYZ
Content-Type: text/plain; charset=utf-8

V prílohe je zmluva.
--XYZ
Content-Type: application/pdf
Content-Disposition: attachment; filename*=UTF-8''zmluva%20%C4%8D.%201.pdf
Content-Transfer-Encoding: base64

JVBERi0xLjQKJcfsj6IK
--XYZ--
)"};

// Plain text and HTML of one text: the plain one is the body.
inline constexpr Eml kAlternative = {"alternative.eml", R"(Date: Wed, 9 Dec 2026 11:00:00 +0100
From: "Peter Malý" <peter@maly.sk>
To: kancelaria@advokat.sk
Subject: Termin
Message-ID: <alt-1@maly.sk>
MIME-Version: 1.0
Content-Type: multipart/alternative; boundary="ALT"

--ALT
Content-Type: text/plain; charset=utf-8
Content-Transfer-Encoding: 8bit

Termín je v piatok.
--ALT
Content-Type: text/html; charset=utf-8

<p>Termín je <b>v piatok</b>.</p>
--ALT--
)"};

inline constexpr Eml kHtmlOnly = {"html.eml", R"(Date: Wed, 9 Dec 2026 12:00:00 +0100
From: info@sud.sk
To: kancelaria@advokat.sk
Subject: Predvolanie
Message-ID: <html-1@sud.sk>
MIME-Version: 1.0
Content-Type: text/html; charset=utf-8

<html><body><p>Predvolanie na <b>pojednávanie</b></p><p>dňa 15.&nbsp;1.</p></body></html>
)"};

// A named inline text part and an unnamed inline image: both are attachments.
inline constexpr Eml kNamedInline = {"inline.eml", R"(Date: Thu, 10 Dec 2026 08:00:00 +0100
From: klient@firma.sk
To: kancelaria@advokat.sk
Subject: Poznamka
Message-ID: <inline-1@firma.sk>
MIME-Version: 1.0
Content-Type: multipart/mixed; boundary="MIX"

--MIX
Content-Type: text/plain; charset=utf-8

Telo správy.
--MIX
Content-Type: text/plain; charset=utf-8
Content-Disposition: inline; filename="poznamka.txt"

Poznámka v prílohe.
--MIX
Content-Type: image/png
Content-Disposition: inline
Content-Transfer-Encoding: base64

iVBORw0KGgo=
--MIX--
)"};

// A forwarded mail travels as one attachment.
inline constexpr Eml kForwarded = {"forward.eml", R"(Date: Thu, 10 Dec 2026 09:00:00 +0100
From: kolega@advokat.sk
To: kancelaria@advokat.sk
Subject: Fwd: Faktura
Message-ID: <fwd-1@advokat.sk>
MIME-Version: 1.0
Content-Type: multipart/mixed; boundary="FWD"

--FWD
Content-Type: text/plain; charset=utf-8

Posielam ďalej.
--FWD
Content-Type: message/rfc822

Date: Wed, 9 Dec 2026 07:00:00 +0100
From: uctaren@dodavatel.sk
To: kolega@advokat.sk
Subject: Faktura 2026/15
Message-ID: <inner-1@dodavatel.sk>

Faktúra je v prílohe.
--FWD--
)"};

inline constexpr Eml kNoIdNoDate = {"bare.eml", R"(From: stary@klient.sk
To: kancelaria@advokat.sk
Subject: Bez hlaviciek

Text bez dátumu.
)"};

// A name that is a path: only its last part may reach the caller.
inline constexpr Eml kPathName = {"path.eml", R"(Date: Fri, 11 Dec 2026 10:00:00 +0100
From: utocnik@zly.example
To: kancelaria@advokat.sk
Subject: Dokument
Message-ID: <path-1@zly.example>
MIME-Version: 1.0
Content-Type: multipart/mixed; boundary="P"

--P
Content-Type: text/plain

Pozrite prilohu.
--P
Content-Type: application/octet-stream
Content-Disposition: attachment; filename="../../.config/autostart/x.desktop"

[Desktop Entry]
--P--
)"};

// The boundary the parts use is not the one declared, and the end is missing.
inline constexpr Eml kBrokenBoundary = {"broken.eml", R"(Date: Fri, 11 Dec 2026 11:00:00 +0100
From: klient@firma.sk
To: kancelaria@advokat.sk
Subject: Rozbita
Message-ID: <broken-1@firma.sk>
MIME-Version: 1.0
Content-Type: multipart/mixed; boundary="DECLARED"

--OTHER
Content-Type: text/plain

Obsah.
--OTHER
Content-Type: application/pdf; name="a.pdf"

xx
)"};

inline const Eml kAll[] = {kLatin2,  kRfc2231,    kAlternative, kHtmlOnly,      kNamedInline,
                           kForwarded, kNoIdNoDate, kPathName,    kBrokenBoundary};

inline QByteArray Bytes(const Eml& eml)
{
    return QByteArray(eml.text);
}

// A mail whose text lies `depth` multiparts deep, each closed properly.
inline QByteArray NestedMail(int depth, const char* from = "klient@firma.sk")
{
    QByteArray out = QByteArray("Date: Fri, 11 Dec 2026 12:00:00 +0100\nFrom: ") + from +
                     "\nTo: kancelaria@advokat.sk\nSubject: Hlboko\nMessage-ID: <deep-" + QByteArray::number(depth) +
                     "@firma.sk>\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"b0\"\n\n";
    for (int i = 1; i <= depth; ++i)
        out += "--b" + QByteArray::number(i - 1) + "\nContent-Type: multipart/mixed; boundary=\"b" +
               QByteArray::number(i) + "\"\n\n";
    out += "--b" + QByteArray::number(depth) + "\nContent-Type: text/plain\n\nText na dne.\n";
    for (int i = depth; i >= 0; --i)
        out += "--b" + QByteArray::number(i) + "--\n";
    return out;
}

// A Maildir folder (cur, new, tmp) under `root`.
inline QString MakeMaildir(const QString& root)
{
    for (const char* sub : {"cur", "new", "tmp"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    return root;
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace mail_fixture

namespace mail_fixture {

// Sets an environment variable for one test and restores it afterwards.
class CScopedEnv
{
public:
    CScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~CScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace mail_fixture
