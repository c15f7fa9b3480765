// A document's file: made from its template or its editor's blank once,
// filled with the clients of the client list, opened through the shell (a
// fake one here), replaced by a chosen file, and never outside dokumenty/.
#include "controls/WaitDlg.h"
#include "core/ViewKind.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentFiles.h"
#include "platform/automation/DocumentFile.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ModalScript.h"
#include "tests/support/OutsideFile.h"
#include "tests/support/PipeInPlace.h"
#include "tests/support/ScriptedMessages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <pugixml.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

void Pick(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

void Type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A new document of `binder` from template `vzor` (null: "--žiadny--" with
// the first editor) and "&Dokument" pressed, the box holding `box` (null:
// none) answered. A dialog still open then is closed with OK when `keep`,
// else cancelled. The document's path and whether the dialog stayed open.
struct Pressed
{
    QString path;
    bool stayedOpen = false;
    bool saved = false;
};

Pressed PressDocument(CTessaroDoc& doc, const char* binder, const char* vzor, const char* box, bool keep)
{
    Pressed result;
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        Pick(d.BinderCombo(), QString::fromUtf8(binder));
        if (vzor)
            Pick(d.TemplateCombo(), QString::fromUtf8(vzor));
        Type(d.NameEdit(), QStringLiteral("Dokument"));
        {
            CScriptedMessages messages;
            if (box)
                messages.Expect(QString::fromUtf8(box));
            d.DocumentButton()->click();
        }
        result.path = d.m_strPath;
        result.stayedOpen = d.isVisible();
        if (d.isVisible() && keep)
            d.OkButton()->click();
        else if (d.isVisible())
            d.reject();
    });
    result.saved = CDokumentDlg(doc).ForOwners(0, 0, 0).RunNew();
    return result;
}

// A new document "Výzva" of the binder "Zmluvy" from its template "Zmluva".
void ChooseContract(CDokumentDlg& d)
{
    Pick(d.BinderCombo(), QStringLiteral("Zmluvy"));
    Pick(d.TemplateCombo(), QStringLiteral("Zmluva"));
    Type(d.NameEdit(), QStringLiteral("Výzva"));
}

// The paragraphs of a filled ODT body as their texts, a page break as "<strana>".
QStringList OdtParagraphs(const QByteArray& content)
{
    static const QRegularExpression paragraph(QStringLiteral("<t:p(\\s[^>]*?)?(/>|>(.*?)</t:p>)"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList texts;
    for (const QRegularExpressionMatch& m : paragraph.globalMatch(QString::fromUtf8(content)))
        texts << (m.captured(1).contains(QStringLiteral("VestoriaPageBreak")) ? QStringLiteral("<strana>")
                                                                              : m.captured(3).remove(tag));
    return texts;
}

// While it lives the XML reader finds no memory: on any thread, or (with
// `onWorkers`) on all but the main one, so that a file opens and its fill runs out.
class NoXmlMemory
{
public:
    explicit NoXmlMemory(bool onWorkers = false)
        : m_allocate(pugi::get_memory_allocation_function()), m_free(pugi::get_memory_deallocation_function())
    {
        pugi::set_memory_management_functions(onWorkers ? &MainOnly : &None, m_free);
    }
    ~NoXmlMemory() { pugi::set_memory_management_functions(m_allocate, m_free); }
    NoXmlMemory(const NoXmlMemory&) = delete;
    NoXmlMemory& operator=(const NoXmlMemory&) = delete;

private:
    static void* None(size_t) { return nullptr; }
    // The reader's own allocation is malloc, freed by the deallocation kept.
    static void* MainOnly(size_t size)
    {
        return QThread::currentThread() == QCoreApplication::instance()->thread() ? std::malloc(size)
                                                                                  : nullptr;
    }

    pugi::allocation_function m_allocate;
    pugi::deallocation_function m_free;
};

// While it lives no file may grow past `bytes`: a write past that fails
// (EFBIG), as on a full disk, and ends nothing.
class NoRoomPast
{
public:
    explicit NoRoomPast(qint64 bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit now = m_before;
        now.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    ~NoRoomPast()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    NoRoomPast(const NoRoomPast&) = delete;
    NoRoomPast& operator=(const NoRoomPast&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int);
};

// A template whose content unpacks past what the fill reads, though the file
// is small: one paragraph with a bookmark, then the same text over and over.
bool WriteOdtPastTheLimit(const QString& path)
{
    const QByteArray content = OdtContent({{QStringLiteral("Názov"), QStringLiteral(" je klient")}});
    const qsizetype end = content.indexOf("</o:text>");
    QByteArray block;
    while (block.size() < (1 << 20))
        block += "<t:p>Text, ktorý sa opakuje.</t:p>";
    std::vector<QByteArrayView> pieces = {QByteArrayView(content).first(end)};
    for (qint64 size = 0; size <= CDocumentFile::kMaxXmlBytes; size += block.size())
        pieces.emplace_back(block);
    pieces.emplace_back(QByteArrayView(content).sliced(end));
    return WriteOdtPieces(path, pieces, {}, true);
}

class DokumentFile : public DocumentsFixture
{
protected:
    // Clients 101 to 100 + n ("Klient 101" in "Mesto 101", ...) are all the
    // client list shows, by name descending.
    void ListClients(int n)
    {
        Exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 101 UNION ALL SELECT i + 1 FROM k WHERE i < %1)"
                            " INSERT INTO Partner (ID, Nazov, Mesto, ID_Forma)"
                            " SELECT i, 'Klient ' || i, 'Mesto ' || i, 1 FROM k")
                 .arg(100 + n));
        m_doc->ListFilter(ViewKind::Partner).search = QStringLiteral("Partner.ID > 100");
        for (ColumnEntry& c : m_doc->Layout(ListGroup::Partner).columns)
            c.flag = 0;
        m_doc->Layout(ListGroup::Partner).columns[0].flag = 2;
    }
};

