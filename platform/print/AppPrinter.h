#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QSize>

// The application's printer settings: orientation and paper size as the old
// device-mode codes (orientation 1 portrait, 2 landscape; paper 9 = A4 ...).
class CAppPrinter
{
public:
    static CAppPrinter& Instance();

    // True when the system has a default printer (tests may pretend one).
    bool HasDefaultPrinter() const;
    void SetPretendPrinter(int pretend) { m_nPretend = pretend; } // -1 real, 0 none, 1 one

    short Orientation() const { return m_nOrientation; }
    short PaperSize() const { return m_nPaperSize; }
    void SetOrientation(short orientation) { m_nOrientation = orientation; }
    void SetPaperSize(short paper) { m_nPaperSize = paper; }
    QPageLayout PageLayout() const;

    static QPageSize PageSizeFromCode(int code);
    static int CodeFromPageSize(const QPageSize& size);

private:
    short m_nOrientation = 1;
    short m_nPaperSize = 9;
    int m_nPretend = -1;
};
