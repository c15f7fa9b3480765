/*
 * Checks the export of a list to an .xlsx workbook by writing one with CExcelExport, handing it
 * over with Show and reading the first sheet back. The object keeps a current column: a header or
 * cell marked as first goes to column A, and each further one moves a column to the right, while
 * title and headers have fixed rows. The file exists from construction on; Show gives it to the
 * user and ends the export, and without Show the destructor removes it. Each test works in its own
 * temporary folder with a fake shell that records what was opened, and several script the message
 * boxes they expect.
 */
#include "frame/ExcelExport.h"

#include "core/Utilities.h"
#include "platform/ui/MessageService.h"
#include "tests/platform/XlsxReadBack.h"
#include "tests/support/FakeShell.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using xlsx_read_back::FirstSheet;

// Every workbook goes into a temporary folder of the test's own.
class ExcelExportTest : public ::testing::Test
{
protected:
    // The application's temporary folder is a global setting, so it is pointed at the test's
    // folder before any export is made.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetAppTempFolder(m_dir.path());
    }
    // Runs before m_dir is destroyed, so the global setting does not outlive the folder it names.
    void TearDown() override { SetAppTempFolder(QString()); }

    // Counts plain files only; two tests below list the folder themselves because they look for
    // more than that.
    QStringList FilesLeft() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QTemporaryDir m_dir;
    CFakeShell m_shell;
};

TEST_F(ExcelExportTest, ListIsWrittenAsTextAndOpened)
{
    CScriptedMessages msgs;
    // Declared outside the block because the workbook is read after the export object has been
    // destroyed.
    QString file;
    {
        CExcelExport x;
        ASSERT_TRUE(x.IsStarted());
        file = x.FileName();
        EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
        EXPECT_TRUE(file.endsWith(".xlsx"));
        x.SetTitle(QStringLiteral("Zoznam klientov"));
        x.SetHeader(QStringLiteral("Názov"), true);
        x.SetHeader(QStringLiteral("Číslo"), false);
        x.SetHeader(QStringLiteral("Poznámka"), false);
        // One leading apostrophe is dropped and marks text: '007 becomes 007, and ''x keeps its
        // second apostrophe as 'x. Texts beginning with =, +, @ or - must not turn into formulas.
        const QStringList rows[] = {
            {QStringLiteral("Ďurčová Ľubica, s.r.o."), "'007", "=1+1"},
            {"<&>", "''x", "+x"},
            {"@x", "-x", QStringLiteral("dva\nriadky")},
        };
        long row = 5;
        for (const QStringList& texts : rows) {
            // The first text of a row goes to column A, the others continue to the right.
            for (int i = 0; i < texts.size(); ++i)
                x.SetCell(texts[i], row, i == 0);
            ++row;
        }
        x.AutoFit();
        EXPECT_TRUE(m_shell.files.isEmpty()) << "nothing opens before Show";
        x.Show();
        EXPECT_EQ(m_shell.files, QStringList{file});
        EXPECT_FALSE(x.IsStarted()) << "the workbook is the user's after Show";
        // Calls after Show must have no effect: row 9 is missing from the expected cells, and the
        // second Show opens nothing.
        x.SetCell("po", 9, true);
        x.Show();
    }
    EXPECT_EQ(m_shell.files, QStringList{file}) << "opened once";
    ASSERT_TRUE(QFileInfo::exists(file)) << "a shown workbook stays";

    const auto sheet = FirstSheet(file);
    ASSERT_TRUE(sheet.valid);
    const std::map<QString, QString> expected = {
        {"A1", QStringLiteral("Zoznam klientov")},
        {"A3", QStringLiteral("Názov")},
        {"B3", QStringLiteral("Číslo")},
        {"C3", QStringLiteral("Poznámka")},
        {"A5", QStringLiteral("Ďurčová Ľubica, s.r.o.")},
        {"B5", "007"},
        {"C5", "=1+1"},
        {"A6", "<&>"},
        {"B6", "'x"},
        {"C6", "+x"},
        {"A7", "@x"},
        {"B7", "-x"},
        {"C7", QStringLiteral("dva\nriadky")},
    };
    // The count catches cells that should not exist, which the loop over the expected ones would
    // miss.
    EXPECT_EQ(sheet.cells.size(), expected.size());
    for (const auto& [address, text] : expected) {
        const auto it = sheet.cells.find(address);
        ASSERT_NE(it, sheet.cells.end()) << address.toStdString();
        EXPECT_EQ(it->second.text, text) << address.toStdString();
        // The type "s" marks a text cell, so even 007 was not stored as a number.
        EXPECT_EQ(it->second.type, "s") << address.toStdString();
        EXPECT_FALSE(it->second.formula) << address.toStdString();
    }
    EXPECT_TRUE(msgs.Shown().empty());
}