TEST_F(DokumentFile, AWordTemplateIsFilledOnceWithTheListedClientsInTheListsOrder)
{
    // The client list: a search of mode 1 (an OR) within the bar's legal form,
    // sorted by name descending. Delta passes the search only.
    m_doc->ListFilter(ViewKind::Partner).search = QStringLiteral("Partner.ID = 4 OR Partner.ID < 4");
    m_doc->Layout(ListGroup::Partner).filterShown = 1;
    m_doc->ListFilter(ViewKind::Partner).barValues = {1, 0, 1, 0, 0};
    for (ColumnEntry& c : m_doc->Layout(ListGroup::Partner).columns)
        c.flag = 0;
    m_doc->Layout(ListGroup::Partner).columns[0].flag = 2;

    QString path;
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        ChooseContract(d);
        d.DocumentButton()->click();
        path = d.m_strPath;
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(path.endsWith(QStringLiteral(".odt"))) << path.toStdString();
        EXPECT_EQ(m_shell.files, QStringList{path});

        // Again: the filled file is not copied over; it has nothing left to fill.
        d.DocumentButton()->click();
    });
    ASSERT_TRUE(CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew());
    const QByteArray body = OdtBody(path);
    const qsizetype gama = body.indexOf("Gama"), beta = body.indexOf("Beta"), alfa = body.indexOf("Alfa");
    EXPECT_TRUE(gama >= 0 && gama < beta && beta < alfa) << body.toStdString();
    EXPECT_TRUE(body.contains("Trnava") && body.contains("Nitra"));
    EXPECT_FALSE(body.contains("Delta"));
    EXPECT_FALSE(body.contains("bookmark"));
    // The bookmark the fill does not know gets nothing.
    EXPECT_EQ(body.count("Iné"), 0);
    EXPECT_EQ(body.count(" koniec"), 3);
    EXPECT_EQ(m_shell.files, (QStringList{path, path}));
    EXPECT_EQ(
        Text(QStringLiteral("SELECT Ext || '|' || ID_Vzor || '|' || ID_Editor FROM Dokument ORDER BY ID DESC"
                            " LIMIT 1")),
        QStringLiteral("odt|1|1"));
}

