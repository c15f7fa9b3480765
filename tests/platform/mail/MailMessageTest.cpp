/*
 * Checks how raw mail bytes become a message object and how a draft becomes raw bytes again. Most
 * tests parse fixture mails or small built ones and compare sender, subject, body and attachments
 * with tables of expected values. Others strip a parsed mail, write it out and parse the result,
 * or compose a draft and read it back, so that both directions are held to each other. Two tables
 * cover the helper functions for attachment names and recipient lists, where hostile or malformed
 * input matters most.
 */
#include "platform/automation/MailMessage.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/support/Printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace mail_fixture;

// Keeps the index order, so one list comparison checks the number of attachments, their names and
// their order together.
QStringList AttachmentNames(const CMailMessage& m)
{
    QStringList names;
    for (int i = 0; i < m.AttachmentCount(); ++i)
        names << m.AttachmentName(i);
    return names;
}

// What a caller reads from each kind of mail.
TEST(MailMessage, ReadsSenderSubjectBodyAndAttachmentsOfRealMails)
{
    // The body is compared by its beginning, the attachment list in full. A forwarded mail appears
    // as a file named after its own subject, with the slash of "Faktura 2026/15" turned into an
    // underscore. A path in an attachment name is cut to its last part. When the declared boundary
    // never occurs, the raw text serves as the body and there are no attachments.
    const struct
    {
        Eml eml;
        QString sender;
        QString subject;
        QString bodyStart;
        QStringList attachments;
    } cases[] = {
        {kLatin2, "jan.novak@example.sk", QStringLiteral("Žiadosť o stretnutie"), QStringLiteral("Dobrý deň, posielam žiadosť."), {}},
        {kRfc2231, "klient@firma.sk", QStringLiteral("Odpoveď: zmluva"), QStringLiteral("V prílohe je zmluva."),
         {QStringLiteral("zmluva č. 1.pdf")}},
        {kAlternative, "peter@maly.sk", "Termin", QStringLiteral("Termín je v piatok."), {}},
        {kHtmlOnly, "info@sud.sk", "Predvolanie", QStringLiteral("Predvolanie na pojednávanie\n"), {}},
        {kNamedInline, "klient@firma.sk", "Poznamka", QStringLiteral("Telo správy."), {"poznamka.txt", "priloha.png"}},
        {kForwarded, "kolega@advokat.sk", "Fwd: Faktura", QStringLiteral("Posielam ďalej."), {"Faktura 2026_15.eml"}},
        {kNoIdNoDate, "stary@klient.sk", "Bez hlaviciek", QStringLiteral("Text bez dátumu."), {}},
        {kPathName, "utocnik@zly.example", "Dokument", "Pozrite prilohu.", {"x.desktop"}},
        {kBrokenBoundary, "klient@firma.sk", "Rozbita", "--OTHER\nContent-Type: text/plain\n\nObsah.", {}},
    };
    for (const auto& c : cases) {
        // Names the fixture in each failure message, since the checks are the same for the whole
        // table.
        SCOPED_TRACE(c.eml.file);
        const CMailMessage m = CMailMessage::Parse(Bytes(c.eml));
        EXPECT_EQ(m.SenderAddress(), c.sender);
        EXPECT_EQ(m.Subject(), c.subject);
        EXPECT_TRUE(m.Body().startsWith(c.bodyStart)) << m.Body().toStdString();
        EXPECT_EQ(AttachmentNames(m), c.attachments);
    }
}

TEST(MailMessage, RecipientsKeepTheirNamesAndAMailWithoutHeadersStillReads)
{
    const CMailMessage m = CMailMessage::Parse(Bytes(kLatin2));
    const auto recipients = m.Recipients();
    ASSERT_EQ(recipients.size(), 2u);
    EXPECT_EQ(recipients[0].strAddress, "kancelaria@advokat.sk");
    EXPECT_EQ(recipients[0].strName, "Kancelaria");
    EXPECT_EQ(recipients[1].strName, QStringLiteral("Sekretariát"));
    EXPECT_EQ(m.SenderName(), QStringLiteral("Ján Novák"));
    // The ID is expected without the angle brackets it has in the header.
    EXPECT_EQ(m.MessageId(), "latin2-1@example.sk");

    const CMailMessage bare = CMailMessage::Parse(Bytes(kNoIdNoDate));
    EXPECT_TRUE(bare.MessageId().isEmpty());
    EXPECT_FALSE(bare.Date().isValid());
    // Empty input is no error: it parses to a mail without body or attachments.
    const CMailMessage nothing = CMailMessage::Parse(QByteArray());
    EXPECT_TRUE(nothing.Body().isEmpty());
    EXPECT_EQ(nothing.AttachmentCount(), 0);
}

