#include "frame/ListPrintBase.h"

#include "core/CellFormat.h"
#include "core/SubsystemRegistry.h"
#include "frame/ListViewEx.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"
#include "resources/CommandIds.h"

#include <QDate>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

const QColor kGrey(192, 192, 192);

int Bottom(const QRect& rc)
{
    return rc.top() + rc.height();
}

int ToDevice(int hundredthsMm, int dpi)
{
    return static_cast<int>(static_cast<long long>(hundredthsMm) * dpi / 2540);
}

int AlignOf(int nAlign)
{
    return nAlign == 0 ? Qt::AlignLeft : nAlign == 1 ? Qt::AlignHCenter : Qt::AlignRight;
}

// The height of a line of `font` on `device` (the list's text, a label set smaller, an envelope's).
int LineHeightOf(const QFont& font, const QPaintDevice* device)
{
    return std::max(1, QFontMetrics(font, device).lineSpacing());
}

// Where on the paper the device paints its origin: a printer not set to the
// full page paints from the corner of the area it can print, which starts
// its margins in from the paper's edge.
QPoint PaperOrigin(const QPaintDevice* device)
{
    const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device);
    if (!paged)
        return {};
    return paged->pageLayout().paintRectPixels(device->logicalDpiX()).topLeft();
}

void DottedFrame(QPainter& painter, const QRect& rc)
{
    painter.save();
    painter.setPen(QPen(kGrey, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rc);
    painter.restore();
}

} // namespace

namespace {

QString TrimmedRight(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// A word broken into pieces of at most nWidth (at least one character each).
QStringList WordPieces(const QString& word, const QFont& font, const QPaintDevice* device, int nWidth)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    QTextLayout layout(word, font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList pieces;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(nWidth);
        pieces << word.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return pieces;
}

// Breaks a paragraph wider than its cell: at blanks (and the other places a
// line may break) within nWidth; a word wider than that alone breaks where
// it would pass nWidth + nRunOn, and what is left of it, when it fits the
// cell, goes on with the words after it.
void AppendParagraphLines(const QString& paragraph, const QFont& font, const QPaintDevice* device, int nWidth,
                          int nRunOn, QStringList& lines)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (qsizetype from = 0; from >= 0 && from < paragraph.size();) {
        const QString rest = paragraph.mid(from);
        QTextLayout layout(rest, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        qsizetype restart = -1;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(nWidth);
            const QString piece = TrimmedRight(rest.mid(line.textStart(), line.textLength()));
            if (line.naturalTextWidth() <= nWidth) {
                lines << piece;
                continue;
            }
            // Alone on its line and still too wide: a word wider than the cell.
            const QStringList pieces = WordPieces(piece, font, device, nWidth + std::max(0, nRunOn));
            lines << pieces.mid(0, pieces.size() - 1);
            const QString& last = pieces.back();
            if (pieces.size() == 1 || QFontMetricsF(font, device).horizontalAdvance(last) > nWidth) {
                lines << last;
                continue;
            }
            restart = from + line.textStart() + piece.size() - last.size();
            break;
        }
        layout.endLayout();
        from = restart;
    }
}

} // namespace

QStringList CellTextLines(const QString& text, const QFont& font, const QPaintDevice* device, int nWidth,
                          int nRunOn)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Most cells fit their column, or it and the room after it, whole: measured
    // once, laid out only when not.
    const QFontMetricsF metrics(font, device);
    const int nWhole = nWidth + std::max(0, nRunOn);
    QStringList lines;
    for (const QString& paragraph : s.split(QLatin1Char('\n'))) {
        if (nWidth <= 0 || paragraph.isEmpty() || metrics.horizontalAdvance(paragraph) <= nWhole)
            lines << paragraph;
        else
            AppendParagraphLines(paragraph, font, device, nWidth, nRunOn, lines);
    }
    return lines;
}

