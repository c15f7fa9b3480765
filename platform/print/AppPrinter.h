#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <QStringList>

class QPrinter;

// The part of the printer settings a print dialog keeps its own copy of:
// orientation and paper as the old device-mode codes, copies and collation.
struct CDevMode
{
    short dmOrientation = 1; // 1 portrait, 2 landscape
    short dmPaperSize = 9;   // 9 = A4 ...
    short dmCopies = 1;
    bool dmCollate = false;

    bool operator==(const CDevMode&) const = default;
};

// The application's printer settings, read by every list print: the chosen
// printer (a printer the system lists, or printing to a PDF file), copies
// and collation, orientation and paper as the old device-mode codes
// (orientation 1 portrait, 2 landscape; paper 9 = A4 ...).
class CAppPrinter
{
public:
    static CAppPrinter& Instance();

    // There is always a printer: without one installed, printing goes to a PDF file.
    bool HasDefaultPrinter() const { return true; }
    // Whether the system lists a printer (tests may pretend one or none).
    bool HasSystemPrinter() const;
    void SetPretendPrinter(int pretend); // -1 real, 0 none, 1 one

    // The printers the system lists (none while pretending there is none).
    QStringList SystemPrinters() const;
    // The caption of printing to a PDF file in the printer choices.
    static QString PdfPrinterCaption();

    // The chosen printer's name; empty while printing goes to a PDF file.
    const QString& PrinterName() const { return m_strPrinter; }
    bool PrintsToPdf() const { return m_strPrinter.isEmpty(); }
    // A name the system does not list falls back to printing to a PDF file.
    void SetPrinterName(const QString& name);

    short Orientation() const { return m_devMode.dmOrientation; }
    short PaperSize() const { return m_devMode.dmPaperSize; }
    short Copies() const { return m_devMode.dmCopies; }
    bool Collate() const { return m_devMode.dmCollate; }
    void SetOrientation(short orientation) { m_devMode.dmOrientation = orientation == 2 ? 2 : 1; }
    void SetPaperSize(short paper) { m_devMode.dmPaperSize = paper; }
    void SetCopies(short copies) { m_devMode.dmCopies = copies < 1 ? 1 : copies; }
    void SetCollate(bool collate) { m_devMode.dmCollate = collate; }
    const CDevMode& DevMode() const { return m_devMode; }

    // Orientation and paper into the settings at once.
    void SetOrientationAndPaper(short orientation, short paper);
    // Chooses the paper and returns its physical size in whole millimetres.
    QSize SelectPaper(short paper);

    QPageLayout PageLayout() const { return LayoutOf(m_devMode); }
    // The whole paper of these settings, without margins.
    static QPageLayout LayoutOf(const CDevMode& devMode);
    // The paper codes a user chooses from, each size once.
    static QList<int> PaperCodes();
    // The physical size of a paper in whole millimetres.
    static QSize PaperSizeMm(int code);
    // A printer set up as these settings say (`pdfFile`: where a PDF goes).
    void SetUpPrinter(QPrinter& printer, const QString& pdfFile = QString()) const;

    static QPageSize PageSizeFromCode(int code);
    static int CodeFromPageSize(const QPageSize& size);

private:
    CAppPrinter();

    CDevMode m_devMode;
    QString m_strPrinter;
    int m_nPretend = -1;
};
