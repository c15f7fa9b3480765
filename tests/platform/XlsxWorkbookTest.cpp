#include "platform/automation/XlsxWorkbook.h"
#include "tests/platform/XlsxReadBack.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    EXPECT_FALSE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup));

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

} // namespace
