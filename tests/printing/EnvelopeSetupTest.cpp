// The envelope's page setup and both previews: where the stamp and the two
// address blocks lie, turned or not, the return address's fields, the zoom
// and the page drawn to scale.
#include "platform/print/AppPrinter.h"
#include "printing/EnvelopePageSetupDlg.h"
#include "printing/LabelPageSetupDlg.h"
#include "printing/MediaPreview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Left, top, right, bottom as the rectangles are given.
QRect Corners(int l, int t, int r, int b)
{
    // The size is passed as r - l by b - t, because QRect's two-point constructor counts the
    // second point as inside and would come out one wider and higher. Corners(157, 20, 172, 40) is
    // 15 wide and 20 high.
    return QRect(QPoint(l, t), QSize(r - l, b - t));
}

TEST(EnvelopePreview, TheStampAndTheBlocksLieByTheRotation)
{
    // A 162 × 114 envelope at (20, 10), the address at (80, 50), the return address at (5, 7).
    const struct
    {
        bool rotated, returnShown;
        QRect stamp, address, returnAddress;
    } cases[] = {
        {false, true, Corners(157, 20, 172, 40), QRect(100, 60, 54, 38), QRect(25, 17, 40, 22)},
        // Turned: the stamp at the lower left, the blocks mirrored from the opposite corner.
        {true, true, Corners(30, 94, 45, 114), Corners(182 - 80 - 54, 124 - 50 - 38, 182 - 80, 124 - 50),
         Corners(182 - 5 - 40, 124 - 7 - 22, 182 - 5, 124 - 7)},
        {false, false, Corners(157, 20, 172, 40), QRect(100, 60, 54, 38), QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotated ? "rotated" : "upright");
        CEnvelopePreviewWnd preview;
        preview.m_nLeftOffset = 20;
        preview.m_nTopOffset = 10;
        preview.m_nAddressLeft = 80;
        preview.m_nAddressTop = 50;
        preview.m_nRetAddressLeft = 5;
        preview.m_nRetAddressTop = 7;
        preview.m_bRotated = c.rotated;
        preview.m_bReturnAddress = c.returnShown;
        // The envelope spans 20 to 182 across and 10 to 124 down. Upright, the address starts at
        // 20 + 80 = 100 and 10 + 50 = 60; turned, its offsets count from the lower right corner,
        // so its left edge is 182 - 80 - 54 = 48 and its top 124 - 50 - 38 = 36.
        const CEnvelopeGeometry g = preview.Geometry();
        EXPECT_EQ(g.envelope, QRect(20, 10, 162, 114));
        // The stamp keeps 10 from the nearest edges: upright its right edge is 182 - 10 = 172 and
        // its top 10 + 10 = 20; turned its left edge is 20 + 10 = 30 and its bottom 124 - 10 =
        // 114.
        EXPECT_EQ(g.stamp, c.stamp);
        EXPECT_EQ(g.address, c.address);
        // A return address that is switched off has to give a null rectangle, whatever its left
        // and top fields hold.
        EXPECT_EQ(g.returnAddress, c.returnAddress);
    }
    // The page lies as the orientation says.
    CEnvelopePreviewWnd preview;
    preview.m_nOrientation = 1;
    EXPECT_EQ(preview.Geometry().page, QRect(0, 0, 210, 297));
    preview.m_nOrientation = 2;
    EXPECT_EQ(preview.Geometry().page, QRect(0, 0, 297, 210));
}

TEST(EnvelopePreview, ThePageFitsTheWindowAndZoomsFromItsTopLeftCorner)
{
    // The scale is the smaller of the two window-to-page ratios times the zoom: for 210 × 400 it
    // is min(210 / 210, 400 / 297) = 1. The origin is the page's offset against the window's
    // corner, so a negative value is a margin: (297 - 400) / 2 = -51.5 leaves 51.5 above the page.
    const struct
    {
        QSize client;
        QSizeF page;
        int zoom;
        double scale;
        QPointF origin;
    } cases[] = {
        // Narrow window: the page fills the width and is centred down.
        {{210, 400}, {210, 297}, 1, 1.0, {0, (297 - 400) / 2.0}},
        // Wide window: centred across.
        {{600, 297}, {210, 297}, 1, 1.0, {(210 - 600) / 2.0, 0}},
        // Zoomed: shown from the top-left corner.
        {{210, 400}, {210, 297}, 3, 3.0, {0, 0}},
    };
    for (const auto& c : cases) {
        const CPreviewMapping map = CPreviewMapping::Compute(c.client, c.page, c.zoom);
        EXPECT_DOUBLE_EQ(map.scale, c.scale);
        EXPECT_DOUBLE_EQ(map.origin.x(), c.origin.x());
        EXPECT_DOUBLE_EQ(map.origin.y(), c.origin.y());
    }
}

