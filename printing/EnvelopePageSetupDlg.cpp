/*
 * Sets up an envelope sheet: sizes, margins, address positions, return address, font and rotation,
 * with a live preview. The controls write into m_envelope as they change, and Refresh copies it
 * into the preview and repaints. The return address is the exception, as it is stored only when
 * DoDataExchange saves. Page size and orientation go straight to the preview and not through
 * m_envelope. Since m_envelope changes before OK is pressed, it can hold edited values after a
 * cancel as well.
 */
#include "printing/EnvelopePageSetupDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "printing/MediaPreview.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAddressChars = 1023;
constexpr int kFontNameChars = 50;

} // namespace

// Ties the id of each number edit to its member. The constructor uses the table to follow typing
// and DoDataExchange to load and save, so a new number needs a row here and an edit with the same
// id.
const CEnvelopePageSetupDlg::Field CEnvelopePageSetupDlg::kFields[] = {
    {1213, &CEnvelopeSheet::nWidth},          {1211, &CEnvelopeSheet::nHeight},
    {1175, &CEnvelopeSheet::nLeftOffset},     {1176, &CEnvelopeSheet::nTopOffset},
    {1216, &CEnvelopeSheet::nAddressLeft},    {1218, &CEnvelopeSheet::nAddressTop},
    {1220, &CEnvelopeSheet::nRetAddressLeft}, {1222, &CEnvelopeSheet::nRetAddressTop},
};

CEnvelopePageSetupDlg::CEnvelopePageSetupDlg(QWidget* parent) : CMediaPageSetupDlg(parent)
{
    m_envelope.nAddressTop = 55;
    m_envelope.nAddressLeft = 85;
    m_envelope.strFontName = QStringLiteral("Courier New");
    // In tenths of a point: 100 is 10 points.
    m_envelope.nFontSize = 100;
    m_envelope.nHeight = 114;
    m_envelope.nWidth = 162;
    m_envelope.nRetAddressLeft = 5;
    m_envelope.nRetAddressTop = 5;
    m_envelope.nOrientation = 1;

    m_checkRotation = new QCheckBox(QStringLiteral("Otočiť o 180°"), this);
    m_checkRotation->setObjectName(QStringLiteral("1229"));

    auto* returnGroup = new QGroupBox(this);
    m_checkReturn = new QCheckBox(QStringLiteral("Návratová adresa:"), returnGroup);
    m_checkReturn->setObjectName(QStringLiteral("1226"));
    m_editAddress = new QPlainTextEdit(returnGroup);
    m_editAddress->setObjectName(QStringLiteral("1224"));
    m_btnFont = MakeButton(returnGroup, QStringLiteral("Písmo..."), 1002);
    // Kept for its place: choosing an address is not offered.
    m_btnChoose = MakeButton(returnGroup, QStringLiteral("Výber..."), 1168);
    m_btnChoose->hide();
    auto* returnGrid = new QGridLayout(returnGroup);
    returnGrid->addWidget(m_checkReturn, 0, 0, 1, 4);
    AddLabelledRow(returnGrid, 1, QStringLiteral("Ľavý okraj:"), NewNumberEdit(returnGroup, 1220));
    AddLabelledRow(returnGrid, 1, QStringLiteral("Horný okraj:"), NewNumberEdit(returnGroup, 1222), 2);
    returnGrid->addWidget(m_editAddress, 2, 0, 1, 4);
    returnGrid->addWidget(m_btnFont, 3, 3);

    m_pPreview = new CEnvelopePreviewWnd(this);
    m_pPreview->setObjectName(QStringLiteral("1209"));
    m_pPreview->setMinimumSize(DialogUnits(this, 130, 110));

    auto* left = new QVBoxLayout;
    left->addWidget(m_pPreview, 1);
    left->addWidget(NewPaperGroup());
    auto* orientRow = new QHBoxLayout;
    orientRow->addWidget(NewOrientationGroup());
    orientRow->addWidget(m_checkRotation, 0, Qt::AlignBottom);
    left->addLayout(orientRow);

    auto* right = new QGridLayout;
    right->addWidget(NewNameGroup(), 0, 0, 1, 2);
    right->addWidget(NewPairGroup(QStringLiteral("Obálka"), QStringLiteral("Šírka:"), 1213,
                                  QStringLiteral("Výška:"), 1211),
                     1, 0);
    right->addWidget(NewPairGroup(QStringLiteral("Vzdial od okraja"), QStringLiteral("Ľavý:"), 1175,
                                  QStringLiteral("Horný:"), 1176),
                     1, 1);
    right->addWidget(NewPairGroup(QStringLiteral("Adresa"), QStringLiteral("Ľavý okraj:"), 1216,
                                  QStringLiteral("Horný okraj:"), 1218),
                     2, 0, 1, 2);
    right->addWidget(returnGroup, 3, 0, 1, 2);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(NewOkCancelRow(this));

    // Runs after the edits have been built, because Edit() finds them by name among the dialog's
    // children. Capturing field by reference is sound, as kFields is static and outlives the
    // dialog.
    for (const Field& field : kFields) {
        connect(Edit(field.id), &QLineEdit::textChanged, this, [this, &field] {
            m_envelope.*field.value = static_cast<short>(EditValue(Edit(field.id)));
            // Loading the edits also emits textChanged; the flag holds back the repaint until
            // OnInitDialog has begun to set up the preview.
            if (m_bInitDone)
                Refresh();
        });
    }
    connect(m_checkReturn, &QCheckBox::clicked, this, [this] { OnReturnAddress(); });
    connect(m_checkRotation, &QCheckBox::clicked, this, [this] { OnRotation(); });
    connect(m_btnFont, &QPushButton::clicked, this, [this] { OnFont(); });
}

