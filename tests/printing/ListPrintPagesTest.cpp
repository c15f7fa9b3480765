// A printed list as it lands on paper: the rows below the column headings on
// every page of the print and of the preview, the header's day as the lists
// write it, and a first print in a new office that shows the list with the
// layout the office ships (the print dialog showing it, in the font it prints
// with), or says where a layout is chosen when there is none.
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "documents/DokumentView.h"
#include "planning/DiarView.h"
#include "printing/PartnerPrintDlg.h"
#include "printing/RecordPrintRoute.h"
#include "resources/CommandIds.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/ListHost.h"

#include <QFontDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

// A printed list's column: its caption and width as chosen.
struct PrintedColumn
{
    QString caption;
    int mm = 0;
};

// A record as printed: the words of each of its values, in reading order.
using PrintedRecord = std::vector<std::vector<PdfWord>>;

// What is out of place in a printed list (nothing when every record's
// values start on the line of its first value, on its page, and every piece
// of them lies above the next record and inside its column, or, when it is
// a word alone on its line or its value prints on one line, in the free
// space after the column: `clear`
// (points) short of the next column, and not past the printable right edge,
// `rightMargin` from the page's). `records`: the values of each record in
// print order, one per column; `printed`, when given, gets them as read back.
QStringList MisplacedValues(const std::vector<PdfWord>& words, const std::vector<PrintedColumn>& columns,
                            const std::vector<QStringList>& records, double clear, double rightMargin,
                            std::vector<PrintedRecord>* printed = nullptr)
{
    constexpr double kTolerance = 0.5; // points
    QStringList out;
    const auto describe = [](const PdfWord& w) {
        return QStringLiteral("\"%1\" (page %2, x %3-%4, y %5)")
            .arg(w.text)
            .arg(w.page)
            .arg(w.left)
            .arg(w.right)
            .arg(w.top);
    };
    // The headings: the first row of captions on each page; the columns from page 1's.
    std::map<int, const PdfWord*> firstHeading;
    std::vector<const PdfWord*> heading(columns.size(), nullptr);
    for (const PdfWord& w : words) {
        const PdfWord*& first = firstHeading[w.page];
        if (w.text == columns[0].caption && (!first || w.top < first->top))
            first = &w;
        for (size_t k = 0; k < columns.size(); ++k)
            if (w.page == 1 && w.text == columns[k].caption && (!heading[k] || w.top < heading[k]->top))
                heading[k] = &w;
    }
    if (std::count(heading.begin(), heading.end(), nullptr) > 0)
        return {QStringLiteral("the headings are missing")};
    std::map<int, double> headingBottom;
    for (const auto& [page, w] : firstHeading)
        if (w)
            headingBottom[page] = w->bottom;
    std::vector<double> left;
    for (const PdfWord* w : heading)
        left.push_back(w->left);
    const auto rightOf = [&](size_t k) { return left[k] + columns[k].mm * 72.0 / 25.4; };
    const auto endOf = [&](size_t k, const PdfWord& w) {
        return k + 1 < columns.size() ? left[k + 1] - clear : w.pageWidth - rightMargin;
    };

    // The words below the headings, column by column in reading order.
    std::vector<std::vector<PdfWord>> column(columns.size());
    for (const PdfWord& w : words) {
        if (!headingBottom.contains(w.page) || w.top < headingBottom[w.page])
            continue;
        size_t k = columns.size();
        while (k > 0 && w.left < left[k - 1] - kTolerance)
            --k;
        if (k == 0)
            out << QStringLiteral("left of the columns: ") + describe(w);
        else
            column[k - 1].push_back(w);
    }
    for (auto& c : column)
        std::sort(c.begin(), c.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::tie(a.page, a.top, a.left) < std::tie(b.page, b.top, b.left);
        });

    // Each record's values, read piece by piece from their columns.
    // A ligature reads back as one letter (ﬁ): compared as the letters it stands for.
    const auto squeezed = [](const QString& s) {
        return s.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
    };
    std::vector<PrintedRecord> pieces(records.size());
    std::vector<size_t> next(columns.size(), 0);
    for (size_t r = 0; r < records.size() && out.isEmpty(); ++r) {
        pieces[r].resize(columns.size());
        for (size_t k = 0; k < columns.size() && out.isEmpty(); ++k) {
            const QString expected = squeezed(records[r].value(static_cast<int>(k)));
            QString read;
            while (read.size() < expected.size() && next[k] < column[k].size()) {
                pieces[r][k].push_back(column[k][next[k]++]);
                read += squeezed(pieces[r][k].back().text);
            }
            if (read != expected)
                out << QStringLiteral("record %1, %2: \"%3\" read as \"%4\" from %5")
                           .arg(r)
                           .arg(columns[k].caption, records[r].value(static_cast<int>(k)), read,
                                pieces[r][k].empty() ? QStringLiteral("nothing") : describe(pieces[r][k][0]));
        }
    }
    if (printed)
        *printed = pieces;
    if (!out.isEmpty())
        return out;
    for (size_t k = 0; k < columns.size(); ++k)
        for (size_t i = next[k]; i < column[k].size(); ++i)
            out << QStringLiteral("of no record: ") + describe(column[k][i]);

    // Each record's place: the line of its first value.
    for (size_t r = 0; r < records.size(); ++r) {
        if (pieces[r][0].empty())
            continue;
        const PdfWord& anchor = pieces[r][0][0];
        const PdfWord* below =
            r + 1 < records.size() && !pieces[r + 1][0].empty() && pieces[r + 1][0][0].page == anchor.page
                ? &pieces[r + 1][0][0]
                : nullptr;
        for (size_t k = 0; k < columns.size(); ++k) {
            for (size_t i = 0; i < pieces[r][k].size(); ++i) {
                const PdfWord& w = pieces[r][k][i];
                const bool alone =
                    std::none_of(pieces[r][k].begin(), pieces[r][k].end(), [&](const PdfWord& o) {
                        return &o != &w && o.page == w.page && std::abs(o.top - w.top) < kTolerance;
                    });
                const bool oneLine =
                    std::all_of(pieces[r][k].begin(), pieces[r][k].end(), [&](const PdfWord& o) {
                        return o.page == w.page && std::abs(o.top - w.top) < kTolerance;
                    });
                const bool inside = w.right <= rightOf(k) + kTolerance ||
                                    ((alone || oneLine) && w.right <= endOf(k, w) + kTolerance);
                const bool placed = w.page == anchor.page && w.top > anchor.top - kTolerance &&
                                    (i > 0 || w.top < anchor.top + kTolerance) &&
                                    (!below || w.top < below->top - kTolerance) && inside;
                if (!placed)
                    out << QStringLiteral("record %1 (%2), %3: ")
                                   .arg(r)
                                   .arg(records[r].value(0), columns[k].caption) +
                               describe(w);
            }
        }
    }
    return out;
}