TEST(MediaPreviews, ZoomStaysBetweenOneAndFive)
{
    CLabelPreviewWnd labels;
    CEnvelopePreviewWnd envelope;
    // The two pointers have different types, so without the casts the braced list could not settle
    // on one element type for the loop.
    for (CMediaPreviewWnd* preview :
         {static_cast<CMediaPreviewWnd*>(&labels), static_cast<CMediaPreviewWnd*>(&envelope)}) {
        preview->resize(100, 140);
        EXPECT_EQ(preview->Zoom(), 1);
        // Seven releases from 1 would give 8 if nothing stopped them at 5.
        for (int i = 0; i < 7; ++i)
            QTest::mouseRelease(preview, Qt::LeftButton);
        EXPECT_EQ(preview->Zoom(), 5);
        // One step back must show at once. If the surplus releases were counted beyond the limit,
        // the zoom would still read 5 here.
        QTest::mouseRelease(preview, Qt::RightButton);
        EXPECT_EQ(preview->Zoom(), 4);
        for (int i = 0; i < 9; ++i)
            QTest::mouseRelease(preview, Qt::RightButton);
        EXPECT_EQ(preview->Zoom(), 1);
    }
}

class EnvelopeSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The printer is one shared instance, so what is set here outlives the test; TearDown has
        // to undo the pretend printer, or later tests would run with it.
        CAppPrinter::Instance().SetPretendPrinter(0);
        CAppPrinter::Instance().SetOrientationAndPaper(1, 9);
    }
    void TearDown() override { CAppPrinter::Instance().SetPretendPrinter(-1); }
};

TEST_F(EnvelopeSetup, TheReturnAddressRotationAndOrientationReachThePreview)
{
    CEnvelopePageSetupDlg dlg;
    EXPECT_EQ(dlg.m_envelope.strFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(dlg.m_envelope.nFontSize, 100);
    dlg.show();
    // The controls are found by their numbers as object names. A number that no control bears
    // makes findChild return null, and the lambda below would dereference it.
    const QStringList returnFields = {"1220", "1222", "1224", "1002"};
    const auto enabled = [&dlg](const QString& id) { return dlg.findChild<QWidget*>(id)->isEnabled(); };
    // A new envelope starts without a return address: its fields wait.
    EXPECT_FALSE(dlg.ReturnAddressCheck()->isChecked());
    for (const QString& id : returnFields)
        EXPECT_FALSE(enabled(id)) << id.toStdString();
    EXPECT_TRUE(dlg.Preview()->Geometry().returnAddress.isNull());
    EXPECT_EQ(dlg.Preview()->m_nOrientation, 1);

    // click() sends the clicked signal as a user's click does; setChecked() would send only
    // toggled.
    dlg.ReturnAddressCheck()->click();
    for (const QString& id : returnFields)
        EXPECT_TRUE(enabled(id)) << id.toStdString();
    EXPECT_FALSE(dlg.Preview()->Geometry().returnAddress.isNull());
    dlg.findChild<QLineEdit*>("1220")->setText("12");
    // The left edge is the envelope's offset plus the field, so 12 also shows that the envelope
    // lies at 0 here. This must be checked before the rotation is clicked, which counts the offset
    // from the other side.
    EXPECT_EQ(dlg.Preview()->Geometry().returnAddress.left(), 12);
    dlg.RotationCheck()->click();
    EXPECT_TRUE(dlg.Preview()->m_bRotated);
    dlg.LandscapeRadio()->click();
    EXPECT_EQ(dlg.Preview()->Geometry().page, QRect(0, 0, 297, 210));

    dlg.findChild<QPlainTextEdit*>("1224")->setPlainText("JUDr. Ján Kováč\nHlavná 1");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // A ticked box is stored as -1, not 1.
    EXPECT_EQ(dlg.m_envelope.nReturnAddress, -1);
    EXPECT_EQ(dlg.m_envelope.nRotation, -1);
    EXPECT_EQ(dlg.m_envelope.nRetAddressLeft, 12);
    EXPECT_EQ(dlg.m_envelope.nOrientation, 1) << "the envelope's own orientation is kept";
    // The landscape choice goes to the printer's settings as 2, while the envelope record keeps
    // the 1 it had.
    EXPECT_EQ(dlg.m_devMode.dmOrientation, 2);
    // The edit box separates lines by \n alone; the stored address has \r\n.
    EXPECT_EQ(dlg.m_envelope.strAddress, QStringLiteral("JUDr. Ján Kováč\r\nHlavná 1"));
}

} // namespace
