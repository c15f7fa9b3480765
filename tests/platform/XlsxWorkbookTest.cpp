#include "platform/automation/XlsxWorkbook.h"
#include "tests/platform/XlsxReadBack.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/TempOffice.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using xlsx_read_back::FirstSheet;

// Texts a spreadsheet would read as a formula, a number or markup stay text.
TEST(XlsxWorkbook, EveryCellIsWrittenAsAString)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zoznam.xlsx");
    const struct
    {
        int row;
        int column;
        QString text;
        const char* address;
    } cases[] = {
        {0, 0, QStringLiteral("Ľúbica Šťastná – Žilina, ôsmy ďalší"), "A1"},
        {1, 0, "=1+1", "A2"},
        {1, 1, "+x", "B2"},
        {1, 2, "-x", "C2"},
        {1, 3, "@x", "D2"},
        {2, 0, "007", "A3"},
        {2, 1, "'007", "B3"},
        {2, 2, "<&>\"", "C3"},
        {2, 3, "1,5", "D3"},
        {3, 27, "riadok\ndruhý", "AB4"},
        {1048575, 16383, "posledná", "XFD1048576"},
    };
    {
        CXlsxWorkbook book;
        ASSERT_TRUE(book.Create(path)) << book.ErrorText().toStdString();
        for (const auto& c : cases)
            ASSERT_TRUE(book.WriteString(c.row, c.column, c.text)) << c.address;
        ASSERT_TRUE(book.Close()) << book.ErrorText().toStdString();
    }
    ASSERT_TRUE(QFileInfo::exists(path)) << "a closed workbook stays";

    const auto sheet = FirstSheet(path);
    ASSERT_TRUE(sheet.valid);
    EXPECT_EQ(sheet.cells.size(), std::size(cases));
    for (const auto& c : cases) {
        const auto it = sheet.cells.find(QString::fromLatin1(c.address));
        ASSERT_NE(it, sheet.cells.end()) << c.address;
        EXPECT_EQ(it->second.type, "s") << c.address;
        EXPECT_EQ(it->second.text, c.text) << c.address;
        EXPECT_FALSE(it->second.formula) << c.address;
    }
}

// A numeric locale with a decimal comma, as a Slovak desktop sets it for the
// program, made in `dir` from its definition; false when the system cannot.
bool UseCommaNumericLocale(const QTemporaryDir& dir)
{
    QFile source(dir.filePath("ciarka.def"));
    if (!source.open(QIODevice::WriteOnly))
        return false;
    source.write("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \" \"\ngrouping 3\nEND LC_NUMERIC\n");
    source.close();
    // Warnings of the missing categories end it with 1; the locale is made all the same.
    QProcess::execute(QStringLiteral("localedef"),
                      {"-c", "-i", source.fileName(), "-f", "ANSI_X3.4-1968", dir.filePath("sk_ciarka")});
    qputenv("LOCPATH", QFile::encodeName(dir.path()));
    if (!std::setlocale(LC_NUMERIC, "sk_ciarka"))
        return false;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return QByteArray(text) == "1,5";
}

// Numbers are number cells with their display format, and are written with
// a decimal point whatever the numeric locale the program runs in.
TEST(XlsxWorkbook, NumbersAreNumberCellsInAnyNumericLocale)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cisla.xlsx");
    const QByteArray previousLocale = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma = UseCommaNumericLocale(dir);
    const struct
    {
        double value;
        const char* format;
    } numbers[] = {{192.5, "0.00"}, {-1234567.05, "0.00"}, {0.0625, "[h]:mm"}, {3050, "0.00"}};
    {
        CXlsxWorkbook book;
        ASSERT_TRUE(book.Create(path));
        for (int i = 0; i < static_cast<int>(std::size(numbers)); ++i)
            ASSERT_TRUE(book.WriteNumber(i, 0, numbers[i].value, QString::fromLatin1(numbers[i].format)));
        ASSERT_TRUE(book.WriteString(0, 1, "00123456"));
        EXPECT_TRUE(book.SetColumnWidth(0, 12.5));
        ASSERT_TRUE(book.Close());
    }
    std::setlocale(LC_NUMERIC, previousLocale.constData());
    qunsetenv("LOCPATH");

    const auto sheet = FirstSheet(path);
    ASSERT_TRUE(sheet.valid);
    for (int i = 0; i < static_cast<int>(std::size(numbers)); ++i) {
        const auto& cell = sheet.cells.at(QStringLiteral("A%1").arg(i + 1));
        EXPECT_EQ(cell.type, QString()) << i;
        EXPECT_EQ(cell.format, QString::fromLatin1(numbers[i].format)) << i;
        bool ok = false;
        EXPECT_DOUBLE_EQ(cell.text.toDouble(&ok), numbers[i].value) << cell.text.toStdString();
        EXPECT_TRUE(ok) << cell.text.toStdString();
    }
    EXPECT_EQ(sheet.cells.at("B1").type, "s");
    EXPECT_EQ(sheet.cells.at("B1").text, "00123456");
    EXPECT_NEAR(sheet.widths.at(1), 12.5, 1.0);
    if (!comma)
        GTEST_SKIP() << "no numeric locale with a decimal comma could be made: checked in the C locale only";
}