void DrawCellText(QPainter& painter, const QRect& rc, int format, const QString& text, const QFont& font,
                  int nLineHeight, int nRunOn)
{
    if (rc.width() <= 0)
        return;
    painter.setFont(font);
    const QStringList lines = CellTextLines(text, font, painter.device(), rc.width(), nRunOn);
    int y = rc.top();
    if (format & Qt::AlignVCenter)
        y += (rc.height() - static_cast<int>(lines.size()) * nLineHeight) / 2;
    // Each piece fits its cell, or the room after it, as measured: nothing to wrap, nothing to clip.
    const int flags =
        (format & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    for (const QString& line : lines) {
        painter.drawText(QRect(rc.left(), y, rc.width(), nLineHeight), flags, line);
        y += nLineHeight;
    }
}

void InstallListPrintCommands(CListViewEx& view)
{
    auto route = [] { return CSubsystemRegistry::Instance().Extension<ListPrintRoute>(); };
    // "Pohľad pre tlačou" (32800) of the File menu is the preview of a list that prints.
    for (unsigned id : {cmd::FilePrint, cmd::FilePrintDirect, cmd::FilePrintPreview, cmd::Preview}) {
        const unsigned runAs = id == cmd::Preview ? cmd::FilePrintPreview : id;
        view.OnCommand(id, [&view, runAs, route] {
            const ListPrintRoute* r = route();
            if (r && r->enabled && r->run && r->enabled(view))
                r->run(view, runAs);
        });
        view.CCmdTarget::OnUpdate(id, [&view, route](CCmdUI& ui) {
            const ListPrintRoute* r = route();
            ui.Enable(r && r->enabled && r->enabled(view));
        });
    }
}

CListPrintBase::~CListPrintBase() = default;

QString CListPrintBase::ReverseLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    std::reverse(lines.begin(), lines.end());
    return lines.join(QStringLiteral("\r\n"));
}

QString CListPrintBase::DatePageText(bool bDate, bool bPage, int nPage)
{
    QString s;
    if (bDate)
        s = QStringLiteral("Dátum: %1").arg(CellFormat::DateFourDigitYear(QDate::currentDate()));
    if (bPage) {
        if (!s.isEmpty())
            s += QStringLiteral(", ");
        s += QStringLiteral("Strana: %1").arg(nPage);
    }
    return s;
}

void CListPrintBase::BeginPrinting(QPaintDevice& device, bool bPreview)
{
    m_pContext = std::make_unique<CListPrintContext>();
    CListPrintContext& ctx = *m_pContext;
    ctx.m_pDevice = &device;
    ctx.m_bPreview = bPreview;
    ctx.m_fontText = m_options.font;
    ctx.m_fontBold = m_options.font;
    ctx.m_fontBold.setBold(true);

    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    ctx.m_rcMargins = {ToDevice(m_options.margins[0], dpiX), ToDevice(m_options.margins[1], dpiY),
                       ToDevice(m_options.margins[2], dpiX), ToDevice(m_options.margins[3], dpiY)};

    const QFontMetrics fm(ctx.m_fontText, &device);
    ctx.m_nLineHeight = LineHeightOf(ctx.m_fontText, &device);
    ctx.m_nMaxCharWidth = fm.maxWidth();
    ctx.m_nAveCharWidth = fm.averageCharWidth();
    ctx.m_nPageHeight = device.height();
    ctx.m_rcDraw = QRect(0, 0, device.width(), device.height());
    ctx.m_nLinesPerPage =
        (ctx.m_nPageHeight - ctx.m_rcMargins[1] - ctx.m_rcMargins[3]) / ctx.m_nLineHeight - 1;

    ctx.m_header = m_options.header;
    ctx.m_footer = m_options.footer;
    if (ctx.m_header.bOn)
        --ctx.m_nLinesPerPage;
    if (ctx.m_footer.bOn)
        --ctx.m_nLinesPerPage;

    if (m_fnMedia)
        m_fnMedia(device, ctx);
    if (ctx.m_pEnvelope) {
        // The envelope's own font draws the return address.
        ctx.m_fontBold = QFont(ctx.m_pEnvelope->strFontName);
        if (ctx.m_pEnvelope->nFontSize > 0)
            ctx.m_fontBold.setPointSizeF(ctx.m_pEnvelope->nFontSize / 10.0);
    }
    if (m_pJob)
        m_pJob->Setup(ctx);
}

