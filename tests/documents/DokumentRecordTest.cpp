// The document row on a real data file: the binder and Doklad series, the
// copies of one document, the deletion with its expenses, and the file names.
#include "documents/DokumentRecord.h"
#include "core/NewRows.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentFiles.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/OutsideFile.h"
#include "tests/support/ScriptedMessages.h"

#include <QLineEdit>

namespace {

using Numbering = DocumentsFixture;

// Building and parsing are checked against each other: an accepted pair of fid and extension gives
// a name that parses back to the same pair, while a refused pair gives an empty name and an empty
// path.
TEST(DokumentFiles, APathIsMadeOnlyFromTheFidAndAPlainExtension)
{
    // The last two cases sit on either side of the length limit: an extension of 20 letters is
    // accepted, one of 21 is refused. An empty extension is allowed and leaves out the dot, but a
    // fid of 0 is refused.
    const struct
    {
        long fid;
        const char* ext;
        const char* name;
    } cases[] = {
        {5, "odt", "5.odt"},
        {5, "", "5"},
        {5, "../x", ""},
        {5, "a/b", ""},
        {5, "a.b", ""},
        {0, "odt", ""},
        {5, "abcdefghijklmnopqrst", "5.abcdefghijklmnopqrst"},
        {5, "abcdefghijklmnopqrstu", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DokumentFileName(c.fid, QString::fromUtf8(c.ext)), QString::fromUtf8(c.name)) << c.ext;
        // An empty expected name means the pair is refused, so the path has to be empty as a
        // whole; returning the bare folder "/k/" would fail here.
        EXPECT_EQ(DokumentPath(QStringLiteral("/k/"), c.fid, QString::fromUtf8(c.ext)).isEmpty(), !*c.name);
        if (*c.name) {
            EXPECT_EQ(ParseDokumentFileName(QString::fromUtf8(c.name)),
                      std::make_pair(c.fid, QString::fromUtf8(c.ext)));
        }
    }
    // Read back only from a name the document files have.
    for (const char* other : {"05.odt", "+5", "5.", ".5", "5.odt.tmp", "5x", "x.odt", "0"})
        EXPECT_EQ(ParseDokumentFileName(QString::fromUtf8(other)), std::nullopt) << other;
}

// The preview runs before the take and both must give the same text. Had the preview advanced
// binder 1, the take would answer P8/x instead of P7/x.
TEST_F(Numbering, ThePreviewWritesNothingAndTheTakeAdvancesOnlyANumberingBinder)
{
    const struct
    {
        long sanon;
        const char* text;
        // The counter read after the commit: 8 for binder 1, whose 7 was just used, and an
        // unchanged 3 for the binder that does not number. The 0 stands for the two ids without a
        // binder row.
        long cisloAfter;
    } cases[] = {
        {1, "P7/x", 8},
        {2, "", 3}, // does not number
        {9, "", 0}, // no longer exists
        {0, "", 0}, // not filed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreviewSanonNumber(m_doc->m_session, c.sanon).strText, QString::fromUtf8(c.text));
        CTransaction transaction(m_doc->m_session);
        EXPECT_EQ(TakeSanonNumber(m_doc->m_session, c.sanon).strText, QString::fromUtf8(c.text));
        transaction.Commit();
        EXPECT_EQ(SanonCislo(c.sanon), c.cisloAfter) << c.sanon;
    }
}

TEST_F(Numbering, TheDokladSeriesGivesItsNumberOrReportsAMissingRow)
{
    // The number is put together from the row as it was before the take: D, 41 and -m give D41-m,
    // and the row then holds 42 for the next caller.
    Exec(QStringLiteral("UPDATE Doklad SET Prefix = 'D', Cislo = 41, Postfix = '-m' WHERE ID = 1"));
    QString number;
    {
        CTransaction transaction(m_doc->m_session);
        ASSERT_TRUE(TakeDokladNumber(m_doc->m_session, number));
        transaction.Commit();
    }
    EXPECT_EQ(number, QStringLiteral("D41-m"));
    EXPECT_EQ(Count(QStringLiteral("SELECT Cislo FROM Doklad WHERE ID = 1")), 42);

    // With the row gone the take must show the message and return false, and this transaction is
    // left without a commit.
    Exec(QStringLiteral("DELETE FROM Doklad"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("V tabuľke \"Doklad\" sa nenašla veta pre ID = 1"));
    CTransaction transaction(m_doc->m_session);
    EXPECT_FALSE(TakeDokladNumber(m_doc->m_session, number));
}

// Binder 1 starts at 7 and eleven copies are tried. Client 4 gets P9/x right after client 2's
// P8/x, so the number meant for the refused client 3 went back to the binder.
TEST_F(Numbering, CopiesTakeConsecutiveNumbersAFailingOneUsesNoneAndARunAgainCopiesOnlyThoseLeft)
{
    // The copy for client 3 cannot be written.
    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Partner (ID, Nazov) WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 "
                       "FROM n WHERE i < 11) SELECT i, 'Klient ' || i FROM n;"
                       "CREATE TRIGGER NoCopy BEFORE INSERT ON Dokument WHEN NEW.ID_Partner = 3"
                       " BEGIN SELECT RAISE(ABORT, 'nie'); END;"));
    OpenDocument(2);
    DokumentValues values;
    values.strNazov = QStringLiteral("Výzva");
    values.nSanon = 1;
    values.nAutor = 1;
    values.strExt = QStringLiteral("odt");
    // Each copy is tried on its own, so a CAppError from one client is counted and the loop goes
    // on with the next.
    const auto copyAll = [&] {
        int failed = 0;
        for (long partner : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
            try {
                InsertDokumentCopy(*m_doc, 77, {partner, 0, 0}, values);
            } catch (const CAppError&) {
                ++failed;
            }
        }
        return failed;
    };
    // The inner query orders by ID, so the text lists the copies in the order they were written,
    // not by client.
    const QString numbers = QStringLiteral("SELECT group_concat(ID_Partner || ':' || Cislo, ' ') FROM "
                                           "(SELECT * FROM Dokument WHERE FID = 77 ORDER BY ID)");
    EXPECT_EQ(copyAll(), 1);
    EXPECT_EQ(Text(numbers),
              QStringLiteral("1:P7/x 2:P8/x 4:P9/x 5:P10/x 6:P11/x 7:P12/x 8:P13/x 9:P14/x 10:P15/x "
                             "11:P16/x"));
    // The stored author is 2, the value given to OpenDocument, although the values passed in carry
    // author 1.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE FID = 77 AND ID_Autor = 2 AND Druh = 0")),
        10);
    // Ten copies written from 7 use 7 to 16, which leaves 17 as the next number.
    EXPECT_EQ(SanonCislo(1), 17);

    // Run again for the same document: only client 3 is copied.
    Session().ExecuteScript(QStringLiteral("DROP TRIGGER NoCopy;"));
    // Clients that already have a copy of FID 77 are passed over without an error and without
    // using a number, so the counter moves by one, from 17 to 18, and client 3 comes last.
    EXPECT_EQ(copyAll(), 0);
    EXPECT_TRUE(Text(numbers).endsWith(QStringLiteral(" 11:P16/x 3:P17/x")));
    EXPECT_EQ(SanonCislo(1), 18);
}

