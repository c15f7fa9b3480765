// Templates built to harm: parts that unpack to far more than they pack, or
// claim to; files too large for the memory left; entries named to land outside
// the folder they unpack to; elements nested deeper than a stack reaches.
// Each is refused with the damage message or filled safely; none ends the program.
#include "platform/automation/AutomationError.h"
#include "platform/automation/DocumentFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <zip.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct Part
{
    QByteArray name;
    QByteArray bytes;
    bool stored = false;
    // The part is `bytes` this many times over, held once.
    qint64 repeats = 1;
};

void WriteZip(const QString& path, const std::vector<Part>& parts)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const Part& p : parts) {
        const std::vector<zip_buffer_fragment_t> pieces(
            size_t(p.repeats), {reinterpret_cast<zip_uint8_t*>(const_cast<char*>(p.bytes.constData())),
                                zip_uint64_t(p.bytes.size())});
        zip_source_t* src = zip_source_buffer_fragment(z, pieces.data(), pieces.size(), 0);
        const zip_int64_t i = zip_file_add(z, p.name.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << p.name.toStdString();
        // The fastest packing: the test makes tens of megabytes.
        zip_set_file_compression(z, zip_uint64_t(i), p.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the zip claim another unpacked size for an entry, in its local and
// its central header alike.
void DeclareSize(const QString& path, const QByteArray& name, quint32 size)
{
    QByteArray bytes = ReadAll(path);
    int patched = 0;
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
        for (const auto& [offset, signature, field] :
             {std::tuple(30, "PK\x03\x04", 22), std::tuple(46, "PK\x01\x02", 24)}) {
            if (at >= offset && bytes.mid(at - offset, 4) == QByteArray(signature, 4)) {
                for (int b = 0; b < 4; ++b)
                    bytes[at - offset + field + b] = char((size >> (8 * b)) & 0xff);
                ++patched;
            }
        }
    }
    ASSERT_EQ(patched, 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QByteArray kMime = "application/vnd.oasis.opendocument.text";

QByteArray Content(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)" +
           body + "</office:text></office:body></office:document-content>";
}

// Paragraphs of words in no repeating order: packs as a real text does.
QByteArray Prose(qsizetype size)
{
    static const char* const words[] = {"zmluva", "súd",  "klient",  "lehota", "návrh", "odvolanie",
                                        "žaloba", "spis", "konanie", "strana", "dôkaz", "rozsudok"};
    QByteArray text;
    text.reserve(size + 64);
    quint32 state = 12345;
    while (text.size() < size) {
        text += "<text:p>";
        for (int w = 0; w < 12; ++w) {
            state = state * 1103515245u + 12345u;
            text += words[(state >> 16) % 12];
            text += QByteArray::number((state >> 8) % 1000);
            text += ' ';
        }
        text += "</text:p>";
    }
    return text;
}

// The description of the error `body` raised in a child process whose
// address space may grow by `room` bytes only; how the child ended otherwise.
std::string InChildWithMemoryRoom(size_t room, const std::function<void()>& body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + room;
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_AS, &r);
        std::string said = "no error";
        try {
            body();
        } catch (const CAppError& e) {
            said = e.Description().toStdString();
        }
        if (write(fds[1], said.data(), said.size()) < 0)
            _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return said;
}

class HostileDocument : public ::testing::Test
{
protected:
    QString Odt(const char* file, std::vector<Part> parts)
    {
        parts.insert(parts.begin(), Part{"mimetype", kMime, true});
        const QString path = m_dir.filePath(QString::fromLatin1(file));
        WriteZip(path, parts);
        return path;
    }
    QTemporaryDir m_dir;
};

// Parts past the limits are refused before they are unpacked whole; a real
// document's large text passes. Under a memory limit the refusal still comes
// as the message; a file too large for the memory left is said to be that,
// never damaged.
TEST_F(HostileDocument, PartsPastTheLimitsAreRefusedAsDamaged)
{
    const QByteArray spaces = Content("<text:p>" + QByteArray(32 << 20, ' ') + "</text:p>");
    const struct
    {
        const char* name;
        std::function<QString()> make;
        bool refused;
        bool underMemoryLimit; // also tried with 64 MB of memory to spare
    } cases[] = {
        {"a part packed a thousand times tight",
         [&] {
             return Odt("bomba.odt", {{"content.xml", spaces}});
         },
         true, true},
        {"the same part claiming a small size",
         [&] {
             const QString path = Odt("klame.odt", {{"content.xml", spaces}});
             DeclareSize(path, "content.xml", 1000);
             return path;
         },
         true, false},
        {"a part claiming 1.5 GB",
         [&] {
             const QString path = Odt("velka.odt", {{"content.xml", Content("<text:p>x</text:p>")}});
             DeclareSize(path, "content.xml", 1500u << 20);
             return path;
         },
         true, true},
        {"17 MB of real text",
         [&] {
             return Odt("text.odt",
                        {{"content.xml", Content(Prose(17 << 20) +
                                                 R"(<text:p><text:bookmark text:name="Názov"/></text:p>)")}});
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        const QByteArray before = ReadAll(path);
        try {
            CDocumentFile file(path);
            EXPECT_FALSE(c.refused);
            EXPECT_EQ(file.Bookmarks(), QStringList{QStringLiteral("Názov")});
        } catch (const CAppError& e) {
            EXPECT_TRUE(c.refused) << e.Description().toStdString();
            EXPECT_EQ(e.Result(), AutomationError::kDocumentFileFailed);
            EXPECT_EQ(e.Description(), CDocumentFile::DamagedText(path));
            EXPECT_TRUE(e.Description().contains(QStringLiteral("je poškodený")));
        }
        EXPECT_EQ(ReadAll(path), before) << "the file is left as it was";
        if (c.underMemoryLimit) {
            EXPECT_EQ(InChildWithMemoryRoom(64u << 20, [&] { CDocumentFile file(path); }),
                      CDocumentFile::DamagedText(path).toStdString());
        }
    }

    // A file of 24 MB, within the limits, with 8 MB of memory to spare.
    const QString large = Odt(
        "velky.odt", {{"content.xml", Content("<text:p>" + QByteArray(24 << 20, 'a') + "</text:p>"), true}});
    EXPECT_EQ(InChildWithMemoryRoom(8u << 20, [&] { CDocumentFile file(large); }),
              CDocumentFile::OutOfMemoryText(large).toStdString());
}

// A part that truly unpacks past what the fill reads is too large, not
// damaged, and is found so without being held: also with 64 MB of memory to
// spare.
TEST_F(HostileDocument, APartTrulyPastTheLimitIsTooLargeNotDamaged)
{
    const QByteArray block = Prose(16 << 10);
    const QString path =
        Odt("obrovsky.odt", {{"content.xml", block, false, CDocumentFile::kMaxXmlBytes / block.size() + 1}});
    try {
        CDocumentFile file(path);
        ADD_FAILURE() << "read";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.Result(), AutomationError::kDocumentFileTooLarge);
        EXPECT_EQ(e.Description(), CDocumentFile::TooLargeToReadText(path));
    }
    EXPECT_EQ(InChildWithMemoryRoom(64u << 20, [&] { CDocumentFile file(path); }),
              CDocumentFile::TooLargeToReadText(path).toStdString());
}

// Names that would unpack outside the document's folder are left out of what
// is saved; the rest of the file, odd names that stay inside included, is kept.
TEST_F(HostileDocument, EntriesNamedOutsideTheFolderAreLeftOut)
{
    const QByteArray content = Content(R"(<text:p>Klient: <text:bookmark text:name="Názov"/></text:p>)");
    const std::vector<std::pair<QByteArray, bool>> names = {
        {"../../vonku.txt", false},
        {"Pictures/../../vonku.txt", false},
        {"/etc/cron.d/vonku", false},
        {"..\\..\\vonku.txt", false},
        {"\\\\server\\share\\vonku.txt", false},
        {"C:/Windows/vonku.txt", false},
        {"c:vonku.txt", false},
        {"..", false},
        {"Pictures/logo.png", true},
        {"Pictures/a..b.png", true},
        {"..obrazok.png", true},
        {"Configurations2/", true},
    };
    std::vector<Part> parts = {{"content.xml", content}};
    for (const auto& [name, kept] : names)
        parts.push_back({name, name.endsWith('/') ? QByteArray() : "obsah " + name});
    const QString path = Odt("vzor.odt", parts);

    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "filled" : "saved unfilled");
        const QString target = m_dir.filePath(fill ? "filled.odt" : "plain.odt");
        {
            CDocumentFile file(path);
            EXPECT_TRUE(file.HasOutsideEntries());
            if (fill) {
                file.TakePattern();
                file.InsertAfter(QStringLiteral("Názov"), QStringLiteral("Alfa"));
                file.DeleteBookmarks();
            }
            file.SaveAs(target);
        }
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(target).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        ASSERT_TRUE(z);
        QList<QByteArray> saved;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
            saved << QByteArray(zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW));
        zip_close(z);
        for (const auto& [name, kept] : names)
            EXPECT_EQ(saved.contains(name), kept) << name.toStdString();
        EXPECT_TRUE(saved.contains("content.xml") && saved.contains("mimetype"));
        EXPECT_FALSE(CDocumentFile(target).HasOutsideEntries());
    }
}

