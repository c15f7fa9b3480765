// Label sheets and envelopes as they land on paper with the setup dialogs'
// defaults: every word of every address block whole inside its label or
// envelope (its box read back from the PDF, its ink seen on the rendered
// page, no ink outside), a label's font made smaller only where its block
// needs it, and as many sheets and envelopes as the records fill.
#include "clients/PartnerView.h"
#include "printing/EnvelopePageSetupDlg.h"
#include "printing/LabelPageSetupDlg.h"
#include "printing/PartnerPrintDlg.h"
#include "printing/RecordPrintRoute.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"

#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kPt = 72.0 / 25.4; // points per millimetre
constexpr double kTolerance = 0.5;  // points
constexpr int kDpi = 150;           // of the rendered pages
constexpr double kPxPerPt = kDpi / 72.0;

// A rectangle of a page in points.
struct Box
{
    double left = 0, top = 0, right = 0, bottom = 0;

    static Box Mm(double x, double y, double w, double h)
    {
        return {x * kPt, y * kPt, (x + w) * kPt, (y + h) * kPt};
    }
    bool Holds(const PdfWord& w) const
    {
        return w.left >= left - kTolerance && w.right <= right + kTolerance && w.top >= top - kTolerance &&
               w.bottom <= bottom + kTolerance;
    }
    // How far a point lies from the box (0 inside).
    double Distance(double x, double y) const
    {
        return std::hypot(std::max({left - x, 0.0, x - right}), std::max({top - y, 0.0, y - bottom}));
    }
};

// Text printed in one font.
struct Run
{
    QString text;
    QFont font;
};

// A block of text that must print whole inside its box on its page, its
// runs one after another; turned by 180 degrees it reads from the bottom up.
struct Block
{
    int page = 0;
    Box box;
    std::vector<Run> runs;
    bool bTurned = false;
};

QString Describe(const PdfWord& w)
{
    return QStringLiteral("\"%1\" (page %2, x %3-%4, y %5-%6)")
        .arg(w.text)
        .arg(w.page)
        .arg(w.left)
        .arg(w.right)
        .arg(w.top)
        .arg(w.bottom);
}

// The first ink of a rendered page outside every box, described (empty when none).
QString InkOutside(const QImage& page, const std::vector<Box>& boxes)
{
    for (int y = 0; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            if (row[x] >= 128)
                continue;
            const double px = (x + 0.5) / kPxPerPt, py = (y + 0.5) / kPxPerPt;
            if (std::none_of(boxes.begin(), boxes.end(),
                             [&](const Box& b) { return b.Distance(px, py) <= kTolerance; }))
                return QStringLiteral("ink at x %1, y %2 pt").arg(px).arg(py);
        }
    }
    return {};
}