TEST_F(Numbering, TwoConnectionsTakingFromOneBinderNeverGiveANumberTwice)
{
    const auto all =
        TakeOnTwoConnections([](CSession& session) { return TakeSanonNumber(session, 1).strText; });
    // Forty takes starting at 7 must leave the counter at 47. If both connections read the same
    // value before either wrote it back, the counter would end lower.
    EXPECT_EQ(all.size(), 40u);
    EXPECT_EQ(SanonCislo(1), 47);
}

using Deleting = DocumentsFixture;

TEST_F(Deleting, ADocumentGoesWithItsExpensesAndLeavesItsFile)
{
    m_office.WriteFile(QStringLiteral("dokumenty/1.txt"), "zmluva");
    EXPECT_TRUE(CDokumentDlg(*m_doc).DeleteRecord(1));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID = 1")), 0);
    // The expense that remains belongs to another document; the two filed under document 1 are
    // gone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky")), 1);
    EXPECT_TRUE(QFileInfo::exists(Dokumenty(QStringLiteral("1.txt"))));
}

// A new document whose dialog died goes at the next start with the files it
// made under its own number (its extension was never written), and nothing
// else: not a file another document row names, a near name, a link in a
// file's place or what that link leads to.
TEST_F(Deleting, AnAbandonedNewDocumentGoesWithItsOwnFilesOnly)
{
    // Row 20 is the abandoned one, listed in Nove_zaznamy and still without an extension. Row 21
    // is a finished copy sharing FID 20 with extension pdf, which is why 20.pdf has to survive.
    m_doc->m_session.ExecuteScript(
        QStringLiteral("INSERT INTO Dokument (ID, FID, ID_Partner, ID_Kontakt, ID_Projekt, Druh, Ext) VALUES"
                       " (20, 20, 0, 0, 0, 0, NULL), (21, 20, 1, 0, 0, 0, 'pdf');"
                       "INSERT INTO Vydavky (ID, ID_Partner, ID_Dokument, Nazov) VALUES (9, 1, 20, 'kolok');"
                       "INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam) VALUES ('Dokument', 20)"));
    const QStringList own = {"20", "20.odt", "20.txt"};
    // Apart from 20.pdf and document 1's own file, these names fail for different reasons: another
    // number, a leading zero, a second dot, or a letter straight after the digits.
    const QStringList kept = {"20.pdf", "200.odt", "020.odt", "20.odt.tmp", "20x", "1.txt"};
    for (const QString& name : own + kept)
        m_office.WriteFile(QStringLiteral("dokumenty/") + name, "klientove údaje");
    const COutsideFile outside("tajné");
    // The link's name has the form of one of document 20's own files, so the name alone cannot
    // tell it apart; the cleanup has to notice that it is a link.
    ASSERT_TRUE(outside.LinkFrom(Dokumenty(QStringLiteral("20.docx"))));

    EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 1);
    // The row still counted is 21, the copy that shares the file number.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID IN (20, 21)")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID_Dokument = 20")), 0);
    for (const QString& name : own)
        EXPECT_FALSE(QFileInfo::exists(Dokumenty(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(Dokumenty(name))) << name.toStdString();
    // QFileInfo::exists follows a link to its target, so the link itself is checked with
    // isSymLink.
    EXPECT_TRUE(QFileInfo(Dokumenty(QStringLiteral("20.docx"))).isSymLink());
    EXPECT_EQ(outside.Changed(), "");
}

// This test and the next make one of the two deletes fail in turn. Whichever fails, both the row
// and its two expenses must still be there, so neither delete may be kept without the other.
TEST_F(Deleting, AFailingExpenseDeleteLeavesTheRowAndItsExpenses)
{
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER NoDelete BEFORE DELETE ON Vydavky BEGIN SELECT RAISE(ABORT, 'nie'); END;"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém pri mazaní záznamu v tabuľke \"Vydavky\"."));
    EXPECT_FALSE(CDokumentDlg(*m_doc).DeleteRecord(1));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID = 1")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID_Dokument = 1")), 2);
}

