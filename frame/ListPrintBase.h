#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CListViewEx;
class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

// The record route of the lists that print record by record (the framework's
// print 57607, direct print 57608 and preview 57609). The printing folder
// registers it (CSubsystemRegistry::RegisterExtension); every list view asks
// it whether the commands are enabled and hands them to it.
struct ListPrintRoute
{
    // The list prints by record and the user may print it.
    std::function<bool(CListViewEx&)> enabled;
    std::function<void(CListViewEx&, unsigned id)> run;
};

// Adds the three print commands to a list view's handlers (through the route).
void InstallListPrintCommands(CListViewEx& view);

// One laid-out piece of a printed list: a cell of text in its rectangle
// (device units of the page), drawn bold when it is a caption.
struct PrintLine
{
    QString text;
    QRect rc;
    int format = 0; // Qt::AlignmentFlag | Qt::TextFlag
    bool bold = false;
    int nRunOn = 0; // how far right of rc a word wider than the cell may print
};
using PrintLineList = std::vector<PrintLine>;

// The lines a cell's text prints as in a cell nWidth wide (device units of
// `device`): broken at its line breaks and blanks within nWidth, and a word
// wider than the cell broken inside it, so that every character prints; at
// least one line. A paragraph that fits the cell and nRunOn more (free space
// after the cell) prints whole on one line, and a word wider than the cell
// runs on as far before it breaks; with 0 both break at the cell's edge.
// The layout counts a cell's height by it and the drawing draws by it, so the
// two cannot disagree.
QStringList CellTextLines(const QString& text, const QFont& font, const QPaintDevice* device, int nWidth,
                          int nRunOn = 0);
// Draws a cell's text in `font` as CellTextLines breaks it, a line height
// apart: from the cell's top, or centred in its height (Qt::AlignVCenter).
// A cell without width prints nothing.
void DrawCellText(QPainter& painter, const QRect& rc, int format, const QString& text, const QFont& font,
                  int nLineHeight, int nRunOn = 0);

// A label sheet in device units.
struct ListLabelLayout
{
    int nColumns = 0, nRows = 0;
    int nLeftOffset = 0, nTopOffset = 0, nPitchHorz = 0, nPitchVert = 0;
    int nWidth = 0, nHeight = 0;
    int nInnerLeft = 0, nInnerTop = 0, nInnerRight = 0, nInnerBottom = 0;
};

// An envelope in device units (the font size in tenths of a point).
struct ListEnvelopeLayout
{
    int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    int nAddressLeft = 0, nAddressTop = 0;
    int nRetLeft = 0, nRetTop = 0;
    bool bReturnAddress = false;
    QString strReturnAddress; // lines separated by CR LF
    bool bRotated = false;
    QString strFontName;
    long nFontSize = 0;
};

// One header or footer line as the print dialog leaves it.
struct ListPrintBand
{
    QString strText;
    int nAlign = 1; // 0 left, 1 centre, other right
    bool bOn = false;
    bool bDate = false;
    bool bPage = false;
};

// What a list printout is made of, copied from the print dialog when a print starts.
struct ListPrintOptions
{
    QFont font;
    ListPrintBand header;
    ListPrintBand footer;
    std::array<int, 4> margins{1000, 1000, 1000, 1000}; // 0.01 mm: left, top, right, bottom
    bool bLabels = false;
    bool bEnvelope = false;
};

// The metrics and state of one printing pass, in the pass's device units.
class CListPrintContext
{
public:
    int m_nLineHeight = 0;
    int m_nLinesPerPage = 0;
    int m_nLastPage = 1;
    bool m_bEnd = false;
    int m_nPageHeight = 0;
    int m_nMaxCharWidth = 0;
    int m_nAveCharWidth = 0;
    QFont m_fontText;
    QFont m_fontBold;
    std::vector<unsigned> m_arrPageRecords; // records drawn per page, index page - 1
    std::array<int, 4> m_rcMargins{};       // left, top, right, bottom
    ListPrintBand m_header;
    ListPrintBand m_footer;
    std::unique_ptr<ListLabelLayout> m_pLabels;
    std::unique_ptr<ListEnvelopeLayout> m_pEnvelope;

