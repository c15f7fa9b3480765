// Bookmarks of ODT and DOCX files filled in the file: one copy of the body per
// record after a page break, each value right after its bookmark, no bookmark
// left, and a file the readers still accept.
#include "platform/automation/DocumentFile.h"
#include "platform/automation/AutomationError.h"
#include "tests/support/OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <zip.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Entries are written in the order given, which the tests rely on later. The archive only points
// to the callers' bytes, so these must live until zip_close, which does the actual writing.
void WriteZip(const QString& path, const Entries& entries)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* src = zip_source_buffer(z, bytes.constData(), bytes.size(), 0);
        const zip_int64_t i = zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        // An OpenDocument package keeps its mimetype entry uncompressed and first, so that the
        // type can be read at a fixed place in the file.
        zip_set_file_compression(z, i, name == "mimetype" ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // Errors in writing the archive come out here, not when the entries are added.
    ASSERT_EQ(zip_close(z), 0);
}

struct ZipEntry
{
    QString name;
    // The compression method as libzip reports it. The first fill test checks it for the mimetype
    // entry.
    int method;
    QByteArray bytes;
};

// Returns no entries when the archive cannot be opened. The consistency flag makes libzip compare
// the headers more strictly, so a badly written archive also ends as an empty list and fails the
// callers' checks.
std::vector<ZipEntry> ReadZip(const QString& path)
{
    std::vector<ZipEntry> entries;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, i, 0, &st);
        // The size is that of the unpacked data, so one read takes the whole entry.
        QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen_index(z, i, 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        entries.push_back({QString::fromUtf8(st.name), static_cast<int>(st.comp_method), data});
    }
    zip_close(z);
    return entries;
}

// A missing entry gives empty bytes, so a check for some content in it fails instead of crashing.
QByteArray Entry(const std::vector<ZipEntry>& entries, const QString& name)
{
    for (const auto& e : entries)
        if (e.name == name)
            return e.bytes;
    return QByteArray();
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The body's paragraphs as a reader shows their text; a page break is "<strana>".
// The ODT uses prefixes of its own ("o", "t") to show that none is assumed.
QString OdtText(pugi::xml_node n)
{
    // Text nodes have an empty name and are told apart by their type. Elements not named below,
    // such as spans, give the text of their children, and a bookmark left in place adds nothing.
    const std::string name = n.name();
    if (n.type() == pugi::node_pcdata)
        return QString::fromUtf8(n.value());
    // OpenDocument readers collapse runs of spaces, so further spaces are written as an element
    // with a count, which is 1 when the attribute is missing.
    if (name == "t:s")
        return QString(n.attribute("t:c").as_int(1), QLatin1Char(' '));
    if (name == "t:tab")
        return QStringLiteral("\t");
    if (name == "t:line-break")
        return QStringLiteral("\n");
    QString s;
    for (pugi::xml_node c : n.children())
        s += OdtText(c);
    return s;
}

// Text is taken from w:t alone, so white space between the elements does not count. On an ODT
// paragraph it returns nothing, which the last test makes use of.
QString DocxText(pugi::xml_node n)
{
    const std::string name = n.name();
    if (name == "w:t")
        return QString::fromUtf8(n.text().get());
    if (name == "w:tab")
        return QStringLiteral("\t");
    if (name == "w:br")
        return std::string(n.attribute("w:type").value()) == "page" ? QStringLiteral("<strana>")
                                                                    : QStringLiteral("\n");
    QString s;
    for (pugi::xml_node c : n.children())
        s += DocxText(c);
    return s;
}

// The parts are chosen for what a copy could spoil: declarations that may stand once at the start
// of the body, a paragraph with an xml:id, a bookmark around text inside a span, one in a table
// cell, and a last paragraph of a single space. That paragraph names the style P1, which is not
// defined here. A page break style added under that name would turn it into a break and fail the
// test.
const QByteArray kOdtContent = R"(<?xml version="1.0" encoding="UTF-8"?>
<o:document-content xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:t="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" o:version="1.2"><o:automatic-styles/><o:body><o:text><t:sequence-decls><t:sequence-decl t:display-outline-level="0" t:name="Tabuľka"/></t:sequence-decls><t:h t:outline-level="1">Zmluva<t:bookmark t:name="_GoBack"/></t:h>
<t:p xml:id="klient">Klient: <t:span t:style-name="T1"><t:bookmark-start t:name="Názov"/>[názov]<t:bookmark-end t:name="Názov"/></t:span>, koniec.</t:p>
<table:table table:name="Adresa"><table:table-row><table:table-cell><t:p>Mesto: <t:bookmark t:name="MESTO"/></t:p></table:table-cell></table:table-row></table:table><t:p t:style-name="P1"><t:span xml:space="preserve"> </t:span></t:p></o:text></o:body></o:document-content>)";

