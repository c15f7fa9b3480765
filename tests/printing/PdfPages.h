#pragma once
// A printed PDF read back as a person sees it: its words with their boxes,
// its number of pages and a page rendered to pixels (poppler's tools).
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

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
