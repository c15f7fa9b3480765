/*
 * Lets the user set up a sheet of labels and previews it while the numbers are typed. SetSheet
 * fills the members before the dialog runs, DoDataExchange carries them to and from the edits, and
 * GetSheet hands them back. Once the dialog is initialised, a change of an edit, the paper or the
 * orientation updates the members and ends in Refresh, which feeds the preview and enables OK by
 * RulesHold. The inner margins are held twice, in their own members and in m_rtMargins, and the
 * two have to be kept in step.
 */
#include "printing/LabelPageSetupDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "printing/MediaPreview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The last number follows the order of m_rtMargins: left, top, right, bottom. The table has to
// stay static, because the constructor's lambdas keep references to its entries.
const CLabelPageSetupDlg::Field CLabelPageSetupDlg::kFields[] = {
    {1213, &CLabelPageSetupDlg::m_nWidth, -1},      {1211, &CLabelPageSetupDlg::m_nHeight, -1},
    {1180, &CLabelPageSetupDlg::m_nCountHorz, -1},  {1182, &CLabelPageSetupDlg::m_nCountVert, -1},
    {1178, &CLabelPageSetupDlg::m_nPitchHorz, -1},  {1179, &CLabelPageSetupDlg::m_nPitchVert, -1},
    {1175, &CLabelPageSetupDlg::m_nLeftOffset, -1}, {1176, &CLabelPageSetupDlg::m_nTopOffset, -1},
    {1155, &CLabelPageSetupDlg::m_nInnerLeft, 0},   {1156, &CLabelPageSetupDlg::m_nInnerTop, 1},
    {1157, &CLabelPageSetupDlg::m_nInnerRight, 2},  {1158, &CLabelPageSetupDlg::m_nInnerBottom, 3},
};

CLabelPageSetupDlg::CLabelPageSetupDlg(QWidget* parent) : CMediaPageSetupDlg(parent)
{
    auto* margins = new QGroupBox(QStringLiteral("Okraje"), this);
    auto* marginGrid = new QGridLayout(margins);
    AddLabelledRow(marginGrid, 0, QStringLiteral("Ľavý:"), NewNumberEdit(margins, 1155));
    AddLabelledRow(marginGrid, 0, QStringLiteral("Pravý:"), NewNumberEdit(margins, 1157), 2);
    AddLabelledRow(marginGrid, 1, QStringLiteral("Horný:"), NewNumberEdit(margins, 1156));
    AddLabelledRow(marginGrid, 1, QStringLiteral("Dolný:"), NewNumberEdit(margins, 1158), 2);

    m_pPreview = new CLabelPreviewWnd(this);
    m_pPreview->setObjectName(QStringLiteral("1209"));
    m_pPreview->setMinimumSize(DialogUnits(this, 110, 140));

    auto* left = new QVBoxLayout;
    left->addWidget(m_pPreview, 1);
    left->addWidget(NewPaperGroup());
    left->addWidget(NewOrientationGroup());

    auto* right = new QGridLayout;
    right->addWidget(NewNameGroup(), 0, 0, 1, 2);
    right->addWidget(NewPairGroup(QStringLiteral("Počet"), QStringLiteral("Na šírku:"), 1180,
                                  QStringLiteral("Na výšku:"), 1182),
                     1, 0);
    right->addWidget(margins, 1, 1);
    right->addWidget(NewPairGroup(QStringLiteral("Rozmery"), QStringLiteral("Výška:"), 1211,
                                  QStringLiteral("Šírka:"), 1213),
                     2, 0);
    right->addWidget(NewPairGroup(QStringLiteral("Vzdial od okraja"), QStringLiteral("Ľavý:"), 1175,
                                  QStringLiteral("Horný:"), 1176),
                     2, 1);
    right->addWidget(NewPairGroup(QStringLiteral("Vzdialenosť štítkov"), QStringLiteral("Na šírku:"), 1178,
                                  QStringLiteral("Na výšku:"), 1179),
                     3, 0, 1, 2);
    right->setRowStretch(4, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOk));

    // Comes after all groups are built, because Edit finds each edit by object name among the
    // dialog's descendants.
    for (const Field& field : kFields)
        connect(Edit(field.id), &QLineEdit::textChanged, this, [this, &field] { OnEditChanged(field); });
}

QLineEdit* CLabelPageSetupDlg::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

// Sets members only, not the edits. m_rtMargins has to be filled too, because DoDataExchange loads
// the inner margins from it: a margin of 5 becomes 500.
void CLabelPageSetupDlg::SetSheet(const CLabelSheet& sheet, const QString& name)
{
    m_nCountHorz = sheet.nCountHorz;
    m_nCountVert = sheet.nCountVert;
    m_nInnerBottom = sheet.nInnerBottom;
    m_nInnerLeft = sheet.nInnerLeft;
    m_nInnerRight = sheet.nInnerRight;
    m_nInnerTop = sheet.nInnerTop;
    m_nLeftOffset = sheet.nLeftOffset;
    m_nTopOffset = sheet.nTopOffset;
    m_nPitchHorz = sheet.nPitchHorz;
    m_nPitchVert = sheet.nPitchVert;
    m_nWidth = sheet.nWidth;
    m_nHeight = sheet.nHeight;
    m_rtMargins = {m_nInnerLeft * 100, m_nInnerTop * 100, m_nInnerRight * 100, m_nInnerBottom * 100};
    m_strName = name;
}