QLineEdit* CEnvelopePageSetupDlg::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

bool CEnvelopePageSetupDlg::OnInitDialog()
{
    CMediaPageSetupDlg::OnInitDialog();
    m_bInitDone = true;
    const QSize paper = ChosenPaperSize();
    m_pPreview->m_nPageWidth = paper.width();
    m_pPreview->m_nPageHeight = paper.height();
    // Sets nReturnAddress from the check box, so it must follow the base class's initialisation;
    // an unloaded box would clear the stored flag.
    OnReturnAddress();
    // 2 is landscape, as in the Windows device mode; any other value is shown as portrait.
    m_pPreview->m_nOrientation = m_devMode.dmOrientation == 2 ? 2 : 1;
    ApplyFont();
    Refresh();
    return true;
}

void CEnvelopePageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CMediaPageSetupDlg::DoDataExchange(pDX);
    // The return address's lines are stored separated by CR LF.
    if (pDX->m_bSaveAndValidate) {
        // The length is measured after the conversion, so a line break counts as two characters:
        // 1020 letters on three lines make 1024 and are refused.
        const QString text = m_editAddress->toPlainText().replace('\n', QStringLiteral("\r\n"));
        if (text.size() > kAddressChars) {
            pDX->PrepareCtrl(m_editAddress);
            ShowAppMessage(QStringLiteral("Návratová adresa môže mať najviac %1 znakov.").arg(kAddressChars),
                           mb::OK | mb::ICONWARNING, this);
            pDX->Fail();
        }
        m_envelope.strAddress = text;
    } else {
        // Works on a copy, because replace() changes the string in place and m_envelope is to keep
        // its CR LF.
        m_editAddress->setPlainText(
            QString(m_envelope.strAddress).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    for (const Field& field : kFields)
        DDX_Int(pDX, Edit(field.id), m_envelope.*field.value);
    // The sheet stores a set flag as -1, while the check box works with 1. Any value other than
    // -1, even 1, counts as unset and is written back as 0.
    int on = m_envelope.nReturnAddress == -1 ? 1 : 0;
    int rotated = m_envelope.nRotation == -1 ? 1 : 0;
    DDX_Check(pDX, m_checkReturn, on);
    DDX_Check(pDX, m_checkRotation, rotated);
    m_envelope.nReturnAddress = on ? -1 : 0;
    m_envelope.nRotation = rotated ? -1 : 0;
}

void CEnvelopePageSetupDlg::OnPaperChanged()
{
    const QSize paper = ChosenPaperSize();
    m_pPreview->m_nPageWidth = paper.width();
    m_pPreview->m_nPageHeight = paper.height();
    Refresh();
}

void CEnvelopePageSetupDlg::OnOrientation(int orientation)
{
    // The preview turns the page; the envelope's own orientation stays.
    m_pPreview->m_nOrientation = orientation;
    Refresh();
}

void CEnvelopePageSetupDlg::OnReturnAddress()
{
    const bool on = m_checkReturn->isChecked();
    m_envelope.nReturnAddress = on ? -1 : 0;
    // The check box itself is not in the list, so the return address can be switched on again. The
    // casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(Edit(1220)), static_cast<QWidget*>(Edit(1222)),
                       static_cast<QWidget*>(m_editAddress), static_cast<QWidget*>(m_btnFont),
                       static_cast<QWidget*>(m_btnChoose)})
        w->setEnabled(on);
    Refresh();
}

void CEnvelopePageSetupDlg::OnRotation()
{
    m_envelope.nRotation = m_checkRotation->isChecked() ? -1 : 0;
    Refresh();
}

void CEnvelopePageSetupDlg::OnFont()
{
    QFont font(m_envelope.strFontName);
    font.setPointSizeF(m_envelope.nFontSize / 10.0);
    QFontDialog dlg(font, this);
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QFont chosen = dlg.selectedFont();
    m_envelope.strFontName = chosen.family().left(kFontNameChars);
    // Back to tenths of a point, so 10.5 points are stored as 105.
    m_envelope.nFontSize = qRound(chosen.pointSizeF() * 10);
    ApplyFont();
}

void CEnvelopePageSetupDlg::ApplyFont()
{
    // Without a name or a positive size the edit keeps its present font, as Qt accepts only point
    // sizes above 0.
    if (m_envelope.strFontName.isEmpty() || m_envelope.nFontSize <= 0)
        return;
    QFont font(m_envelope.strFontName);
    font.setPointSizeF(m_envelope.nFontSize / 10.0);
    m_editAddress->setFont(font);
}

void CEnvelopePageSetupDlg::Refresh()
{
    // Copies the whole sheet state each time, so a handler only has to change m_envelope and call
    // this. The font is not passed on; it shows in the address edit alone.
    CEnvelopePreviewWnd& p = *m_pPreview;
    p.m_nLeftOffset = m_envelope.nLeftOffset;
    p.m_nTopOffset = m_envelope.nTopOffset;
    p.m_nAddressLeft = m_envelope.nAddressLeft;
    p.m_nAddressTop = m_envelope.nAddressTop;
    p.m_nRetAddressLeft = m_envelope.nRetAddressLeft;
    p.m_nRetAddressTop = m_envelope.nRetAddressTop;
    p.m_nWidth = m_envelope.nWidth;
    p.m_nHeight = m_envelope.nHeight;
    p.m_bReturnAddress = m_envelope.nReturnAddress == -1;
    p.m_bRotated = m_envelope.nRotation == -1;
    p.update();
}
