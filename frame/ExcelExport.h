#pragma once
#include <QString>
#include <map>
#include <memory>

class CXlsxWorkbook;

// What a list hands over for an exported cell, by the kind of its column: a
// text that stays a text, or a text that shows a number, which goes into the
// sheet as that number so that the user can add it up.
enum class SheetValue
{
    Text,     // as it stands (identifiers, names: "00123456" stays so)
    Number,   // an amount or a rate, shown with two decimals ("1234.50", "1 234,50")
    Hours,    // hours and minutes ("01:30", "49:05"), shown so
    Date,     // a day ("30.12.2026"), a date cell shown so
    DateTime, // a day and its time ("19.12.2023 13:00"), a date cell shown so
};

// Writes one list into a new workbook and hands it to the user: the title in
// A1, the column headings in row 3, the records from row 5 on. It knows
// nothing of lists or databases; it only places texts into cells, as texts or
// as the numbers they show.
//
// Calling order: constructor, SetTitle, SetHeader for each column (the first
// with first = true), SetCell for each cell of each row (the first cell of a
// row with first = true), AutoFit, Show, destructor.
//
// The workbook is a temporary .xlsx file opened with its associated program by
// Show; the user saves it where he wants. Without Show nothing stays on disk.
// When the workbook cannot be made, "Excel sa nepodarilo naštartovať ..." is
// shown once and the object stays empty: every later call does nothing. A
// column past the format's last one (XFD) is refused with the error box and
// leaves the object empty too, so the rest of an export does nothing.
// The five calls are virtual so that a test can record what a list hands over.
class CExcelExport
{
public:
    static constexpr int kMaxColumn = 16384;
    static constexpr double kMaxAutoFitWidth = 60.0;

    CExcelExport();
    virtual ~CExcelExport();
    CExcelExport(const CExcelExport&) = delete;
    CExcelExport& operator=(const CExcelExport&) = delete;

    // Cell A1; the last cell and the current column stay as they are.
    virtual void SetTitle(const QString& text);
    // Column 1 when first, else the current column + 1; row 3.
    virtual void SetHeader(const QString& text, bool first);
    // Column 1 when first, else the current column + 1; the given row (from 1).
    // A text that begins with an apostrophe is a text without it. Otherwise a
    // Number, Hours, Date or DateTime text that reads as one is written as
    // that number (the value it shows, to the digit; a day as its serial,
    // which for days from March 1900 on is the OLE day number); any other
    // text, and a day the sheet cannot show, as it stands.
    virtual void SetCell(const QString& text, long row, bool first, SheetValue value = SheetValue::Text);
    // Fits the widths of the columns from A to the last cell's column to
    // their longest texts, at most kMaxAutoFitWidth.
    virtual void AutoFit();
    // Writes the workbook into its temporary file and opens it with the
    // associated program; the file then belongs to the user.
    virtual void Show();

    // False when the object is empty (start failed, refused column, shown).
    bool IsStarted() const;
    // The address of the cell written last ("A1" after a successful start).
    QString LastCell() const;
    // The column of the cell written last (1 after a successful start).
    int CurrentColumn() const;
    // The workbook's temporary file; empty when the start failed.
    QString FileName() const;
    // Column letters: 1 → "A", 26 → "Z", 27 → "AA", 28 → "AB", 16384 → "XFD".
    static QString ColumnLetters(int column);

private:
    // The cell after the current one (or in column A) of the row.
    void WriteNext(const QString& text, long row, bool first, SheetValue value);
    void WriteCell(const QString& text, long row, int column, SheetValue value);
    void Abandon();

    std::unique_ptr<CXlsxWorkbook> m_pWorkbook;
    QString m_strFileName;
    QString m_strLastCell;
    int m_nCurrentColumn = 0;
    int m_nLastRow = 0;
    // Longest text (in characters) written into each column, for AutoFit.
    std::map<int, int> m_columnChars;
};
