#pragma once
#include "printing/MediaPageSetupDlg.h"
#include "printing/PrintSheets.h"

#include <array>

class CLabelPreviewWnd;
class QLineEdit;
class QPushButton;

// A label sheet: how many labels, their size, the distances between them,
// their inner margins and the sheet's edges, with a preview to scale. OK is
// offered only while the labels fit the page and each other.
class CLabelPageSetupDlg : public CMediaPageSetupDlg
{
    Q_OBJECT
public:
    explicit CLabelPageSetupDlg(QWidget* parent = nullptr);

    // The sheet and its name, both ways (the counts and lengths of a CLabelSheet).
    void SetSheet(const CLabelSheet& sheet, const QString& name);
    void GetSheet(CLabelSheet& sheet) const;

    int m_nLeftOffset = 5;
    int m_nTopOffset = 5;
    int m_nPitchHorz = 70;
    int m_nPitchVert = 40;
    int m_nWidth = 60;
    int m_nHeight = 30;
    int m_nCountHorz = 2;
    int m_nCountVert = 3;
    int m_nInnerLeft = 10;
    int m_nInnerTop = 10;
    int m_nInnerRight = 10;
    int m_nInnerBottom = 10;
    int m_nPageWidth = 210;
    int m_nPageHeight = 297;
    bool m_bLandscape = false;
    // The page setup's margins in hundredths of a millimetre (left, top,
    // right, bottom): always the inner margins × 100.
    std::array<int, 4> m_rtMargins{{1000, 1000, 1000, 1000}};

    CLabelPreviewWnd* Preview() const { return m_pPreview; }
    QPushButton* OkButton() const { return m_btnOk; }
    // Whether every rule of the sheet holds at once.
    bool RulesHold() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaperChanged() override;
    void OnOrientation(int orientation) override;

private:
    struct Field
    {
        int id;
        int CLabelPageSetupDlg::*value;
        int marginIndex; // the page setup margin it sets, -1 none
    };
    static const Field kFields[];

    QLineEdit* Edit(int id) const;
    void OnEditChanged(const Field& field);
    // Gives the preview every value and repaints it; offers OK by the rules.
    void Refresh();

    CLabelPreviewWnd* m_pPreview = nullptr;
    QPushButton* m_btnOk = nullptr;
    bool m_bInitDone = false;
};