// More than a few clients: the progress window shows while the fill runs,
// counts the copies filled so far (also when the fill ends before the window
// first asks whether it is done) and closes at its end; each client's
// texts follow the bookmarks of its own copy, in the list's order, a page
// break between copies.
TEST_F(DokumentFile, ManyClientsFillUnderTheCountingProgressWindowEachIntoItsOwnCopy)
{
    const int n = 3000;
    ListClients(n);
    QString path;
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        ChooseContract(d);
        d.DocumentButton()->click();
        path = d.m_strPath;
        EXPECT_TRUE(d.isVisible()) << "filled: the dialog stays open";
        d.OkButton()->click();
    });
    script.Then<CWaitDlg>([&](CWaitDlg& w) {
        const auto* shown = w.findChild<QLabel*>(QStringLiteral("1244"));
        ASSERT_TRUE(shown);
        static const QRegularExpression count(
            QStringLiteral("^Dokument sa vypĺňa: (\\d+) z 3000 klientov\\.$"));
        QStringList seen;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (seen.isEmpty() || seen.last() != shown->text())
                    seen << shown->text();
                return !w.isVisible();
            },
            60000))
            << "closes when the fill ends";
        int last = -1;
        for (const QString& text : seen) {
            const QRegularExpressionMatch m = count.match(text);
            ASSERT_TRUE(m.hasMatch()) << text.toStdString();
            EXPECT_GE(m.captured(1).toInt(), last) << "the count never goes back";
            last = m.captured(1).toInt();
        }
        EXPECT_GT(last, 0) << "the count moved before the window closed: " << seen.join(u'|').toStdString();
    });
    ASSERT_TRUE(CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew());
    // By name descending, as texts: "Klient 999" before "Klient 3100".
    QStringList numbers;
    for (int i = 101; i <= 100 + n; ++i)
        numbers << QString::number(i);
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    QStringList expected;
    for (const QString& i : numbers) {
        if (!expected.isEmpty())
            expected << QStringLiteral("<strana>");
        expected << QStringLiteral("Klient %1 je klient").arg(i) << QStringLiteral("Mesto %1 je mesto").arg(i)
                 << QStringLiteral(" koniec");
    }
    const QByteArray body = OdtBody(path);
    EXPECT_EQ(OdtParagraphs(body), expected);
    EXPECT_FALSE(body.contains("bookmark"));
    EXPECT_EQ(m_shell.files, QStringList{path});
}

