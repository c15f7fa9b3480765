#include "frame/ExcelExport.h"

#include "core/Utilities.h"
#include "platform/automation/XlsxWorkbook.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

constexpr long kHeaderRow = 3;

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

void CExcelExport::WriteCell(const QString& text, long row, int column)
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
    // The apostrophe marked a text for the spreadsheet; every cell is text here.
    const QString value = text.startsWith(QLatin1Char('\'')) ? text.mid(1) : text;
    if (!m_pWorkbook->WriteString(static_cast<int>(row - 1), column - 1, value)) {
        ShowErrorBox(nullptr, m_pWorkbook->ErrorText(), __FILE__, __LINE__);
        Abandon();
        return;
    }
    int& chars = m_columnChars[column];
    chars = std::max(chars, CharacterCount(value));
}

void CExcelExport::SetTitle(const QString& text)
{
    if (!IsStarted())
        return;
    WriteCell(text, 1, 1);
}

void CExcelExport::SetHeader(const QString& text, bool first)
{
    WriteNext(text, kHeaderRow, first);
}

void CExcelExport::SetCell(const QString& text, long row, bool first)
{
    WriteNext(text, row, first);
}

void CExcelExport::WriteNext(const QString& text, long row, bool first)
{
    if (!IsStarted())
        return;
    const int column = first ? 1 : m_nCurrentColumn + 1;
    WriteCell(text, row, column);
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