// What of the blocks does not print whole inside its box: each word goes to
// the nearest block of its page and must lie inside its box, show whole on
// the rendered page and read, with the block's other words, as its text; no
// ink lies outside the boxes.
QStringList BlockFaults(const QString& file, const std::vector<Block>& blocks)
{
    QStringList out;
    std::map<size_t, std::vector<PdfWord>> wordsOf;
    for (const PdfWord& w : PdfWords(file)) {
        size_t nearest = blocks.size();
        for (size_t b = 0; b < blocks.size(); ++b)
            if (blocks[b].page == w.page &&
                (nearest == blocks.size() ||
                 blocks[b].box.Distance(w.left, w.top) < blocks[nearest].box.Distance(w.left, w.top)))
                nearest = b;
        if (nearest == blocks.size())
            out << QStringLiteral("of no block: ") + Describe(w);
        else
            wordsOf[nearest].push_back(w);
    }
    const auto squeezed = [](const QString& s) {
        return s.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
    };
    const std::vector<QImage> pages = PdfPageImages(file, kDpi);
    std::map<int, std::vector<Box>> boxesOf;
    for (const Block& b : blocks)
        boxesOf[b.page].push_back(b.box);
    for (size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        std::vector<PdfWord>& words = wordsOf[b];
        std::sort(words.begin(), words.end(), [&block](const PdfWord& x, const PdfWord& y) {
            return block.bTurned ? std::pair(-x.top, -x.left) < std::pair(-y.top, -y.left)
                                 : std::pair(x.top, x.left) < std::pair(y.top, y.left);
        });
        if (static_cast<size_t>(block.page) > pages.size()) {
            out << QStringLiteral("no page %1").arg(block.page);
            continue;
        }
        const QImage& page = pages[static_cast<size_t>(block.page - 1)];
        // Read in order, a word is in the font of the run its text falls in.
        QString text, read;
        std::vector<std::pair<qsizetype, QFont>> runEnds; // where each run ends in the squeezed text
        for (const Run& run : block.runs) {
            text += run.text;
            runEnds.emplace_back(squeezed(text).size(), run.font);
        }
        for (const PdfWord& w : words) {
            read += squeezed(w.text);
            const auto run = std::find_if(runEnds.begin(), runEnds.end() - 1,
                                          [&read](const auto& end) { return read.size() <= end.first; });
            if (!block.box.Holds(w))
                out << QStringLiteral("outside its box: ") + Describe(w);
            else if (const QString fault = InkFault(page, kDpi, w, run->second, block.bTurned);
                     !fault.isEmpty())
                out << fault + QStringLiteral(": ") + Describe(w);
        }
        if (read != squeezed(text))
            out << QStringLiteral("page %1: \"%2\" read as \"%3\"").arg(block.page).arg(text, read);
    }
    for (size_t i = 0; i < pages.size(); ++i)
        if (const QString ink = InkOutside(pages[i], boxesOf[static_cast<int>(i + 1)]); !ink.isEmpty())
            out << QStringLiteral("page %1: %2 outside the boxes").arg(i + 1).arg(ink);
    return out;
}

// A word in its font that must start at a point of its page (the corner of
// its block): its line's top left corner.
struct Anchor
{
    int page = 0;
    QString word;
    QFont font;
    double x = 0, y = 0; // mm from the paper's edge
};

// The anchors whose word does not start where they say, described: of the
// words of the page that begin it (a word wider than its label breaks), the
// nearest to the point must lie on it, the top of its line as its font lays
// it out.
QStringList AnchorFaults(const QString& file, const std::vector<Anchor>& anchors)
{
    const std::vector<PdfWord> words = PdfWords(file);
    QStringList out;
    for (const Anchor& a : anchors) {
        const PdfWord* nearest = nullptr;
        const auto distance = [&a](const PdfWord& w) {
            return std::hypot(w.left - a.x * kPt, w.top - a.y * kPt);
        };
        for (const PdfWord& w : words)
            if (w.page == a.page && a.word.startsWith(w.text) &&
                (!nearest || distance(w) < distance(*nearest)))
                nearest = &w;
        if (!nearest) {
            out << QStringLiteral("page %1: no \"%2\"").arg(a.page).arg(a.word);
            continue;
        }
        const PrintedWord printed = InFont(*nearest, a.font);
        if (!printed.fault.isEmpty())
            out << printed.fault + QStringLiteral(": ") + Describe(*nearest);
        else if (std::abs(nearest->left - a.x * kPt) > kTolerance ||
                 std::abs(printed.lineTop - a.y * kPt) > kTolerance)
            out << QStringLiteral("not at %1 x %2 mm but %3 x %4 mm: ")
                           .arg(a.x)
                           .arg(a.y)
                           .arg(nearest->left / kPt, 0, 'f', 1)
                           .arg(printed.lineTop / kPt, 0, 'f', 1) +
                       Describe(*nearest);
    }
    return out;
}

// The first word of a block of text.
QString FirstWord(const QString& text)
{
    return text.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0, QString::SectionSkipEmpty);
}