    QPaintDevice* m_pDevice = nullptr;
    bool m_bPreview = false;
    int m_nCurPage = 1;
    int m_nMaxPage = 0x7fff;
    QRect m_rcDraw;  // the page's drawing rectangle
    int m_nTopY = 0; // the layout's origin: line n of the page starts at m_nTopY + n * m_nLineHeight
};

// The job that gives a printed list its records (CRecordPrintJob).
class IListPrintJob
{
public:
    virtual ~IListPrintJob() = default;
    // A new pass lays out in the context's units.
    virtual void Setup(CListPrintContext& context) = 0;
    // Lays the next record out from line `nLine` on, advancing it; S_OK,
    // DB_S_ENDOFROWSET when no record is left, or a failure.
    virtual long FormatRecords(int& nLine, int nLastLine, PrintLineList& lines, int nListType) = 0;
    // The column captions under the page header; moves `rc` below them.
    virtual void DrawHeadings(QPainter& painter, QRect& rc, int nListType) = 0;
    virtual long ReadNextRecord(QString& text) = 0;
    // Positions the stream at the start of the context's current page (which
    // may become the first page not yet printed).
    virtual long SeekPageStart() = 0;
    virtual void SavePageStart() = 0;
    // The worker has written everything it will write.
    virtual bool WorkerEnded() const = 0;
};

// Prints a list page by page from its job: a plain list with header and
// footer, a sheet of labels or one envelope per page. A pass paints every
// page onto a printer (printing, or a preview's printer).
class CListPrintBase
{
public:
    explicit CListPrintBase(int nListType) : m_nListType(nListType) {}
    virtual ~CListPrintBase();

    // Builds the pass's context from the options for this device.
    virtual void BeginPrinting(QPaintDevice& device, bool bPreview);
    // Deletes the job and the context.
    virtual void EndPrinting();
    // After a preview the dialog started: true when the dialog is to come back.
    virtual bool EndPrintPreview();
    // Shows the print dialog; true to go on printing.
    virtual bool PreparePrinting() { return true; }
    // Whether page nPage is to be printed.
    virtual bool PrepareDC(int nPage);
    virtual void PrintPage(QPainter& painter, int nPage);
    virtual void PrintHeader(QPainter& painter, QRect& rc);
    virtual void PrintFooter(QPainter& painter, const QRect& rc);
    virtual long FormatLines(int& nLine, int nLastLine, PrintLineList& lines);
    virtual void DrawLines(QPainter& painter, PrintLineList& lines);
    virtual void DrawCell(QPainter& painter, const PrintLine& cell);
    virtual void DrawEnvelope(QPainter& painter, const PrintLine& cell);
    virtual long GetNextRecordText(int nIndex, QString& text);
    virtual void DrawPageFrame(QPainter& painter);
    // How the dialog was left: a preview asked by its button sets the flag.
    virtual int OnPrintDialogClosed(int nResult, bool bPreviewButton);

    // One pass over the printer: BeginPrinting, every page, the context kept.
    // Returns the number of pages.
    int PrintPass(QPagedPaintDevice& device, bool bPreview);

    // The lines of a text in reverse order (CR LF between them).
    static QString ReverseLines(const QString& text);
    // "Dátum: dd.MM.yyyy" (as the lists write a day) and "Strana: %d" joined by ", " as switched on.
    static QString DatePageText(bool bDate, bool bPage, int nPage);

    CListPrintContext* Context() const { return m_pContext.get(); }
    IListPrintJob* Job() const { return m_pJob.get(); }
    ListPrintOptions m_options;
    // Filled by the route before a pass when labels or an envelope are printed;
    // converted for each pass's device by the function given.
    std::function<void(QPaintDevice&, CListPrintContext&)> m_fnMedia;

protected:
    // Page nPage is the printout's last.
    void EndAt(int nPage);

    int m_nListType;
    bool m_bPreviewFromDialog = false;
    std::unique_ptr<IListPrintJob> m_pJob;
    std::unique_ptr<CListPrintContext> m_pContext;
};