// A fill that does not end leaves the template's copy as it was, opens
// nothing, keeps the dialog open, saves nothing and says why and what is
// left: stopped in the progress window, a document past the size limit
// (refused before any client is filled), a template past it (named, never
// called damaged), memory running out, opening the file or filling it, and
// the filled file not written.
TEST_F(DokumentFile, AFillThatDoesNotEndLeavesTheTemplatesCopyAndSaysWhy)
{
    ListClients(300);
    const QString vzor = m_doc->m_strAppDir + QStringLiteral("vzory/1.ODT");
    const QByteArray letter = ReadAll(vzor);
    // 1 MB of text: 300 copies pass the limit.
    const QString largeFile = m_doc->m_strAppDir + QStringLiteral("velky.odt");
    ASSERT_TRUE(
        WriteOdt(largeFile, OdtContent({{QStringLiteral("Názov"), QString(1 << 20, QLatin1Char('x'))}})));
    const QByteArray large = ReadAll(largeFile);
    const QString hugeFile = m_doc->m_strAppDir + QStringLiteral("obrovsky.odt");
    ASSERT_TRUE(WriteOdtPastTheLimit(hugeFile));
    const QByteArray huge = ReadAll(hugeFile);
    ASSERT_LT(huge.size(), 4 << 20);
    // A part that unpacks a thousand times its size: taken for damage.
    const QString tightFile = m_doc->m_strAppDir + QStringLiteral("tesny.odt");
    ASSERT_TRUE(
        WriteOdt(tightFile, OdtContent({{QStringLiteral("Názov"), QString(32 << 20, ' ')}}), {}, true));
    const QByteArray tight = ReadAll(tightFile);
    enum class Window
    {
        None,    // the fill ends before it would show
        Stopped, // "Zrušiť" pressed
        Ends     // it closes by itself
    };
    enum class Lacking
    {
        Nothing,
        Memory,          // not even to open the file
        MemoryOnWorkers, // the file opens, its copies find none
        Room             // to write the filled file
    };
    const struct
    {
        const char* name;
        const QByteArray& vzor;
        Window window;
        Lacking lacking;
        std::function<QString(const QString& path)> why;
    } cases[] = {
        {"stopped", letter, Window::Stopped, Lacking::Nothing,
         [](const QString&) { return QStringLiteral("Vypĺňanie dokumentu bolo zrušené."); }},
        {"too large", large, Window::None, Lacking::Nothing, &CDocumentFile::TooLargeText},
        {"a template too large", huge, Window::None, Lacking::Nothing,
         [&](const QString&) { return CDocumentFile::TooLargeToReadText(vzor, true); }},
        {"a damaged template", tight, Window::None, Lacking::Nothing, &CDocumentFile::DamagedText},
        {"no memory to open", letter, Window::None, Lacking::Memory, &CDocumentFile::OutOfMemoryText},
        {"no memory to fill", letter, Window::Ends, Lacking::MemoryOnWorkers,
         &CDocumentFile::OutOfMemoryText},
        {"no room to write", letter, Window::Ends, Lacking::Room,
         [](const QString& path) {
             return QStringLiteral(
                        "Súbor %1 sa nepodarilo zapísať: súbor by bol väčší, než disk alebo systém dovoľuje.")
                 .arg(QDir::toNativeSeparators(path));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(vzor);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.vzor);
        }
        m_shell.files.clear();
        QString path;
        bool stayedOpen = false;
        QByteArray after;
        CModalScript script;
        script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
            ChooseContract(d);
            // The document's file takes the template's extension in lower case.
            path = d.m_strPath;
            path.chop(3);
            path += QStringLiteral("odt");
            {
                CScriptedMessages messages;
                messages.Expect(c.why(path) + QStringLiteral(" Dokument %1 zostal nevyplnený, taký ako vzor.")
                                                  .arg(QDir::toNativeSeparators(path)));
                std::optional<NoXmlMemory> starved;
                if (c.lacking == Lacking::Memory || c.lacking == Lacking::MemoryOnWorkers)
                    starved.emplace(c.lacking == Lacking::MemoryOnWorkers);
                // The template's copy fits; the filled file, larger, does not.
                std::optional<NoRoomPast> full;
                if (c.lacking == Lacking::Room)
                    full.emplace(c.vzor.size());
                d.DocumentButton()->click();
            }
            stayedOpen = d.isVisible();
            after = ReadAll(path);
            if (stayedOpen)
                d.reject();
        });
        if (c.window == Window::Stopped)
            script.Then<CWaitDlg>([](CWaitDlg& w) { w.reject(); });
        else if (c.window == Window::Ends)
            script.Then<CWaitDlg>(
                [](CWaitDlg& w) { EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 60000)); });
        else
            script.Never<CWaitDlg>();
        EXPECT_FALSE(CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew()) << "not saved";
        EXPECT_EQ(after, c.vzor) << "the template's copy as it was";
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(m_shell.files, QStringList());
    }
}