// Each record's block on its label in `font`, sheet after sheet, and the
// first word of each at its label's printable corner.
void LabelBlocks(const QStringList& records, const QFont& font, const CLabelPageSetupDlg& sheet,
                 std::vector<Block>& blocks, std::vector<Anchor>* anchors = nullptr)
{
    const int perSheet = sheet.m_nCountHorz * sheet.m_nCountVert;
    for (int i = 0; i < records.size(); ++i) {
        const int k = i % perSheet, col = k % sheet.m_nCountHorz, row = k / sheet.m_nCountHorz;
        const int left = sheet.m_nLeftOffset + col * sheet.m_nPitchHorz;
        const int top = sheet.m_nTopOffset + row * sheet.m_nPitchVert;
        blocks.push_back(
            {i / perSheet + 1, Box::Mm(left, top, sheet.m_nWidth, sheet.m_nHeight), {{records[i], font}}});
        if (anchors)
            anchors->push_back({i / perSheet + 1, FirstWord(records[i]), font,
                                double(left + sheet.m_nInnerLeft), double(top + sheet.m_nInnerTop)});
    }
}

} // namespace

class MediaPrint : public RecordPrintFixture
{
protected:
    void SetUp() override
    {
        RecordPrintFixture::SetUp();
        CAppPrinter::Instance().SetPretendPrinter(0);
        // A new office's starter rows: the client list prints in its shipped layout's font.
        QFile starter(QStringLiteral(":/office/starter.sql"));
        ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
        Session().ExecuteScript(QString::fromUtf8(starter.readAll()));
        // Besides Alfa and Beta of the fixture: a name wider than a label,
        // towns that wrap, and ordinary addresses; 12 clients fill two sheets.
        Exec(QString::fromUtf8(
            "INSERT INTO Partner (Nazov, ID_Forma, Ulica, PSC, Mesto) VALUES "
            "('Ťažkostrojárskoinvestičnáspoločnosť', 501, 'Priemyselná 12', '010 01', 'Žilina'),"
            "('Advokátska kancelária Ďurčo', NULL, 'Nám. Andreja Hlinku 1234/56', '034 01', 'Ružomberok'),"
            "('Gazdovský dvor', 501, 'Hviezdoslavova 107', '915 01', 'Nové Mesto nad Váhom'),"
            "('Horáková Ľudmila', NULL, 'Štúrova 1', '018 41', 'Dubnica nad Váhom'),"
            "('Chmeľ a syn', 501, 'Hlavná 5', '909 01', 'Skalica'),"
            "('Kňazovická Zuzana', NULL, 'Mierová 3', '821 05', 'Bratislava'),"
            "('Šťastný Ján', NULL, 'Kpt. Nálepku 18', '040 01', 'Košice'),"
            "('Útulok pre zvieratá, o. z.', NULL, 'Poľná 2', '949 01', 'Nitra'),"
            "('Vŕba Tomáš', NULL, 'Jesenského 9', '974 01', 'Banská Bystrica'),"
            "('Žiak Peter', 501, 'Ružová dolina 6', '821 09', 'Bratislava')"));
        m_doc->m_nViewKind = 1;
        m_view = std::make_unique<CPartnerView>(*m_doc);
        m_view->OnInitialUpdate();
    }
    void TearDown() override
    {
        m_view.reset();
        CAppPrinter::Instance().SetPretendPrinter(-1);
        RecordPrintFixture::TearDown();
    }

    // The address blocks the client list prints, in print order.
    QStringList AddressBlocks()
    {
        const auto job = StartJob(1, m_view->PrintCondition(), QStringLiteral("Partner.Nazov"), true);
        QStringList blocks;
        QString text;
        while (job->ReadNextRecord(text) == S_OK)
            blocks << text;
        return blocks;
    }

    // The font the client list prints in (its layout's), the return
    // address in the envelope's own.
    QFont ListFont() { return CPartnerPrintDlg(*m_doc, false, 0).m_logFont; }

