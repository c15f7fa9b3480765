#pragma once
#include <QString>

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
};