TEST_F(DokumentFile, TheDocumentButtonMakesTheFileOrReportsWhyItCannot)
{
    const struct
    {
        const char* name;
        const char* binder;
        const char* vzor; // null: "--žiadny--" with the first editor
        const char* box;  // null: none
        bool opened;
        QByteArray content;
    } cases[] = {
        {"a template without bookmarks opens as it is", "Podania", "Prázdna", nullptr, true, QByteArray()},
        {"a plain template is copied and opened", "Zmluvy", "Plná moc", nullptr, true, "plná moc"},
        {"the editor's blank", "--nezaradené--", nullptr, nullptr, true, ""},
        {"a missing template is reported", "Podania", "Stratená", "sa nepodarilo skopírovať", false,
         QByteArray()},
    };
    for (const auto& c : cases) {
        m_shell.files.clear();
        const Pressed pressed = PressDocument(*m_doc, c.binder, c.vzor, c.box, false);
        const QString& path = pressed.path;
        EXPECT_EQ(pressed.stayedOpen, !c.opened) << c.name;
        EXPECT_EQ(pressed.saved, c.opened) << c.name;
        EXPECT_EQ(m_shell.files, c.opened ? QStringList{path} : QStringList()) << c.name;
        EXPECT_EQ(QFileInfo::exists(path), c.opened) << c.name;
        if (c.opened && !c.content.isNull()) {
            EXPECT_EQ(ReadAll(path), c.content) << c.name;
        }
    }
}

// Templates built to harm: entries named to land outside the folder never
// reach a document, filled or not. (A part that unpacks a thousand times its
// size ends the fill as a stop does, above.)
TEST_F(DokumentFile, HostileTemplatesNeverHarmTheDocuments)
{
    const std::vector<std::pair<QByteArray, QByteArray>> outside = {{"../../vonku.txt", "x"},
                                                                    {"/tmp/vonku.txt", "x"},
                                                                    {"..\\vonku.txt", "x"},
                                                                    {"Pictures/logo.png", "png"}};
    const QString vzory = m_doc->m_strAppDir + QStringLiteral("vzory/");
    const struct
    {
        const char* name;
        const char* binder;
        const char* vzor;
        std::function<bool()> write;
        bool filled;
    } cases[] = {
        {"outside entries in a filled template", "Zmluvy", "Zmluva",
         [&] {
             return WriteOdt(vzory + "1.ODT", OdtContent({{QStringLiteral("Názov"), " je klient"}}), outside);
         },
         true},
        {"outside entries in a template without bookmarks", "Podania", "Prázdna",
         [&] {
             return WriteOdt(vzory + "5.ODT", OdtContent({{QString(), "Text"}}), outside);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.write());
        m_shell.files.clear();
        const Pressed pressed = PressDocument(*m_doc, c.binder, c.vzor, nullptr, true);
        const QString& path = pressed.path;
        EXPECT_EQ(pressed.stayedOpen, c.filled) << "a filled document keeps the dialog open";
        EXPECT_TRUE(pressed.saved);
        EXPECT_EQ(m_shell.files, QStringList{path}) << "opened once";
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        ASSERT_TRUE(z);
        QList<QByteArray> names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
            names << QByteArray(zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW));
        zip_close(z);
        EXPECT_EQ(names, (QList<QByteArray>{"mimetype", "content.xml", "META-INF/manifest.xml",
                                            "Pictures/logo.png"}));
        EXPECT_EQ(OdtBody(path).contains("Alfa"), c.filled);
    }
}

TEST_F(DokumentFile, AStoredExtensionNamesTheFileOnlyWhenItIsPlain)
{
    const struct
    {
        long id;
        const char* file; // null: refused
    } cases[] = {
        {2, "2"},
        {3, nullptr},
    };
    for (const auto& c : cases) {
        m_shell.files.clear();
        CModalScript script;
        script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
            CScriptedMessages messages;
            if (!c.file)
                messages.Expect(QStringLiteral("nemožno otvoriť"));
            d.DocumentButton()->click();
            if (d.isVisible())
                d.reject();
        });
        CDokumentDlg(*m_doc).RunById(c.id);
        EXPECT_EQ(m_shell.files, c.file ? QStringList{Dokumenty(QString::fromUtf8(c.file))} : QStringList())
            << c.id;
    }
    // Nothing was made outside dokumenty/.
    EXPECT_FALSE(QFileInfo::exists(m_doc->m_strAppDir + QStringLiteral("x")));
}

