/*
 * Builds the controls that page setups for print media have in common and moves their values to
 * and from m_devMode and m_strName. The New...Group methods create the widgets and keep pointers
 * to them, so a derived dialog must call the paper, orientation and name ones before the dialog is
 * initialised: nothing here checks for a null pointer. Choices made by the user go out through the
 * virtual OnPaperChanged and OnOrientation. OnOK gathers the name, the paper and the orientation,
 * then closes the dialog.
 */
#include "printing/MediaPageSetupDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "printing/PrinterChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CMediaPageSetupDlg::CMediaPageSetupDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Nastavenie strany"));
    // The printer is the print dialog's choice: its button here has no use.
    auto* printer = new QPushButton(QStringLiteral("&Printer..."), this);
    printer->setObjectName(QStringLiteral("1026"));
    printer->hide();
}

QGroupBox* CMediaPageSetupDlg::NewPaperGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Papier"), this);
    m_boxPaper = new QComboBox(group);
    m_boxPaper->setObjectName(QStringLiteral("1137"));
    m_boxSource = new QComboBox(group);
    m_boxSource->setObjectName(QStringLiteral("1138"));
    m_boxSource->addItem(QStringLiteral("Automaticky"));
    auto* grid = new QGridLayout(group);
    AddLabelledRow(grid, 0, QStringLiteral("&Veľkosť:"), m_boxPaper);
    AddLabelledRow(grid, 1, QStringLiteral("&Zdroj:"), m_boxSource);
    grid->setColumnStretch(1, 1);
    // The activated signal comes from a choice by the user, so filling or preselecting the box in
    // OnInitDialog does not call OnPaperChanged.
    connect(m_boxPaper, &QComboBox::activated, this, [this] { OnPaperChanged(); });
    return group;
}

QGroupBox* CMediaPageSetupDlg::NewOrientationGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Orientácia"), this);
    m_radioPortrait = new QRadioButton(QStringLiteral("Na &výšku"), group);
    m_radioPortrait->setObjectName(QStringLiteral("1056"));
    m_radioLandscape = new QRadioButton(QStringLiteral("Na &šírku"), group);
    m_radioLandscape->setObjectName(QStringLiteral("1057"));
    auto* box = new QVBoxLayout(group);
    box->addWidget(m_radioPortrait);
    box->addWidget(m_radioLandscape);
    // clicked stays silent on setChecked, so OnInitDialog triggers nothing; toggled would also
    // fire for the button that loses its mark.
    connect(m_radioPortrait, &QRadioButton::clicked, this, [this] { OnOrientation(1); });
    connect(m_radioLandscape, &QRadioButton::clicked, this, [this] { OnOrientation(2); });
    return group;
}

QGroupBox* CMediaPageSetupDlg::NewNameGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Názov"), this);
    m_editName = new QLineEdit(group);
    m_editName->setObjectName(QStringLiteral("1183"));
    m_editName->setMaxLength(50);
    (new QVBoxLayout(group))->addWidget(m_editName);
    return group;
}

QGroupBox* CMediaPageSetupDlg::NewPairGroup(const QString& title, const QString& first, int firstId,
                                            const QString& second, int secondId)
{
    auto* group = new QGroupBox(title, this);
    auto* grid = new QGridLayout(group);
    AddLabelledRow(grid, 0, first, NewNumberEdit(group, firstId));
    AddLabelledRow(grid, 1, second, NewNumberEdit(group, secondId));
    grid->setColumnStretch(2, 1);
    return group;
}

QLineEdit* CMediaPageSetupDlg::NewNumberEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    // The range is that of a short, the type DDX_Int stores. The validator still lets an empty
    // field or a lone minus stand while typing, so DDX_Int checks again.
    edit->setValidator(new QIntValidator(-32768, 32767, edit));
    // Six digits' width holds the longest value, -32768, with 12 pixels to spare.
    edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    return edit;
}

int CMediaPageSetupDlg::EditValue(const QLineEdit* edit)
{
    return edit->text().trimmed().toInt();
}

void CMediaPageSetupDlg::DDX_Int(CDataExchange* pDX, QLineEdit* edit, short& value)
{
    pDX->PrepareCtrl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    // Guards the cast below: 40000 would become -25536 as a short. An empty text is caught by ok.
    if (!ok || v < -32768 || v > 32767) {
        ShowAppMessage(QStringLiteral("Zadajte celé číslo."), mb::OK | mb::ICONWARNING, pDX->m_pDlgWnd);
        pDX->Fail();
    }
    value = static_cast<short>(v);
}

// Paper and orientation are set here from m_devMode because DoDataExchange carries the name alone.
// An orientation other than 2 shows as portrait.
bool CMediaPageSetupDlg::OnInitDialog()
{
    PrinterChoice::FillPapers(m_boxPaper, m_devMode.dmPaperSize);
    (m_devMode.dmOrientation == 2 ? m_radioLandscape : m_radioPortrait)->setChecked(true);
    return CDialog::OnInitDialog();
}

void CMediaPageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editName, m_strName);
}

QSize CMediaPageSetupDlg::ChosenPaperSize()
{
    // The choice is stored in m_devMode too, so the copy follows the box before OK is pressed.
    m_devMode.dmPaperSize = static_cast<short>(PrinterChoice::ChosenPaper(m_boxPaper));
    return CAppPrinter::PaperSizeMm(m_devMode.dmPaperSize);
}

void CMediaPageSetupDlg::OnOK()
{
    // The exchange comes first: when it fails, the dialog stays open and this method has not
    // touched m_devMode.
    if (!UpdateData(true))
        return;
    m_devMode.dmPaperSize = static_cast<short>(PrinterChoice::ChosenPaper(m_boxPaper));
    m_devMode.dmOrientation = m_radioLandscape->isChecked() ? 2 : 1;
    EndDialog(mb::IDOK);
}