// The first word of `page` that is `text` (the test fails when there is none).
PdfWord WordOn(const std::vector<PdfWord>& words, int page, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.page == page && w.text == text)
            return w;
    ADD_FAILURE() << "no " << text.toStdString() << " on page " << page;
    return {};
}

// The names of the fonts a PDF embeds, without their subset tags.
QStringList PdfFonts(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {file});
    p.waitForFinished(30000);
    QStringList fonts;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) { // below the heading and its rule
        const QString name = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            fonts << name.section(QLatin1Char('+'), -1);
    }
    return fonts;
}

// Expects every font of a PDF (the text and its bold) to be of this face.
void ExpectSetIn(const QString& file, const QString& face)
{
    const QStringList fonts = PdfFonts(file);
    EXPECT_FALSE(fonts.isEmpty()) << file.toStdString();
    for (const QString& font : fonts)
        EXPECT_EQ(font.section(QLatin1Char('-'), 0, 0), QString(face).remove(QLatin1Char(' ')));
}

QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

class ListPrintPages : public RecordPrintFixture
{
protected:
    void SetUp() override
    {
        RecordPrintFixture::SetUp();
        CAppPrinter::Instance().SetPretendPrinter(0);
        RegisterRecordPrinting(CSubsystemRegistry::Instance());
    }
    void TearDown() override
    {
        CAppPrinter::Instance().SetPretendPrinter(-1);
        RecordPrintFixture::TearDown();
    }

    // A new office's client list, shown.
    std::unique_ptr<CPartnerView> NewOfficeClients()
    {
        MakeNewOffice();
        m_doc->m_nViewKind = 1;
        return ShownList<CPartnerView>(*m_doc);
    }