void CListPrintBase::EndPrinting()
{
    try {
        m_pJob.reset();
    } catch (...) {
        // Whatever the job's end raises, the printing is over.
    }
    m_pContext.reset();
}

bool CListPrintBase::EndPrintPreview()
{
    if (!m_bPreviewFromDialog)
        return false;
    m_bPreviewFromDialog = false;
    return true;
}

int CListPrintBase::OnPrintDialogClosed(int nResult, bool bPreviewButton)
{
    if (nResult == 0 && bPreviewButton)
        m_bPreviewFromDialog = true;
    return nResult;
}

bool CListPrintBase::PrepareDC(int nPage)
{
    if (!m_pContext)
        return false;
    return !(m_pContext->m_bEnd && m_pContext->m_nLastPage < nPage);
}

void CListPrintBase::PrintPage(QPainter& painter, int nPage)
{
    CListPrintContext& ctx = *m_pContext;
    ctx.m_nCurPage = nPage;
    painter.setFont(ctx.m_fontText);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int H = ctx.m_nLineHeight;

    if (m_pJob)
        m_pJob->SeekPageStart();
    nPage = ctx.m_nCurPage;
    const int nFirstLine = (nPage - 1) * ctx.m_nLinesPerPage + 1;
    const bool bPlain = !ctx.m_pLabels && !ctx.m_pEnvelope;
    if (ctx.m_bPreview && bPlain)
        DrawPageFrame(painter);

    const int nLeft = ctx.m_rcMargins[0];
    const int nRight = ctx.m_rcDraw.right() + 1 - ctx.m_rcMargins[2];
    QRect rcHeader(nLeft, ctx.m_rcMargins[1], nRight - nLeft, H);
    int nHeaderLines = 0;
    int nAreaTop = ctx.m_rcMargins[1];
    if (bPlain && ctx.m_header.bOn) {
        const int nTop = rcHeader.top();
        PrintHeader(painter, rcHeader);
        // Whole lines, rounded up: the half lines around the headings must
        // not let the first row climb into them when the line height is odd.
        nHeaderLines = (Bottom(rcHeader) - nTop + H - 1) / H;
        nAreaTop = nTop + nHeaderLines * H;
    }
    // Line nFirstLine lands at the top of this page's line area.
    ctx.m_nTopY = nAreaTop - nFirstLine * H;

    unsigned nRecords = 0;
    long hr = S_OK;
    int nNextRecord = 0; // a sheet's or envelope's next record: the first of the next page
    // A sheet's labels and an envelope are measured from the paper's edge,
    // whatever margins the printer keeps (what it cannot print, it leaves out).
    painter.save();
    if (!bPlain)
        painter.translate(-PaperOrigin(painter.device()));
    if (ctx.m_pLabels) {
        const ListLabelLayout& lab = *ctx.m_pLabels;
        const int nPerPage = lab.nColumns * lab.nRows;
        nNextRecord = nPage * nPerPage;
        for (int k = 0; k < nPerPage; ++k) {
            QString text;
            hr = GetNextRecordText((nPage - 1) * nPerPage + k, text);
            if (hr != S_OK)
                break;
            PrintLine cell;
            cell.text = text;
            const int col = k % lab.nColumns;
            const int row = k / lab.nColumns;
            cell.rc = QRect(lab.nLeftOffset + lab.nInnerLeft + col * lab.nPitchHorz,
                            lab.nTopOffset + lab.nInnerTop + row * lab.nPitchVert,
                            std::max(1, lab.nWidth - lab.nInnerLeft - lab.nInnerRight),
                            std::max(1, lab.nHeight - lab.nInnerTop - lab.nInnerBottom));
            cell.format = Qt::AlignLeft | Qt::AlignTop;
            DrawCell(painter, cell);
            ++nRecords;
        }
    } else if (ctx.m_pEnvelope) {
        const ListEnvelopeLayout& env = *ctx.m_pEnvelope;
        nNextRecord = nPage;
        QString text;
        hr = GetNextRecordText(nPage - 1, text);
        if (hr == S_OK) {
            PrintLine cell;
            cell.text = text;
            if (!env.bRotated)
                cell.rc.setCoords(env.nLeft + env.nAddressLeft, env.nTop + env.nAddressTop,
                                  env.nLeft + env.nWidth - 1, env.nTop + env.nHeight - 1);
            else // turned: the address's corner mirrored through the envelope's centre
                cell.rc.setCoords(env.nLeft + env.nWidth - env.nAddressLeft,
                                  env.nTop + env.nHeight - env.nAddressTop - H, env.nLeft, env.nTop);
            cell.format = Qt::AlignLeft | Qt::AlignTop;
            DrawEnvelope(painter, cell);
            ++nRecords;
        }
    } else {
        const int nLastLine = nFirstLine + ctx.m_nLinesPerPage - nHeaderLines;
        int nLine = nFirstLine;
        PrintLineList lines;
        while (nLine < nLastLine) {
            const int nBefore = nLine;
            hr = FormatLines(nLine, nLastLine, lines);
            if (hr != S_OK)
                break;
            if (nLine <= nLastLine)
                DrawLines(painter, lines);
            lines.clear();
            ++nRecords;
            if (nLine == nBefore)
                break; // nothing fitted: the rest goes on the next page
        }
    }
    painter.restore();
    // A record that is not there ends a sheet or envelope for good (the reader
    // waits for the worker); a line the layout cannot place ends the printout
    // as the end of the data does.
    if (hr != S_OK && (!bPlain || Failed(hr) || !m_pJob || m_pJob->WorkerEnded()))
        EndAt(nPage);
    if (ctx.m_arrPageRecords.size() < static_cast<size_t>(nPage))
        ctx.m_arrPageRecords.resize(static_cast<size_t>(nPage));
    ctx.m_arrPageRecords[static_cast<size_t>(nPage - 1)] = nRecords;

    if (bPlain && ctx.m_footer.bOn) {
        const int nBottom = ctx.m_rcDraw.bottom() + 1 - ctx.m_rcMargins[3];
        PrintFooter(painter, QRect(nLeft, nBottom - H, nRight - nLeft, H));
    }
    painter.setFont(ctx.m_fontText);
    if (m_pJob)
        m_pJob->SavePageStart();
    // A sheet or envelope that took the last record is the last page: no
    // blank one follows. The look ahead reads past the start saved above,
    // where the next page seeks back to.
    if (!bPlain && hr == S_OK) {
        QString next;
        if (GetNextRecordText(nNextRecord, next) != S_OK)
            EndAt(nPage);
    }
}