// The counts fit their byte as long as RulesHold is true, which limits them to 1 to 255.
void CLabelPageSetupDlg::GetSheet(CLabelSheet& sheet) const
{
    sheet.nCountHorz = static_cast<unsigned char>(m_nCountHorz);
    sheet.nCountVert = static_cast<unsigned char>(m_nCountVert);
    sheet.nInnerBottom = static_cast<short>(m_nInnerBottom);
    sheet.nInnerLeft = static_cast<short>(m_nInnerLeft);
    sheet.nInnerRight = static_cast<short>(m_nInnerRight);
    sheet.nInnerTop = static_cast<short>(m_nInnerTop);
    sheet.nLeftOffset = static_cast<short>(m_nLeftOffset);
    sheet.nTopOffset = static_cast<short>(m_nTopOffset);
    sheet.nPitchHorz = static_cast<short>(m_nPitchHorz);
    sheet.nPitchVert = static_cast<short>(m_nPitchVert);
    sheet.nWidth = static_cast<short>(m_nWidth);
    sheet.nHeight = static_cast<short>(m_nHeight);
}

// With the default values, 5 + 2 × 70 = 145 fits a width of 210 and 5 + 3 × 40 = 125 a height of
// 297. Each label counts with its full pitch, the last one too: three across need 5 + 210 = 215
// and are refused, though the last label would end at 205.
bool CLabelPageSetupDlg::RulesHold() const
{
    // An inner margin may take up to half the label, so opposite ones never cross: a height of 31
    // allows 15.
    const auto within = [](int v, int limit) { return v >= 0 && v <= limit; };
    // The counts are stored in one byte.
    return m_nPitchHorz >= m_nWidth && m_nPitchVert >= m_nHeight && m_nCountHorz > 0 && m_nCountHorz <= 255 &&
           m_nLeftOffset + m_nCountHorz * m_nPitchHorz <= m_nPageWidth && m_nCountVert > 0 &&
           m_nCountVert <= 255 && m_nTopOffset + m_nCountVert * m_nPitchVert <= m_nPageHeight &&
           m_nLeftOffset >= 0 && m_nTopOffset >= 0 && within(m_nInnerLeft, m_nWidth / 2) &&
           within(m_nInnerTop, m_nHeight / 2) && within(m_nInnerRight, m_nWidth / 2) &&
           within(m_nInnerBottom, m_nHeight / 2);
}

bool CLabelPageSetupDlg::OnInitDialog()
{
    CMediaPageSetupDlg::OnInitDialog();
    m_bInitDone = true;
    const QSize paper = ChosenPaperSize();
    m_nPageWidth = paper.width();
    m_nPageHeight = paper.height();
    // OnOrientation swaps the page's width and height, so both have to be set before it is called.
    if (m_devMode.dmOrientation == 2)
        OnOrientation(2);
    Refresh();
    return true;
}

void CLabelPageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CMediaPageSetupDlg::DoDataExchange(pDX);
    for (const Field& field : kFields) {
        // The inner margins are the page setup's margins.
        int& value = this->*field.value;
        // On loading, m_rtMargins is the source: 1000 gives 10. On saving, the edits are, and
        // OnEditChanged has already brought m_rtMargins up to date.
        if (field.marginIndex >= 0 && !pDX->m_bSaveAndValidate)
            value = m_rtMargins[field.marginIndex] / 100;
        short v = static_cast<short>(value);
        DDX_Int(pDX, Edit(field.id), v);
        value = v;
    }
}

// Runs on each change of text and keeps m_rtMargins in step: a margin typed as 12 is stored there
// as 1200.
void CLabelPageSetupDlg::OnEditChanged(const Field& field)
{
    this->*field.value = EditValue(Edit(field.id));
    if (field.marginIndex >= 0)
        m_rtMargins[field.marginIndex] = this->*field.value * 100;
    // Until OnInitDialog sets the flag, changes reach the members but neither the preview nor the
    // OK button.
    if (m_bInitDone)
        Refresh();
}

void CLabelPageSetupDlg::OnPaperChanged()
{
    // The paper size is taken as upright, so landscape turns it: 210 × 297 becomes 297 × 210.
    QSize paper = ChosenPaperSize();
    if (m_bLandscape)
        paper.transpose();
    m_nPageWidth = paper.width();
    m_nPageHeight = paper.height();
    Refresh();
}

void CLabelPageSetupDlg::OnOrientation(int orientation)
{
    const bool landscape = orientation == 2;
    // The swap below is relative, so a repeated call for the same orientation would turn the page
    // back.
    if (landscape == m_bLandscape)
        return;
    m_bLandscape = landscape;
    std::swap(m_nPageWidth, m_nPageHeight);
    (landscape ? LandscapeRadio() : PortraitRadio())->setChecked(true);
    Refresh();
}

// The preview gets copies of the values, so a new member that affects the drawing has to be passed
// on here as well.
void CLabelPageSetupDlg::Refresh()
{
    CLabelPreviewWnd& p = *m_pPreview;
    p.m_nLeftOffset = m_nLeftOffset;
    p.m_nTopOffset = m_nTopOffset;
    p.m_nPitchHorz = m_nPitchHorz;
    p.m_nPitchVert = m_nPitchVert;
    p.m_nWidth = m_nWidth;
    p.m_nHeight = m_nHeight;
    p.m_nCountHorz = m_nCountHorz;
    p.m_nCountVert = m_nCountVert;
    p.m_nInnerLeft = m_nInnerLeft;
    p.m_nInnerTop = m_nInnerTop;
    p.m_nInnerRight = m_nInnerRight;
    p.m_nInnerBottom = m_nInnerBottom;
    p.m_nPageWidth = m_nPageWidth;
    p.m_nPageHeight = m_nPageHeight;
    p.update();
    m_btnOk->setEnabled(RulesHold());
}