    // The list's print options as the dialog gives them, the header switched
    // on with the day and the page when asked.
    void TakeDialogOptions(CRecordListPrint& print, bool header = false, int points = 0)
    {
        CPartnerPrintDlg dlg(*m_doc, false, 0);
        if (points > 0)
            dlg.m_logFont = QFont(QStringLiteral("DejaVu Sans"), points);
        if (header) {
            dlg.m_dlgHeader.m_bHeader = 1;
            dlg.m_dlgHeader.m_bHeaderDate = 1;
            dlg.m_dlgHeader.m_bHeaderPage = 1;
        }
        print.TakeOptions(dlg);
    }

    // Clients numbered from 1 to n with addresses as an office has them, the
    // streets and towns of some of them two lines long in their columns;
    // `long` gives IČO, PSČ and names words wider than their columns: at
    // 10 pt the name 53 mm and 64 mm beside a column of 48 mm.
    void AddAddressedClients(int n, bool bLongWords)
    {
        CCommand cmd(Session());
        cmd.Prepare(
            QString::fromUtf8(
                "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?1) "
                "INSERT INTO Partner (Nazov, ICO, Ulica, PSC, Mesto) SELECT "
                "CASE WHEN ?2 AND i % 3 = 0 THEN printf('Klient %03d Stavebnoinžinierskaprojekčná', i) "
                "WHEN ?2 AND i % 3 = 1 THEN printf('Klient %03d Ťažkostrojárskoinvestičnáspoločnosť', i) "
                "ELSE printf('Klient %03d', i) END, "
                "CASE WHEN ?2 THEN printf('4559%04d', i) ELSE printf('%06d', i * 7919 % 1000000) END, "
                "CASE h / 65536 % 4 WHEN 0 THEN 'Hviezdoslavova 107' WHEN 1 THEN 'Hlavná 5' "
                "WHEN 2 THEN 'Nám. SNP 12' ELSE 'Štúrova 1' END, "
                "CASE WHEN ?2 THEN '90901' WHEN i % 3 = 0 THEN '909 01' ELSE '018 41' END, "
                "CASE h / 1048576 % 5 WHEN 0 THEN 'Dubnica nad Váhom' WHEN 1 THEN 'Skalica' "
                "WHEN 2 THEN 'Nové Mesto nad Váhom' WHEN 3 THEN 'Žilina' ELSE 'Bratislava' END "
                // h: the number scattered, so that long and short rows mix without a period
                "FROM (SELECT i, i * 2654435761 % 4294967296 AS h FROM k)"),
            CCommand::kNative);
        cmd.Bind(1, n);
        cmd.Bind(2, bLongWords ? 1 : 0);
        cmd.Execute();
    }

    // What the client list prints: each record's values, in the columns given back.
    std::vector<QStringList> ClientRecords(CListViewEx& view, std::vector<PrintedColumn>& columns)
    {
        const auto job = StartJob(1, view.PrintCondition(), QStringLiteral("Partner.Nazov"));
        columns.clear();
        for (const auto& f : job->Fields())
            columns.push_back({f->m_strDisplayName, f->m_nLength});
        std::vector<QStringList> records;
        QString text;
        while (job->ReadNextRecord(text) == S_OK)
            records.push_back(text.split(QStringLiteral("\r\n")));
        return records;
    }

    // A list printed at one size: its pages and its records as read back.
    struct PrintedList
    {
        int points = 0;
        int pages = 0;
        std::vector<PrintedRecord> records;
    };

    // Prints the client list at each size with the office's layout and
    // expects every value in its place.
    std::vector<PrintedList> ExpectValuesInPlace(std::initializer_list<int> sizes, const QString& name)
    {
        m_doc->m_nViewKind = 1;
        CPartnerView view(*m_doc);
        view.OnInitialUpdate();
        std::vector<PrintedColumn> columns;
        const std::vector<QStringList> records = ClientRecords(view, columns);
        std::vector<PrintedList> printed;
        for (int points : sizes) {
            SCOPED_TRACE(QStringLiteral("%1 pt").arg(points).toStdString());
            CRecordListPrint print(view, *RecordPrintKindOf(1));
            TakeDialogOptions(print, false, points);
            const QString file = PrintFile(print, QStringLiteral("%1-%2").arg(name).arg(points), false);
            const std::vector<PdfWord> words = PdfWords(file);
            PrintedList& list = printed.emplace_back();
            list.points = points;
            list.pages = words.empty() ? 0 : words.back().page;
            // A word wider than its column keeps an average character clear of the next one.
            QPrinter printer(QPrinter::HighResolution);
            const double clear =
                QFontMetricsF(QFont(QStringLiteral("DejaVu Sans"), points), &printer).averageCharWidth() *
                72.0 / printer.logicalDpiX();
            const QStringList misplaced = MisplacedValues(
                words, columns, records, clear, m_doc->m_rcPrintMargins[2] * 72.0 / 2540, &list.records);
            EXPECT_TRUE(misplaced.isEmpty()) << misplaced.size() << " misplaced:\n"
                                             << misplaced.mid(0, 12).join(QLatin1Char('\n')).toStdString();
        }
        return printed;
    }

