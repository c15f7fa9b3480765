#include "platform/print/AppPrinter.h"

#include <QPrinterInfo>

namespace {

struct PaperCode
{
    int code;
    QPageSize::PageSizeId id;
};

// The device-mode paper codes the program stores, and their page sizes.
constexpr PaperCode kPapers[] = {
    {1, QPageSize::Letter}, {3, QPageSize::Tabloid}, {4, QPageSize::Ledger}, {5, QPageSize::Legal},
    {7, QPageSize::Executive}, {8, QPageSize::A3}, {9, QPageSize::A4}, {10, QPageSize::A4},
    {11, QPageSize::A5}, {12, QPageSize::B4}, {13, QPageSize::B5}, {19, QPageSize::Envelope9},
    {20, QPageSize::Comm10E}, {27, QPageSize::EnvelopeDL}, {28, QPageSize::EnvelopeC5},
    {29, QPageSize::EnvelopeC3}, {30, QPageSize::EnvelopeC4}, {31, QPageSize::EnvelopeC6},
    {34, QPageSize::EnvelopeB4}, {35, QPageSize::EnvelopeB5}, {36, QPageSize::EnvelopeB6},
    {37, QPageSize::EnvelopeMonarch}, {66, QPageSize::A2}, {70, QPageSize::A6},
};

} // namespace

CAppPrinter& CAppPrinter::Instance()
{
    static CAppPrinter printer;
    return printer;
}

bool CAppPrinter::HasDefaultPrinter() const
{
    if (m_nPretend >= 0)
        return m_nPretend > 0;
    return !QPrinterInfo::defaultPrinter().isNull();
}

QPageLayout CAppPrinter::PageLayout() const
{
    return QPageLayout(PageSizeFromCode(m_nPaperSize),
                       m_nOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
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
