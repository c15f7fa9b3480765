#pragma once
#include "platform/print/AppPrinter.h"

#include <QSize>
#include <QString>

class QPaintDevice;

// Lengths of a layout in a paint device's units. 32-bit: a 297 mm page at
// 4800 dpi is 56126 units, past what the millimetre fields hold.
struct CDeviceLength
{
    // Whole millimetres to units of a resolution in dots per inch, positive.
    static int FromMm(int mm, int dpi);
};

// The paper a label sheet or an envelope prints on, as its setup showed it
// when the medium was saved (device-mode codes); 0 for a medium stored
// before media kept their paper, which then prints on its kind's default.
struct CMediumPaper
{
    short nPaperSize = 0;
    unsigned char nOrientation = 0; // 1 upright, 2 landscape

    // The kept paper and orientation; `fallback` when none is kept.
    CDevMode Or(const CDevMode& fallback) const;
    void Keep(const CDevMode& devMode);
};

// The layout of a label sheet as the printing receives it, in whole
// millimetres until the printing converts it (nState 3 then).
struct CLabelSheet
{
    unsigned char nCountHorz = 0; // labels across
    unsigned char nCountVert = 0; // labels down
    short nInnerBottom = 0;
    short nInnerLeft = 0;
    short nInnerRight = 0;
    short nInnerTop = 0;
    short nLeftOffset = 0; // sheet edge to the first column of labels
    short nTopOffset = 0;  // sheet edge to the first row
    short nPitchHorz = 0;  // one label's left edge to the next one's
    short nPitchVert = 0;
    short nWidth = 0; // label width
    short nHeight = 0;
    long nState = 0; // 3 once converted to device units
    CMediumPaper paper;

    // The paper the sheet prints on: the kept one, else A4 upright.
    CDevMode Paper() const;
    // How far from the paper's edges its last label ends (mm, not converted).
    QSize ExtentMm() const;

    // The lengths in device units, valid while nState is 3.
    struct Units
    {
        int nInnerBottom = 0, nInnerLeft = 0, nInnerRight = 0, nInnerTop = 0;
        int nLeftOffset = 0, nTopOffset = 0, nPitchHorz = 0, nPitchVert = 0;
        int nWidth = 0, nHeight = 0;
    } device;

    // Converts the lengths once for the device; horizontal lengths by its
    // horizontal resolution, vertical ones by its vertical one. The counts stay.
    void ToDeviceUnits(const QPaintDevice& paintDevice);
};

// The layout of an envelope, in whole millimetres (font size in tenths of a
// point) while nState is 1.
struct CEnvelopeSheet
{
    QString strAddress; // the return address, lines separated by CR LF
    short nAddressTop = 0;
    short nAddressLeft = 0;
    QString strFontName;
    long nFontSize = 0;
    short nHeight = 0;
    long nIdAddress = 0;            // 0, kept
    unsigned char nOrientation = 0; // 1, kept
    short nRotation = 0;            // -1 printed turned by 180 degrees
    short nLeftOffset = 0;          // the envelope's offset on the page
    short nTopOffset = 0;
    short nRetAddressLeft = 0;
    short nRetAddressTop = 0;
    short nReturnAddress = 0; // -1 the return address is printed
    long nState = 1;
    short nWidth = 0;
    CMediumPaper paper;

    // The paper the envelope prints on: the kept one, else the standard
    // envelope paper that holds its width and height (C6, DL, C5, C4),
    // landscape when it is wider than high.
    CDevMode Paper() const;

    // The lengths in device units, valid while nState is 3.
    struct Units
    {
        int nAddressTop = 0, nAddressLeft = 0, nHeight = 0, nLeftOffset = 0, nTopOffset = 0;
        int nRetAddressLeft = 0, nRetAddressTop = 0, nWidth = 0;
    } device;

    // As CLabelSheet::ToDeviceUnits; the font size stays in tenths of a point.
    void ToDeviceUnits(const QPaintDevice& paintDevice);
};