// Elements nested 150,000 deep (3.5 MB) are walked without recursion:
// the bookmark inside is found, filled and saved.
TEST_F(HostileDocument, DeepNestingIsFilledWithoutRecursion)
{
    const int depth = 150000;
    QByteArray body = "<text:p>";
    for (int i = 0; i < depth; ++i)
        body += "<text:span>";
    body += R"(Klient: <text:bookmark text:name="Názov"/>)";
    for (int i = 0; i < depth; ++i)
        body += "</text:span>";
    body += "</text:p>";
    const QString path = Odt("hlboko.odt", {{"content.xml", Content(body)}});
    {
        CDocumentFile file(path);
        ASSERT_EQ(file.Bookmarks(), QStringList{QStringLiteral("Názov")});
        file.TakePattern();
        for (const char* name : {"Alfa", "Beta"}) {
            if (name[0] == 'B')
                file.AppendPattern();
            EXPECT_TRUE(file.InsertAfter(QStringLiteral("Názov"), QString::fromLatin1(name)));
            file.DeleteBookmarks();
        }
        file.Save();
    }
    CDocumentFile reopened(path);
    EXPECT_TRUE(reopened.Bookmarks().isEmpty());
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    ASSERT_TRUE(z);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(z, "content.xml", 0, &st), 0);
    QByteArray xml(qsizetype(st.size), Qt::Uninitialized);
    zip_file_t* f = zip_fopen(z, "content.xml", 0);
    zip_fread(f, xml.data(), st.size);
    zip_fclose(f);
    zip_close(z);
    EXPECT_TRUE(xml.contains("Klient: Alfa") && xml.contains("Klient: Beta"));
}

} // namespace