    // A PDF of the list: printed, or painted as the preview paints its pages.
    QString PrintFile(CRecordListPrint& print, const QString& name, bool preview)
    {
        const QString folder = ShotsFolder();
        const QString file = (folder.isEmpty() ? m_tmp.path() : folder) + "/" + name + ".pdf";
        QPrinter printer(QPrinter::HighResolution);
        CAppPrinter::Instance().SetUpPrinter(printer, file);
        if (preview)
            print.PrintPass(printer, true);
        else
            print.PrintTo(printer);
        return file;
    }
};

// The column headings under the header and the rows below them, on the first
// page and on a later one (where the page's first record is a new client).
LOOK_TEST_F(ListPrintPages, RowsStartBelowTheHeadingsOnEveryPage)
{
    AddClients(150);
    SetFields(1, {{0x101, "Názov", 60}, {0x121, "Mesto", 40}});
    m_doc->m_nViewKind = 1;
    CPartnerView view(*m_doc);
    view.OnInitialUpdate();
    // The sizes give line heights of both parities: half a line must not get lost.
    for (const auto& [points, preview] :
         {std::pair{9, false}, {10, true}, {11, false}, {12, true}, {13, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 pt %2").arg(points).arg(preview ? "preview" : "print").toStdString());
        CRecordListPrint print(view, *RecordPrintKindOf(1));
        TakeDialogOptions(print, true, points);
        const QString file = PrintFile(
            print, QStringLiteral("list-pages-%1%2").arg(points).arg(preview ? "-preview" : ""), preview);
        const std::vector<PdfWord> words = PdfWords(file);
        for (const auto& [page, first] : {std::pair{1, "Alfa"}, {2, "Klient"}, {3, "Klient"}}) {
            SCOPED_TRACE(page);
            const PdfWord heading = WordOn(words, page, QStringLiteral("Názov"));
            const PdfWord row = WordOn(words, page, QString::fromUtf8(first));
            const PdfWord header = WordOn(words, page, QStringLiteral("Partneri"));
            EXPECT_LT(header.bottom, heading.top);
            EXPECT_LE(heading.bottom, row.top);
            for (const PdfWord& w : words) {
                if (w.page == page && w.text == QStringLiteral("Klient")) {
                    EXPECT_LE(heading.bottom, w.top);
                }
            }
        }
        const QString text = PdfText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Dátum: ") + Today())) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Strana: 3")));
    }
}

// The client list in the layout a new office ships, its rows of one line or
// of two where a street or town wraps: a row that does not fit at a page's
// foot goes whole onto the next page, each value in its own column under its
// heading, none left behind or shifted to the left margin.
LOOK_TEST_F(ListPrintPages, ARowThatDoesNotFitAtAPagesFootGoesWholeOntoTheNext)
{
    MakeNewOffice();
    AddAddressedClients(400, false);
    for (const PrintedList& printed : ExpectValuesInPlace({10, 12}, QStringLiteral("wrapped-rows")))
        EXPECT_GE(printed.pages, 4);
}

