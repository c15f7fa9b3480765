// The label sheet's page setup: OK only while every rule of the sheet holds,
// the page turned by the orientation, the paper's size from the printer, and
// a sheet's millimetres in a printer's device units.
#include "platform/print/AppPrinter.h"
#include "printing/LabelPageSetupDlg.h"
#include "printing/MediaPreview.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// CAppPrinter is one instance shared by the whole test program, so the fixture puts it in a known
// state before each test. TearDown ends only the pretend printer; orientation and paper are set
// afresh by the next SetUp.
class LabelSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CAppPrinter::Instance().SetPretendPrinter(0);
        // Upright A4: 1 is portrait, 9 the paper's id. The paper test below relies on this 9 to
        // show that the dialog leaves the printer's own paper alone.
        CAppPrinter::Instance().SetOrientationAndPaper(1, 9);
    }
    void TearDown() override { CAppPrinter::Instance().SetPretendPrinter(-1); }
};

// Finds an edit field by its control id, which the dialog uses as object name in decimal. setText
// emits textChanged but not textEdited, so the dialog has to listen to the former. A failed ASSERT
// leaves only this helper; the calling test runs on.
void Type(CLabelPageSetupDlg& dlg, int id, const char* text)
{
    auto* edit = dlg.findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromUtf8(text));
}

