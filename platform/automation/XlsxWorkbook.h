#pragma once
#include <QString>
#include <map>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// A workbook of one worksheet written to an .xlsx file. A text is written as
// a text: a value such as "=1+1", "+x" or "007" is never read as a formula or
// a number. A number is written as a number with its display format. No cell
// is ever a formula. Rows and columns are counted from 0, as in the file format.
class CXlsxWorkbook
{
public:
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;
    // Longer texts are cut: the format holds no more in one cell.
    static constexpr int kMaxTextLength = 32767;

    CXlsxWorkbook();
    // Without a successful Close the file Create made is removed.
    ~CXlsxWorkbook();
    CXlsxWorkbook(const CXlsxWorkbook&) = delete;
    CXlsxWorkbook& operator=(const CXlsxWorkbook&) = delete;

    // Creates the file, which must not exist yet, with the mode a saved file
    // gets (CreateSavedFile), and an empty workbook with one worksheet to be
    // written into it. False, with ErrorText, when the file cannot be created.
    bool Create(const QString& path);
    // Between a successful Create and Close or Discard.
    bool IsOpen() const;
    QString Path() const;
    // The description of the last failure.
    QString ErrorText() const;

    bool WriteString(int row, int column, const QString& text);
    // A number cell shown with `numberFormat` (the format's code, "0.00").
    bool WriteNumber(int row, int column, double value, const QString& numberFormat);
    // Width in the format's units (about one character of the standard font).
    bool SetColumnWidth(int column, double width);
    // Writes the workbook into the file; the file then stays.
    bool Close();
    // Drops the workbook and removes the file.
    void Discard();

private:
    bool Fail(const QString& text);
    bool CheckCell(int row, int column);

    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_worksheet = nullptr;
    QString m_path;
    QString m_error;
    bool m_bFileCreated = false;
    std::map<int, double> m_widths;
    // One format per number format code; the workbook owns them.
    std::map<QString, lxw_format*> m_formats;
};