    // The print takes the medium the dialog is set to.
    void TakeMedium(CRecordListPrint& print, const std::function<void(CPartnerPrintDlg&)>& set)
    {
        CPartnerPrintDlg dlg(*m_doc, false, 0);
        dlg.m_bUseMedia = 1;
        set(dlg);
        print.TakeOptions(dlg);
    }

    // The client list printed to a PDF on the medium the dialog is set to, by
    // a printer whose printable area starts `printerMargin` (mm) in from
    // each edge of the paper.
    QString PrintMedium(const std::function<void(CPartnerPrintDlg&)>& set, const QString& name,
                        double printerMargin = 0)
    {
        CRecordListPrint print(*m_view, *RecordPrintKindOf(1));
        TakeMedium(print, set);
        const QString folder = ShotsFolder();
        const QString file = (folder.isEmpty() ? m_tmp.path() : folder) + "/" + name + ".pdf";
        QPrinter printer(QPrinter::HighResolution);
        CAppPrinter::Instance().SetUpPrinter(printer, file);
        if (printerMargin > 0) {
            const QMarginsF margins(printerMargin, printerMargin, printerMargin, printerMargin);
            EXPECT_TRUE(printer.setPageMargins(margins, QPageLayout::Millimeter));
        }
        print.PrintTo(printer);
        return file;
    }

    std::unique_ptr<CPartnerView> m_view;
};

// The default sheet: 2 x 3 labels of 60 x 30 mm, 10 mm inside each, at the
// shipped layout's 10 pt and at 12 pt. Blocks of three lines, of four where
// a town or a name wider than the label breaks, of five: each prints whole
// on its label, at the layout's size where it fits, smaller only where it
// does not; 12 clients take two sheets.
LOOK_TEST_F(MediaPrint, EveryLineOfAnAddressPrintsWholeOnItsLabel)
{
    const QStringList records = AddressBlocks();
    ASSERT_EQ(records.size(), 12);
    const CLabelPageSetupDlg sheet(nullptr);
    std::vector<Block> blocks;
    LabelBlocks(records, ListFont(), sheet, blocks);
    for (int points : {0, 12}) { // 0: the layout's own size
        SCOPED_TRACE(points);
        const QString file = PrintMedium(
            [&](CPartnerPrintDlg& dlg) {
                dlg.m_bEnvelope = false;
                sheet.GetSheet(dlg.m_tblLabel.m_Sheet);
                if (points > 0)
                    dlg.m_logFont.setPointSize(points);
            },
            QStringLiteral("labels-%1").arg(points));
        const QStringList faults = BlockFaults(file, blocks);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                      << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(PdfPageCount(file), 2);
        if (points > 0)
            continue;
        const std::vector<PdfWord> words = PdfWords(file);
        const auto heightOf = [&words](const QString& text) {
            for (const PdfWord& w : words)
                if (w.text == text)
                    return w.bottom - w.top;
            ADD_FAILURE() << "no " << text.toStdString();
            return 0.0;
        };
        const double normal = heightOf(QStringLiteral("Alfa"));
        EXPECT_NEAR(heightOf(QStringLiteral("Váhom")), normal, 0.1);
        EXPECT_NEAR(heightOf(QStringLiteral("Priemyselná")), normal, 0.1);
        EXPECT_LT(heightOf(QStringLiteral("Ružomberok")), normal - 0.1);
    }
}

