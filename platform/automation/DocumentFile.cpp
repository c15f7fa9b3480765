#include "platform/automation/DocumentFile.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/BookmarkDialect.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <pugixml.hpp>
#include <zip.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <new>
#include <vector>

namespace {

[[noreturn]] void Fail(const QString& text, long code = AutomationError::kDocumentFileFailed)
{
    throw CAppError(code, text, QStringLiteral("DocumentFile"));
}

// Why libzip could not write: the system's cause it keeps, else its own kind.
QString ZipCause(zip_error_t* error)
{
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) > 0)
        return SystemCauseText(zip_error_code_system(error));
    return SystemCauseText(zip_error_code_zip(error) == ZIP_ER_MEMORY ? ENOMEM : EIO);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The parts the fill unpacks (the main XML part and the small parts naming
// the document's type) are held in memory. Word keeps at most 32 MB of text in
// a document, which even richly formatted stays under this size as XML.
constexpr zip_uint64_t kMaxPartBytes = zip_uint64_t(CDocumentFile::kMaxXmlBytes);
// Office XML packs to a tenth or a twentieth of its size, a filled document
// with its copies of one pattern somewhat tighter; a part that packs a hundred
// times tighter is built to blow up. Parts up to 16 MB may, as they cost little
// unpacked.
constexpr zip_uint64_t kMaxPackRatio = 100;
constexpr zip_uint64_t kRatioFreeBytes = zip_uint64_t(16) << 20;

bool TooBig(zip_uint64_t unpacked, zip_uint64_t packed)
{
    return unpacked > kMaxPartBytes || (unpacked > kRatioFreeBytes && unpacked / kMaxPackRatio > packed);
}

// Whether the open part unpacks to more than kMaxPartBytes; read through to
// one byte past it, nothing kept.
bool UnpacksPastLimit(zip_file_t* part)
{
    char chunk[1 << 16];
    zip_uint64_t unpacked = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(part, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        unpacked += zip_uint64_t(got);
        if (unpacked > kMaxPartBytes)
            return true;
    }
}

// Whether an unpacking program would put the entry inside the folder it
// unpacks to: no absolute path, no drive and no ".." step, a backslash taken
// as a separator too.
bool StaysInside(const char* raw)
{
    const QByteArray name = QByteArray(raw ? raw : "").replace('\\', '/');
    if (name.isEmpty() || name.startsWith('/') ||
        (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))))
        return false;
    for (const QByteArray& step : name.split('/'))
        if (step == "..")
            return false;
    return true;
}

// A template's own content types and those of the document it makes.
const struct
{
    const char* tmpl;
    const char* document;
} kTemplateTypes[] = {
    {"application/vnd.oasis.opendocument.text-template", "application/vnd.oasis.opendocument.text"},
    {"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
};

// The parts that name the content type: the quoted type is replaced where it
// stands, so everything else keeps its bytes.
QByteArray AsDocumentType(QByteArray bytes, bool quoted)
{
    for (const auto& t : kTemplateTypes) {
        if (quoted)
            bytes.replace(QByteArray("\"" + QByteArray(t.tmpl) + "\""),
                          QByteArray("\"" + QByteArray(t.document) + "\""));
        else if (bytes.trimmed() == t.tmpl)
            bytes = t.document;
    }
    return bytes;
}

// Parsed as the file has it: declaration, blanks between elements and comments kept.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration |
                            pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

struct ZipCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};

// XML written into memory: a growth that finds no memory raises
// std::bad_alloc rather than cutting the text short.
struct BytesWriter : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

// Only counts what would be written.
struct SizeWriter : pugi::xml_writer
{
    qint64 bytes = 0;
    void write(const void*, size_t size) override { bytes += static_cast<qint64>(size); }
};

constexpr unsigned kSave = pugi::format_raw | pugi::format_no_declaration;

// What a page break between copies adds to the XML, and the elements around
// an inserted text, at most.
constexpr qint64 kBreakBytes = 128;
constexpr qint64 kTextBytes = 256;

// pugixml answers a node it found no memory for with an empty one.
pugi::xml_node Made(pugi::xml_node node)
{
    if (!node)
        throw std::bad_alloc();
    return node;
}

} // namespace

struct CDocumentFile::Impl
{
    QString path;
    QByteArray original; // the whole file, read once: the archive is read from here
    std::unique_ptr<zip_t, ZipCloser> zip;
    QString mainPart;
    pugi::xml_document doc;
    std::unique_ptr<CBookmarkDialect> dialect;
    pugi::xml_document pattern;
    qint64 patternBytes = 0;
    bool patternStartsPage = false;
    // The main part's size as read, then with each copy and text added.
    qint64 xmlBytes = 0;

