/*
 * Shows the application's printer settings and writes them back when the user confirms. The
 * constructor only builds the controls; OnInitDialog fills them from the shared CAppPrinter
 * instance, and OnOK copies them back into it. Nothing is written in between, so leaving the
 * dialog by another way than OnOK keeps the settings as they were.
 */
#include "printing/PrintSetupDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/FormLayout.h"
#include "printing/PrinterChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CPrintSetupDlg::CPrintSetupDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Nastavenie stránky"));
    auto* printerGroup = new QGroupBox(QStringLiteral("Tlačiareň"), this);
    m_boxPrinter = new QComboBox(printerGroup);
    m_boxPrinter->setObjectName(QStringLiteral("1139"));
    auto* printerGrid = new QGridLayout(printerGroup);
    AddLabelledRow(printerGrid, 0, QStringLiteral("&Názov:"), m_boxPrinter);
    printerGrid->setColumnStretch(1, 1);

    auto* paperGroup = new QGroupBox(QStringLiteral("Papier"), this);
    m_boxPaper = new QComboBox(paperGroup);
    m_boxPaper->setObjectName(QStringLiteral("1137"));
    auto* paperGrid = new QGridLayout(paperGroup);
    AddLabelledRow(paperGrid, 0, QStringLiteral("&Veľkosť:"), m_boxPaper);
    paperGrid->setColumnStretch(1, 1);

    auto* orientGroup = new QGroupBox(QStringLiteral("Orientácia"), this);
    // Both radio buttons have orientGroup as parent, which makes Qt treat them as exclusive:
    // checking one clears the other.
    m_radioPortrait = new QRadioButton(QStringLiteral("Na &výšku"), orientGroup);
    m_radioPortrait->setObjectName(QStringLiteral("1056"));
    m_radioLandscape = new QRadioButton(QStringLiteral("Na &šírku"), orientGroup);
    m_radioLandscape->setObjectName(QStringLiteral("1057"));
    auto* orientBox = new QVBoxLayout(orientGroup);
    orientBox->addWidget(m_radioPortrait);
    orientBox->addWidget(m_radioLandscape);

    auto* copiesGroup = new QGroupBox(QStringLiteral("Kópie"), this);
    m_editCopies = new QSpinBox(copiesGroup);
    m_editCopies->setObjectName(QStringLiteral("1154"));
    // The range also limits what OnInitDialog sets: a stored 0 shows as 1 and 2000 as 999, and OK
    // then stores the shown number. It keeps the value within a short for the cast in OnOK.
    m_editCopies->setRange(1, 999);
    m_checkCollate = new QCheckBox(QStringLiteral("U&sporiadať"), copiesGroup);
    m_checkCollate->setObjectName(QStringLiteral("1041"));
    auto* copiesGrid = new QGridLayout(copiesGroup);
    AddLabelledRow(copiesGrid, 0, QStringLiteral("&Počet kópií:"), m_editCopies);
    copiesGrid->addWidget(m_checkCollate, 1, 0, 1, 2);

    auto* row = new QHBoxLayout;
    row->addWidget(orientGroup);
    row->addWidget(copiesGroup, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addWidget(paperGroup);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
    // The size in dialog units is a minimum; the layout's own hint wins where longer captions or a
    // larger font need more room.
    resize(DialogUnits(this, 220, 150).expandedTo(sizeHint()));
}

// Reads the settings anew each time the dialog is initialised. Orientation 2 checks landscape and
// any other value portrait, so one of the two buttons is always checked and OnOK can ask the
// landscape button alone.
bool CPrintSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CAppPrinter& app = CAppPrinter::Instance();
    PrinterChoice::FillPrinters(m_boxPrinter, app.PrinterName());
    PrinterChoice::FillPapers(m_boxPaper, app.PaperSize());
    (app.Orientation() == 2 ? m_radioLandscape : m_radioPortrait)->setChecked(true);
    m_editCopies->setValue(app.Copies());
    m_checkCollate->setChecked(app.Collate());
    return true;
}

// The base class is called last, so the new settings are complete by the time it finishes the
// dialog. Orientation goes back as 2 for landscape and 1 for portrait, whatever other value was
// stored before.
void CPrintSetupDlg::OnOK()
{
    CAppPrinter& app = CAppPrinter::Instance();
    app.SetPrinterName(PrinterChoice::ChosenPrinter(m_boxPrinter));
    app.SetOrientationAndPaper(m_radioLandscape->isChecked() ? 2 : 1,
                               static_cast<short>(PrinterChoice::ChosenPaper(m_boxPaper)));
    app.SetCopies(static_cast<short>(m_editCopies->value()));
    app.SetCollate(m_checkCollate->isChecked());
    CDialog::OnOK();
}
