#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QPrinter;
class QWidget;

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

// A print into a file, written whole or not at all. While it lives, a
// printer given a file's name (a PDF) prints into memory, as its own writer
// says nothing of a disk that fills; Commit writes the print beside that name
// and gives it the name only when whole. A print on paper passes through.
class CFilePrint
{
public:
    explicit CFilePrint(QPrinter& printer);
    ~CFilePrint();
    CFilePrint(const CFilePrint&) = delete;
    CFilePrint& operator=(const CFilePrint&) = delete;

    // After the painting has ended. False, ErrorText saying why, when the
    // file could not be written whole: whatever had that name stays as it was.
    bool Commit();
    // The message naming the file and the cause.
    const QString& ErrorText() const { return m_strError; }

private:
    void Fail(const QString& cause);

    QPrinter& m_printer;
    QString m_strTarget; // empty: no print into a file
    std::unique_ptr<QFile> m_memory;
    QString m_strError;
};

// Paints by `paint` on `printer`, a print into a file as CFilePrint writes
// it; a file that could not be written is said to the user over `parent`.
// False then.
bool PrintWhole(QPrinter& printer, const std::function<void(QPrinter&)>& paint, QWidget* parent);