// The name MESTO is started twice, with id 9 that has no end and id 2 that has one, yet the tests
// expect it listed once. The bookmark of the name surrounds a bold run. The drawing's id and the
// paragraph id would repeat in a plain copy of the body, and sectPr has to stay the last child of
// the body.
const QByteArray kDocxDocument = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" xmlns:w14="urn:x-vestoria:test:paragraph-ids"><w:body><w:p w14:paraId="1A2B3C4D"><w:r><w:t>Zmluva</w:t></w:r><w:r><w:drawing><wp:inline><wp:docPr id="1" name="Logo"/></wp:inline></w:drawing></w:r><w:bookmarkStart w:id="0" w:name="_GoBack"/><w:bookmarkEnd w:id="0"/></w:p>
<w:p><w:r><w:t xml:space="preserve">Klient: </w:t></w:r><w:bookmarkStart w:id="1" w:name="Názov"/><w:r><w:rPr><w:b/></w:rPr><w:t>[názov]</w:t></w:r><w:bookmarkEnd w:id="1"/><w:r><w:t>, koniec.</w:t></w:r></w:p>
<w:tbl><w:tr><w:tc><w:p><w:r><w:t xml:space="preserve">Mesto: </w:t></w:r><w:bookmarkStart w:id="9" w:name="MESTO"/><w:bookmarkStart w:id="2" w:name="MESTO"/><w:bookmarkEnd w:id="2"/></w:p></w:tc></w:tr></w:tbl><w:p><w:r><w:t xml:space="preserve"> </w:t></w:r></w:p><w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";

// Declares the main part as a template. The saved file must declare an ordinary document instead.
const QByteArray kDotxTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/></Types>)";

const QByteArray kRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";

// The media type of the root entry is that of a template, like the mimetype entry, and both must
// change on saving.
const QByteArray kManifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text-template"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)";

// One document format with all that the shared tests need to know of it. The tests branch on
// mainPart where the formats differ.
struct Format
{
    const char* name;
    const char* file;
    Entries entries;
    // Must equal the name of one of the entries, because the tests look the saved text up by it.
    QString mainPart;
    // Turns the saved main part into a list with one text per paragraph, where a page break is an
    // item of its own. Both formats can then be compared with the same expected list.
    std::function<QStringList(const pugi::xml_document&)> paragraphs;
    // Texts of the first copy's paragraphs; `%1` and `%2` take the record's values.
    QStringList copy;
};

const Format kFormats[] = {
    {"ODT template",
     "vzor.ott",
     {{"mimetype", "application/vnd.oasis.opendocument.text-template"},
      {"content.xml", kOdtContent},
      {"styles.xml", "<?xml version=\"1.0\"?><x/>"},
      {"META-INF/manifest.xml", kManifest}},
     "content.xml",
     [](const pugi::xml_document& doc) {
         QStringList texts;
         for (pugi::xpath_node p : doc.select_nodes("//*[self::t:p or self::t:h]")) {
             // The query compares names with their prefixes as written, so the break's style has
             // to use style and fo, which the test content does not declare. A paragraph whose
             // style breaks the page counts as the break alone and its own text is not reported,
             // so a break put on a filled paragraph would lose that text and fail.
             const std::string style = p.node().attribute("t:style-name").value();
             const bool pageBreak =
                 !style.empty() && doc.select_node(("//*[@style:name='" + style +
                                                    "']/style:paragraph-properties[@fo:break-before='page']")
                                                       .c_str());
             texts << (pageBreak ? QStringLiteral("<strana>") : OdtText(p.node()));
         }
         return texts;
     },
     {"Zmluva", "Klient: [názov]%1, koniec.", "Mesto: %2", " "}},
    {"DOCX template",
     "vzor.dotx",
     {{"[Content_Types].xml", kDotxTypes}, {"_rels/.rels", kRels}, {"word/document.xml", kDocxDocument}},
     "word/document.xml",
     [](const pugi::xml_document& doc) {
         // Here a break is a w:br inside a paragraph. It equals the expected item only when that
         // paragraph holds nothing else.
         QStringList texts;
         for (pugi::xpath_node p : doc.select_nodes("//w:p"))
             texts << DocxText(p.node());
         return texts;
     },
     {"Zmluva", "Klient: [názov]%1, koniec.", "Mesto: %2", " "}},
};

