#pragma once
#include <QString>
#include <QStringList>

#include <memory>

// A word-processor document (ODT or DOCX, also their templates) whose named
// bookmarks receive texts, filled in the file itself. The body can be taken as
// a pattern and appended again after a page break, once per record. Nothing
// reaches the disk before Save or SaveAs; dropping the object discards the
// changes. Failures raise CAppError (AutomationError::kDocumentFileFailed);
// a part too large to unpack, or packed suspiciously tight, and a file whose
// parts do not fit in memory raise it with DamagedText. Entries named to land
// outside the document's folder when unpacked are never written back.
class CDocumentFile
{
public:
    explicit CDocumentFile(const QString& path);
    ~CDocumentFile();
    CDocumentFile(const CDocumentFile&) = delete;
    CDocumentFile& operator=(const CDocumentFile&) = delete;

    // The names of the body's bookmarks in document order, each once, hidden
    // ones ("_GoBack") too.
    QStringList Bookmarks() const;
    // The body as it is now becomes the pattern.
    void TakePattern();
    // A page break, then a copy of the pattern, at the end of the body.
    void AppendPattern();
    // Inserts the text right after the end of the first bookmark of that name
    // (the bookmark itself for a point); false when there is none. Blanks, tabs
    // and line breaks are kept as the format writes them.
    bool InsertAfter(const QString& bookmark, const QString& text);
    // Removes every bookmark of the body; the texts stay.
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

private:
    void Open();

    struct Impl;
    std::unique_ptr<Impl> d;
};