TEST_F(LabelSetup, OkIsOfferedOnlyWhileEveryRuleHolds)
{
    // The default sheet: 2 × 3 labels of 60 × 30 at pitches 70 and 40 from (5, 5) on A4.
    const struct
    {
        const char* what;
        // Control id and text, typed in order; later entries act on what earlier ones left. 1180
        // and 1182 are the counts across and down, 1178 and 1179 the pitches, 1213 the label's
        // width. The page limit counts a full pitch for the last label too: three across end at 5
        // + 2 × 70 + 60 = 205 mm, yet are refused because 5 + 3 × 70 = 215 exceeds 210.
        std::vector<std::pair<int, const char*>> typed;
        bool ok;
    } cases[] = {
        {"the default sheet", {}, true},
        {"3 across: 5 + 3 × 70 > 210", {{1180, "3"}}, false},
        {"back to 2 across", {{1180, "3"}, {1180, "2"}}, true},
        {"7 down: 5 + 7 × 40 = 285", {{1182, "7"}}, true},
        {"8 down: 5 + 8 × 40 > 297", {{1182, "8"}}, false},
        {"no labels across", {{1180, "0"}}, false},
        {"inner left 31 on a 60 mm label", {{1155, "31"}}, false},
        {"inner left 30", {{1155, "30"}}, true},
        {"inner bottom 16 on a 30 mm label", {{1158, "16"}}, false},
        {"a negative top offset", {{1176, "-1"}}, false},
        // A valid change of another field does not hide the overlapping labels.
        {"wider than the pitch, then a valid offset", {{1213, "75"}, {1175, "6"}}, false},
        {"pitch below the height, then a valid count", {{1179, "25"}, {1182, "2"}}, false},
        {"wider, then a pitch that takes it", {{1213, "75"}, {1178, "80"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLabelPageSetupDlg dlg;
        dlg.show();
        // Shows that a disabled button later comes from the typed values, not from the start
        // state.
        ASSERT_TRUE(dlg.OkButton()->isEnabled());
        for (const auto& [id, text] : c.typed)
            Type(dlg, id, text);
        EXPECT_EQ(dlg.OkButton()->isEnabled(), c.ok);
        EXPECT_EQ(dlg.Preview()->m_nCountHorz, dlg.m_nCountHorz) << "the preview follows every edit";
    }
}

TEST_F(LabelSetup, TheOrientationTurnsThePageOnceAndThePaperComesFromThePrinter)
{
    CLabelPageSetupDlg dlg;
    dlg.show();
    // Too wide upright (215 > 210), but within the 297 mm of the turned page, so the orientation
    // alone must re-enable OK.
    Type(dlg, 1180, "3");
    ASSERT_FALSE(dlg.OkButton()->isEnabled());
    dlg.LandscapeRadio()->click();
    EXPECT_EQ(QSize(dlg.Preview()->m_nPageWidth, dlg.Preview()->m_nPageHeight), QSize(297, 210));
    EXPECT_TRUE(dlg.OkButton()->isEnabled()) << "3 × 70 fits across the turned page";
    dlg.LandscapeRadio()->click();
    EXPECT_EQ(QSize(dlg.m_nPageWidth, dlg.m_nPageHeight), QSize(297, 210))
        << "a second click changes nothing";

    QComboBox* paper = dlg.PaperBox();
    paper->setCurrentIndex(paper->findData(11));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit paper->activated(paper->currentIndex());
    EXPECT_EQ(QSize(dlg.m_nPageWidth, dlg.m_nPageHeight), QSize(210, 148)) << "A5, turned";
    EXPECT_EQ(CAppPrinter::Instance().PaperSize(), 9) << "the sheet's paper is its own, not the lists'";
    dlg.PortraitRadio()->click();
    EXPECT_EQ(QSize(dlg.m_nPageWidth, dlg.m_nPageHeight), QSize(148, 210));
    // Upright A5 is 148 mm wide: two across need 5 + 2 × 70 = 145, while the three typed earlier
    // would keep the sheet invalid.
    Type(dlg, 1180, "2");
    Type(dlg, 1182, "3");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_devMode.dmPaperSize, 11);
    EXPECT_EQ(dlg.m_devMode.dmOrientation, 1);
}

TEST_F(LabelSetup, AStoredSheetIsShownAndTakenBackWithItsMargins)
{
    // The lengths all differ, so two fields swapped on the way in or out would show.
    CLabelSheet sheet;
    sheet.nCountHorz = 3;
    sheet.nCountVert = 8;
    sheet.nInnerBottom = 1;
    sheet.nInnerLeft = 2;
    sheet.nInnerRight = 3;
    sheet.nInnerTop = 4;
    sheet.nLeftOffset = 7;
    sheet.nTopOffset = 13;
    sheet.nPitchHorz = 66;
    sheet.nPitchVert = 34;
    sheet.nWidth = 64;
    sheet.nHeight = 33;
    CLabelPageSetupDlg dlg;
    dlg.m_devMode.dmOrientation = 2;
    dlg.SetSheet(sheet, QStringLiteral("Trojstĺpcové"));
    // Hundredths of a millimetre in the order left, top, right, bottom, unlike the sheet's whole
    // millimetres.
    EXPECT_EQ(dlg.m_rtMargins, (std::array<int, 4>{200, 400, 300, 100}));
    dlg.show();
    EXPECT_TRUE(dlg.LandscapeRadio()->isChecked());
    EXPECT_EQ(QSize(dlg.m_nPageWidth, dlg.m_nPageHeight), QSize(297, 210));
    EXPECT_EQ(dlg.findChild<QLineEdit*>("1157")->text(), "3");
    Type(dlg, 1157, "5");
    EXPECT_EQ(dlg.m_rtMargins[2], 500);
    CLabelSheet back;
    dlg.GetSheet(back);
    EXPECT_EQ(back.nInnerRight, 5);
    EXPECT_EQ(back.nCountVert, 8);
    EXPECT_EQ(back.nPitchHorz, 66);
    // Row 7 and column 2 count from 0: the last of 8 × 3 labels. Its area is x 141, y 255, 57 wide
    // and 28 high. It lies below the turned page's 210 mm, so the area is not clipped to the page.
    const QRect last = dlg.Preview()->PrintableArea(7, 2);
    EXPECT_EQ(last, QRect(7 + 2 * 66 + 2, 13 + 7 * 34 + 4, 64 - 2 - 5, 33 - 4 - 1));
}

// A paint device of its own resolution across and down.
QImage Device(int dpiX, int dpiY)
{
    // One pixel is enough, since only the resolution is read. QImage stores whole dots per metre:
    // 300 dpi becomes 11811, which rounds back to 300.
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    return image;
}

TEST(SheetDeviceUnits, MillimetresBecomeUnitsOfEachDirectionOnce)
{
    QTemporaryDir dir;
    const struct
    {
        // Expected units are mm × dpi / 25.4, rounded: 210 mm at 300 dpi is 2480.3, so 2480; 297
        // mm is 3507.9, so 3508.
        int dpiX, dpiY;
        int a4Across, a4Down; // 210 and 297 mm
    } cases[] = {
        {300, 300, 2480, 3508},
        {600, 600, 4961, 7016},
        {4800, 4800, 39685, 56126}, // past the millimetre fields' 2 bytes
        {300, 600, 2480, 7016},     // each direction by its own resolution
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 × %2 dpi").arg(c.dpiX).arg(c.dpiY).toStdString());
        QPdfWriter pdf(dir.filePath(QStringLiteral("a.pdf")));
        pdf.setResolution(c.dpiX);
        const QImage image = Device(c.dpiX, c.dpiY);
        // QPdfWriter takes a single resolution, so the unequal case needs the image. The casts
        // give both branches one type, and both devices outlive the reference.
        const QPaintDevice& device = c.dpiX == c.dpiY ? static_cast<const QPaintDevice&>(pdf)
                                                      : static_cast<const QPaintDevice&>(image);

        CLabelSheet sheet;
        sheet.nCountHorz = 3;
        sheet.nWidth = 210;        // across
        sheet.nInnerLeft = 10;     // across
        sheet.nHeight = 297;       // down
        sheet.nInnerBottom = -297; // a length, whatever its sign
        sheet.ToDeviceUnits(device);
        EXPECT_EQ(sheet.nState, 3);
        EXPECT_EQ(sheet.device.nWidth, c.a4Across);
        EXPECT_EQ(sheet.device.nInnerLeft, qRound(10 * c.dpiX / 25.4));
        EXPECT_EQ(sheet.device.nHeight, c.a4Down);
        EXPECT_EQ(sheet.device.nInnerBottom, c.a4Down);
        // Counts are not lengths and stay as they were, as does the envelope's font size below.
        EXPECT_EQ(sheet.nCountHorz, 3);

        CEnvelopeSheet envelope;
        envelope.nWidth = 210;
        envelope.nRetAddressLeft = 210;
        envelope.nHeight = 297;
        envelope.nAddressTop = 297;
        envelope.nFontSize = 100;
        envelope.ToDeviceUnits(device);
        EXPECT_EQ(envelope.nState, 3);
        EXPECT_EQ(envelope.device.nWidth, c.a4Across);
        EXPECT_EQ(envelope.device.nRetAddressLeft, c.a4Across);
        EXPECT_EQ(envelope.device.nHeight, c.a4Down);
        EXPECT_EQ(envelope.device.nAddressTop, c.a4Down);
        EXPECT_EQ(envelope.nFontSize, 100);

        // Converting again changes nothing, whatever the device.
        sheet.ToDeviceUnits(Device(72, 72));
        envelope.ToDeviceUnits(Device(72, 72));
        // A second conversion that took effect would give 595 across and 842 down at 72 dpi.
        EXPECT_EQ(sheet.device.nWidth, c.a4Across);
        EXPECT_EQ(envelope.device.nHeight, c.a4Down);
    }
}

} // namespace