    // The current copy: the body's children from `first` to `last` once a
    // pattern was appended (none when the pattern is empty), else the whole
    // body. Its marks are read once, when first asked for.
    bool appended = false;
    pugi::xml_node first, last;
    std::vector<pugi::xml_node> marks;
    bool marksRead = false;

    const std::vector<pugi::xml_node>& Marks()
    {
        if (!marksRead) {
            marks = appended && !first ? std::vector<pugi::xml_node>() : dialect->Marks(first, last);
            marksRead = true;
        }
        return marks;
    }

    // A part unpacked, read in pieces: its declared size is only the file's word.
    QByteArray Read(const QString& name) const
    {
        zip_stat_t st;
        const QByteArray n = name.toUtf8();
        if (zip_stat(zip.get(), n.constData(), 0, &st) != 0)
            return QByteArray();
        const zip_uint64_t packed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(zip.get(), st.index, 0),
                                                            &zip_fclose);
        if (!f)
            Fail(QStringLiteral("Časť %1 súboru %2 sa nedá prečítať.").arg(name, Shown(path)));
        // A part past the limit is too large when it truly unpacks that far,
        // and damaged when it only claims to: unpacked to one byte past the
        // limit, nothing kept.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxPartBytes) {
            if (UnpacksPastLimit(f.get()))
                Fail(CDocumentFile::TooLargeToReadText(path), AutomationError::kDocumentFileTooLarge);
            Fail(CDocumentFile::DamagedText(path));
        }
        if ((st.valid & ZIP_STAT_SIZE) && TooBig(st.size, packed))
            Fail(CDocumentFile::DamagedText(path));
        QByteArray data;
        char chunk[1 << 16];
        for (;;) {
            const zip_int64_t got = zip_fread(f.get(), chunk, sizeof chunk);
            if (got < 0)
                Fail(CDocumentFile::DamagedText(path));
            if (got == 0)
                break;
            if (TooBig(zip_uint64_t(data.size()) + zip_uint64_t(got), packed))
                Fail(CDocumentFile::DamagedText(path));
            data.append(chunk, static_cast<qsizetype>(got));
        }
        if ((st.valid & ZIP_STAT_SIZE) && zip_uint64_t(data.size()) != st.size)
            Fail(CDocumentFile::DamagedText(path));
        return data;
    }

    bool Has(const char* name) const { return zip_name_locate(zip.get(), name, 0) >= 0; }

    // The name as stored and as read through its Unicode field: both must stay inside.
    bool IsInside(zip_int64_t i) const
    {
        return StaysInside(zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW)) &&
               StaysInside(zip_get_name(zip.get(), zip_uint64_t(i), 0));
    }

    // The main part of a DOCX as its package relationships name it.
    QString DocxMainPart() const
    {
        pugi::xml_document rels;
        const QByteArray bytes = Read(QStringLiteral("_rels/.rels"));
        if (rels.load_buffer(bytes.constData(), bytes.size(), kParse, pugi::encoding_utf8)) {
            for (pugi::xml_node r : rels.document_element().children()) {
                const std::string type = r.attribute("Type").value();
                if (type.ends_with("/officeDocument")) {
                    QString target = QString::fromUtf8(r.attribute("Target").value());
                    while (target.startsWith(QLatin1Char('/')))
                        target.remove(0, 1);
                    return target;
                }
            }
        }
        return QStringLiteral("word/document.xml");
    }

    void Write(const QString& target);
};

QString CDocumentFile::DamagedText(const QString& path)
{
    return QStringLiteral("Obsah súboru %1 je poškodený.").arg(Shown(path));
}

QString CDocumentFile::TooLargeToReadText(const QString& path, bool isTemplate)
{
    return QStringLiteral("%1 %2 je príliš veľký: má viac ako %3 MB textu.")
        .arg(isTemplate ? QStringLiteral("Vzor") : QStringLiteral("Súbor"), Shown(path))
        .arg(kMaxXmlBytes >> 20);
}

QString CDocumentFile::OutOfMemoryText(const QString& path)
{
    return QStringLiteral("Na spracovanie súboru %1 nie je dosť voľnej pamäte.").arg(Shown(path));
}

QString CDocumentFile::TooLargeText(const QString& path)
{
    return QStringLiteral("Dokument %1 by bol príliš veľký: mal by viac ako %2 MB textu. "
                          "Zúžte zoznam klientov, pre ktorých sa vypĺňa.")
        .arg(Shown(path))
        .arg(kMaxXmlBytes >> 20);
}