void CListPrintBase::EndAt(int nPage)
{
    CListPrintContext& ctx = *m_pContext;
    ctx.m_nLastPage = nPage;
    ctx.m_bEnd = true;
    ctx.m_nMaxPage = nPage;
}

void CListPrintBase::PrintHeader(QPainter& painter, QRect& rc)
{
    CListPrintContext& ctx = *m_pContext;
    const int H = ctx.m_nLineHeight;
    painter.save();
    painter.setFont(ctx.m_fontBold);
    painter.drawText(rc, AlignOf(ctx.m_header.nAlign) | Qt::AlignVCenter, ctx.m_header.strText);
    painter.drawText(rc, Qt::AlignRight | Qt::AlignVCenter,
                     DatePageText(ctx.m_header.bDate, ctx.m_header.bPage, ctx.m_nCurPage));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(rc.left(), Bottom(rc), rc.left() + rc.width(), Bottom(rc));
    painter.restore();
    rc.setHeight(rc.height() + H);
    if (m_pJob) {
        rc.translate(0, H / 2);
        m_pJob->DrawHeadings(painter, rc, m_nListType);
        rc.translate(0, H / 2);
    }
}

void CListPrintBase::PrintFooter(QPainter& painter, const QRect& rc)
{
    CListPrintContext& ctx = *m_pContext;
    painter.save();
    painter.setFont(ctx.m_fontBold);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(rc.left(), rc.top(), rc.left() + rc.width(), rc.top());
    painter.drawText(rc, AlignOf(ctx.m_footer.nAlign) | Qt::AlignVCenter, ctx.m_footer.strText);
    painter.drawText(rc, Qt::AlignRight | Qt::AlignVCenter,
                     DatePageText(ctx.m_footer.bDate, ctx.m_footer.bPage, ctx.m_nCurPage));
    painter.restore();
}