// A column of amounts, hours or days gives number cells holding the value
// their text shows (a day as the sheet's serial), shown with the column's
// format; a text with an apostrophe, one that shows no number or a day the
// sheet cannot show, and every cell of a text column stay texts as handed
// over (the apostrophe left out).
TEST_F(ExcelExportTest, NumberColumnsGiveNumbersEverythingElseStaysText)
{
    // Hours are stored as parts of a day: 01:30 is 1.5 / 24 = 0.0625, and 49:06 is 49.1 / 24, a
    // little over two days. Days are serials, with 13:00 adding 13 / 24. The sheet's calendar
    // counts a 29 February 1900 that did not exist, so 01.03.1900 is 61 and earlier days stay
    // texts. Blanks are accepted only between groups of three digits, so "1 234,50" is a number
    // and "12 34" is not.
    const struct
    {
        QString text;
        SheetValue value;
        const char* type; // "s" a text, "" a number
        QString cell;     // the text, or the number as written
        const char* format;
    } cases[] = {
        {"1234.50", SheetValue::Number, "", "1234.5", "0.00"},
        {"-12.30", SheetValue::Number, "", "-12.3", "0.00"},
        {"3050", SheetValue::Number, "", "3050", "0.00"},
        {"-0.00", SheetValue::Number, "", "0", "0.00"},
        {"1 234,50", SheetValue::Number, "", "1234.5", "0.00"},
        {QStringLiteral("1\u00a0234\u00a0567,05"), SheetValue::Number, "", "1234567.05", "0.00"},
        {"'00123", SheetValue::Number, "s", "00123", "General"},
        {QStringLiteral("celý spis"), SheetValue::Number, "s", QStringLiteral("celý spis"), "General"},
        {"20.00%", SheetValue::Number, "s", "20.00%", "General"},
        {"1,234.50", SheetValue::Number, "s", "1,234.50", "General"},
        {"12 34", SheetValue::Number, "s", "12 34", "General"},
        {"=1+1", SheetValue::Number, "s", "=1+1", "General"},
        {"01:30", SheetValue::Hours, "", "0.0625", "[h]:mm"},
        {"49:06", SheetValue::Hours, "", "2.045833333333333", "[h]:mm"},
        {"1:75", SheetValue::Hours, "s", "1:75", "General"},
        {"12.50", SheetValue::Hours, "s", "12.50", "General"},
        {"30.12.2026", SheetValue::Date, "", "46386", "dd.mm.yyyy"},
        {"01.03.1900", SheetValue::Date, "", "61", "dd.mm.yyyy"},
        {"19.12.2023  13:00", SheetValue::DateTime, "", "45279.54166666666", "dd.mm.yyyy hh:mm"},
        {"19.12.2023 13:00", SheetValue::DateTime, "", "45279.54166666666", "dd.mm.yyyy hh:mm"},
        {"28.02.1900", SheetValue::Date, "s", "28.02.1900", "General"},
        {"31.02.2026", SheetValue::Date, "s", "31.02.2026", "General"},
        {"19.12.2023 24:00", SheetValue::DateTime, "s", "19.12.2023 24:00", "General"},
        {"19.12.2023", SheetValue::DateTime, "s", "19.12.2023", "General"},
        {"'30.12.2026", SheetValue::Date, "s", "30.12.2026", "General"},
        {"30.12.2026", SheetValue::Text, "s", "30.12.2026", "General"},
        {"00123456", SheetValue::Text, "s", "00123456", "General"},
        {"1234.50", SheetValue::Text, "s", "1234.50", "General"},
        {"'0905 123 456", SheetValue::Text, "s", "0905 123 456", "General"},
    };
    QString file;
    {
        CExcelExport x;
        long row = 5;
        // Each case is the first cell of its own row, so all of them land in column A from row 5
        // down.
        for (const auto& c : cases)
            x.SetCell(c.text, row++, true, c.value);
        // Written one row below the last case; the cell count after reading shows that it left
        // nothing.
        x.SetCell("", row, true, SheetValue::Number);
        file = x.FileName();
        x.Show();
    }
    const auto sheet = FirstSheet(file);
    ASSERT_TRUE(sheet.valid);
    EXPECT_EQ(sheet.cells.size(), std::size(cases)) << "an empty text writes no cell";
    // Walks the rows in the order they were written, so each address belongs to its case.
    long row = 5;
    for (const auto& c : cases) {
        const QString address = QStringLiteral("A%1").arg(row++);
        SCOPED_TRACE(address.toStdString() + " " + c.text.toStdString());
        ASSERT_EQ(sheet.cells.count(address), 1u);
        const auto& cell = sheet.cells.at(address);
        EXPECT_EQ(cell.type, QString::fromLatin1(c.type));
        EXPECT_EQ(cell.format, QString::fromLatin1(c.format));
        EXPECT_FALSE(cell.formula);
        // Numbers are compared by value with a small tolerance, so the number of digits written
        // does not matter.
        if (cell.type.isEmpty()) {
            EXPECT_NEAR(cell.text.toDouble(), c.cell.toDouble(), 1e-12) << cell.text.toStdString();
        } else {
            EXPECT_EQ(cell.text, c.cell);
        }
    }
}