CDocumentFile::CDocumentFile(const QString& path) : d(std::make_unique<Impl>())
{
    d->path = path;
    // A file whose parts do not fit in the memory left is not a damaged one.
    try {
        Open();
    } catch (const std::bad_alloc&) {
        Fail(OutOfMemoryText(path), AutomationError::kDocumentFileRefused);
    }
}

void CDocumentFile::Open()
{
    const QString& path = d->path;
    // A link put in the file's place after the caller looked is not followed either.
    QFile file;
    const OfficeFileOpen opened = OpenOfficeFile(file, path);
    if (opened == OfficeFileOpen::Link)
        Fail(OfficeLinkText(path));
    if (opened != OfficeFileOpen::Opened) {
        const QString refused = OfficeFileRefusal(path);
        Fail(refused.isEmpty() ? QStringLiteral("Súbor %1 sa nepodarilo otvoriť.").arg(Shown(path))
                               : refused);
    }
    d->original = file.readAll();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(d->original.constData(), d->original.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip && source)
        zip_source_free(source);
    zip_error_fini(&error);
    const QString notDocument =
        QStringLiteral("Súbor %1 nie je dokument typu ODT ani DOCX.").arg(Shown(path));
    if (!zip)
        Fail(notDocument);
    d->zip.reset(zip);

    const bool odt =
        d->Has("content.xml") &&
        d->Read(QStringLiteral("mimetype")).startsWith("application/vnd.oasis.opendocument.text");
    if (odt)
        d->mainPart = QStringLiteral("content.xml");
    else if (d->Has("[Content_Types].xml"))
        d->mainPart = d->DocxMainPart();
    else
        Fail(notDocument);
    if (!StaysInside(d->mainPart.toUtf8().constData()))
        Fail(notDocument);
    const QByteArray xml = d->Read(d->mainPart);
    const pugi::xml_parse_result parsed =
        d->doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()), kParse, pugi::encoding_utf8);
    if (parsed.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    if (xml.isEmpty() || !parsed)
        Fail(DamagedText(path));
    d->xmlBytes = xml.size();
    d->dialect = odt ? CBookmarkDialect::ForOdt(d->doc) : CBookmarkDialect::ForDocx(d->doc);
    if (!d->dialect)
        Fail(notDocument);
}

CDocumentFile::~CDocumentFile() = default;

bool CDocumentFile::HasOutsideEntries() const
{
    for (zip_int64_t i = 0; i < zip_get_num_entries(d->zip.get(), 0); ++i)
        if (!d->IsInside(i))
            return true;
    return false;
}

QStringList CDocumentFile::Bookmarks() const
{
    // A name stands once, as in the word processor's list; a second start of
    // the same name (left by some converters) is not a bookmark of its own.
    QStringList names;
    for (pugi::xml_node mark : d->Marks())
        if (d->dialect->IsStart(mark) && !names.contains(d->dialect->NameOf(mark)))
            names << d->dialect->NameOf(mark);
    return names;
}

void CDocumentFile::TakePattern()
{
    d->pattern.reset();
    for (pugi::xml_node child : d->dialect->Body().children())
        if (d->dialect->IsContent(child))
            Made(d->pattern.append_copy(child));
    SizeWriter size;
    d->pattern.save(size, "", kSave, pugi::encoding_utf8);
    d->patternBytes = size.bytes;
    const pugi::xml_node first = d->pattern.first_child();
    d->patternStartsPage = first && d->dialect->StartsPage(first);
}

void CDocumentFile::ReserveCopies(qint64 copies) const
{
    if (copies > 0 && d->xmlBytes + copies * (d->patternBytes + kBreakBytes) > kMaxXmlBytes)
        Fail(TooLargeText(d->path), AutomationError::kDocumentFileRefused);
}

void CDocumentFile::AppendPattern()
{
    ReserveCopies(1);
    pugi::xml_node body = d->dialect->Body();
    const pugi::xml_node before = d->dialect->AppendBefore();
    // A copy that begins a page by itself would otherwise follow an empty page.
    if (!d->patternStartsPage)
        d->dialect->InsertPageBreak(before);
    d->appended = true;
    d->first = d->last = pugi::xml_node();
    d->marksRead = false;
    for (pugi::xml_node child : d->pattern.children()) {
        pugi::xml_node copy = Made(before ? body.insert_copy_before(child, before) : body.append_copy(child));
        d->dialect->Freshen(copy);
        if (!d->first)
            d->first = copy;
        d->last = copy;
    }
    d->xmlBytes += d->patternBytes + kBreakBytes;
}

