#include "frame/ExcelExport.h"

#include "core/Utilities.h"
#include "platform/automation/XlsxWorkbook.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr long kHeaderRow = 3;

// A decimal number as the lists write it ("-1234.50") or in the Slovak way,
// with a decimal comma and blanks between the thousands ("1 234,50"): the
// value of its digits, read without a detour through the locale.
std::optional<double> ReadNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^(-?)([0-9]{1,3}(?:[ \\x{00A0}\\x{202F}][0-9]{3})+|[0-9]+)(?:[.,]([0-9]+))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(1) + m.captured(2);
    digits.removeIf([](QChar c) { return c.isSpace(); });
    if (m.hasCaptured(3))
        digits += QLatin1Char('.') + m.captured(3);
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value == 0 ? 0.0 : value; // "-0.00" is no negative amount
}

// Hours and minutes ("01:30", "49:05") as the sheet counts time: in days.
std::optional<double> ReadHours(const QString& text)
{
    static const QRegularExpression hours(QStringLiteral("^([0-9]+):([0-5][0-9])$"));
    const QRegularExpressionMatch m = hours.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return (m.captured(1).toDouble() * 60.0 + m.captured(2).toDouble()) / 1440.0;
}

// A day as the lists write it ("30.12.2026", the year perhaps blank-padded)
// and, for a column with times, its time after one or two blanks
// ("19.12.2023  13:00"): the sheet's serial day number with the time as its
// fraction. The sheet counts a 29 February 1900 that never was, so only days
// from March 1900 on have the OLE day number as their serial; earlier ones
// stay texts.
std::optional<double> ReadDay(const QString& text, bool withTime)
{
    static const QRegularExpression day(QStringLiteral("^([0-9]{2})\\.([0-9]{2})\\. *([0-9]{1,4})$"));
    static const QRegularExpression dayTime(
        QStringLiteral("^([0-9]{2})\\.([0-9]{2})\\. *([0-9]{1,4}) {1,2}([0-9]{2}):([0-5][0-9])$"));
    const QRegularExpressionMatch m = (withTime ? dayTime : day).match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid() || date < QDate(1900, 3, 1) || (withTime && m.captured(4).toInt() > 23))
        return std::nullopt;
    const double minutes = withTime ? m.captured(4).toDouble() * 60.0 + m.captured(5).toDouble() : 0.0;
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date)) + minutes / 1440.0;
}

std::optional<double> ReadDate(const QString& text)
{
    return ReadDay(text, false);
}

std::optional<double> ReadDateTime(const QString& text)
{
    return ReadDay(text, true);
}

// How each SheetValue is read and shown; a text has no reading.
struct ValueKind
{
    std::optional<double> (*read)(const QString&);
    const char* format;
};
const ValueKind kValueKinds[] = {
    {.read = nullptr, .format = nullptr},
    {.read = ReadNumber, .format = "0.00"},
    // Past 24 hours the hours go on counting.
    {.read = ReadHours, .format = "[h]:mm"},
    {.read = ReadDate, .format = "dd.mm.yyyy"},
    {.read = ReadDateTime, .format = "dd.mm.yyyy hh:mm"},
};
static_assert(std::size(kValueKinds) == static_cast<size_t>(SheetValue::DateTime) + 1);

// Characters as a reader counts them: code points, not UTF-16 units.
int CharacterCount(const QString& text)
{
    int longest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        int n = 0;
        for (auto it = line.cbegin(); it != line.cend(); ++it)
            if (!it->isLowSurrogate())
                ++n;
        longest = std::max(longest, n);
    }
    return longest;
}

} // namespace

CExcelExport::CExcelExport()
{
    auto workbook = std::make_unique<CXlsxWorkbook>();
    bool created = false;
    try {
        // A free name can be taken between the check and the create: retry a few times.
        for (int attempt = 0; attempt < 5 && !created; ++attempt) {
            const QString path = MakeTempFileName(QStringLiteral("xlsx"));
            created = workbook->Create(path);
            if (!created && !QFileInfo::exists(path))
                break;
        }
    } catch (const CAppError&) {
        created = false;
    }
    if (!created) {
        ShowAppMessage(QStringLiteral("Excel sa nepodarilo naštartovať ..."), mb::OK);
        return;
    }
    m_pWorkbook = std::move(workbook);
    m_strFileName = m_pWorkbook->Path();
    m_strLastCell = QStringLiteral("A1");
    m_nCurrentColumn = 1;
}

