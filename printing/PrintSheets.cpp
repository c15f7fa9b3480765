/*
 * Works out which paper a label sheet or envelope prints on and converts its layout from
 * millimetres to device units. Both kinds ask CMediumPaper::Or for the kept paper and supply their
 * own fallback. ToDeviceUnits fills the separate `device` lengths and leaves the millimetre fields
 * as they are, with nState marking that it has been done.
 */
#include "printing/PrintSheets.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr long kConverted = 3;

// The standard envelope papers, smallest first: device-mode code, short and long side (mm).
struct EnvelopePaper
{
    short code;
    int shortSide, longSide;
};
// The order matters, as CEnvelopeSheet::Paper takes the first paper that fits.
constexpr EnvelopePaper kEnvelopePapers[] = {{31, 114, 162}, {27, 110, 220}, {28, 162, 229}, {30, 229, 324}};

} // namespace

// The fallback is taken whole or not at all. A kept paper brings only its size and orientation,
// and the rest is CDevMode's defaults.
CDevMode CMediumPaper::Or(const CDevMode& fallback) const
{
    if (nPaperSize <= 0)
        return fallback;
    CDevMode kept;
    kept.dmPaperSize = nPaperSize;
    kept.dmOrientation = nOrientation == 2 ? 2 : 1;
    return kept;
}

void CMediumPaper::Keep(const CDevMode& devMode)
{
    nPaperSize = devMode.dmPaperSize;
    nOrientation = static_cast<unsigned char>(devMode.dmOrientation == 2 ? 2 : 1);
}

CDevMode CLabelSheet::Paper() const
{
    return paper.Or(CDevMode{});
}

// Three labels across with offset 5, pitch 70 and width 66 end at 5 + 2 * 70 + 66 = 211 mm. A
// count of 0 is treated as 1, so that no pitch is subtracted.
QSize CLabelSheet::ExtentMm() const
{
    return {nLeftOffset + (std::max(1, static_cast<int>(nCountHorz)) - 1) * nPitchHorz + nWidth,
            nTopOffset + (std::max(1, static_cast<int>(nCountVert)) - 1) * nPitchVert + nHeight};
}

CDevMode CEnvelopeSheet::Paper() const
{
    CDevMode standard;
    const int shortSide = std::min(nWidth, nHeight), longSide = std::max(nWidth, nHeight);
    // Stays in force when no paper is large enough. Sides are compared short with short and long
    // with long, so 220 x 110 fails the first entry on 220 > 162 and takes the second, code 27.
    standard.dmPaperSize = kEnvelopePapers[std::size(kEnvelopePapers) - 1].code;
    for (const EnvelopePaper& p : kEnvelopePapers) {
        if (shortSide <= p.shortSide && longSide <= p.longSide) {
            standard.dmPaperSize = p.code;
            break;
        }
    }
    standard.dmOrientation = nWidth > nHeight ? 2 : 1;
    return paper.Or(standard);
}

int CDeviceLength::FromMm(int mm, int dpi)
{
    // 210 mm at 600 dpi is 4960.6, rounded to 4961. The sign is dropped, so -5 mm gives the same
    // length as 5.
    return static_cast<int>(std::lround(std::abs(static_cast<double>(mm) * dpi / 25.4)));
}

void CLabelSheet::ToDeviceUnits(const QPaintDevice& paintDevice)
{
    // A second call does nothing, even for a device of another resolution or after the millimetres
    // have changed; nState must be set back first.
    if (nState == kConverted)
        return;
    const int x = paintDevice.logicalDpiX();
    const int y = paintDevice.logicalDpiY();
    device.nInnerLeft = CDeviceLength::FromMm(nInnerLeft, x);
    device.nInnerRight = CDeviceLength::FromMm(nInnerRight, x);
    device.nLeftOffset = CDeviceLength::FromMm(nLeftOffset, x);
    device.nPitchHorz = CDeviceLength::FromMm(nPitchHorz, x);
    device.nWidth = CDeviceLength::FromMm(nWidth, x);
    device.nInnerTop = CDeviceLength::FromMm(nInnerTop, y);
    device.nInnerBottom = CDeviceLength::FromMm(nInnerBottom, y);
    device.nTopOffset = CDeviceLength::FromMm(nTopOffset, y);
    device.nPitchVert = CDeviceLength::FromMm(nPitchVert, y);
    device.nHeight = CDeviceLength::FromMm(nHeight, y);
    nState = kConverted;
}

void CEnvelopeSheet::ToDeviceUnits(const QPaintDevice& paintDevice)
{
    // The same single conversion as for label sheets, so the state has to be reset before the
    // envelope goes to a different device.
    if (nState == kConverted)
        return;
    const int x = paintDevice.logicalDpiX();
    const int y = paintDevice.logicalDpiY();
    device.nAddressLeft = CDeviceLength::FromMm(nAddressLeft, x);
    device.nLeftOffset = CDeviceLength::FromMm(nLeftOffset, x);
    device.nRetAddressLeft = CDeviceLength::FromMm(nRetAddressLeft, x);
    device.nWidth = CDeviceLength::FromMm(nWidth, x);
    device.nAddressTop = CDeviceLength::FromMm(nAddressTop, y);
    device.nTopOffset = CDeviceLength::FromMm(nTopOffset, y);
    device.nRetAddressTop = CDeviceLength::FromMm(nRetAddressTop, y);
    device.nHeight = CDeviceLength::FromMm(nHeight, y);
    nState = kConverted;
}
