// A disk that fills up while the office writes to it: the list's print into
// a PDF file, a document filled from a template and the data file. Each says
// in Slovak which file and why, and leaves no broken file; with room again
// each writes whole.
#include "tests/support/FullDisk.h"
#include "clients/PartnerView.h"
#include "platform/automation/DocumentFile.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"
#include "printing/RecordPrintRoute.h"
#include "resources/CommandIds.h"
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/LookTests.h"
#include "tests/support/office/ListHost.h"

#include <QRandomGenerator>
#include <sqlite3.h>
#include <zip.h>

namespace {

// A file that cannot be opened reads as empty, so the checks on its content fail instead of the
// helper.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Random bytes do not compress. The buffer may start uninitialized because the loop writes every
// byte.
QByteArray Noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = static_cast<char>(QRandomGenerator::global()->generate());
    return bytes;
}

// A template of a document: a bookmark to fill and a picture that does not
// pack smaller, so the filled file needs that much room.
QString WriteTemplate(const QString& path)
{
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text><text:p>"
        "Klient: <text:bookmark text:name=\"Nazov\"/></text:p></office:text></office:body>"
        "</office:document-content>";
    // The order matters: an OpenDocument package has its mimetype entry first and uncompressed, so
    // that its type can be read from the file's first bytes.
    const std::pair<const char*, QByteArray> entries[] = {
        {"mimetype", "application/vnd.oasis.opendocument.text"},
        {"content.xml", content},
        {"Pictures/logo.png", Noise(96 * 1024)},
    };
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [name, bytes] : entries) {
        // With 0 as its last argument the source does not take over the buffer, and libzip reads
        // it only in zip_close. The entries must therefore live until then.
        const zip_int64_t i =
            zip_file_add(z, name, zip_source_buffer(z, bytes.constData(), bytes.size(), 0), 0);
        if (std::string(name) == "mimetype")
            zip_set_file_compression(z, i, ZIP_CM_STORE, 0);
    }
    zip_close(z);
    return path;
}

class FullDisk : public RecordPrintFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the printer and the fields are
        // changed only while it stands.
        RecordPrintFixture::SetUp();
        CAppPrinter::Instance().SetPretendPrinter(0);
        RegisterRecordPrinting(CSubsystemRegistry::Instance());
        SetFields(1, {{0x101, "Názov", 40}});
    }
    void TearDown() override
    {
        CAppPrinter::Instance().SetPretendPrinter(-1);
        RecordPrintFixture::TearDown();
    }
};

} // namespace

