#include "platform/automation/XlsxWorkbook.h"

#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace {

// The library prints numbers with the C library's printf, which follows the
// numeric locale the application set from the desktop: a decimal comma would
// make every number of the file unreadable. The C numeric rules hold on this
// thread while the guard lives.
class CNumericLocaleC
{
public:
    CNumericLocaleC()
    {
        locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        m_c = current ? newlocale(LC_NUMERIC_MASK, "C", current) : static_cast<locale_t>(nullptr);
        if (!m_c && current)
            freelocale(current);
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~CNumericLocaleC()
    {
        if (!m_c)
            return;
        uselocale(m_previous);
        freelocale(m_c);
    }
    CNumericLocaleC(const CNumericLocaleC&) = delete;
    CNumericLocaleC& operator=(const CNumericLocaleC&) = delete;

private:
    locale_t m_c = nullptr;
    locale_t m_previous = nullptr;
};

// The library's errors of a file operation, whose reason the system left in errno.
bool IsFileError(lxw_error rc)
{
    switch (rc) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return true;
    default:
        return false;
    }
}

} // namespace

CXlsxWorkbook::CXlsxWorkbook() = default;

CXlsxWorkbook::~CXlsxWorkbook()
{
    Discard();
}

bool CXlsxWorkbook::Fail(const QString& text)
{
    m_error = text;
    return false;
}

bool CXlsxWorkbook::Create(const QString& path)
{
    Discard();
    m_error.clear();
    // The library opens its file only when it closes the workbook; creating it
    // here finds an unwritable folder, and a name taken by someone else, at once.
    const QByteArray name = QFile::encodeName(path);
    const int fd = CreateSavedFile(path, O_WRONLY);
    if (fd < 0)
        return Fail(QStringLiteral("Súbor %1 sa nepodarilo vytvoriť: %2.").arg(path, SystemCauseText(errno)));
    ::close(fd);
    m_path = path;
    m_bFileCreated = true;
    m_workbook = workbook_new(name.constData());
    m_worksheet = m_workbook ? workbook_add_worksheet(m_workbook, nullptr) : nullptr;
    if (!m_worksheet) {
        const QString text = QStringLiteral("Zošit %1 sa nepodarilo vytvoriť.").arg(path);
        Discard();
        return Fail(text);
    }
    return true;
}

bool CXlsxWorkbook::IsOpen() const
{
    return m_worksheet != nullptr;
}

QString CXlsxWorkbook::Path() const
{
    return m_path;
}

QString CXlsxWorkbook::ErrorText() const
{
    return m_error;
}

bool CXlsxWorkbook::CheckCell(int row, int column)
{
    if (!IsOpen())
        return Fail(QStringLiteral("Zošit nie je otvorený."));
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return Fail(QStringLiteral("Bunka (%1, %2) je mimo hárka.").arg(row).arg(column));
    return true;
}

bool CXlsxWorkbook::WriteString(int row, int column, const QString& text)
{
    if (!CheckCell(row, column))
        return false;
    QString cut = text;
    if (cut.size() > kMaxTextLength) {
        cut.truncate(kMaxTextLength);
        // Do not leave half of a surrogate pair behind.
        if (cut.back().isHighSurrogate())
            cut.chop(1);
    }
    const lxw_error rc =
        worksheet_write_string(m_worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               cut.toUtf8().constData(), nullptr);
    if (rc != LXW_NO_ERROR)
        return Fail(QString::fromUtf8(lxw_strerror(rc)));
    return true;
}

bool CXlsxWorkbook::WriteNumber(int row, int column, double value, const QString& numberFormat)
{
    if (!CheckCell(row, column))
        return false;
    lxw_format*& format = m_formats[numberFormat];
    if (!format) {
        format = workbook_add_format(m_workbook);
        if (!format)
            return Fail(QStringLiteral("Formát %1 sa nepodarilo vytvoriť.").arg(numberFormat));
        format_set_num_format(format, numberFormat.toUtf8().constData());
    }
    const lxw_error rc = worksheet_write_number(m_worksheet, static_cast<lxw_row_t>(row),
                                                static_cast<lxw_col_t>(column), value, format);
    if (rc != LXW_NO_ERROR)
        return Fail(QString::fromUtf8(lxw_strerror(rc)));
    return true;
}

bool CXlsxWorkbook::SetColumnWidth(int column, double width)
{
    if (!IsOpen())
        return Fail(QStringLiteral("Zošit nie je otvorený."));
    if (column < 0 || column >= kMaxColumns || width < 0)
        return Fail(QStringLiteral("Stĺpec %1 je mimo hárka.").arg(column));
    // Applied once at Close: the library keeps every call, not the last one per column.
    m_widths[column] = width;
    return true;
}

bool CXlsxWorkbook::Close()
{
    if (!IsOpen())
        return Fail(QStringLiteral("Zošit nie je otvorený."));
    for (const auto& [column, width] : m_widths) {
        const auto col = static_cast<lxw_col_t>(column);
        worksheet_set_column(m_worksheet, col, col, width, nullptr);
    }
    m_widths.clear();
    m_formats.clear();
    m_worksheet = nullptr;
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr;
    lxw_error rc = LXW_NO_ERROR;
    int err = 0;
    {
        const CNumericLocaleC numbers;
        // The library frees the workbook whether or not it could write it.
        // A failed file operation leaves the system's reason in errno (a full
        // disk), which says more than the library's own words.
        errno = 0;
        rc = workbook_close(workbook);
        err = errno;
    }
    if (rc != LXW_NO_ERROR) {
        const QString text =
            QStringLiteral("Zošit %1 sa nepodarilo zapísať: %2")
                .arg(m_path, IsFileError(rc) && err != 0 ? SystemCauseText(err)
                                                         : QString::fromUtf8(lxw_strerror(rc)));
        Discard();
        return Fail(text);
    }
    m_bFileCreated = false;
    return true;
}

void CXlsxWorkbook::Discard()
{
    if (m_workbook)
        lxw_workbook_free(m_workbook);
    m_workbook = nullptr;
    m_worksheet = nullptr;
    m_widths.clear();
    m_formats.clear();
    if (m_bFileCreated)
        QFile::remove(m_path);
    m_bFileCreated = false;
}