// The last cell and the current column through the calling order.
TEST_F(ExcelExportTest, LastCellAndCurrentColumn)
{
    CExcelExport x;
    EXPECT_EQ(x.LastCell(), "A1");
    EXPECT_EQ(x.CurrentColumn(), 1);
    // Only the column is carried from step to step; the row comes from the call. After B5 a cell
    // for row 27 that is not first goes to C27. A header after A7 goes to B3, because headers
    // share the current column but stay in row 3. A title changes neither the last cell nor the
    // column.
    const struct
    {
        const char* call;
        long row;
        bool first;
        const char* lastCell;
        int column;
    } steps[] = {
        {"title", 0, false, "A1", 1},  {"header", 0, true, "A3", 1},  {"header", 0, false, "B3", 2},
        {"header", 0, false, "C3", 3}, {"title", 0, false, "C3", 3},  {"cell", 5, true, "A5", 1},
        {"cell", 5, false, "B5", 2},   {"cell", 27, false, "C27", 3}, {"cell", 6, true, "A6", 1},
        {"cell", 7, true, "A7", 1},    {"header", 0, false, "B3", 2},
    };
    for (const auto& s : steps) {
        const QString call = QString::fromLatin1(s.call);
        if (call == "title")
            x.SetTitle("Titul");
        else if (call == "header")
            x.SetHeader("H", s.first);
        else
            x.SetCell("c", s.row, s.first);
        EXPECT_EQ(x.LastCell(), s.lastCell) << s.call << " " << s.row;
        EXPECT_EQ(x.CurrentColumn(), s.column) << s.call << " " << s.row;
    }
}

TEST_F(ExcelExportTest, ColumnLettersGoOnPastZ)
{
    // The letters count in base 26 without a zero: 27 is 1 * 26 + 1, AA, and 703 is 676 + 26 + 1,
    // AAA. The last one is 24 * 676 + 6 * 26 + 4 = 16384, XFD.
    const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},
                                                 {28, "AB"},  {52, "AZ"},   {53, "BA"},
                                                 {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(CExcelExport::ColumnLetters(column), letters) << column;

    // The contact export's 28 columns.
    CExcelExport x;
    for (int c = 1; c <= 28; ++c)
        x.SetHeader(QStringLiteral("Stĺpec %1").arg(c), c == 1);
    for (int c = 1; c <= 28; ++c)
        x.SetCell(QString::number(c), 5, c == 1);
    EXPECT_EQ(x.LastCell(), "AB5");
    const QString file = x.FileName();
    x.Show();
    const auto sheet = FirstSheet(file);
    EXPECT_EQ(sheet.cells.at("Z3").text, QStringLiteral("Stĺpec 26"));
    EXPECT_EQ(sheet.cells.at("AA3").text, QStringLiteral("Stĺpec 27"));
    EXPECT_EQ(sheet.cells.at("AB3").text, QStringLiteral("Stĺpec 28"));
    EXPECT_EQ(sheet.cells.at("AB5").text, "28");
    // Without a value kind the digits stay a text.
    EXPECT_EQ(sheet.cells.at("AB5").type, "s");
    // AC would be the 29th column, so nothing may have been written past AB.
    EXPECT_EQ(sheet.cells.count("AC3"), 0u);
}