// A word wider than its column (an IČO or a PSČ without its blank at a
// large size, a long name) runs on into the free space after the column and
// breaks inside it only where it would reach the next column: an IČO prints
// as one number at every size, a name's word as long as the column and the
// space after it prints whole, a longer one breaks past the column's edge.
// Every character prints, the row is as high as its lines, and a text with
// blanks still wraps inside its column.
LOOK_TEST_F(ListPrintPages, AWordWiderThanItsColumnRunsOnUpToTheNextColumn)
{
    MakeNewOffice();
    AddAddressedClients(12, true);
    // The name's words at each size (sizes where a word all but fills the room are left out).
    const struct
    {
        const char* word;
        std::vector<int> whole, broken;
    } names[] = {
        {"Stavebnoinžinierskaprojekčná", {9, 10}, {12, 13, 14}},
        {"Ťažkostrojárskoinvestičnáspoločnosť", {}, {10, 11, 12, 13, 14}},
    };
    const double cellRight =
        (m_doc->m_rcPrintMargins[0] / 100.0 + 48) * 72.0 / 25.4; // the name column's right edge, points
    for (const PrintedList& printed :
         ExpectValuesInPlace({9, 10, 11, 12, 13, 14}, QStringLiteral("long-words"))) {
        SCOPED_TRACE(QStringLiteral("%1 pt").arg(printed.points).toStdString());
        for (const PrintedRecord& record : printed.records) {
            ASSERT_EQ(record.size(), 5u);
            if (!record[1].empty()) { // the fixture's own clients have none
                EXPECT_EQ(record[1].size(), 1u) << "IČO " << record[1][0].text.toStdString() << " in pieces";
            }
            // "Klient", its number, then the name's long word in its pieces.
            if (record[0].size() < 3)
                continue;
            QString word;
            for (size_t i = 2; i < record[0].size(); ++i)
                word += record[0][i].text;
            for (const auto& name : names) {
                if (word != QString::fromUtf8(name.word))
                    continue;
                const bool whole = record[0].size() == 3;
                if (std::ranges::count(name.whole, printed.points)) {
                    EXPECT_TRUE(whole) << name.word << " broken";
                }
                if (std::ranges::count(name.broken, printed.points)) {
                    EXPECT_FALSE(whole) << name.word << " whole";
                    EXPECT_GT(record[0][2].right, cellRight) << name.word << " broken at its column's edge";
                }
            }
        }
    }
}

// The client layout a new office ships at 10, 12 and 14 pt: a PSČ with its
// blank ("909 01") is wider than its column at the larger sizes but fits it
// with the free space after it, so it prints on one line; a town that does
// not fit so wraps at its blanks inside its column.
LOOK_TEST_F(ListPrintPages, APscPrintsOnOneLineWhereTheSpaceAfterItsColumnHoldsIt)
{
    MakeNewOffice();
    AddAddressedClients(40, false);
    constexpr size_t kPsc = 3, kTown = 4; // the shipped columns: Názov, IČO, Ulica, PSČ, Mesto
    for (const PrintedList& printed : ExpectValuesInPlace({10, 12, 14}, QStringLiteral("psc-one-line"))) {
        SCOPED_TRACE(QStringLiteral("%1 pt").arg(printed.points).toStdString());
        int broken = 0, wrappedTowns = 0;
        for (const PrintedRecord& record : printed.records) {
            ASSERT_EQ(record.size(), 5u);
            const auto lines = [](const std::vector<PdfWord>& words) {
                std::set<long> tops;
                for (const PdfWord& w : words)
                    tops.insert(std::lround(w.top * 10 + w.page * 100000));
                return tops.size();
            };
            broken += lines(record[kPsc]) > 1 ? 1 : 0;
            wrappedTowns += lines(record[kTown]) > 1 ? 1 : 0;
        }
        EXPECT_EQ(broken, 0) << "of " << printed.records.size() << " PSČ broken";
        if (printed.points == 14) {
            EXPECT_GT(wrappedTowns, 0);
        }
    }
}

