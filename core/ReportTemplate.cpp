/*
 * Turns an HTML template into a filled report. The template's name is checked and its text read,
 * the text is cut at markers into segments, placeholders in a segment give way to values, and the
 * joined text goes to the program associated with it. RunListReport takes that whole path for a
 * list. A step that fails shows its own message and returns an empty optional or false, so the
 * caller just stops. The date window and WHERE builders only compose SQL text and touch no
 * template.
 */
#include "core/ReportTemplate.h"

#include "core/OfficeTemplates.h"
#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OfficeFile.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

void FileError(QWidget* owner, const QString& path)
{
    Messages().Show(
        owner,
        FormatC(QStringLiteral("Súbor \"%s\" sa nepodarilo otvoriť.  "), {QDir::toNativeSeparators(path)}),
        AppTitle(), mb::OK | mb::ICONWARNING);
}

} // namespace

QString ReportBlockMarker(int n)
{
    return QStringLiteral("<!--[B%1]-->").arg(n);
}

// A name such as "a..b.htm" fails too, because two dots anywhere in it are enough.
bool IsPlainTemplateName(const QString& file)
{
    if (file.isEmpty() || file == QStringLiteral(".") || file == QStringLiteral(".."))
        return false;
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || file.contains(QChar(0)))
        return false;
    // No parent folder, whatever the separators around it.
    if (file.contains(QStringLiteral("..")))
        return false;
    return !QDir::isAbsolutePath(file);
}

