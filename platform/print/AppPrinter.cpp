#include "platform/print/AppPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {

struct PaperCode
{
    int code;
    QPageSize::PageSizeId id;
};

// The device-mode paper codes the program stores, and their page sizes.
constexpr PaperCode kPapers[] = {
    {1, QPageSize::Letter},      {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},      {5, QPageSize::Legal},
    {7, QPageSize::Executive},   {8, QPageSize::A3},
    {9, QPageSize::A4},          {10, QPageSize::A4},
    {11, QPageSize::A5},         {12, QPageSize::B4},
    {13, QPageSize::B5},         {19, QPageSize::Envelope9},
    {20, QPageSize::Comm10E},    {27, QPageSize::EnvelopeDL},
    {28, QPageSize::EnvelopeC5}, {29, QPageSize::EnvelopeC3},
    {30, QPageSize::EnvelopeC4}, {31, QPageSize::EnvelopeC6},
    {34, QPageSize::EnvelopeB4}, {35, QPageSize::EnvelopeB5},
    {36, QPageSize::EnvelopeB6}, {37, QPageSize::EnvelopeMonarch},
    {66, QPageSize::A2},         {70, QPageSize::A6},
};

} // namespace

CAppPrinter::CAppPrinter()
{
    m_strPrinter = QPrinterInfo::defaultPrinterName();
}

CAppPrinter& CAppPrinter::Instance()
{
    static CAppPrinter printer;
    return printer;
}

void CAppPrinter::SetPretendPrinter(int pretend)
{
    m_nPretend = pretend;
    SetPrinterName(m_strPrinter);
}

bool CAppPrinter::HasSystemPrinter() const
{
    return !SystemPrinters().isEmpty();
}

QStringList CAppPrinter::SystemPrinters() const
{
    if (m_nPretend == 0)
        return {};
    return QPrinterInfo::availablePrinterNames();
}

QString CAppPrinter::PdfPrinterCaption()
{
    return QStringLiteral("Tlač do súboru PDF");
}

void CAppPrinter::SetPrinterName(const QString& name)
{
    m_strPrinter = SystemPrinters().contains(name) ? name : QString();
}

void CAppPrinter::SetOrientationAndPaper(short orientation, short paper)
{
    SetOrientation(orientation);
    SetPaperSize(paper);
}

QSize CAppPrinter::SelectPaper(short paper)
{
    SetPaperSize(paper);
    return PaperSizeMm(paper);
}

QList<int> CAppPrinter::PaperCodes()
{
    QList<int> codes;
    QList<QPageSize::PageSizeId> seen;
    for (const PaperCode& p : kPapers) {
        if (seen.contains(p.id))
            continue;
        seen << p.id;
        codes << p.code;
    }
    return codes;
}

QPageLayout CAppPrinter::LayoutOf(const CDevMode& devMode)
{
    return QPageLayout(PageSizeFromCode(devMode.dmPaperSize),
                       devMode.dmOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

QSize CAppPrinter::PaperSizeMm(int code)
{
    const QSizeF mm = PageSizeFromCode(code).size(QPageSize::Millimeter);
    // Whole millimetres from hundredths, as a printer reports them.
    const auto round = [](double v) {
        return static_cast<int>(std::floor((std::round(v * 100) + 50) * 0.01));
    };
    return {round(mm.width()), round(mm.height())};
}

void CAppPrinter::SetUpPrinter(QPrinter& printer, const QString& pdfFile) const
{
    if (PrintsToPdf()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(m_strPrinter);
    }
    printer.setPageLayout(PageLayout());
    printer.setCopyCount(m_devMode.dmCopies);
    printer.setCollateCopies(m_devMode.dmCollate);
}

QPageSize CAppPrinter::PageSizeFromCode(int code)
{
    for (const PaperCode& p : kPapers)
        if (p.code == code)
            return QPageSize(p.id);
    return QPageSize(QPageSize::A4);
}

int CAppPrinter::CodeFromPageSize(const QPageSize& size)
{
    for (const PaperCode& p : kPapers)
        if (p.id == size.id())
            return p.code;
    return 9;
}