long CListPrintBase::FormatLines(int& nLine, int nLastLine, PrintLineList& lines)
{
    if (!m_pJob)
        return CAppError::kFail;
    return m_pJob->FormatRecords(nLine, nLastLine, lines, m_nListType);
}

void CListPrintBase::DrawLines(QPainter& painter, PrintLineList& lines)
{
    CListPrintContext& ctx = *m_pContext;
    const int nRight = ctx.m_rcDraw.right() + 1 - ctx.m_rcMargins[2];
    bool bPrevBold = false;
    for (const PrintLine& line : lines) {
        if (line.bold && !bPrevBold) {
            painter.save();
            painter.setPen(QPen(kGrey, 1));
            painter.drawLine(line.rc.left(), Bottom(line.rc), nRight, Bottom(line.rc));
            painter.restore();
        }
        bPrevBold = line.bold;
        DrawCellText(painter, line.rc, line.format, line.text, line.bold ? ctx.m_fontBold : ctx.m_fontText,
                     ctx.m_nLineHeight, line.nRunOn);
    }
    lines.clear();
    painter.setFont(ctx.m_fontText);
}

namespace {

// Whether a block's lines in `font`, broken at nWidth, fit nHeight (the empty
// lines it ends with print nothing and take no room).
bool BlockFits(const QString& text, const QFont& font, const QPaintDevice* device, int nWidth, int nHeight)
{
    QStringList lines = CellTextLines(text, font, device, nWidth);
    while (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return static_cast<long long>(lines.size()) * LineHeightOf(font, device) <= nHeight;
}

// `font`, or when the block does not fit nWidth x nHeight in it, the largest
// smaller size (in tenths of a point, one point the least) in which it does.
QFont FittingFont(const QString& text, const QFont& font, const QPaintDevice* device, int nWidth, int nHeight)
{
    if (font.pointSizeF() <= 0 || BlockFits(text, font, device, nWidth, nHeight))
        return font;
    QFont fitting = font;
    fitting.setPointSizeF(1.0);
    QFont trial = font;
    for (int lo = 11, hi = static_cast<int>(std::ceil(font.pointSizeF() * 10)) - 1; lo <= hi;) {
        const int mid = (lo + hi) / 2;
        trial.setPointSizeF(mid / 10.0);
        if (BlockFits(text, trial, device, nWidth, nHeight)) {
            fitting = trial;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return fitting;
}

} // namespace

void CListPrintBase::DrawCell(QPainter& painter, const PrintLine& cell)
{
    CListPrintContext& ctx = *m_pContext;
    QRect rc = cell.rc;
    if (ctx.m_pLabels) {
        const ListLabelLayout& lab = *ctx.m_pLabels;
        const QRect rcLabel =
            cell.rc.adjusted(-lab.nInnerLeft, -lab.nInnerTop, lab.nInnerRight, lab.nInnerBottom);
        if (ctx.m_bPreview)
            DottedFrame(painter, rcLabel);
        // An address must print whole: a block too long for the printable
        // area runs on towards the label's bottom edge, and is set smaller
        // for this label when even that is too little.
        rc.setBottom(rcLabel.bottom());
    }
    const QFont font = FittingFont(cell.text, ctx.m_fontText, painter.device(), rc.width(), rc.height());
    DrawCellText(painter, rc, cell.format, cell.text, font, LineHeightOf(font, painter.device()));
    painter.setFont(ctx.m_fontText);
}

namespace {

// Draws text turned by 180 degrees: each line runs leftwards from the cell's
// left edge and the lines follow each other downwards, as a turned font does.
void DrawTurnedText(QPainter& painter, const QRect& rc, const QString& text, int H)
{
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        painter.save();
        painter.translate(rc.left(), rc.top() + i * H);
        painter.rotate(180);
        painter.drawText(QRect(0, 0, 100000, H), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, lines[i]);
        painter.restore();
    }
}

// Draws a block of an envelope from its first line's corner, broken where a
// line would pass the envelope's right edge (turned: its left edge).
void DrawEnvelopeBlock(QPainter& painter, const ListEnvelopeLayout& env, QPoint at, const QString& text,
                       const QFont& font, int H)
{
    if (!env.bRotated) {
        const QRect rc(at.x(), at.y(), env.nLeft + env.nWidth - at.x(), env.nTop + env.nHeight - at.y());
        DrawCellText(painter, rc, Qt::AlignLeft | Qt::AlignTop, text, font, H);
        return;
    }
    const int nWidth = at.x() - env.nLeft;
    if (nWidth <= 0)
        return;
    painter.setFont(font);
    const QStringList lines = CellTextLines(text, font, painter.device(), nWidth);
    DrawTurnedText(painter, QRect(at, QSize(1, 1)),
                   CListPrintBase::ReverseLines(lines.join(QStringLiteral("\r\n"))), H);
}

} // namespace

void CListPrintBase::DrawEnvelope(QPainter& painter, const PrintLine& cell)
{
    CListPrintContext& ctx = *m_pContext;
    const ListEnvelopeLayout& env = *ctx.m_pEnvelope;
    if (ctx.m_bPreview)
        DottedFrame(painter, QRect(env.nLeft, env.nTop, env.nWidth, env.nHeight));
    if (env.bReturnAddress) {
        const int H = LineHeightOf(ctx.m_fontBold, painter.device());
        const QPoint at = !env.bRotated ? QPoint(env.nLeft + env.nRetLeft, env.nTop + env.nRetTop)
                                        : QPoint(env.nLeft + env.nWidth - env.nRetLeft,
                                                 env.nTop + env.nHeight - env.nRetTop - H);
        DrawEnvelopeBlock(painter, env, at, env.strReturnAddress, ctx.m_fontBold, H);
    }
    DrawEnvelopeBlock(painter, env, cell.rc.topLeft(), cell.text, ctx.m_fontText, ctx.m_nLineHeight);
    painter.setFont(ctx.m_fontText);
}

long CListPrintBase::GetNextRecordText(int /*nIndex*/, QString& text)
{
    if (!m_pJob)
        return CAppError::kFail;
    return m_pJob->ReadNextRecord(text);
}

void CListPrintBase::DrawPageFrame(QPainter& painter)
{
    CListPrintContext& ctx = *m_pContext;
    QRect rc;
    rc.setCoords(ctx.m_rcDraw.left() + ctx.m_rcMargins[0], ctx.m_rcMargins[1],
                 ctx.m_rcDraw.right() - ctx.m_rcMargins[2], ctx.m_nPageHeight - ctx.m_rcMargins[3]);
    DottedFrame(painter, rc);
}

int CListPrintBase::PrintPass(QPagedPaintDevice& device, bool bPreview)
{
    BeginPrinting(device, bPreview);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    int nPage = 1;
    for (;;) {
        if (!PrepareDC(nPage))
            break;
        PrintPage(painter, nPage);
        if (!PrepareDC(nPage + 1))
            break;
        device.newPage();
        ++nPage;
    }
    painter.end();
    return nPage;
}