// Widths follow the longest text of each column, the title's too, within
// the cap; only the columns up to the last cell's are fitted.
TEST_F(ExcelExportTest, AutoFitSetsWidthsFromTheLongestText)
{
    enum Mode
    {
        TitleOnly,
        HeadersAndRows,
        BackToColumnA
    };
    struct Case
    {
        const char* name;
        Mode mode;
        std::map<int, double> widths;
    };
    // The expected width is about one more than the longest text: 20 characters of title give 21
    // and the 10 of "Priezvisko" give 11. Column 3 has empty texts only and gets no width, and the
    // 200 characters in column 4 are cut to 60. In the last case the export ends in A6, so column
    // B keeps its default width despite its 30 characters.
    const Case cases[] = {
        {"title alone fits column A", TitleOnly, {{1, 21}}},
        {"headers and rows", HeadersAndRows, {{1, 21}, {2, 11}, {4, 60}}},
        {"columns past the last cell's are not fitted", BackToColumnA, {{1, 21}}},
    };
    for (const Case& c : cases) {
        QString file;
        {
            CExcelExport x;
            x.SetTitle(QString(20, QChar(u'Ž')));
            if (c.mode == HeadersAndRows) {
                x.SetHeader("A", true);
                x.SetHeader(QStringLiteral("Priezvisko"), false);
                x.SetHeader("", false);
                x.SetHeader("D", false);
                x.SetCell("a", 5, true);
                x.SetCell(QStringLiteral("Ščerbová"), 5, false);
                // An empty text writes no cell but still moves the column on, so the long text
                // lands in D.
                x.SetCell("", 5, false);
                x.SetCell(QString(200, QChar('x')), 5, false);
            } else if (c.mode == BackToColumnA) {
                x.SetCell("b", 5, true);
                x.SetCell(QString(30, QChar('y')), 5, false);
                x.SetCell("c", 6, true);
            }
            x.AutoFit();
            file = x.FileName();
            x.Show();
        }
        const auto sheet = FirstSheet(file);
        ASSERT_EQ(sheet.widths.size(), c.widths.size()) << c.name;
        // Widths are checked to within one unit.
        for (const auto& [column, width] : c.widths)
            EXPECT_NEAR(sheet.widths.at(column), width, 1.0) << c.name << " column " << column;
    }
}

TEST_F(ExcelExportTest, NothingStaysOnDiskWithoutShow)
{
    CScriptedMessages msgs;
    {
        CExcelExport x;
        x.SetTitle("T");
        x.SetHeader("H", true);
        x.SetCell("c", 5, true);
        x.AutoFit();
        // The file is already on disk before Show, so there is something for the destructor to
        // remove.
        EXPECT_EQ(FilesLeft().size(), 1);
    }
    EXPECT_TRUE(FilesLeft().isEmpty());
    EXPECT_TRUE(m_shell.files.isEmpty());
}

// No program registered: the chooser. One that starts nothing is reported; a
// cancelled chooser ends without a word. The file stays either way.
TEST_F(ExcelExportTest, FailedOpenIsReportedACancelledChooserIsNotAndTheFileStays)
{
    // The plain opening fails in both cases, which is what leads to the chooser.
    m_shell.succeed = false;
    for (const OpenResult chooser : {OpenResult::kFailed, OpenResult::kCancelled}) {
        SCOPED_TRACE(chooser == OpenResult::kFailed ? "failed" : "cancelled");
        m_shell.chooser = chooser;
        m_shell.files.clear();
        // The fixture's shell is shared by both passes, so its records are emptied before each.
        m_shell.chosen.clear();
        CScriptedMessages msgs;
        QString file;
        {
            CExcelExport x;
            file = x.FileName();
            // The message contains the file's name, so it can be scripted only after the export
            // exists, and it must be scripted before Show.
            if (chooser == OpenResult::kFailed)
                msgs.Expect(QStringLiteral("Súbor %1 sa nepodarilo otvoriť: nie je k nemu priradený program.")
                                .arg(QDir::toNativeSeparators(file)));
            x.SetTitle("T");
            x.Show();
        }
        msgs.VerifyAllUsed();
        ASSERT_EQ(msgs.Shown().size(), chooser == OpenResult::kFailed ? 1u : 0u);
        if (chooser == OpenResult::kFailed) {
            EXPECT_EQ(msgs.Shown()[0].caption, AppTitle());
            EXPECT_EQ(msgs.Shown()[0].style, mb::OK | mb::ICONWARNING);
        }
        // The same file appears in both records: it was first opened the plain way and then
        // offered to the chooser.
        EXPECT_EQ(m_shell.files, QStringList{file});
        EXPECT_EQ(m_shell.chosen, QStringList{file});
        EXPECT_TRUE(QFileInfo::exists(file)) << "the user may open it by hand";
    }
}