TEST_F(DokumentFile, AChosenFileReplacesTheDocumentsFileWithoutExecuteBits)
{
    m_office.WriteFile(QStringLiteral("dokumenty/1.txt"), "starý");
    const QString chosen = m_doc->m_strAppDir + QStringLiteral("nový.txt");
    m_office.WriteFile(QStringLiteral("nový.txt"), "nový obsah");
    QFile::setPermissions(chosen, QFile::permissions(chosen) | QFile::ExeOwner | QFile::ExeGroup);
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        CScriptedMessages messages;
        messages.ExpectFile(chosen);
        d.FindFileButton()->click();
        d.reject();
    });
    CDokumentDlg(*m_doc).RunById(1);
    const QString path = Dokumenty(QStringLiteral("1.txt"));
    EXPECT_EQ(ReadAll(path), QByteArray("nový obsah"));
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
}

// The chooser's answer copied over a file (the document's and the template
// dialog's "Zo súboru" share it): a cancelled chooser and a failed copy leave
// the file as it was, the failure reported with the chosen path.
TEST_F(DokumentFile, AChosenFileIsCopiedOverOnlyWhenChosenAndReadable)
{
    const QString target = Dokumenty(QStringLiteral("7.txt"));
    const QString chosen = m_doc->m_strAppDir + QStringLiteral("nový.txt");
    const QString missing = m_doc->m_strAppDir + QStringLiteral("stratený.txt");
    m_office.WriteFile(QStringLiteral("nový.txt"), "nový obsah");
    const struct
    {
        const char* name;
        QString answer;
        const char* box; // null: none
        QByteArray after;
    } cases[] = {
        {"chosen", chosen, nullptr, "nový obsah"},
        {"cancelled", QString(), nullptr, "starý"},
        {"unreadable", missing, "stratený.txt\" sa nepodarilo skopírovať", "starý"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_office.WriteFile(QStringLiteral("dokumenty/7.txt"), "starý");
        CScriptedMessages messages;
        messages.ExpectFile(c.answer);
        if (c.box)
            messages.Expect(QString::fromUtf8(c.box));
        CopyChosenFileOver(nullptr, target, QStringLiteral("txt"));
        messages.VerifyAllUsed();
        EXPECT_EQ(ReadAll(target), c.after);
    }
}

// A copy that meets a full disk names the file and the system's reason, and
// leaves nothing of itself: a file chosen to replace a document's file (that
// file stays as it was) and a new document's file made from its template.
TEST_F(DokumentFile, ACopyOnAFullDiskNamesTheFileAndTheReasonAndLeavesNothing)
{
    const QString chosen = m_doc->m_strAppDir + QStringLiteral("nový.txt");
    m_office.WriteFile(QStringLiteral("nový.txt"), QByteArray(256 * 1024, 'n'));
    const struct
    {
        const char* name;
        std::function<void(const CFullDisk&)> copy;
    } cases[] = {
        {"a chosen file over a document's file",
         [&](const CFullDisk& disk) {
             CScriptedMessages messages;
             messages.ExpectFile(chosen).Expect(
                 QDir::toNativeSeparators(chosen) +
                 QStringLiteral("\" sa nepodarilo skopírovať: na disku nie je miesto"));
             CopyChosenFileOver(nullptr, disk.File(QStringLiteral("7.txt")), QStringLiteral("txt"));
             messages.VerifyAllUsed();
             EXPECT_EQ(ReadAll(disk.File(QStringLiteral("7.txt"))), QByteArray("starý"));
         }},
        {"a new document's file from its template",
         [&](const CFullDisk& disk) {
             CScriptedMessages messages;
             messages.Expect(QDir::toNativeSeparators(chosen) +
                             QStringLiteral("\" sa nepodarilo skopírovať: na disku nie je miesto"));
             EXPECT_FALSE(CopyDocumentFileOnce(nullptr, chosen, disk.File(QStringLiteral("8.txt"))));
             messages.VerifyAllUsed();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CFullDisk disk(256 * 1024);
        if (!disk.Mounted())
            GTEST_SKIP() << "mounting a small disk needs root (the CI runs as root)";
        {
            QFile old(disk.File(QStringLiteral("7.txt")));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("starý");
        }
        disk.Fill(64 * 1024);
        c.copy(disk);
        EXPECT_EQ(QDir(disk.File(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("7.txt"), QStringLiteral("vypln")}))
            << "nothing left of the copy";
    }
}

// Any account of the office may put a link in a document file's place. The
// document is then refused with a box naming its file: nothing is copied
// over it, filled again or opened, and what the link leads to (a file of the
// user's own) keeps its content, mode and owner.
TEST_F(DokumentFile, ADocumentsFileThatIsALinkIsRefusedAndWhatItLeadsToStays)
{
    const QString stored = Dokumenty(QStringLiteral("1.txt"));
    const QString chosen = m_doc->m_strAppDir + QStringLiteral("nový.txt");
    m_office.WriteFile(QStringLiteral("nový.txt"), "nový obsah");
    const QString filled = m_doc->m_strAppDir + QStringLiteral("vyplnený.odt");
    ASSERT_TRUE(WriteOdt(filled, OdtContent({{QStringLiteral("Názov"), QStringLiteral(" je klient")}})));
    const auto refused = [](const QString& path) {
        return QDir::toNativeSeparators(path) + QStringLiteral("\" je symbolický odkaz");
    };
    // A stored document's dialog with its file a link; `press` runs in it.
    const auto storedDialog = [&](const COutsideFile& outside,
                                  const std::function<void(CDokumentDlg&)>& press) {
        ASSERT_TRUE(outside.LinkFrom(stored));
        CModalScript script;
        script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
            CScriptedMessages messages;
            messages.Expect(refused(stored));
            press(d);
            d.reject();
        });
        CDokumentDlg(*m_doc).RunById(1);
    };
    const struct
    {
        const char* name;
        QByteArray content; // of the linked file
        std::function<void(const COutsideFile&)> run;
    } cases[] = {
        {"Najdi Súbor", "tajné",
         [&](const COutsideFile& outside) {
             storedDialog(outside, [](CDokumentDlg& d) { d.FindFileButton()->click(); });
         }},
        {"Dokument on a stored document", "tajné",
         [&](const COutsideFile& outside) {
             storedDialog(outside, [](CDokumentDlg& d) { d.DocumentButton()->click(); });
         }},
        {"a new document's template filled again", ReadAll(filled),
         [&](const COutsideFile& outside) {
             CModalScript script;
             script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
                 Pick(d.BinderCombo(), QStringLiteral("Zmluvy"));
                 Pick(d.TemplateCombo(), QStringLiteral("Zmluva"));
                 Type(d.NameEdit(), QStringLiteral("Výzva"));
                 const QString path = Dokumenty(QStringLiteral("%1.odt").arg(d.RecordId()));
                 ASSERT_TRUE(outside.LinkFrom(path));
                 CScriptedMessages messages;
                 messages.Expect(refused(path));
                 d.DocumentButton()->click();
                 EXPECT_TRUE(d.isVisible());
                 d.reject();
             });
             CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew();
         }},
        // The template a new document is made from, a link: nothing is
        // copied into dokumenty/, where the whole office could read it.
        {"a template that is a link", "tajné",
         [&](const COutsideFile& outside) {
             const QString vzor = m_doc->m_strAppDir + QStringLiteral("vzory/1.ODT");
             ASSERT_TRUE(outside.LinkFrom(vzor));
             CModalScript script;
             script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
                 ChooseContract(d);
                 CScriptedMessages messages;
                 messages.Expect(refused(vzor));
                 d.DocumentButton()->click();
                 EXPECT_TRUE(d.isVisible());
                 d.reject();
             });
             CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew();
             EXPECT_EQ(outside.FoundIn(m_doc->m_strAppDir), QStringList());
         }},
        {"a chosen file copied over the link", "tajné",
         [&](const COutsideFile& outside) {
             ASSERT_TRUE(outside.LinkFrom(stored));
             CScriptedMessages messages;
             messages.ExpectFile(chosen).Expect(QStringLiteral("nový.txt\" sa nepodarilo skopírovať"));
             CopyChosenFileOver(nullptr, stored, QStringLiteral("txt"));
             EXPECT_TRUE(QFileInfo(stored).isSymLink());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_shell.files.clear();
        const COutsideFile outside(c.content);
        c.run(outside);
        EXPECT_EQ(outside.Changed(), "");
        EXPECT_EQ(m_shell.files, QStringList()) << "nothing opened";
    }
}