TEST_F(Deleting, AFailingRowDeleteKeepsTheExpensesToo)
{
    // Here the expenses can be deleted without an error, so finding both afterwards shows that
    // their removal was undone or never carried out.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER NoDelete BEFORE DELETE ON Dokument BEGIN SELECT RAISE(ABORT, 'nie'); END;"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém pri mazaní záznamu v tabuľke \"Dokument\"."));
    EXPECT_FALSE(CDokumentDlg(*m_doc).DeleteRecord(1));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID_Dokument = 1")), 2);
}

TEST_F(Numbering, TheDialogReadsNullsAsEmptyTextsCutAndReportsAMissingRow)
{
    // A name longer than its column is read cut, as the lists read it.
    Session().ExecuteScript(QStringLiteral(
        "UPDATE Dokument SET Nazov = replace(hex(zeroblob(100)), '00', 'ab'), ID_Kontakt = 11 WHERE ID = 2;"));
    // The 100 zero bytes become 200 hex digits, and each "00" turns into "ab", so the stored name
    // has 200 characters and is read as 150. Document 2, with contact 11, comes first, so a
    // contact left in m_Context would show up in document 1's case, which expects 0.
    const struct
    {
        long id;
        bool dated;
        const char* ext;
        const char* number;
        int nameLength;
        int kontakt;
    } cases[] = {
        {2, false, "", "", 150, 11},
        {1, true, "txt", "P6/x", 12, 0},
    };
    for (const auto& c : cases) {
        // The script has to be in place before RunById, which stays in the modal dialog until the
        // step calls reject.
        CModalScript script;
        script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
            EXPECT_EQ(d.m_values.datum.IsValid(), c.dated) << c.id;
            EXPECT_EQ(d.m_values.strExt, QString::fromUtf8(c.ext)) << c.id;
            EXPECT_EQ(d.NumberEdit()->text(), QString::fromUtf8(c.number)) << c.id;
            EXPECT_EQ(d.m_values.strNazov.size(), c.nameLength) << c.id;
            EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentKontaktId], c.kontakt) << c.id;
            d.reject();
        });
        CDokumentDlg(*m_doc).RunById(c.id);
    }

    // A missing id is reported by a message and a false result, with no dialog scripted for it.
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Dokument sa nenašiel."));
    EXPECT_FALSE(CDokumentDlg(*m_doc).RunById(99));
}

} // namespace