// The attachment's bytes come decoded; the attached mail comes as a message file.
TEST(MailMessage, AttachmentDataIsDecoded)
{
    const CMailMessage pdf = CMailMessage::Parse(Bytes(kRfc2231));
    EXPECT_TRUE(pdf.AttachmentData(0).startsWith("%PDF-1.4"));
    const CMailMessage forward = CMailMessage::Parse(Bytes(kForwarded));
    // The attachment's bytes are a complete mail of their own, so the same parser must accept
    // them.
    const CMailMessage inner = CMailMessage::Parse(forward.AttachmentData(0));
    EXPECT_EQ(inner.Subject(), "Faktura 2026/15");
    EXPECT_EQ(inner.Body().trimmed(), QStringLiteral("Faktúra je v prílohe."));
}

// Removing attachments acts on the parsed copy; written back, the body stays.
TEST(MailMessage, StrippedAndWrittenBackKeepsTheBody)
{
    for (const Eml& eml : {kRfc2231, kNamedInline, kForwarded, kPathName}) {
        SCOPED_TRACE(eml.file);
        const QByteArray raw = Bytes(eml);
        CMailMessage m = CMailMessage::Parse(raw);
        // Taken before anything is removed, as the value that the written and reparsed mail has to
        // match.
        const QString body = m.Body();
        // Goes from the last index to the first, so a removal cannot shift the attachments still
        // to come. With two attachments, counting up would remove number 0, find one left and stop
        // too early.
        for (int i = m.AttachmentCount() - 1; i >= 0; --i)
            m.RemoveAttachment(i);
        const CMailMessage again = CMailMessage::Parse(m.ToBytes());
        EXPECT_EQ(again.AttachmentCount(), 0);
        EXPECT_EQ(again.Body(), body);
        EXPECT_EQ(again.Subject(), m.Subject());
        // Loads the fixture anew and compares it with the array handed to the parser, which would
        // expose a parser or removal that writes into its input.
        EXPECT_EQ(raw, Bytes(eml)); // the source bytes are untouched
    }
}