// GoogleTest calls this to show the parameter. Without it a failure would print the raw bytes of
// the structure.
void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.name;
}

// Runs each test once per format. The temporary directory belongs to one test and goes away with
// it, together with the files made in it.
class DocumentFileTest : public ::testing::TestWithParam<Format>
{
protected:
    // Writes the file anew on each call and under the same name, so a second call in one test
    // would replace a document already filled.
    QString Template() const
    {
        const QString path = m_dir.filePath(GetParam().file);
        WriteZip(path, GetParam().entries);
        return path;
    }
    QTemporaryDir m_dir;
};

// As the document fill uses it: the body as the pattern, a copy per record.
TEST_P(DocumentFileTest, ThreeRecordsGiveThreeFilledCopies)
{
    const Format& format = GetParam();
    const QString path = Template();
    // The values hold what must not reach the file unchanged: characters that XML reserves, a tab,
    // two spaces in a row, spaces at the start, and a Windows line end.
    const std::vector<std::pair<QString, QString>> records = {
        {QStringLiteral("Alfa & syn <w:p>"), QStringLiteral("Žilina")},
        {QStringLiteral("Beta\tčlen  dva"), QStringLiteral("Košice\r\nSever")},
        {QStringLiteral("  Gama"), QStringLiteral("Nitra")},
    };
    {
        CDocumentFile file(path);
        EXPECT_EQ(file.Bookmarks(), QStringList({"_GoBack", "Názov", "MESTO"}));
        // The pattern is taken before anything is filled, so that later copies start with empty
        // bookmarks and not with the first record's values.
        file.TakePattern();
        for (size_t i = 0; i < records.size(); ++i) {
            // The first record goes into the body that is already there. Three records therefore
            // need two appended copies.
            if (i > 0)
                file.AppendPattern();
            // Every listed bookmark is filled, also "_GoBack", which gets an empty text.
            // InsertAfter must report success for that too.
            for (const QString& name : file.Bookmarks()) {
                const QString value = name == "Názov"   ? records[i].first
                                      : name == "MESTO" ? records[i].second
                                                        : "";
                EXPECT_TRUE(file.InsertAfter(name, value));
            }
            // Deleting comes after filling, because InsertAfter finds its place by the bookmark.
            // The next AppendPattern brings the bookmarks back with the new copy.
            file.DeleteBookmarks();
            EXPECT_TRUE(file.Bookmarks().isEmpty());
        }
        EXPECT_FALSE(file.InsertAfter("Názov", "x")) << "no bookmark left to fill";
        file.Save();
    }

    // The entries as they were put in, for comparing number and names. The method 0 only fills the
    // field and is not compared.
    const std::vector<ZipEntry> before = [&] {
        std::vector<ZipEntry> e;
        for (const auto& [name, bytes] : format.entries)
            e.push_back({name, 0, bytes});
        return e;
    }();
    const std::vector<ZipEntry> after = ReadZip(path);
    ASSERT_EQ(after.size(), before.size()) << "the saved file is a readable zip with every entry";
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].name, before[i].name) << "entries keep their order";
    // The first entry tells the formats apart, which holds because the order was checked just
    // above.
    if (after[0].name == "mimetype") {
        EXPECT_EQ(after[0].method, ZIP_CM_STORE);
        EXPECT_EQ(after[0].bytes, QByteArray("application/vnd.oasis.opendocument.text"));
        // The closing quote is part of the searched text. Without it the template's type, which
        // begins with the same words, would match as well.
        EXPECT_TRUE(
            Entry(after, "META-INF/manifest.xml").contains("\"application/vnd.oasis.opendocument.text\""));
    } else {
        const QByteArray types = Entry(after, "[Content_Types].xml");
        EXPECT_TRUE(types.contains("wordprocessingml.document.main+xml")) << types.toStdString();
        EXPECT_FALSE(types.contains("template"));
    }

    const QByteArray xml = Entry(after, format.mainPart);
    // 38 characters are the whole declaration of the ODT content. For the DOCX they end just after
    // the encoding, at the start of the standalone attribute. The index picks the main part from
    // the format's entries.
    EXPECT_TRUE(xml.startsWith(format.entries[format.mainPart == "content.xml" ? 1 : 2].second.left(38)))
        << "the declaration stays as it was";
    pugi::xml_document doc;
    // By default pugixml drops text that is only white space. The flag keeps it, as the last
    // paragraph of each copy is a single space.
    ASSERT_TRUE(doc.load_buffer(xml.constData(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata))
        << xml.toStdString();
    // Each copy gives four paragraphs and two breaks stand between the three copies, so 14 items
    // are expected. The first record's second paragraph reads "Klient: [názov]Alfa & syn <w:p>,
    // koniec.": the text inside the bookmark stays and the value follows it. A Windows line end
    // becomes one line break.
    QStringList expected;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0)
            expected << "<strana>";
        for (const QString& p : format.copy)
            expected << QString(p)
                            .replace("%1", records[i].first)
                            .replace("%2", QString(records[i].second).replace("\r\n", "\n"));
    }
    EXPECT_EQ(format.paragraphs(doc), expected) << xml.toStdString();

    // Opening the saved file again also shows that the class accepts its own output.
    CDocumentFile reopened(path);
    EXPECT_TRUE(reopened.Bookmarks().isEmpty()) << "\"_GoBack\" too";
    if (format.mainPart == "content.xml") {
        // The declarations stand once for the whole text and before the paragraphs, so the copies
        // must leave them out.
        EXPECT_EQ(doc.select_nodes("//t:sequence-decls").size(), 1u);
        EXPECT_EQ(std::string(doc.select_node("//o:text").node().first_child().name()), "t:sequence-decls");
        EXPECT_EQ(doc.select_nodes("//@xml:id").size(), 1u) << "element ids stay unique";
    } else {
        const pugi::xml_node body = doc.select_node("//w:body").node();
        EXPECT_EQ(body.select_nodes("w:sectPr").size(), 1u);
        EXPECT_EQ(std::string(body.last_child().name()), "w:sectPr");
        // Ids that must be unique: drawings numbered anew, paragraph ids only in the original.
        std::set<std::string> drawings;
        // A set drops repeated values, so three members mean three drawings with three different
        // ids.
        for (pugi::xpath_node d : doc.select_nodes("//wp:docPr"))
            drawings.insert(d.node().attribute("id").value());
        EXPECT_EQ(drawings.size(), 3u);
        EXPECT_EQ(doc.select_nodes("//@w14:paraId").size(), 1u);
        // The value takes the formatting of the run before its bookmark's end.
        EXPECT_TRUE(doc.select_node("//w:r[w:rPr/w:b][w:t='Alfa & syn <w:p>']"))
            << "bold as \"[názov]\" before it";
    }
    EXPECT_FALSE(QFileInfo(path).isExecutable());
}