// A workbook that cannot be made is reported once; the export then runs
// through without any other box, file or opening.
TEST_F(ExcelExportTest, StartFailureShowsOnceAndLeavesTheObjectEmpty)
{
    // This subfolder is not created, so the workbook has nowhere to go.
    SetAppTempFolder(m_dir.filePath("chyba"));
    CScriptedMessages msgs;
    // Scripted before the block because the constructor itself reports the failure.
    msgs.Expect(QStringLiteral("Excel sa nepodarilo naštartovať ..."));
    {
        CExcelExport x;
        EXPECT_FALSE(x.IsStarted());
        EXPECT_TRUE(x.FileName().isEmpty());
        x.SetTitle("T");
        // Every further call on the object that did not start must return quietly, however many
        // there are.
        for (int c = 1; c <= 30; ++c)
            x.SetHeader("H", c == 1);
        x.SetCell("c", 5, true);
        x.SetCell("d", 5, false);
        x.AutoFit();
        x.Show();
    }
    msgs.VerifyAllUsed();
    ASSERT_EQ(msgs.Shown().size(), 1u);
    // The mask keeps just the button bits of the style, so the icon is left open.
    EXPECT_EQ(msgs.Shown()[0].style & mb::TypeMask, mb::OK);
    EXPECT_TRUE(m_shell.files.isEmpty());
    // Folders are listed too, so this also shows that the missing subfolder was not created on the
    // way.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// A workbook the disk has no room for is named in the error box with the
// system's reason; no file is left of it and nothing is opened.
TEST_F(ExcelExportTest, AFullDiskIsNamedAndLeavesNoFile)
{
    const CFullDisk disk(256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root (the CI runs as root)";
    // Replaces the folder chosen in SetUp; TearDown resets the setting here as well.
    SetAppTempFolder(disk.File(QStringLiteral("tmp")));
    ASSERT_TRUE(QDir().mkpath(AppTempFolder()));
    CScriptedMessages msgs;
    {
        CExcelExport x;
        ASSERT_TRUE(x.IsStarted());
        x.SetTitle(QStringLiteral("Zoznam klientov"));
        x.SetHeader(QStringLiteral("Názov"), true);
        // Row 5 gives "Klient 5, Mesto 595", since 5 * 7919 = 39595. Together the rows make 395
        // different texts.
        for (long row = 5; row < 400; ++row)
            x.SetCell(QStringLiteral("Klient %1, Mesto %2").arg(row).arg(row * 7919 % 1000), row, true);
        // The space is taken after the export has started and its cells are set, so the failure
        // falls in Show.
        disk.Fill(4096);
        msgs.Expect(
            QStringLiteral("Zošit %1 sa nepodarilo zapísať: na disku nie je miesto").arg(x.FileName()));
        x.Show();
    }
    msgs.VerifyAllUsed();
    EXPECT_TRUE(m_shell.files.isEmpty());
    // Hidden entries are included, so a leftover under a hidden name would be found too.
    EXPECT_EQ(QDir(AppTempFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// Past XFD the format has no column: the error box once, then the export
// runs through without effect and leaves nothing behind.
TEST_F(ExcelExportTest, ColumnPastTheFormatsLimitIsRefused)
{
    CScriptedMessages msgs;
    {
        CExcelExport x;
        // Fills row 3 up to the last column the format has, 16384 or XFD, which must still pass
        // without a message.
        for (int c = 1; c <= CExcelExport::kMaxColumn; ++c)
            x.SetHeader("H", c == 1);
        EXPECT_EQ(x.LastCell(), "XFD3");
        EXPECT_TRUE(msgs.Shown().empty());
        msgs.Expect("stĺpec 16385");
        // The next header would be column 16385. It is refused, and the whole export stops with
        // it, not just this cell.
        x.SetHeader("H", false);
        EXPECT_FALSE(x.IsStarted());
        // The later calls must neither write nor report again, which the single box counted below
        // confirms.
        x.SetHeader("H", false);
        x.SetCell("c", 5, true);
        x.AutoFit();
        x.Show();
    }
    msgs.VerifyAllUsed();
    ASSERT_EQ(msgs.Shown().size(), 1u);
    EXPECT_EQ(msgs.Shown()[0].caption, "Chyba ...");
    EXPECT_TRUE(m_shell.files.isEmpty());
    // The file made at the start must be gone as well, although Show was called.
    EXPECT_TRUE(FilesLeft().isEmpty());
}

} // namespace