TEST(MailMessage, AttachmentNamesAreReducedToPlainNames)
{
    // Both slash and backslash count as path separators, whatever the platform. Control characters
    // are dropped, and so is U+202E, which reverses the display of what follows and would show
    // "fdp.exe" as "exe.pdf". Names with nothing left become empty, so a caller must be ready for
    // that. The long name shrinks from 304 to 150 characters at the cost of its stem: 146 letters
    // plus the four of ".pdf".
    const struct
    {
        QString name;
        QString plain;
    } cases[] = {
        {"../../.config/autostart/x.desktop", "x.desktop"},
        {"C:\\Users\\x\\zmluva.pdf", "zmluva.pdf"},
        {QStringLiteral("a\u0007b\r\n.pdf"), "ab.pdf"},
        {QStringLiteral("faktura\u202Efdp.exe"), "fakturafdp.exe"},
        {"..", ""},
        {"dir/", ""},
        {QString(300, QLatin1Char('a')) + ".pdf", QString(146, QLatin1Char('a')) + ".pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainAttachmentName(c.name), c.plain) << c.name.toStdString();
}

TEST(MailMessage, RecipientsParseOnlyAsAddresses)
{
    // Comma and semicolon both separate recipients, but not inside quotes, so "Novák, Ján" stays
    // one name. Addresses come out in lower case. Empty text is valid and gives no recipients,
    // while a single bad entry fails the whole list. A line break is refused because it could
    // start a header of its own, as the Bcc row tries.
    const struct
    {
        QString text;
        bool ok;
        QStringList addresses;
    } cases[] = {
        {"a@b.sk", true, {"a@b.sk"}},
        {QStringLiteral("Ján Novák <Jan@Example.sk>; c@d.sk"), true, {"jan@example.sk", "c@d.sk"}},
        {"\"Novák, Ján\" <jan@example.sk>, c@d.sk", true, {"jan@example.sk", "c@d.sk"}},
        {"", true, {}},
        {"nie-adresa", false, {}},
        {"a@b.sk; zle", false, {}},
        {"a@b.sk\r\nBcc: x@y.sk", false, {}},
        {"a@@b.sk", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<CMailRecipient> out;
        EXPECT_EQ(ParseMailRecipients(c.text, &out), c.ok) << c.text.toStdString();
        // After a failure the content of the output list is left unchecked, so nothing should be
        // built on it.
        if (c.ok) {
            QStringList addresses;
            for (const auto& r : out)
                addresses << r.strAddress;
            EXPECT_EQ(addresses, c.addresses);
        }
    }
}

// A mail nested deeper than any real one is read from its headers only (the
// parser would take its time and drop what lies below its own limit) and
// says so; up to the limit every part is read.
TEST(MailMessage, AMailNestedTooDeepIsReadFromItsHeadersAndMarkedPartial)
{
    // The limit itself already counts as too deep: kMailMaxNesting levels give a partial mail, one
    // level fewer is read down to its text. A partial mail has an empty body and reports no text,
    // but subject and sender are still there.
    const struct
    {
        QByteArray raw;
        bool partial;
        bool text;
        QString body;
    } cases[] = {
        {NestedMail(20000), true, false, {}},
        {NestedMail(kMailMaxNesting), true, false, {}},
        {NestedMail(kMailMaxNesting - 1), false, true, QStringLiteral("Text na dne.")},
        // Folded declarations and CRLF lines count as well.
        {NestedMail(200).replace("Content-Type: multipart", "Content-Type:\n\tmultipart").replace("\n", "\r\n"),
         true, false, {}},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the size of the raw mail tells them apart in a failure.
        SCOPED_TRACE(c.raw.size());
        const CMailMessage m = CMailMessage::Parse(c.raw);
        EXPECT_EQ(m.IsPartial(), c.partial);
        EXPECT_EQ(m.HasText(), c.text);
        EXPECT_EQ(m.Body(), c.body);
        EXPECT_EQ(m.Subject(), "Hlboko");
        EXPECT_EQ(m.SenderAddress(), "klient@firma.sk");
        EXPECT_EQ(m.AttachmentCount(), 0);
    }
    // A blank text is still a text; a boundary that never matches leaves none.
    EXPECT_TRUE(CMailMessage::Parse("From: a@b.sk\nSubject: x\n\n \n").HasText());
    // Body() still returns the raw text of this mail, as the first table shows. A caller who needs
    // to know whether a real text part was found has to ask HasText().
    EXPECT_FALSE(CMailMessage::Parse(Bytes(kBrokenBoundary)).HasText());
    EXPECT_FALSE(CMailMessage::Parse(Bytes(kBrokenBoundary)).IsPartial());
}

// What leaves the program: CRLF, 7-bit, encoded names and subject, our own
// Message-ID, and no header line that a stored value smuggled in.
TEST(MailMessage, ComposedMailIsSafeOnTheWireAndReadsBack)
{
    // The draft is filled with awkward values on purpose: non-ASCII names, a line break in the
    // subject, a body line holding a single dot, and binary data.
    CMailDraft draft;
    draft.strFromName = QStringLiteral("Advokátska kancelária");
    draft.strFromAddress = "kancelaria@advokat.sk";
    draft.to = {{"jan@example.sk", QStringLiteral("Ján Novák")}};
    draft.strSubject = QStringLiteral("Zmluva č. 1\r\nBcc: tajne@zly.example");
    draft.strBody = QStringLiteral("Dobrý deň,\nv prílohe.\n.\nkoniec");
    // The length is given because the data contains a zero byte, where a plain C string would end:
    // nine characters up to the newline, then two raw bytes, makes 11.
    draft.attachments = {{QStringLiteral("zmluva č. 1.pdf"), QByteArray("%PDF-1.4\n\x00\xff", 11)},
                         {QStringLiteral("poznámka.txt"), QByteArray("text")}};
    const QByteArray raw = ComposeMail(draft);

    for (char c : raw)
        ASSERT_FALSE(static_cast<unsigned char>(c) > 127) << "8-bit byte on the wire";
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(raw.count("\r\n"), raw.count('\n')) << "every line ends in CRLF";
    // Looks for Bcc at the start of a line only; inside the subject the word is harmless and
    // expected.
    EXPECT_FALSE(raw.contains("\nBcc:"));
    // The letter č is the two UTF-8 bytes C4 8D, written percent-encoded. The case of the charset
    // label carries no meaning, so either form passes.
    EXPECT_TRUE(raw.contains("filename*=utf-8''zmluva%20%C4%8D.%201.pdf") ||
                raw.contains("filename*=UTF-8''zmluva%20%C4%8D.%201.pdf"))
        << raw.toStdString();

    const CMailMessage m = CMailMessage::Parse(raw);
    EXPECT_EQ(m.SenderAddress(), "kancelaria@advokat.sk");
    EXPECT_EQ(m.SenderName(), QStringLiteral("Advokátska kancelária"));
    // The line break in the subject has become one space, which keeps the whole value in a single
    // header.
    EXPECT_EQ(m.Subject(), QStringLiteral("Zmluva č. 1 Bcc: tajne@zly.example"));
    ASSERT_EQ(m.Recipients().size(), 1u);
    EXPECT_EQ(m.Recipients()[0].strName, QStringLiteral("Ján Novák"));
    // The part after the @ comes from the sender's address.
    EXPECT_TRUE(m.MessageId().endsWith("@advokat.sk"));
    // The draft's plain newlines return as such, although the wire form has CRLF.
    EXPECT_EQ(m.Body(), draft.strBody);
    ASSERT_EQ(m.AttachmentCount(), 2);
    EXPECT_EQ(m.AttachmentName(0), QStringLiteral("zmluva č. 1.pdf"));
    EXPECT_EQ(m.AttachmentData(0), draft.attachments[0].data);
    EXPECT_EQ(m.AttachmentName(1), QStringLiteral("poznámka.txt"));
    // Composing the same draft twice must give two IDs, as each sending is a mail of its own.
    EXPECT_NE(m.MessageId(), CMailMessage::Parse(ComposeMail(draft)).MessageId());
}

} // namespace
