#include "platform/automation/XlsxWorkbook.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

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
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail(QStringLiteral("Súbor %1 sa nepodarilo vytvoriť: %2.")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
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

bool CXlsxWorkbook::WriteString(int row, int column, const QString& text)
{
    if (!IsOpen())
        return Fail(QStringLiteral("Zošit nie je otvorený."));
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return Fail(QStringLiteral("Bunka (%1, %2) je mimo hárka.").arg(row).arg(column));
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
    m_worksheet = nullptr;
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr;
    // The library frees the workbook whether or not it could write it.
    const lxw_error rc = workbook_close(workbook);
    if (rc != LXW_NO_ERROR) {
        const QString text = QStringLiteral("Zošit %1 sa nepodarilo zapísať: %2")
                                 .arg(m_path, QString::fromUtf8(lxw_strerror(rc)));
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
    if (m_bFileCreated)
        QFile::remove(m_path);
    m_bFileCreated = false;
}