CExcelExport::~CExcelExport() = default;

bool CExcelExport::IsStarted() const
{
    return m_pWorkbook != nullptr;
}

QString CExcelExport::LastCell() const
{
    return m_strLastCell;
}

int CExcelExport::CurrentColumn() const
{
    return m_nCurrentColumn;
}

QString CExcelExport::FileName() const
{
    return m_strFileName;
}

QString CExcelExport::ColumnLetters(int column)
{
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

void CExcelExport::Abandon()
{
    // Removes the unshown workbook's file; every later call does nothing.
    m_pWorkbook.reset();
}

void CExcelExport::WriteCell(const QString& text, long row, int column, SheetValue value)
{
    if (column < 1 || column > kMaxColumn) {
        ShowErrorBox(nullptr,
                     QStringLiteral("Hárok má najviac %1 stĺpcov (A až XFD): stĺpec %2 sa nedá zapísať.")
                         .arg(kMaxColumn)
                         .arg(column),
                     __FILE__, __LINE__);
        Abandon();
        return;
    }
    if (row < 1 || row > CXlsxWorkbook::kMaxRows) {
        ShowErrorBox(nullptr,
                     QStringLiteral("Hárok má najviac %1 riadkov: riadok %2 sa nedá zapísať.")
                         .arg(CXlsxWorkbook::kMaxRows)
                         .arg(row),
                     __FILE__, __LINE__);
        Abandon();
        return;
    }
    // A leading apostrophe keeps a text a text, and is not shown.
    const bool markedText = text.startsWith(QLatin1Char('\''));
    const QString shown = markedText ? text.mid(1) : text;
    const ValueKind& kind = kValueKinds[static_cast<size_t>(value)];
    const std::optional<double> number = !markedText && kind.read ? kind.read(shown) : std::nullopt;
    const int sheetRow = static_cast<int>(row - 1);
    const bool written =
        number ? m_pWorkbook->WriteNumber(sheetRow, column - 1, *number, QString::fromLatin1(kind.format))
               : m_pWorkbook->WriteString(sheetRow, column - 1, shown);
    if (!written) {
        ShowErrorBox(nullptr, m_pWorkbook->ErrorText(), __FILE__, __LINE__);
        Abandon();
        return;
    }
    int& chars = m_columnChars[column];
    chars = std::max(chars, CharacterCount(shown));
}

void CExcelExport::SetTitle(const QString& text)
{
    if (!IsStarted())
        return;
    WriteCell(text, 1, 1, SheetValue::Text);
}

void CExcelExport::SetHeader(const QString& text, bool first)
{
    WriteNext(text, kHeaderRow, first, SheetValue::Text);
}

void CExcelExport::SetCell(const QString& text, long row, bool first, SheetValue value)
{
    WriteNext(text, row, first, value);
}

void CExcelExport::WriteNext(const QString& text, long row, bool first, SheetValue value)
{
    if (!IsStarted())
        return;
    const int column = first ? 1 : m_nCurrentColumn + 1;
    WriteCell(text, row, column, value);
    if (!IsStarted())
        return;
    m_nCurrentColumn = column;
    m_strLastCell = ColumnLetters(column) + QString::number(row);
}

void CExcelExport::AutoFit()
{
    if (!IsStarted())
        return;
    for (int column = 1; column <= m_nCurrentColumn; ++column) {
        const auto it = m_columnChars.find(column);
        // A column without text keeps the standard width.
        if (it == m_columnChars.end() || it->second == 0)
            continue;
        const double width = std::min(static_cast<double>(it->second) + 1.0, kMaxAutoFitWidth);
        m_pWorkbook->SetColumnWidth(column - 1, width);
    }
}

void CExcelExport::Show()
{
    if (!IsStarted())
        return;
    if (!m_pWorkbook->Close()) {
        ShowErrorBox(nullptr, m_pWorkbook->ErrorText(), __FILE__, __LINE__);
        Abandon();
        return;
    }
    // From here the file is the user's: it stays whatever becomes of this object.
    m_pWorkbook.reset();
    OpenInAssociatedApp(nullptr, m_strFileName);
}
