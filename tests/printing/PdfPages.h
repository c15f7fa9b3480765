#pragma once
// A printed PDF read back as a person sees it: its words with their boxes,
// its number of pages, a page rendered to pixels (poppler's tools) and
// whether a word shows whole there, judged by its own font's glyphs. Only
// in a look test (tests/support/LookTests.h).
#include "tests/support/LookTests.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

// A word of a PDF page and its box (points, y downwards).
struct PdfWord
{
    int page = 0;
    QString text;
    double top = 0, bottom = 0;
    double left = 0, right = 0;
    double pageWidth = 0;
};

// The words of a PDF with their boxes, as pdftotext finds them.
inline std::vector<PdfWord> PdfWords(const QString& file)
{
    RequireLookTest();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished(120000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression kTag(
        QStringLiteral("<page width=\"([^\"]*)\"|<word xMin=\"([^\"]*)\" yMin=\"([^\"]*)\" xMax=\"([^\"]*)\" "
                       "yMax=\"([^\"]*)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    double pageWidth = 0;
    for (auto it = kTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page "))) {
            ++page;
            pageWidth = m.captured(1).toDouble();
            continue;
        }
        QString text = m.captured(6);
        for (const auto& [entity, c] : {std::pair{"&lt;", "<"},
                                        {"&gt;", ">"},
                                        {"&quot;", "\""},
                                        {"&apos;", "'"},
                                        {"&#39;", "'"},
                                        {"&amp;", "&"}})
            text.replace(QString::fromLatin1(entity), QString::fromLatin1(c));
        words.push_back({page, text, m.captured(3).toDouble(), m.captured(5).toDouble(),
                         m.captured(2).toDouble(), m.captured(4).toDouble(), pageWidth});
    }
    return words;
}

// How many pages a PDF has, blank ones too.
inline int PdfPageCount(const QString& file)
{
    RequireLookTest();
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    static const QRegularExpression kPages(QStringLiteral("^Pages:\\s*(\\d+)"),
                                           QRegularExpression::MultilineOption);
    return kPages.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// The pages of a PDF as pdftoppm renders them, in grey at `dpi`; element 0 is page 1.
inline std::vector<QImage> PdfPageImages(const QString& file, int dpi)
{
    RequireLookTest();
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
             file, dir.filePath(QStringLiteral("page"))});
    p.waitForFinished(300000);
    std::vector<QImage> pages;
    // Named page-1.png or page-01.png ..., by the number of pages.
    for (const QString& name :
         QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

// The ascent and descent a PDF's font descriptor states for `font`, in its
// pixels: its horizontal header's, as Qt's PDF writer takes them, or, where
// the header has none, the font's own.
inline std::pair<double, double> DescriptorAscentDescent(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.fontTable("hhea");
    if (hhea.size() >= 8) {
        const double ascent = qFromBigEndian<qint16>(hhea.constData() + 4);
        const double descent = -qFromBigEndian<qint16>(hhea.constData() + 6);
        const double perUnit = raw.pixelSize() / raw.unitsPerEm();
        if (ascent != 0 || descent != 0)
            return {ascent * perUnit, descent * perUnit};
    }
    return {raw.ascent(), raw.descent()};
}

// A word as its font prints it (points, y downwards): `font` is the font the
// word printed in, resolved as the program resolves it, at any size (the
// box gives the size). pdftotext's box runs along the pen's advance from the
// word's start and spans the font's descriptor ascent and descent around its
// baseline; a word turned by 180 degrees starts at its box's right, its
// ascent below the baseline.
struct PrintedWord
{
    QRectF ink;         // where its own glyphs draw
    double lineTop = 0; // the top of its line as the font lays lines out (its ascent from the baseline)
    double em = 0;
    QString fault; // why it cannot have printed in the font (empty when it can)
};

inline PrintedWord InFont(const PdfWord& w, const QFont& font, bool bTurned = false)
{
    constexpr double kEm = 1000; // pixels: the outlines' own measures, no hinting
    QFont big(font);
    big.setPixelSize(static_cast<int>(kEm));
    big.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(big);
    const double advance = metrics.horizontalAdvance(w.text);
    const auto [ascent, descent] = DescriptorAscentDescent(big);
    const double width = w.right - w.left, height = w.bottom - w.top;
    const double scale = advance > 0 ? width / advance : 0;
    if (scale <= 0 || std::abs((ascent + descent) * scale - height) > 0.05 * height)
        return {{},
                0,
                0,
                QStringLiteral("not printed in %1 as its box is %2 x %3 pt")
                    .arg(QFontInfo(big).family())
                    .arg(width)
                    .arg(height)};
    const QRectF glyphs = metrics.tightBoundingRect(w.text);
    // Along the word (u from its start) and up from its baseline (v), onto the page.
    const int sign = bTurned ? -1 : 1;
    const double startX = bTurned ? w.right : w.left;
    const double baseline = bTurned ? w.bottom - ascent * scale : w.top + ascent * scale;
    const auto at = [&](double u, double v) {
        return QPointF(startX + sign * u * scale, baseline - sign * v * scale);
    };
    return {QRectF(at(glyphs.left(), -glyphs.top()), at(glyphs.right(), -glyphs.bottom())).normalized(),
            at(0, metrics.ascent()).y(),
            kEm * scale,
            {}};
}

// Why a word does not show whole on its page rendered at `dpi` (empty when
// it does): the ink its own glyphs draw in `font` (InFont) is there from
// end to end and from its top to its bottom, to within a pixel and a
// sixteenth of its em (a curve's or a thin stroke's edge lightens). Any grey
// a reader sees is ink; more of it around the word, a neighbour's, does no
// harm.
inline QString InkFault(const QImage& page, double dpi, const PdfWord& w, const QFont& font, bool bTurned)
{
    const PrintedWord glyphs = InFont(w, font, bTurned);
    if (!glyphs.fault.isEmpty())
        return glyphs.fault;
    const double px = dpi / 72, slack = 1 / px + glyphs.em / 16;
    const QRectF& want = glyphs.ink;
    const int x0 = std::max(0, static_cast<int>((want.left() - slack) * px));
    const int x1 = std::min(page.width(), static_cast<int>(std::ceil((want.right() + slack) * px)));
    const int y0 = std::max(0, static_cast<int>((want.top() - slack) * px));
    const int y1 = std::min(page.height(), static_cast<int>(std::ceil((want.bottom() + slack) * px)));
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (int y = y0; y < y1; ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = x0; x < x1; ++x) {
            if (row[x] < 192) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (bottom < 0)
        return QStringLiteral("no ink");
    if (left / px > want.left() + slack || (right + 1) / px < want.right() - slack)
        return QStringLiteral("cut off at a side");
    // Turned, the glyphs' top is the lower edge on the page.
    const bool cutAbove = top / px > want.top() + slack, cutBelow = (bottom + 1) / px < want.bottom() - slack;
    if (bTurned ? cutBelow : cutAbove)
        return QStringLiteral("cut off at its top");
    if (bTurned ? cutAbove : cutBelow)
        return QStringLiteral("cut off at its bottom");
    return {};
}
