/*
 * Prepares what the document tests run on: rows for the data file, template files and hand-built
 * ODT archives. The free functions work without the fixture: OdtContent makes the XML, WriteOdt or
 * WriteOdtPieces zips it, and OdtBody reads it back. The fixture supplies its rows through
 * DataScript and sets up in a fixed order of base fixture, subsystem registry, document and
 * template files, because the last step takes its folder from the open document. Tests then check
 * results with the small SQL readers at the end.
 */
#pragma once
// Binders (one numbering "P7/x", one not), editors, templates with their
// files in vzory/, clients and a stored document with an expense: what the
// document dialog, its files and its numbering work on.
#include "codelists/CodeListsRegistration.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "documents/DocumentsRegistration.h"
#include "documents/DokumentFiles.h"
#include "tests/support/FakeShell.h"
#include "tests/support/office/OfficeFixture.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <string_view>
#include <utility>
#include <vector>
#include <zip.h>

// The body of an ODT file: paragraphs, each with an optional bookmark name
// followed by a text.
inline QByteArray OdtContent(const std::vector<std::pair<QString, QString>>& paragraphs)
{
    // Names and texts go in as they are, so a caller must pass them without XML special characters
    // such as an ampersand. The pair ("Názov", " je klient") becomes one paragraph: an empty
    // bookmark element with the text right behind it.
    QByteArray body;
    for (const auto& [bookmark, text] : paragraphs) {
        body += "<t:p>";
        if (!bookmark.isEmpty())
            body += "<t:bookmark t:name=\"" + bookmark.toUtf8() + "\"/>";
        body += text.toUtf8() + "</t:p>";
    }
    // The prefixes t and o are bound here instead of the customary text and office, so a reader
    // has to find bookmarks by namespace.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<o:document-content xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:t="urn:oasis:names:tc:opendocument:xmlns:text:1.0" o:version="1.2"><o:automatic-styles/><o:body><o:text>)" +
           body + "</o:text></o:body></o:document-content>";
}

// `extra` entries follow the three of every ODT; `deflate` packs the content,
// whose pieces are written one after another (a piece may stand many times:
// a large content costs little memory).
inline bool WriteOdtPieces(const QString& path, const std::vector<QByteArrayView>& content,
                           const std::vector<std::pair<QByteArray, QByteArray>>& extra = {},
                           bool deflate = false)
{
    int err = 0;
    // Creates a missing file and ignores the content of an existing one, so a test may write the
    // same path again.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    // libzip does not copy these buffers and reads them only in zip_close. Everything handed over,
    // the caller's content and extra included, must stay alive and unchanged until then.
    static const QByteArray kMime = "application/vnd.oasis.opendocument.text";
    static const QByteArray kManifest =
        R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)";
    std::vector<zip_buffer_fragment_t> pieces;
    // The fragment type wants a non-const pointer. The cast is sound because the sources are made
    // with a zero free flag: libzip reads the bytes and leaves their ownership here.
    for (const QByteArrayView piece : content)
        pieces.push_back({reinterpret_cast<zip_uint8_t*>(const_cast<char*>(piece.data())),
                          static_cast<zip_uint64_t>(piece.size())});
    // The order matters: the ODF packaging rules want mimetype as the first entry, stored without
    // compression.
    std::vector<std::pair<const char*, zip_source_t*>> entries = {
        {"mimetype", zip_source_buffer(z, kMime.constData(), static_cast<zip_uint64_t>(kMime.size()), 0)},
        {"content.xml", zip_source_buffer_fragment(z, pieces.data(), pieces.size(), 0)},
        {"META-INF/manifest.xml",
         zip_source_buffer(z, kManifest.constData(), static_cast<zip_uint64_t>(kManifest.size()), 0)}};
    for (const auto& [name, bytes] : extra)
        entries.emplace_back(name.constData(), zip_source_buffer(z, bytes.constData(),
                                                                 static_cast<zip_uint64_t>(bytes.size()), 0));
    for (const auto& [name, src] : entries) {
        // Takes the name as raw bytes, without guessing an encoding. Without an overwrite flag a
        // name already in the archive fails, so an extra entry called content.xml makes the whole
        // function return false.
        const zip_int64_t i = zip_file_add(z, name, src, ZIP_FL_ENC_RAW);
        if (i < 0)
            return zip_discard(z), false;
        // The string_view makes this compare characters; two plain char pointers would compare
        // addresses. The other entries stay stored even with deflate set.
        const bool packed = deflate && std::string_view(name) == "content.xml";
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), packed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The entries are packed and written to disk at this point, so a full disk or an unwritable
    // folder shows up here as false.
    return zip_close(z) == 0;
}

inline bool WriteOdt(const QString& path, const QByteArray& content,
                     const std::vector<std::pair<QByteArray, QByteArray>>& extra = {}, bool deflate = false)
{
    return WriteOdtPieces(path, {content}, extra, deflate);
}

// The content.xml of an ODT file (empty when it cannot be read).
inline QByteArray OdtBody(const QString& path)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return QByteArray();
    QByteArray data;
    zip_stat_t st;
    // The size reported is the unpacked one, so the buffer also fits content written with deflate.
    // An archive without content.xml leaves data empty.
    if (zip_stat(z, "content.xml", 0, &st) == 0) {
        data.resize(static_cast<qsizetype>(st.size));
        zip_file_t* f = zip_fopen(z, "content.xml", 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
    }
    zip_close(z);
    return data;
}