// The default C6 envelope (162 x 114 mm, the address 85 mm from its left),
// upright and turned, with a return address, the list at 12 pt: a name
// wider than the room breaks inside its word at the envelope's edge, every word inside the
// envelope, and each client gets one envelope, none left blank.
LOOK_TEST_F(MediaPrint, AnEnvelopeAClientEveryWordOnIt)
{
    const QStringList records = AddressBlocks();
    const QString from =
        QString::fromUtf8("Advokátska kancelária JUDr. Ľubomír Ťažký a spoločníci, Štúrova 5, 010 01 Žilina");
    for (bool bTurned : {false, true}) {
        SCOPED_TRACE(bTurned ? "turned" : "upright");
        const CEnvelopePageSetupDlg defaults(nullptr);
        const QString file = PrintMedium(
            [&](CPartnerPrintDlg& dlg) {
                dlg.m_bEnvelope = true;
                dlg.m_logFont.setPointSize(12);
                dlg.m_envelope = defaults.m_envelope;
                dlg.m_envelope.nReturnAddress = -1;
                dlg.m_envelope.strAddress = from;
                dlg.m_envelope.nRotation = bTurned ? -1 : 0;
            },
            bTurned ? QStringLiteral("envelopes-turned") : QStringLiteral("envelopes"));
        const CEnvelopeSheet& e = defaults.m_envelope;
        std::vector<Block> blocks;
        for (int i = 0; i < records.size(); ++i)
            blocks.push_back({i + 1,
                              Box::Mm(e.nLeftOffset, e.nTopOffset, e.nWidth, e.nHeight),
                              {{from, QFont(e.strFontName)}, {records[i], ListFont()}},
                              bTurned});
        const QStringList faults = BlockFaults(file, blocks);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                      << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(PdfPageCount(file), records.size());
    }
}

// A printer cannot print next to the paper's edge (commonly 3 to 6 mm): the
// labels and the envelope still stand where their medium measures them from
// the paper's edge, not moved by the printer's margins. The default sheet,
// an A4 sheet of 3 x 8 labels of 70 x 37 mm without a margin, and the
// default envelope with its return address, by printers of margins 0, 3 and
// 10 mm: every word inside its label or envelope, each block's first word at
// its corner.
LOOK_TEST_F(MediaPrint, LabelsAndEnvelopesStandFromThePapersEdgeWhateverThePrintersMargins)
{
    const QStringList records = AddressBlocks();
    ASSERT_EQ(records.size(), 12);
    CLabelPageSetupDlg defaults(nullptr), a4(nullptr);
    a4.m_nLeftOffset = a4.m_nTopOffset = 0;
    a4.m_nWidth = a4.m_nPitchHorz = 70;
    a4.m_nHeight = a4.m_nPitchVert = 37;
    a4.m_nCountHorz = 3;
    a4.m_nCountVert = 8;
    a4.m_nInnerLeft = a4.m_nInnerRight = 5;
    a4.m_nInnerTop = a4.m_nInnerBottom = 4;
    const CEnvelopeSheet envelope = CEnvelopePageSetupDlg(nullptr).m_envelope;
    const QString from = QString::fromUtf8("Advokátska kancelária Ďurčo\r\nŠtúrova 5\r\n010 01 Žilina");
    const struct
    {
        const char* name;
        const CLabelPageSetupDlg* sheet; // null: the envelope
    } media[] = {{"default-sheet", &defaults}, {"a4-3x8", &a4}, {"envelope", nullptr}};
    for (const auto& medium : media) {
        std::vector<Block> blocks;
        std::vector<Anchor> anchors;
        if (medium.sheet) {
            LabelBlocks(records, ListFont(), *medium.sheet, blocks, &anchors);
        } else {
            const CEnvelopeSheet& e = envelope;
            for (int i = 0; i < records.size(); ++i) {
                blocks.push_back({i + 1,
                                  Box::Mm(e.nLeftOffset, e.nTopOffset, e.nWidth, e.nHeight),
                                  {{from, QFont(e.strFontName)}, {records[i], ListFont()}}});
                anchors.push_back({i + 1, FirstWord(from), QFont(e.strFontName),
                                   double(e.nLeftOffset + e.nRetAddressLeft),
                                   double(e.nTopOffset + e.nRetAddressTop)});
                anchors.push_back({i + 1, FirstWord(records[i]), ListFont(),
                                   double(e.nLeftOffset + e.nAddressLeft),
                                   double(e.nTopOffset + e.nAddressTop)});
            }
        }
        for (int margin : {0, 3, 10}) {
            SCOPED_TRACE(
                QStringLiteral("%1, printer margins %2 mm").arg(medium.name).arg(margin).toStdString());
            const QString file = PrintMedium(
                [&](CPartnerPrintDlg& dlg) {
                    dlg.m_bEnvelope = !medium.sheet;
                    if (medium.sheet) {
                        medium.sheet->GetSheet(dlg.m_tblLabel.m_Sheet);
                        return;
                    }
                    dlg.m_envelope = envelope;
                    dlg.m_envelope.nReturnAddress = -1;
                    dlg.m_envelope.strAddress = from;
                },
                QStringLiteral("%1-margins-%2").arg(QString::fromUtf8(medium.name)).arg(margin), margin);
            const QStringList faults = BlockFaults(file, blocks) + AnchorFaults(file, anchors);
            EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                          << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
        }
    }
}