// Each list a new office prints record by record has a layout from the start.
LOOK_TEST_F(ListPrintPages, ANewOfficePrintsEachListWithTheLayoutItShips)
{
    MakeNewOffice();
    Exec(QString::fromUtf8("INSERT INTO Diar (ID, Nazov, Miesto, Zaciatok, Kluc) VALUES "
                           "(1, 'Pojednávanie vo veci Ďurčo', 'Krajský súd Žilina', 45356.375, 45356)"));
    Exec(QStringLiteral("UPDATE Partner SET ICO = '12345678' WHERE ID = 1"));
    struct Case
    {
        int kind;
        std::function<std::unique_ptr<CListViewEx>()> view;
        QStringList expected; // captions and values of a record
    };
    const Case cases[] = {
        {1,
         [&] { return std::make_unique<CPartnerView>(*m_doc); },
         {"Názov", "IČO", "Mesto", "Alfa", "12345678", "Bratislava"}},
        {2,
         [&] { return std::make_unique<CKontaktView>(*m_doc); },
         {"Priezvisko", "Meno", "Ulica", "Malý", "Peter", "Krátka 3"}},
        {8,
         [&] { return std::make_unique<CDokumentView>(*m_doc); },
         {"Číslo", "Názov", "Šanón", "D-2", "Zmluva o dielo", "Zmluvy"}},
        {10,
         [&] { return std::make_unique<CDiarView>(*m_doc); },
         {"Začiatok", "Miesto", "05.03.2024", "Pojednávanie", "Ďurčo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        m_doc->m_nViewKind = c.kind;
        const std::unique_ptr<CListViewEx> view = c.view();
        view->OnInitialUpdate();
        CRecordListPrint print(*view, *RecordPrintKindOf(c.kind));
        TakeDialogOptions(print);
        const QString text =
            PdfText(PrintFile(print, QStringLiteral("new-office-list-%1").arg(c.kind), false));
        for (const QString& s : c.expected)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
}

// "Pohľad pre tlačou", the direct print and the print dialog's OK of a new
// office's client list: the preview's pages and the printout show the clients.
LOOK_TEST_F(ListPrintPages, ANewOfficesFirstPreviewAndPrintShowTheList)
{
    auto clients = NewOfficeClients();
    for (unsigned id : {cmd::Preview, cmd::FilePrintDirect, cmd::FilePrint}) {
        SCOPED_TRACE(id);
        const QString file = m_tmp.filePath(QStringLiteral("first-%1.pdf").arg(id));
        {
            CScriptedMessages boxes;
            CModalScript script;
            if (id == cmd::Preview) {
                script.Then<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
                    auto* pages = preview.findChild<QPrintPreviewWidget*>();
                    preview.printer()->setOutputFormat(QPrinter::PdfFormat);
                    preview.printer()->setOutputFileName(file);
                    pages->print(); // the preview's own pages, into the file
                    preview.reject();
                });
            } else {
                if (id == cmd::FilePrint)
                    script.Then<CPartnerPrintDlg>([](CPartnerPrintDlg& dlg) { dlg.accept(); });
                boxes.ExpectFile(file);
            }
            EXPECT_TRUE(clients->OnCmdMsg(id));
        }
        const QString text = PdfText(file);
        for (const char* s : {"Partneri", "Názov", "Alfa", "Beta", "Bratislava"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    }
}

// Ctrl+P on a new office's client list: the dialog shows the layout that
// will print (the shipped one while the user has none with fields of their
// own), with its font and its buttons usable, and the print, after OK or at
// once, is set in that font.
LOOK_TEST_F(ListPrintPages, ThePrintDialogShowsTheLayoutThatPrintsInItsFont)
{
    auto clients = NewOfficeClients();
    const QString user = QString::number(m_doc->m_nUserID);
    const QString shipped = QString::fromUtf8("Základná zostava");
    const QString shippedFont = QStringLiteral("DejaVu Sans");
    const struct
    {
        const char* before;
        QStringList rows; // %1 the user
        QString shown, font, sample;
    } states[] = {
        {"nothing chosen yet", {}, shipped, shippedFont, "DejaVu Sans, 10 pt"},
        {"the dialog opened once, none recorded",
         {"INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) VALUES (%1, 0, 1)"},
         shipped,
         shippedFont,
         "DejaVu Sans, 10 pt"},
        {"an unnamed setting of the user's without fields",
         {"INSERT INTO PrintSetting (ID_User, FontSize, FontName, Header, Footer, Type, Setting) "
          "VALUES (%1, 120, 'Courier New', 225, 0, 1, 0)",
          "INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) SELECT %1, MAX(ID), 1 FROM PrintSetting"},
         shipped,
         shippedFont,
         "DejaVu Sans, 10 pt"},
        {"a layout of the user's own",
         {"INSERT INTO PrintSetting (ID_User, Name, FontSize, FontName, Header, Footer, Type, Setting) "
          "VALUES (%1, 'Moje', 110, 'DejaVu Serif', 225, 0, 1, 0)",
          "INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, \"Order\", NewLine, "
          "Indent) SELECT 257, MAX(ID), 1, 'Názov', 60, 1, 0, 0 FROM PrintSetting",
          "INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) SELECT %1, MAX(ID), 1 FROM PrintSetting"},
         "Moje",
         "DejaVu Serif",
         "DejaVu Serif, 11 pt"},
    };
    for (const auto& s : states) {
        for (unsigned id : {cmd::FilePrint, cmd::FilePrintDirect}) {
            SCOPED_TRACE(
                QStringLiteral("%1, command %2").arg(QString::fromUtf8(s.before)).arg(id).toStdString());
            // OK writes into the shown layout: each case starts from the shipped rows.
            Exec(QStringLiteral("DELETE FROM LastSetting"));
            Exec(QString::fromUtf8("DELETE FROM PrintSetting WHERE Name IS NOT 'Základná zostava'"));
            Exec(QStringLiteral(
                "DELETE FROM FieldSetting WHERE ID_Setting NOT IN (SELECT ID FROM PrintSetting)"));
            Exec(QStringLiteral("UPDATE PrintSetting SET ID_User = 0"));
            for (const QString& row : s.rows)
                Exec(row.arg(user));
            const QString file = m_tmp.filePath(QStringLiteral("shown-layout-%1.pdf").arg(id));
            QFile::remove(file);
            {
                CScriptedMessages boxes;
                CModalScript script;
                if (id == cmd::FilePrint)
                    script.Then<CPartnerPrintDlg>([&s](CPartnerPrintDlg& dlg) {
                        EXPECT_EQ(dlg.m_boxSetting.currentText(), s.shown);
                        for (const char* button : {"1017", "1022"}) {
                            EXPECT_TRUE(dlg.findChild<QPushButton*>(button)->isEnabled()) << button;
                        }
                        EXPECT_EQ(dlg.FontSample()->text(), s.sample);
                        EXPECT_EQ(dlg.FontSample()->font().family(), s.font);
                        ExpectNothingCut(&dlg, QStringLiteral("print-dialog-layout-%1").arg(s.shown));
                        dlg.accept();
                    });
                boxes.ExpectFile(file);
                EXPECT_TRUE(clients->OnCmdMsg(id));
            }
            ExpectSetIn(file, s.font); // the face the dialog shows
        }
    }
}

// One user's print of the client list that changed nothing (the dialog's OK,
// the direct print, the preview) leaves the shipped layout shared: another
// user of the office still gets it in the dialog and prints with it.
LOOK_TEST_F(ListPrintPages, APrintThatChangedNothingLeavesTheSharedLayoutToEveryone)
{
    auto clients = NewOfficeClients();
    const long userA = m_doc->m_nUserID;
    const long userB = userA + 1;
    const QString shipped = QString::fromUtf8("Základná zostava");
    const QString sharedRows = QString::fromUtf8(
        "SELECT COUNT(*) FROM PrintSetting WHERE Name = 'Základná zostava' AND Type = 1 AND "
        "IFNULL(ID_User, 0) = 0");
    // Prints the list as the user the document is logged in as, into `file`.
    const auto print = [&](unsigned id, const QString& file, const QString& expectedLayout) {
        CScriptedMessages boxes;
        CModalScript script;
        if (id == cmd::Preview)
            script.Then<QPrintPreviewDialog>([](QPrintPreviewDialog& preview) { preview.reject(); });
        if (id == cmd::FilePrint)
            script.Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
                EXPECT_EQ(dlg.m_boxSetting.currentText(), expectedLayout);
                // Without the layout the dialog would only come back: it is left.
                dlg.m_boxSetting.currentText() == expectedLayout ? dlg.accept() : dlg.reject();
            });
        if (id != cmd::Preview)
            boxes.ExpectFile(file);
        EXPECT_TRUE(clients->OnCmdMsg(id));
        boxes.VerifyAllUsed();
    };
    for (unsigned id : {cmd::FilePrint, cmd::FilePrintDirect, cmd::Preview}) {
        SCOPED_TRACE(id);
        m_doc->m_nUserID = userA;
        print(id, m_tmp.filePath(QStringLiteral("user-a-%1.pdf").arg(id)), shipped);
        EXPECT_EQ(Scalar(sharedRows).toInt(), 1);
        m_doc->m_nUserID = userB;
        const QString file = m_tmp.filePath(QStringLiteral("user-b-%1.pdf").arg(id));
        print(cmd::FilePrint, file, shipped);
        const QString text = PdfText(file);
        for (const char* s : {"Názov", "Alfa", "Bratislava"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        EXPECT_EQ(Scalar(sharedRows).toInt(), 1);
    }
    m_doc->m_nUserID = userA;
}

// One user's change to the shipped layout (its font) is that user's own copy
// under the same name: the other users' dialog still shows the shipped layout
// in its font and their prints use it, also after the first user's next OK,
// while the user who changed it sees and prints the copy.
LOOK_TEST_F(ListPrintPages, AUsersChangeToTheSharedLayoutLeavesItToTheOthers)
{
    auto clients = NewOfficeClients();
    const long userA = m_doc->m_nUserID;
    const long userB = userA + 1;
    const QString shipped = QString::fromUtf8("Základná zostava");
    const QString layouts =
        QString::fromUtf8("SELECT IFNULL(ID_User, 0) || ' ' || FontName || ' ' || FontSize FROM PrintSetting "
                          "WHERE Name = 'Základná zostava' AND Type = 1 ORDER BY ID");
    const QStringList shippedRow = Column(layouts);
    ASSERT_EQ(shippedRow.size(), 1);
    const long sharedId =
        Scalar(QString::fromUtf8("SELECT ID FROM PrintSetting WHERE Name = 'Základná zostava' AND Type = 1"))
            .toInt();
    const struct
    {
        long user;
        bool changeFont, shared; // shared: the dialog opens on the shipped row
        QString sample, font;    // what the dialog shows, and the face the print is set in
    } steps[] = {
        {userA, true, true, "DejaVu Sans, 10 pt", "DejaVu Serif"},
        {userB, false, true, "DejaVu Sans, 10 pt", "DejaVu Sans"},
        {userA, false, false, "DejaVu Serif, 12 pt", "DejaVu Serif"},
        {userB, false, true, "DejaVu Sans, 10 pt", "DejaVu Sans"},
    };
    int n = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(++n);
        m_doc->m_nUserID = step.user;
        const QString file = m_tmp.filePath(QStringLiteral("shared-layout-%1.pdf").arg(n));
        {
            CScriptedMessages boxes;
            CModalScript script;
            script.Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
                EXPECT_EQ(dlg.m_boxSetting.currentText(), shipped);
                EXPECT_EQ(dlg.FontSample()->text(), step.sample);
                EXPECT_EQ(dlg.m_nSettingID == sharedId, step.shared);
                if (step.changeFont)
                    dlg.findChild<QPushButton*>("1002")->click();
                ExpectNothingCut(&dlg, QStringLiteral("print-dialog-shared-layout-%1").arg(n));
                dlg.accept();
            });
            if (step.changeFont)
                script.Then<QFontDialog>([](QFontDialog& fonts) {
                    fonts.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 12));
                    fonts.accept();
                });
            boxes.ExpectFile(file);
            EXPECT_TRUE(clients->OnCmdMsg(cmd::FilePrint));
        }
        ExpectSetIn(file, step.font);
        const QString text = PdfText(file);
        for (const char* s : {"Názov", "Alfa", "Bratislava"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        EXPECT_EQ(Column(layouts),
                  shippedRow + QStringList{QStringLiteral("%1 DejaVu Serif 120").arg(userA)});
    }
    m_doc->m_nUserID = userA;
}

// An office without any layout for the list: no empty page, but where to
// choose one; from the print dialog, the dialog comes back.
TEST_F(ListPrintPages, WithoutALayoutTheUserLearnsWhereToChooseOne)
{
    m_doc->m_nViewKind = 1;
    auto clients = ShownList<CPartnerView>(*m_doc);
    for (unsigned id : {cmd::Preview, cmd::FilePrintDirect, cmd::FilePrint}) {
        SCOPED_TRACE(id);
        int dialogs = 0;
        CScriptedMessages boxes;
        boxes.Expect(QString::fromUtf8("Tlačovú zostavu zvoľte"));
        {
            CModalScript script;
            script.Never<QPrintPreviewDialog>();
            if (id == cmd::FilePrint)
                script
                    .Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
                        ++dialogs;
                        dlg.accept();
                    })
                    .Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
                        ++dialogs;
                        dlg.reject();
                    });
            EXPECT_TRUE(clients->OnCmdMsg(id));
        }
        boxes.VerifyAllUsed();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.contains(QString::fromUtf8("„Tlačová zostava“")));
        EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("Ctrl+P")));
        EXPECT_EQ(dialogs, id == cmd::FilePrint ? 2 : 0);
    }
}