class DocumentsFixture : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Binder 1 numbers its documents and is at 7, so its next number is "P7/x"; document 1
        // already holds "P6/x". Binder 2 has numbering off. Template 3 belongs to no binder (0).
        // Document 1 has two expenses; document 2 has one, and neither a date nor an extension.
        // Document 3 carries an extension with a path in it. Tests rely on these exact ids and
        // counts.
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Správca', NULL), (2, 'Kováč', 'Ján');"
            "INSERT INTO Sanon (ID, Nazov, Cislovat, Prefix, Cislo, Postfix) VALUES"
            " (1, 'Zmluvy', -1, 'P', 7, '/x'), (2, 'Podania', 0, 'Q', 3, '');"
            "INSERT INTO Editor (ID, Nazov, Path, Ext) VALUES (1, 'Písanie', '', 'ODT'), (2, 'Text', '', "
            "'txt'), (99, 'Zrušený', '', 'doc');"
            // Template 4's editor is gone (deleted after the template named it): it is offered nowhere.
            "INSERT INTO Vzor (ID, Nazov, ID_Sanon, ID_Editor) VALUES (1, 'Zmluva', 1, 1), (2, 'Plná moc', "
            "1, 2),"
            " (3, 'Žiadosť', 0, 2), (4, 'Sirota', 1, 99), (5, 'Prázdna', 2, 1), (6, 'Stratená', 2, 2);"
            "DELETE FROM Editor WHERE ID = 99;"
            "INSERT INTO Forma (ID, Nazov) VALUES (1, 's.r.o.'), (2, 'a.s.');"
            "INSERT INTO Partner (ID, Nazov, Mesto, ID_Forma) VALUES (1, 'Alfa', 'Nitra', 1),"
            " (2, 'Beta', 'Levice', 1), (3, 'Gama', 'Trnava', 1), (4, 'Delta', 'Žilina', 2);"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (11, 1, 'Malý');"
            "INSERT INTO Spisy (ID) VALUES (1), (5);"
            "INSERT INTO Dokument (ID, FID, Cislo, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor, Nazov, "
            "ID_Sanon,"
            " ID_Vzor, ID_Editor, Datum, Druh, JeSubor, Ext) VALUES"
            " (1, 1, 'P6/x', 1, 0, 0, 1, 'Stará zmluva', 1, 2, 2, 45000, 0, -1, 'txt'),"
            " (2, 2, '', 1, 0, 0, 1, 'Bez prípony', 0, 0, 2, NULL, 0, -1, NULL),"
            " (3, 3, '', 1, 0, 0, 1, 'Zlá prípona', 0, 0, 2, 45000, 0, -1, '../x');"
            "INSERT INTO Vydavky (ID, ID_Partner, ID_Dokument, Nazov) VALUES (1, 1, 1, 'kolok'), (2, 1, 1, "
            "'poštovné'),"
            " (3, 1, 2, 'iné');");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The registry is one instance for the whole process, so whatever an earlier test
        // registered goes first.
        CSubsystemRegistry::Instance().Clear();
        // The code lists' commands, with the templates command the documents serve.
        RegisterCodeLists(CSubsystemRegistry::Instance());
        RegisterDocuments(CSubsystemRegistry::Instance());
        OpenDocument();
        const QString vzory = m_doc->m_strAppDir + QStringLiteral("vzory/");
        // A template's file is named by its id and its editor's extension: template 2 uses editor
        // 2, hence 2.txt. The names with E carry an editor's id instead. Templates 3 and 6 get no
        // file.
        m_office.WriteFile(QStringLiteral("vzory/2.txt"), "plná moc");
        m_office.WriteFile(QStringLiteral("vzory/E2.txt"), "");
        m_office.WriteFile(QStringLiteral("vzory/E1.ODT"), "");
        // Template 1 fills two known bookmarks and one the fill does not know.
        ASSERT_TRUE(WriteOdt(vzory + QStringLiteral("1.ODT"),
                             OdtContent({{QStringLiteral("Názov"), QStringLiteral(" je klient")},
                                         {QStringLiteral("MESTO"), QStringLiteral(" je mesto")},
                                         {QStringLiteral("Iné"), QStringLiteral(" koniec")}})));
        // A template with no bookmark at all, so there is nothing in it to fill.
        ASSERT_TRUE(
            WriteOdt(vzory + QStringLiteral("5.ODT"), OdtContent({{QString(), QStringLiteral("Text")}})));
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // Nothing a test opens reaches the desktop.
    CFakeShell m_shell;

    QString Dokumenty(const QString& name = QString()) const
    {
        return DokumentyDir(m_doc->m_strAppDir) + name;
    }
    long Count(const QString& sql, const QList<QVariant>& params = {})
    {
        // A NULL turns into 0 here, so a result of 0 does not tell an empty value from a stored
        // zero.
        return Scalar(sql, params).toLongLong();
    }
    QString Text(const QString& sql, const QList<QVariant>& params = {})
    {
        // A NULL turns into an empty text. In SQL one NULL operand makes a whole || chain NULL, so
        // a joined row that compares equal also proves that none of its columns is NULL.
        return Scalar(sql, params).toString();
    }
    long SanonCislo(long id)
    {
        // The number the binder hands out next, not the last one used: 7 before a test changes it.
        return Count(QStringLiteral("SELECT Cislo FROM Sanon WHERE ID = ?"),
                     {QVariant::fromValue<qlonglong>(id)});
    }
};