TEST(XlsxWorkbook, RefusesCellsOutsideTheSheetAndCutsOverlongTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xlsx");
    CXlsxWorkbook book;
    ASSERT_TRUE(book.Create(path));
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {1048576, 0}, {0, 16384}}) {
        EXPECT_FALSE(book.WriteString(row, column, "x")) << row << "," << column;
        EXPECT_FALSE(book.ErrorText().isEmpty());
    }
    // A character outside the basic plane at the cut is not split.
    const QString longText = QString(CXlsxWorkbook::kMaxTextLength - 1, QChar('a')) + QStringLiteral("😀b");
    ASSERT_TRUE(book.WriteString(0, 0, longText));
    ASSERT_TRUE(book.WriteString(1, 0, QString(40000, QChar('c'))));
    ASSERT_TRUE(book.Close());
    const auto sheet = FirstSheet(path);
    EXPECT_EQ(sheet.cells.at("A1").text, QString(CXlsxWorkbook::kMaxTextLength - 1, QChar('a')));
    EXPECT_EQ(sheet.cells.at("A2").text.size(), CXlsxWorkbook::kMaxTextLength);
}

TEST(XlsxWorkbook, ColumnWidthsTheLastSetWins)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sirky.xlsx");
    CXlsxWorkbook book;
    ASSERT_TRUE(book.Create(path));
    ASSERT_TRUE(book.WriteString(0, 0, "a"));
    EXPECT_TRUE(book.SetColumnWidth(0, 30));
    EXPECT_TRUE(book.SetColumnWidth(0, 12.5));
    EXPECT_TRUE(book.SetColumnWidth(27, 7));
    EXPECT_FALSE(book.SetColumnWidth(16384, 7));
    ASSERT_TRUE(book.Close());
    const auto sheet = FirstSheet(path);
    ASSERT_EQ(sheet.widths.size(), 2u);
    // The format stores the width with the font's padding added.
    EXPECT_NEAR(sheet.widths.at(1), 12.5, 1.0);
    EXPECT_NEAR(sheet.widths.at(28), 7, 1.0);
}

// The file appears at Create and goes with a workbook that was never closed;
// a file that existed before is someone else's and is left alone.
TEST(XlsxWorkbook, FileLifetime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.xlsx");
    {
        CXlsxWorkbook book;
        ASSERT_TRUE(book.Create(path));
        EXPECT_TRUE(book.IsOpen());
        EXPECT_TRUE(QFileInfo::exists(path));
        book.WriteString(0, 0, "x");
    }
    EXPECT_FALSE(QFileInfo::exists(path)) << "destroyed unclosed";

    CXlsxWorkbook discarded;
    ASSERT_TRUE(discarded.Create(path));
    discarded.Discard();
    EXPECT_FALSE(discarded.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(discarded.WriteString(0, 0, "x"));
    EXPECT_FALSE(discarded.Close());

    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("cudzí");
    other.close();
    {
        CXlsxWorkbook book;
        EXPECT_FALSE(book.Create(path));
        EXPECT_FALSE(book.IsOpen());
        EXPECT_TRUE(book.ErrorText().contains(path));
    }
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("cudzí"));

    CXlsxWorkbook nowhere;
    EXPECT_FALSE(nowhere.Create(dir.filePath("chyba/t.xlsx")));
    EXPECT_FALSE(nowhere.ErrorText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("chyba")));
}

// An export is a file the user saves: the mode the umask gives a saved file;
// in the office folder (or a folder of it) the office's, whatever the umask,
// so that a colleague of the office's group opens it too.
TEST(XlsxWorkbook, TheFileHasTheModeOfASavedFile)
{
    const struct
    {
        const char* name;
        mode_t umask;
        const char* officeFolder; // where in the office it is saved; nullptr: elsewhere
        mode_t mode;
    } cases[] = {
        {"elsewhere, umask 022", 022, nullptr, 0644},
        {"elsewhere, umask 002", 002, nullptr, 0664},
        {"elsewhere, umask 077", 077, nullptr, 0600},
        {"in the office folder, umask 022", 022, "", 0660},
        {"in the office folder, umask 077", 077, "", 0660},
        {"in a folder of the office, umask 077", 077, "dokumenty/", 0660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUmask usual(c.umask);
        CTempOffice office; // the current directory while it lives
        const gid_t group = ::geteuid() == 0 ? 54321 : ::getegid();
        ASSERT_EQ(::chown(QFile::encodeName(office.Path()).constData(), static_cast<uid_t>(-1), group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(office.Path()).constData(), 02770), 0);
        QTemporaryDir elsewhere;
        const QString path =
            c.officeFolder ? office.File(QString::fromLatin1(c.officeFolder) + QStringLiteral("zoznam.xlsx"))
                           : elsewhere.filePath(QStringLiteral("zoznam.xlsx"));
        CXlsxWorkbook book;
        ASSERT_TRUE(book.Create(path)) << book.ErrorText().toStdString();
        ASSERT_TRUE(book.WriteString(0, 0, QStringLiteral("Žilina")));
        ASSERT_TRUE(book.Close()) << book.ErrorText().toStdString();
        struct stat st
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        if (c.officeFolder && !*c.officeFolder) {
            EXPECT_EQ(st.st_gid, group);
        }
    }
}

} // namespace