std::optional<QString> ReadReportTemplate(QWidget* owner, const QString& officeDir, const QString& file)
{
    if (!IsPlainTemplateName(file)) {
        FileError(owner, file);
        return std::nullopt;
    }
    const QString path = SablonyDir(officeDir, file);
    QFile f;
    // When the open fails, OfficeFileRefusal is asked first for a specific text; an empty answer
    // falls through to the general file error below.
    const OfficeFileOpen opened = OpenOfficeFile(f, path);
    // A link, or a pipe a report would wait on, in the template's place.
    if (const QString refused = opened == OfficeFileOpen::Opened ? QString() : OfficeFileRefusal(path);
        !refused.isEmpty()) {
        Messages().Show(owner, refused, AppTitle(), mb::OK | mb::ICONWARNING);
        return std::nullopt;
    }
    if (opened != OfficeFileOpen::Opened) {
        FileError(owner, path);
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    // readAll returns whatever arrived before an error, so only the error state tells a broken
    // read from a short or empty template.
    if (f.error() != QFileDevice::NoError) {
        FileError(owner, path);
        return std::nullopt;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text;
    text.reserve(bytes.size());
    // Splitting before decoding works because the byte of '\n' never occurs inside a longer UTF-8
    // character. Nothing replaces the line end: "one\r\ntwo" becomes "onetwo".
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        text += QString::fromUtf8(line);
    }
    return text;
}

std::optional<QStringList> CutReportTemplate(QWidget* owner, const QString& file, const QString& text,
                                             std::span<const QString> markers)
{
    QStringList segments;
    qsizetype start = 0;
    // With text "aXbXc" and markers {X, X}, the first is found at 1 and gives "a", the second at 3
    // gives "b", and the rest is "c".
    for (const QString& marker : markers) {
        const qsizetype at = text.indexOf(marker, start);
        if (at < 0) {
            Messages().Show(
                owner, FormatC(QStringLiteral("Vzor zostavy \"%s\" nemá značku \"%s\".  "), {file, marker}),
                AppTitle(), mb::OK | mb::ICONWARNING);
            return std::nullopt;
        }
        segments << text.mid(start, at - start);
        start = at + marker.size();
    }
    segments << text.mid(start);
    return segments;
}

QString ReportText(const QString& value, bool lineBreaks)
{
    // Escaping comes first; the other way round, the "<br>" tags would be escaped and show as
    // text.
    const QString escaped = HtmlEscape(value);
    return lineBreaks ? TextToHtml(escaped) : escaped;
}

QString FillPlaceholders(const QString& segment, std::span<const ReportValue> values)
{
    QString out;
    out.reserve(segment.size());
    qsizetype i = 0;
    while (i < segment.size()) {
        // Only a '#' is tried as a start, so a placeholder beginning with another character is
        // never replaced.
        const qsizetype hash = segment.indexOf(QLatin1Char('#'), i);
        if (hash < 0) {
            out += QStringView(segment).mid(i);
            break;
        }
        out += QStringView(segment).mid(i, hash - i);
        const ReportValue* hit = nullptr;
        // The first match wins, so where one placeholder begins another, the longer must stand
        // earlier. An empty one would match without moving i, and the loop would never end.
        for (const ReportValue& v : values)
            if (!v.placeholder.isEmpty() && QStringView(segment).mid(hash).startsWith(v.placeholder)) {
                hit = &v;
                break;
            }
        if (hit) {
            out += hit->text;
            i = hash + hit->placeholder.size();
        } else {
            // A '#' that starts no placeholder, as in the colour "#fff", is kept. Stepping over
            // just this character lets a placeholder start at the very next one.
            out += QLatin1Char('#');
            i = hash + 1;
        }
    }
    return out;
}

bool OpenReport(QWidget* owner, const QString& text)
{
    try {
        OpenTextInAssociatedApp(owner, text);
    } catch (const CAppError& e) {
        Messages().Show(owner, e.Description() + QStringLiteral("  "), AppTitle(), mb::OK | mb::ICONWARNING);
        return false;
    }
    return true;
}

QString ReportDateWindow(const QString& column, const COleDate& from, const COleDate& to)
{
    // Month stands before day: 5 March 2024 gives "#03/05/2024 0:0:0#".
    auto jet = [](const COleDate& d, const char* time) {
        return FormatC(QStringLiteral("#%02d/%02d/%d %s#"),
                       {d.GetMonth(), d.GetDay(), d.GetYear(), QString::fromLatin1(time)});
    };
    const bool hasFrom = from.IsValid();
    const bool hasTo = to.IsValid();
    // The upper bound is the last second of its day, so a row stamped 14:30 on that day still
    // counts. Dates in reverse order are not swapped and match nothing.
    if (hasFrom && hasTo)
        return QStringLiteral("(%1 <= %2 AND %2 <= %3) ")
            .arg(jet(from, "0:0:0"), column, jet(to, "23:59:59"));
    if (hasFrom)
        return QStringLiteral("(%1 <= %2) ").arg(jet(from, "0:0:0"), column);
    if (hasTo)
        return QStringLiteral("(%1 <= %2) ").arg(column, jet(to, "23:59:59"));
    return QString();
}

QString ReportWhere(const QString& listWhere, const QString& window)
{
    QString where = listWhere;
    while (!where.isEmpty() && where.back().isSpace())
        where.chop(1);
    if (window.isEmpty())
        return where;
    if (where.isEmpty())
        return window;
    // Without the brackets, a list condition "a OR b" would let every row with a past the window,
    // as AND binds tighter than OR.
    return QStringLiteral("(") + where + QStringLiteral(") AND ") + window;
}

const PrintJobDialog* FindPrintJobDialog()
{
    const PrintJobDialog* dlg = CSubsystemRegistry::Instance().Extension<PrintJobDialog>();
    // An entry with an empty `run` counts as no dialog, so callers may call it without a further
    // check.
    return dlg && dlg->run ? dlg : nullptr;
}

void RunPrintCommand(CTessaroDoc& doc, int nRegister, const std::function<void(const ReportChoice&)>& report)
{
    const PrintJobDialog* dialog = FindPrintJobDialog();
    if (!dialog)
        return;
    const std::optional<ReportChoice> choice = dialog->run(doc, nRegister);
    if (!choice)
        return;
    // Set only after the dialog has closed; the destructor restores the cursor even when `report`
    // throws.
    CReportWaitCursor wait;
    report(*choice);
}

void RunListReport(QWidget* owner, const QString& officeDir, const QString& file,
                   std::span<const ListReportField> fields, const ListReportRows& readRows,
                   const char* sourceFile)
{
    const std::optional<QString> text = ReadReportTemplate(owner, officeDir, file);
    if (!text)
        return;
    const QString marker = ReportBlockMarker(1);
    const QString markers[2] = {marker, marker};
    const std::optional<QStringList> parts = CutReportTemplate(owner, file, *text, markers);
    if (!parts)
        return;
    // Two markers always give three segments, so indexes 0 to 2 exist here.
    const QString& block = (*parts)[1];

    QString body;
    std::vector<ReportValue> values(fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        values[i].placeholder = QString::fromLatin1(fields[i].placeholder);
    try {
        readRows([&](const QStringList& row) {
            // `values` is reused from row to row, so a row shorter than `fields` must blank the
            // remaining texts or they would repeat the previous row's.
            for (size_t i = 0; i < fields.size(); ++i)
                values[i].text =
                    i < size_t(row.size()) ? ReportText(row[qsizetype(i)], fields[i].lineBreaks) : QString();
            body += FillPlaceholders(block, values);
        });
    } catch (const CAppError& e) {
        ShowErrorBox(owner, e.Description(), sourceFile, __LINE__);
        return;
    }
    // A list with no rows still opens, as head and tail alone. Placeholders in those two parts are
    // not filled.
    OpenReport(owner, (*parts)[0] + body + (*parts)[2]);
}

CReportWaitCursor::CReportWaitCursor()
{
    // Qt stacks override cursors, so each set needs exactly one restore, and nested objects work.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CReportWaitCursor::~CReportWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