LOOK_TEST_F(FullDisk, EachWriteSaysTheFileAndTheCauseInSlovakAndLeavesNoBrokenFile)
{
    const CFullDisk disk(1 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root (the CI runs as root)";
    auto clients = ShownList<CPartnerView>(*m_doc);
    // The template lies in the fixture's own folder, not on the small disk, so filling the disk
    // touches only the written document.
    const QString vzor = WriteTemplate(m_tmp.filePath(QStringLiteral("vzor.odt")));
    struct Case
    {
        const char* name;
        const char* file;
        // Writes the file on a disk that is `full` or not; the message
        // said, empty when none was.
        std::function<QString(const QString& path, bool full)> write;
        // Whether what was written is whole.
        std::function<bool(const QString& path)> whole;
    };
    const Case cases[] = {
        {"the list's print into a PDF", "Dokumenty.pdf",
         [&](const QString& path, bool full) {
             // The script answers the file box with the path. The last message shown is what the
             // case returns, or an empty string when there was none.
             CScriptedMessages boxes;
             boxes.ExpectFile(path);
             if (full)
                 boxes.Expect(QString());
             clients->OnCmdMsg(cmd::FilePrintDirect);
             return boxes.Shown().empty() ? QString() : boxes.Shown().back().text;
         },
         [&](const QString& path) {
             // Both ends of the file are checked, since a print cut short would still start with
             // %PDF; the client's name shows that the list itself was printed.
             const QByteArray pdf = ReadAll(path);
             return pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF") &&
                    PdfText(path).contains(QStringLiteral("Alfa"));
         }},
        {"a document from a template", "Zmluva.odt",
         [&](const QString& path, bool) {
             // A failed save arrives as an exception, and its description is taken as the message.
             try {
                 CDocumentFile doc(vzor);
                 doc.InsertAfter(QStringLiteral("Nazov"), QStringLiteral("Alfa"));
                 doc.SaveAs(path);
             } catch (const CAppError& e) {
                 return e.Description();
             }
             return QString();
         },
         [&](const QString& path) {
             // Opening the document again shows that the package can be read, and the bookmark
             // must have outlasted the text put in after it.
             return CDocumentFile(path).Bookmarks() == QStringList{QStringLiteral("Nazov")};
         }},
        {"the data file", "kancelaria.db",
         [&](const QString& path, bool) {
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(path).constData(), &db);
             // 200000 random bytes need many pages, so the insert cannot fit on the filled disk,
             // yet they fit well within the 1 MiB when there is room.
             const int rc = sqlite3_exec(db, "INSERT INTO Priloha VALUES (randomblob(200000))", nullptr,
                                         nullptr, nullptr);
             QString said;
             try {
                 // The error is turned into a message while the connection is still open, as it is
                 // passed along with the code; only then is it closed.
                 if (rc != SQLITE_OK)
                     ThrowDbError(db, rc);
             } catch (const CAppError& e) {
                 said = e.Description();
             }
             sqlite3_close(db);
             return said;
         },
         [&](const QString& path) {
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(path).constData(), &db);
             sqlite3_stmt* st = nullptr;
             sqlite3_prepare_v2(db, "SELECT length(Obsah) FROM Priloha", -1, &st, nullptr);
             // Exactly one row must be there: a second would mean that the failed insert had left
             // its own. The length is read before the next step, which moves off the row.
             const bool one = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 200000 &&
                              sqlite3_step(st) == SQLITE_DONE;
             // sqlite3_close refuses to close a connection that still has an unfinalized
             // statement.
             sqlite3_finalize(st);
             sqlite3_close(db);
             return one;
         }},
    };
    {
        // The data file as the office has it, before the disk fills.
        sqlite3* db = nullptr;
        // The table has to exist before the disk fills, so that the later failure comes from the
        // insert alone.
        sqlite3_open(QFile::encodeName(disk.File(QStringLiteral("kancelaria.db"))).constData(), &db);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Priloha (Obsah BLOB)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = disk.File(QString::fromUtf8(c.file));
        // Each round fills the disk anew, since the previous one ended by freeing it.
        disk.Fill(4096);
        const QString said = c.write(path, true);
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.file)) &&
                    said.contains(QStringLiteral(": na disku nie je miesto.")))
            << said.toStdString();
        // Words from the system's and SQLite's own messages, such as "No space left on device",
        // must not reach the user.
        for (const char* english : {"space", "disk is full", "device"})
            EXPECT_FALSE(said.contains(QLatin1String(english))) << said.toStdString();
        // Nothing of a print or a document, aside or in place; the data file
        // keeps what it held.
        const QStringList left = QDir(disk.File(QString()))
                                     .entryList(QDir::Files | QDir::Hidden)
                                     .filter(QFileInfo(path).completeBaseName());
        // The filter goes by the base name and takes in hidden files, so a temporary file or a
        // journal named after the target would show up too. The comparison goes through
        // std::string because two char pointers would compare by address.
        EXPECT_EQ(left, c.file == std::string("kancelaria.db") ? QStringList{QString::fromUtf8(c.file)}
                                                               : QStringList());
        // This file takes up the room; unless it is removed, the second write would meet the full
        // disk again.
        QFile::remove(disk.File(QStringLiteral("vypln")));
        EXPECT_EQ(c.write(path, false), QString()) << "with room again";
        // The content is checked only after the second write, so this also shows that the failed
        // attempt left nothing that hinders a new one.
        EXPECT_TRUE(c.whole(path));
    }
}
