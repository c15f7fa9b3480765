#pragma once
#include "platform/sys/OleDate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

class CTessaroDoc;
class QWidget;

// The HTML reports of the lists: their templates in the office's Sablony/,
// cut at block markers, filled per segment, and written to a temporary ".doc"
// opened with its program. Every report of every list reads its template here.

// The marker that opens and closes a list report's row block.
QString ReportBlockMarker(int n); // "<!--[B<n>]-->"
inline constexpr int kReportMarkerLength = 11;

// A template name as the report catalogue stores it (Zostavy.Subor): only a
// plain file name inside Sablony/, never a path out of it.
bool IsPlainTemplateName(const QString& file);

// The text of template `file`, read as UTF-8 (a leading byte-order mark
// dropped) line by line and joined without the line ends. A name that is not
// plain, or a file that cannot be read: the file-error message, and nothing;
// a symbolic link in the template's place is never read (OfficeLinkText).
std::optional<QString> ReadReportTemplate(QWidget* owner, const QString& officeDir, const QString& file);

// The segments between `markers`, searched in order, each search starting
// behind the marker found before: markers.size() + 1 segments, the markers
// left out. A marker not found: the message naming the template and the
// marker, and nothing (the report would come out broken).
std::optional<QStringList> CutReportTemplate(QWidget* owner, const QString& file, const QString& text,
                                             std::span<const QString> markers);

// A placeholder ("#NAZOV#") and the text that takes its place.
struct ReportValue
{
    QString placeholder;
    QString text;
};

// A value from the data file as a report shows it: HTML-escaped, and with
// `lineBreaks` its line ends as "<br>". A null value gives empty text.
QString ReportText(const QString& value, bool lineBreaks = true);

// Every occurrence of the placeholders in one pass over the segment: the
// text a value brings in is never searched again. Where two placeholders
// would match at one place the earlier in `values` wins.
QString FillPlaceholders(const QString& segment, std::span<const ReportValue> values);

// Writes the report to a new temporary ".doc" file and opens it with its
// program; a message naming the file and the system's reason when it cannot
// be written.
bool OpenReport(QWidget* owner, const QString& text);

// The date window of a report on `column`: "(#from 0:0:0# <= column AND
// column <= #to 23:59:59#) ", one side only when one date is valid, empty
// when neither is.
QString ReportDateWindow(const QString& column, const COleDate& from, const COleDate& to);
// The report's WHERE: the list's (trailing blanks cut) narrowed by the window.
QString ReportWhere(const QString& listWhere, const QString& window);

// What a list's report reads: the list's window (the owner of its messages),
// its document, the WHERE and ORDER BY of the list's query, and the source
// file its error box names.
struct ListReportScope
{
    QWidget* owner = nullptr;
    CTessaroDoc* doc = nullptr;
    QString where;
    QString orderBy;
    const char* source = "";

    // The same list narrowed to the report's date window on `column`.
    ListReportScope Within(const QString& column, const COleDate& from, const COleDate& to) const
    {
        ListReportScope s = *this;
        s.where = ReportWhere(where, ReportDateWindow(column, from, to));
        return s;
    }
};

// What the print-job dialog hands back after OK.
struct ReportChoice
{
    int nDruh = 0; // ReportScope: 0 the list, 1 the selected item
    QString strSubor;
    COleDate dtOd; // null when left empty
    COleDate dtDo;
};

// The print-job dialog, provided by the printing folder through the registry.
struct PrintJobDialog
{
    std::function<std::optional<ReportChoice>(CTessaroDoc& doc, int nRegister)> run;
};
// The registered dialog; null when none is.
const PrintJobDialog* FindPrintJobDialog();

// A list's print command: the print-job dialog of `nRegister`, and after OK
// `report` with the choice, under the wait cursor. Nothing without a dialog.
void RunPrintCommand(CTessaroDoc& doc, int nRegister, const std::function<void(const ReportChoice&)>& report);

// One placeholder of a list report's row block; `lineBreaks`: its value
// passes through TextToHtml.
struct ListReportField
{
    const char* placeholder;
    bool lineBreaks;
};

// A list report: the template cut into head, row block and tail at two
// "<!--[B1]-->", the block filled once per row that `readRows` gives (the
// values in the order of `fields`, a null text for NULL), then opened.
// `readRows` opens the list's query and calls its argument per row; a
// database error it raises shows the common error box with `sourceFile`, and
// no report is opened.
using ListReportRows = std::function<void(const std::function<void(const QStringList&)>& row)>;
void RunListReport(QWidget* owner, const QString& officeDir, const QString& file,
                   std::span<const ListReportField> fields, const ListReportRows& readRows,
                   const char* sourceFile);

// The wait cursor while it lives.
class CReportWaitCursor
{
public:
    CReportWaitCursor();
    ~CReportWaitCursor();
    CReportWaitCursor(const CReportWaitCursor&) = delete;
    CReportWaitCursor& operator=(const CReportWaitCursor&) = delete;
};
