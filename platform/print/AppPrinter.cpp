/*
 * Holds the application's printer settings, puts them on a QPrinter, and makes a print into a file
 * appear whole or not at all. An empty printer name means PDF, and stored paper codes become Qt
 * page sizes through the kPapers table. PrintWhole wraps a painting in a CFilePrint: its
 * constructor diverts the output into memory, the paint function runs, and Commit checks the bytes
 * and saves them under the target name. The output file name must therefore be set before
 * PrintWhole, since an empty one is taken for a print on paper.
 */
#include "platform/print/AppPrinter.h"

#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cmath>
#include <sys/mman.h>
#include <unistd.h>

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

// With no system default the name is empty, which already selects printing to PDF.
CAppPrinter::CAppPrinter()
{
    m_strPrinter = QPrinterInfo::defaultPrinterName();
}

CAppPrinter& CAppPrinter::Instance()
{
    static CAppPrinter printer;
    return printer;
}

// Setting the name again checks it against the changed list. Pretending 0 empties the list and so
// clears the name; going back to -1 does not bring it back.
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

// Codes 9 and 10 are both A4; the first row wins, so 9 is offered and 10 is left out.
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

// Only orientation 2 gives landscape, any other value portrait, and an unknown paper code gives
// A4.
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
        // Adding 50 hundredths before the floor rounds to the nearest millimetre: 215.9 becomes
        // 21590, then 21640, then 216; 279.4 becomes 27940, then 27990, then 279.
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
    // Comes after the format and the printer name, so the layout and copies go to the output
    // finally chosen.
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

// A size missing from the table, such as a custom one, comes back as 9, so code and size do not
// always survive a round trip. The table's order matters here too: A4 gives 9 because that row
// stands before 10.
int CAppPrinter::CodeFromPageSize(const QPageSize& size)
{
    for (const PaperCode& p : kPapers)
        if (p.id == size.id())
            return p.code;
    return 9;
}

// The target name is copied before the body replaces it on the printer; Commit and the destructor
// need it to put it back.
CFilePrint::CFilePrint(QPrinter& printer) : m_printer(printer), m_strTarget(printer.outputFileName())
{
    if (m_strTarget.isEmpty())
        return;
    // Memory the printer opens by a name of this process only: nothing in a
    // folder another account could put a link in, no disk to fill.
    const int fd = ::memfd_create("vestoria-print", MFD_CLOEXEC);
    // Saved at once, because the calls that follow may overwrite errno.
    const int err = errno;
    auto memory = std::make_unique<QFile>();
    // Read-only is enough, as the printer writes through its own opening of the path. Once open
    // succeeds, the QFile owns the descriptor and closes it.
    if (fd < 0 || !memory->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        Fail(SystemCauseText(fd < 0 ? err : EBADF));
        if (fd >= 0)
            ::close(fd);
        // Nothing is printed where the file would be left broken.
        printer.setOutputFileName(QStringLiteral("/proc/self/fd/-1"));
        // m_memory stays null, which tells Commit to return false with the error text already set.
        return;
    }
    // The path leads to the memory only while the descriptor is open, so m_memory must outlive the
    // painting.
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(fd));
    m_memory = std::move(memory);
}

// Puts the real name back even when Commit was never reached, for instance because the painting
// threw.
CFilePrint::~CFilePrint()
{
    if (!m_strTarget.isEmpty())
        m_printer.setOutputFileName(m_strTarget);
}

void CFilePrint::Fail(const QString& cause)
{
    m_strError = QStringLiteral("Do súboru \"%1\" sa nepodarilo vytlačiť: %2.")
                     .arg(QDir::toNativeSeparators(m_strTarget), cause);
}

bool CFilePrint::Commit()
{
    if (m_strTarget.isEmpty())
        return true;
    if (!m_memory)
        return false;
    // Done before the checks, so that each failure below also leaves the printer with its real
    // file name.
    m_printer.setOutputFileName(m_strTarget);
    // A failed seek gives an empty array.
    const QByteArray pdf = m_memory->seek(0) ? m_memory->readAll() : QByteArray();
    if (m_memory->error() != QFile::NoError) {
        Fail(SystemCauseText(m_memory->errorString()));
        return false;
    }
    // A writer that stopped (a failed page, no memory) leaves no end of file.
    if (m_printer.printerState() == QPrinter::Error || m_printer.printerState() == QPrinter::Aborted ||
        !pdf.startsWith("%PDF") || !pdf.trimmed().endsWith("%%EOF")) {
        // An empty result ends here as well, since it does not start with %PDF. trimmed() drops
        // the line end that may follow %%EOF, which would otherwise make a whole file look cut
        // off.
        Fail(QStringLiteral("tlač sa nedokončila"));
        return false;
    }
    COfficeSaveFile file(m_strTarget);
    if (!file.Open() || !file.Write(pdf) || !file.Commit()) {
        Fail(file.ErrorString());
        return false;
    }
    return true;
}

// The paint function must end its painter before it returns, because the end of the PDF is written
// only then. For a print on paper Commit returns true at once and no message appears.
bool PrintWhole(QPrinter& printer, const std::function<void(QPrinter&)>& paint, QWidget* parent)
{
    CFilePrint file(printer);
    paint(printer);
    if (file.Commit())
        return true;
    ShowAppMessage(file.ErrorText(), mb::OK | mb::ICONERROR, parent);
    return false;
}