// Each appended copy is the current one: its own bookmarks are listed and
// filled, whatever the copies before it still hold, so each record's values
// follow its own copy's bookmarks, in order, a page break between copies.
TEST_P(DocumentFileTest, EachCopysBookmarksAreThoseOfThatCopy)
{
    const Format& format = GetParam();
    const QString path = Template();
    const int records = 30;
    {
        // The object is gone before the file is read back, and so are the ones in the other tests.
        CDocumentFile file(path);
        file.TakePattern();
        for (int i = 0; i < records; ++i) {
            if (i > 0)
                file.AppendPattern();
            // From the second copy on, the same names also stand in the copies before. They must
            // not appear twice in the list, and a wrong list ends the test because the fills below
            // would mean nothing.
            ASSERT_EQ(file.Bookmarks(), QStringList({"_GoBack", "Názov", "MESTO"})) << i;
            // If the first match in the whole document were used, "Klient 1" would land beside
            // "Klient 0" in the first copy and the second would stay empty.
            EXPECT_TRUE(file.InsertAfter("Názov", QStringLiteral("Klient %1").arg(i)));
            EXPECT_TRUE(file.InsertAfter("MESTO", QStringLiteral("Mesto %1").arg(i)));
            // The bookmarks of earlier copies are left in place: they are not this copy's.
        }
        // One call after the loop, while the earlier copies still hold the bookmarks that were
        // left in them.
        file.DeleteBookmarks();
        file.Save();
    }
    const QByteArray xml = Entry(ReadZip(path), format.mainPart);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.constData(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata));
    QStringList expected;
    for (int i = 0; i < records; ++i) {
        if (i > 0)
            expected << "<strana>";
        // The record's number is put into the value before the replacement, so no placeholder is
        // left over. 30 copies of four paragraphs and 29 breaks make 149 items.
        for (const QString& p : format.copy)
            expected << QString(p)
                            .replace("%1", QStringLiteral("Klient %1").arg(i))
                            .replace("%2", QStringLiteral("Mesto %1").arg(i));
    }
    EXPECT_EQ(format.paragraphs(doc), expected);
}