// The preview shows the labels and the envelope where the print puts them,
// as the setup dialogs draw them on the paper: its pages look the same
// whatever margins the previewed printer keeps.
LOOK_TEST_F(MediaPrint, ThePreviewShowsLabelsAndEnvelopesWhereThePrintPutsThem)
{
    for (bool envelope : {false, true}) {
        SCOPED_TRACE(envelope ? "envelope" : "labels");
        CRecordListPrint print(*m_view, *RecordPrintKindOf(1));
        TakeMedium(print, [envelope](CPartnerPrintDlg& dlg) {
            dlg.m_bEnvelope = envelope;
            CLabelPageSetupDlg(nullptr).GetSheet(dlg.m_tblLabel.m_Sheet);
            dlg.m_envelope = CEnvelopePageSetupDlg(nullptr).m_envelope;
        });
        std::vector<QImage> shots;
        CModalScript script;
        script.Then<QPrintPreviewDialog>([&shots](QPrintPreviewDialog& preview) {
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            for (double margin : {0.0, 3.0, 10.0}) {
                preview.printer()->setPageMargins(QMarginsF(margin, margin, margin, margin),
                                                  QPageLayout::Millimeter);
                pages->updatePreview();
                shots.push_back(
                    pages->findChild<QGraphicsView*>()->viewport()->grab().toImage().convertToFormat(
                        QImage::Format_Grayscale8));
            }
            preview.reject();
        });
        print.Preview();
        ASSERT_EQ(shots.size(), 3u);
        // Where the text and the dotted frames of the labels or the envelope
        // lie on the paper (the white of the view).
        const auto drawn = [](const QImage& shot) {
            QRect paper, box;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y).value() == 255)
                        paper |= QRect(x, y, 1, 1);
            for (int y = paper.top() + 1; y < paper.bottom(); ++y)
                for (int x = paper.left() + 1; x < paper.right(); ++x)
                    if (shot.pixelColor(x, y).value() < 224)
                        box |= QRect(x, y, 1, 1);
            return box.translated(-paper.topLeft());
        };
        const QRect page = drawn(shots[0]);
        EXPECT_GT(page.width(), 20) << "nothing on the preview";
        for (size_t i = 1; i < shots.size(); ++i) {
            const QRect moved = drawn(shots[i]);
            const QPoint d = moved.topLeft() - page.topLeft(), e = moved.bottomRight() - page.bottomRight();
            EXPECT_LE(std::max({std::abs(d.x()), std::abs(d.y()), std::abs(e.x()), std::abs(e.y())}), 1)
                << "printer margins of " << (i == 1 ? 3 : 10) << " mm: " << d.x() << ", " << d.y();
        }
        if (const QString folder = ShotsFolder(); !folder.isEmpty())
            for (size_t i = 0; i < shots.size(); ++i)
                shots[i].save(QStringLiteral("%1/preview-%2-%3.png")
                                  .arg(folder, envelope ? "envelope" : "labels")
                                  .arg(i));
    }
}
