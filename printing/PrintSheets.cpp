#include "printing/PrintSheets.h"

#include <QPaintDevice>
#include <cmath>

namespace {

constexpr long kConverted = 3;

} // namespace

int CDeviceLength::FromMm(int mm, int dpi)
{
    return static_cast<int>(std::lround(std::abs(static_cast<double>(mm) * dpi / 25.4)));
}

void CLabelSheet::ToDeviceUnits(const QPaintDevice& paintDevice)
{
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