// Nothing to fill, or no document at all: reported, and the file untouched.
TEST_P(DocumentFileTest, UnfillableFilesStayAsTheyAre)
{
    const Format& format = GetParam();
    Entries plain = format.entries;
    // Takes the bookmarks out of the main part and leaves the rest. The list serves both formats,
    // as a mark of the other one is not found and changes nothing. The marks must match the test
    // contents byte for byte: one that differs would stay in the file and the list below would not
    // be empty.
    for (auto& [name, bytes] : plain)
        if (name == format.mainPart)
            for (const char* mark :
                 {"<t:bookmark t:name=\"_GoBack\"/>", "<t:bookmark-start t:name=\"Názov\"/>",
                  "<t:bookmark-end t:name=\"Názov\"/>", "<t:bookmark t:name=\"MESTO\"/>",
                  "<w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/>", "<w:bookmarkEnd w:id=\"0\"/>",
                  "<w:bookmarkStart w:id=\"1\" w:name=\"Názov\"/>", "<w:bookmarkEnd w:id=\"1\"/>",
                  "<w:bookmarkStart w:id=\"2\" w:name=\"MESTO\"/>",
                  "<w:bookmarkStart w:id=\"9\" w:name=\"MESTO\"/>", "<w:bookmarkEnd w:id=\"2\"/>"})
                bytes.replace(mark, "");
    const QString path = m_dir.filePath(QStringLiteral("bez.") + QFileInfo(format.file).suffix());
    WriteZip(path, plain);
    // Read from the disk after packing, so the comparison covers the archive itself and not just
    // its entries.
    const QByteArray original = ReadAll(path);
    {
        // The document is opened, asked and closed without Save, which must not touch the file.
        CDocumentFile file(path);
        EXPECT_TRUE(file.Bookmarks().isEmpty());
    }
    EXPECT_EQ(ReadAll(path), original);

    const QString text = m_dir.filePath(QStringLiteral("text.") + QFileInfo(format.file).suffix());
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Toto nie je dokument.");
    f.close();
    try {
        // The constructor itself must refuse the file, so no half-open object is left that could
        // be filled or saved.
        CDocumentFile file(text);
        ADD_FAILURE() << "a text file opened as a document";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.Result(), AutomationError::kDocumentFileFailed);
        EXPECT_TRUE(e.Description().contains("nie je dokument")) << e.Description().toStdString();
    }
    EXPECT_EQ(ReadAll(text), QByteArray("Toto nie je dokument."));
}