bool CDocumentFile::InsertAfter(const QString& bookmark, const QString& text)
{
    const std::vector<pugi::xml_node>& marks = d->Marks();
    for (pugi::xml_node start : marks) {
        if (d->dialect->IsStart(start) && d->dialect->NameOf(start) == bookmark) {
            if (!text.isEmpty()) {
                d->dialect->InsertText(d->dialect->EndOf(start, marks), text);
                // Escaped characters take more than they are.
                d->xmlBytes += 2 * text.toUtf8().size() + kTextBytes;
            }
            return true;
        }
    }
    return false;
}

void CDocumentFile::DeleteBookmarks()
{
    for (pugi::xml_node mark : d->Marks())
        mark.parent().remove_child(mark);
    d->marks.clear();
}

void CDocumentFile::Save()
{
    SaveAs(d->path);
}

void CDocumentFile::SaveAs(const QString& path)
{
    d->Write(path);
}

void CDocumentFile::Impl::Write(const QString& target)
{
    BytesWriter xml;
    doc.save(xml, "", kSave, pugi::encoding_utf8);
    // What could not be opened again is not written.
    if (xml.bytes.size() > kMaxXmlBytes)
        Fail(TooLargeText(target), AutomationError::kDocumentFileRefused);
    std::map<QString, QByteArray> replaced;
    replaced[mainPart] = std::move(xml.bytes);
    for (const char* typed : {"mimetype", "META-INF/manifest.xml", "[Content_Types].xml"}) {
        const QString name = QString::fromLatin1(typed);
        if (Has(typed) && name != mainPart) {
            const QByteArray before = Read(name);
            const QByteArray after = AsDocumentType(before, name != QLatin1String("mimetype"));
            if (after != before)
                replaced[name] = after;
        }
    }

    // Written beside the target and renamed over it: a failure leaves the old file.
    const QFileInfo info(target);
    const QString temp = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const auto cannot = [&](const QString& cause) {
        return QStringLiteral("Súbor %1 sa nepodarilo zapísať: %2.").arg(Shown(target), cause);
    };
    int err = 0;
    zip_t* out = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!out) {
        zip_error_t error;
        zip_error_init_with_code(&error, err);
        const QString cause = ZipCause(&error);
        zip_error_fini(&error);
        Fail(cannot(cause));
    }
    bool ok = true;
    // `mimetype` first and stored, as readers of ODT look for it; the other
    // entries in their order.
    std::vector<zip_int64_t> order;
    const zip_int64_t mimetype = zip_name_locate(zip.get(), "mimetype", 0);
    if (mimetype >= 0)
        order.push_back(mimetype);
    // An entry named to land outside the document's folder when unpacked is
    // no part of a document: it is left out.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i)
        if (i != mimetype && IsInside(i))
            order.push_back(i);
    for (const zip_int64_t i : order) {
        if (!ok)
            break;
        const char* raw = zip_get_name(zip.get(), i, ZIP_FL_ENC_RAW);
        const QString name = QString::fromUtf8(zip_get_name(zip.get(), i, 0));
        zip_int64_t index;
        if (name.endsWith(QLatin1Char('/'))) {
            index = zip_dir_add(out, raw, ZIP_FL_ENC_GUESS);
        } else {
            const auto r = replaced.find(name);
            zip_source_t* src = r != replaced.end()
                                    ? zip_source_buffer(out, r->second.constData(), r->second.size(), 0)
                                    : zip_source_zip(out, zip.get(), i, 0, 0, -1);
            index = src ? zip_file_add(out, raw, src, ZIP_FL_ENC_GUESS) : -1;
            if (index < 0 && src)
                zip_source_free(src);
            if (index >= 0)
                ok = zip_set_file_compression(
                         out, index, name == QLatin1String("mimetype") ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) ==
                     0;
        }
        ok = ok && index >= 0;
    }
    if (!ok || zip_close(out) != 0) {
        const QString cause = ZipCause(zip_get_error(out));
        zip_discard(out);
        QFile::remove(temp);
        Fail(cannot(cause));
    }
    // Shared with the office's accounts (a refilled file keeps its mode and
    // group), never executable whatever the template's permissions were.
    ShareOfficeFile(temp, target);
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString cause = SystemCauseText(errno);
        QFile::remove(temp);
        Fail(cannot(cause));
    }
}
