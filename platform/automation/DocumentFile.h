#pragma once
#include <QString>
#include <QStringList>

#include <memory>

// A word-processor document (ODT or DOCX, also their templates) whose named
// bookmarks receive texts, filled in the file itself. The body can be taken as
// a pattern and appended again after a page break, once per record. Nothing
// reaches the disk before Save or SaveAs; dropping the object discards the
// changes. Failures raise CAppError (AutomationError::kDocumentFileFailed);
// a part that claims more than kMaxXmlBytes and unpacks to less, or packed
// suspiciously tight, raises it with DamagedText. A part that truly unpacks
// past kMaxXmlBytes raises AutomationError::kDocumentFileTooLarge with
// TooLargeToReadText. A file that does not fit in the memory left raises
// AutomationError::kDocumentFileRefused with OutOfMemoryText, and a filled
// document past kMaxXmlBytes the same with TooLargeText. Memory running out
// while filling or saving raises std::bad_alloc. Entries named to land
// outside the document's folder when unpacked are never written back. A
// symbolic link, a pipe or a device in the file's place is never read
// (OfficeFileRefusal).
class CDocumentFile
{
public:
    // The largest main part (XML) the file reads, and so the largest a fill
    // may make: a filled document can always be opened again.
    static constexpr qint64 kMaxXmlBytes = qint64(256) << 20;

    explicit CDocumentFile(const QString& path);
    ~CDocumentFile();
    CDocumentFile(const CDocumentFile&) = delete;
    CDocumentFile& operator=(const CDocumentFile&) = delete;

    // The names of the bookmarks of the current copy (the whole body until a
    // pattern is appended) in document order, each once, hidden ones
    // ("_GoBack") too.
    QStringList Bookmarks() const;
    // The body as it is now becomes the pattern.
    void TakePattern();
    // Raises TooLargeText when the body with `copies` more copies of the
    // pattern would pass kMaxXmlBytes (the texts they receive not counted).
    void ReserveCopies(qint64 copies) const;
    // A page break, then a copy of the pattern, at the end of the body; that
    // copy becomes the current one. Raises TooLargeText when the body would
    // pass kMaxXmlBytes.
    void AppendPattern();
    // Inserts the text right after the end of the current copy's first
    // bookmark of that name (the bookmark itself for a point); false when there
    // is none. Blanks, tabs and line breaks are kept as the format writes them.
    bool InsertAfter(const QString& bookmark, const QString& text);
    // Removes every bookmark of the current copy; the texts stay.
    void DeleteBookmarks();

    // Whether the file holds entries named with "..", an absolute path or a
    // drive (Save leaves them out).
    bool HasOutsideEntries() const;

    // Writes the document back to its file, or to another one. A template's
    // content is written as a document of its kind, since a filled or copied
    // template is a document. The file never gets execute permissions.
    void Save();
    void SaveAs(const QString& path);

    // "Obsah súboru … je poškodený."
    static QString DamagedText(const QString& path);
    static QString OutOfMemoryText(const QString& path);
    static QString TooLargeText(const QString& path);
    // "Súbor … je príliš veľký …", or "Vzor …" for the template it was copied from.
    static QString TooLargeToReadText(const QString& path, bool isTemplate = false);

private:
    void Open();

    struct Impl;
    std::unique_ptr<Impl> d;
};