// A link put in a document's place, after whoever looked before: the file it
// leads to (another account's own document) is not read, let alone filled.
TEST_P(DocumentFileTest, ALinkInTheFilesPlaceIsNotRead)
{
    // The outside file is a complete document with the right suffix, so the link is the only
    // reason left for refusing it.
    const COutsideFile outside(ReadAll(Template()),
                               QStringLiteral("vlastny.") + QFileInfo(GetParam().file).suffix());
    const QString path = m_dir.filePath(QStringLiteral("1.") + QFileInfo(GetParam().file).suffix());
    ASSERT_TRUE(outside.LinkFrom(path));
    try {
        CDocumentFile file(path);
        ADD_FAILURE() << "opened through the link";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.Result(), AutomationError::kDocumentFileFailed);
        // The message must name the path that was asked for, followed by its closing quote, and
        // not the file behind the link.
        EXPECT_TRUE(e.Description().contains(path + QStringLiteral("\" je symbolický odkaz")))
            << e.Description().toStdString();
    }
    EXPECT_EQ(outside.Changed(), "");
}

// A body that begins a page by itself (a page style on its first paragraph)
// gets no break of its own before each copy: that would leave empty pages.
TEST(DocumentFile, CopiesThatBeginAPageGetNoEmptyPageBefore)
{
    // In ODF a paragraph style with a master page name starts a new page, so this body needs no
    // added break.
    const QByteArray odt =
        R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:automatic-styles><style:style style:name="P1" style:family="paragraph" style:master-page-name="Standard"/></office:automatic-styles><office:body><office:text><text:p text:style-name="P1">Zmluva <text:bookmark text:name="Názov"/></text:p></office:text></office:body></office:document-content>)";
    // The same case for DOCX, where the paragraph's own property starts the page.
    const QByteArray docx =
        R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t xml:space="preserve">Zmluva </w:t></w:r><w:bookmarkStart w:id="0" w:name="Názov"/><w:bookmarkEnd w:id="0"/></w:p><w:sectPr/></w:body></w:document>)";
    const struct
    {
        const char* file;
        // The main part has to be the last entry, because the check below takes the last one read
        // back.
        Entries entries;
        const char* paragraphs;
    } cases[] = {
        {"a.odt",
         {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", odt}},
         "//text:p"},
        {"a.docx", {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", docx}}, "//w:p"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        WriteZip(path, c.entries);
        {
            CDocumentFile file(path);
            file.TakePattern();
            for (const char* value : {"Alfa", "Beta"}) {
                // The first letter marks the second value. Alfa fills the body already there and
                // Beta needs a copy.
                if (value[0] == 'B')
                    file.AppendPattern();
                file.InsertAfter("Názov", value);
                file.DeleteBookmarks();
            }
            file.Save();
        }
        // No name is needed here, as the main part was packed last and the order of entries is
        // kept.
        const QByteArray xml = ReadZip(path).back().bytes;
        pugi::xml_document doc;
        ASSERT_TRUE(
            doc.load_buffer(xml.constData(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata));
        // Both ways of reading are joined, and each gives nothing for the other format: an ODT
        // paragraph holds its text directly, a DOCX one only inside runs. A break put into a
        // paragraph of its own would show as a third item, and one inside a DOCX paragraph as
        // "<strana>" in its text.
        QStringList texts;
        for (pugi::xpath_node p : doc.select_nodes(c.paragraphs))
            texts << QString::fromUtf8(p.node().text().get()) + DocxText(p.node());
        EXPECT_EQ(texts, QStringList({"Zmluva Alfa", "Zmluva Beta"})) << xml.toStdString();
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so the format's name with
// its space cannot be used. The first letter is enough to tell the two apart, but a third format
// would need a rule of its own, since names must not repeat.
INSTANTIATE_TEST_SUITE_P(Formats, DocumentFileTest, ::testing::ValuesIn(kFormats), [](const auto& info) {
    return std::string(info.param.name[0] == 'O' ? "Odt" : "Docx");
});

} // namespace