// Anything but a regular file in a document's place, a pipe (on which the
// program handed it would wait) or a folder, is refused with a box naming
// it before anything is copied over it, filled or handed to another
// program: a stored document's file, a kept mail's, a new document's and the
// template it is made from.
TEST_F(DokumentFile, APipeOrAFolderInADocumentsPlaceIsRefusedBeforeAnythingIsHandedOn)
{
    // A mail kept as a document, as sending keeps it.
    Exec(QStringLiteral("INSERT INTO Dokument (ID, FID, Cislo, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor,"
                        " Nazov, ID_Sanon, ID_Vzor, ID_Editor, Datum, Druh, JeSubor, Ext) VALUES"
                        " (9, 9, 'D1', 1, 0, 0, 1, 'e-mail odoslaný', 0, 0, 0, 45000, 0, -1, 'eml')"));
    const QString vzor = m_doc->m_strAppDir + QStringLiteral("vzory/1.ODT");
    const QByteArray letter = ReadAll(vzor);
    using Button = QPushButton* (CDokumentDlg::*)() const;
    const struct
    {
        const char* name;
        long id;                                     // 0: a new document of the template "Zmluva"
        std::function<QString(CDokumentDlg&)> place; // the file put in place
        Button button;
        bool folder;
    } cases[] = {
        {"Dokument on a stored document", 1,
         [&](CDokumentDlg&) { return Dokumenty(QStringLiteral("1.txt")); }, &CDokumentDlg::DocumentButton,
         false},
        {"Najdi Súbor on a stored document", 1,
         [&](CDokumentDlg&) { return Dokumenty(QStringLiteral("1.txt")); }, &CDokumentDlg::FindFileButton,
         false},
        {"a kept mail", 9, [&](CDokumentDlg&) { return Dokumenty(QStringLiteral("9.eml")); },
         &CDokumentDlg::DocumentButton, false},
        {"a new document's file", 0,
         [&](CDokumentDlg& d) { return Dokumenty(QStringLiteral("%1.odt").arg(d.RecordId())); },
         &CDokumentDlg::DocumentButton, false},
        {"the template of a new document", 0, [&](CDokumentDlg&) { return vzor; },
         &CDokumentDlg::DocumentButton, false},
        {"a folder in a stored document's place", 1,
         [&](CDokumentDlg&) { return Dokumenty(QStringLiteral("1.txt")); }, &CDokumentDlg::DocumentButton,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_shell.files.clear();
        std::optional<CPipeInPlace> pipe;
        QString placed;
        CModalScript script;
        script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
            if (c.id == 0)
                ChooseContract(d);
            placed = c.place(d);
            if (c.folder) {
                QFile::remove(placed);
                ASSERT_TRUE(QDir().mkdir(placed));
            } else {
                pipe.emplace(placed);
                ASSERT_TRUE(pipe->Made());
            }
            CScriptedMessages messages;
            messages.Expect(
                QStringLiteral("\"%1\" nie je obyčajný súbor").arg(QDir::toNativeSeparators(placed)));
            (d.*c.button)()->click();
            messages.VerifyAllUsed();
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(c.folder ? QFileInfo(placed).isDir() : pipe->IsThere()) << "left in its place";
            if (placed == vzor) {
                EXPECT_FALSE(QFileInfo::exists(d.m_strPath)) << "nothing copied from the template";
            }
            d.reject();
        });
        if (c.id == 0)
            CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew();
        else
            CDokumentDlg(*m_doc).RunById(c.id);
        EXPECT_EQ(m_shell.files, QStringList()) << "nothing handed on";
        if (c.folder)
            QDir(placed).removeRecursively();
        pipe.reset();
        if (placed == vzor) {
            QFile f(vzor);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(letter) == letter.size());
        }
    }
}

} // namespace
