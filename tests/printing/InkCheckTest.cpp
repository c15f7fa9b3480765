// The check the print tests make of a word on its rendered page: a word cut
// at a side, at its top or at its bottom is caught, upright and turned, in
// the fonts the prints use as this machine resolves them; a whole word passes
// whatever its glyphs leave empty of their cells.
#include "printing/EnvelopePageSetupDlg.h"
#include "tests/printing/PdfPages.h"
#include "tests/support/LookTests.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

constexpr int kDeviceDpi = 1200;
constexpr int kDpi = 150; // of the rendered page, as the print tests render theirs

// A word drawn on the page, where its pen started (points).
struct Drawn
{
    QString word;
    QFont font;
    bool bTurned = false;
    QString cut;
    QString fault; // what the check must say
    QPointF origin;
};

LOOK_TEST(InkCheck, AWordCutAtASideItsTopOrItsBottomIsCaught)
{
    // A fifth of an em off the word's ink: less than a letter, more than the
    // check lets pass.
    const struct
    {
        const char* name;
        QMarginsF em; // cut off the ink's left, top, right and bottom
        const char* fault;
    } cuts[] = {
        {"whole", {}, ""},
        {"at its start", {0.2, 0, 0, 0}, "cut off at a side"},
        {"at its end", {0, 0, 0.2, 0}, "cut off at a side"},
        {"at its top", {0, 0.2, 0, 0}, "cut off at its top"},
        {"at its bottom", {0, 0, 0, 0.2}, "cut off at its bottom"},
    };
    // The client list's shipped font and the envelope's own.
    const QFont fonts[] = {QFont(QStringLiteral("DejaVu Sans"), 10),
                           QFont(CEnvelopePageSetupDlg(nullptr).m_envelope.strFontName, 10)};
    const QString words[] = {QString::fromUtf8("Ťažký"), QStringLiteral("5,"), QString::fromUtf8("Štúrova")};

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cut.pdf"));
    std::vector<Drawn> drawn;
    {
        QPdfWriter writer(file);
        writer.setResolution(kDeviceDpi);
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        const double pxPerPt = kDeviceDpi / 72.0;
        double y = 60;
        for (const QFont& font : fonts) {
            painter.setFont(font);
            const QFontMetricsF metrics(font, &writer);
            const double em = font.pointSizeF() * pxPerPt;
            for (bool bTurned : {false, true}) {
                for (const auto& cut : cuts) {
                    double x = 60;
                    for (const QString& word : words) {
                        // Turned, the word runs leftwards from its start.
                        const QPointF origin(bTurned ? x + 100 : x, y);
                        painter.save();
                        painter.translate(origin * pxPerPt);
                        if (bTurned)
                            painter.rotate(180);
                        if (!cut.em.isNull())
                            painter.setClipRect(metrics.tightBoundingRect(word).marginsRemoved(cut.em * em));
                        painter.drawText(QPointF(), word);
                        painter.restore();
                        drawn.push_back({word, font, bTurned, QString::fromLatin1(cut.name),
                                         QString::fromLatin1(cut.fault), origin});
                        x += 140;
                    }
                    y += 30;
                }
            }
        }
    }

    const std::vector<PdfWord> found = PdfWords(file);
    const std::vector<QImage> pages = PdfPageImages(file, kDpi);
    ASSERT_EQ(pages.size(), 1u);
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(QStringLiteral("\"%1\" in %2, %3, cut %4")
                         .arg(d.word, QFontInfo(d.font).family(), d.bTurned ? "turned" : "upright", d.cut)
                         .toStdString());
        const auto word = std::find_if(found.begin(), found.end(), [&d](const PdfWord& w) {
            return w.text == d.word && std::abs((d.bTurned ? w.right : w.left) - d.origin.x()) < 1 &&
                   w.top < d.origin.y() && d.origin.y() < w.bottom;
        });
        ASSERT_NE(word, found.end()) << "not read back";
        EXPECT_EQ(InkFault(pages[0], kDpi, *word, d.font, d.bTurned), d.fault);
    }
}

} // namespace
