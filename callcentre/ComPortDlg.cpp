/*
 * Builds the modem settings form and moves values between its fields and m_settings. The
 * constructor lays out the widgets, OnInitDialog fills them from the copy the caller has put into
 * m_settings, and OnOK writes them back. Lists carry the stored code as item data, so a code the
 * list does not offer survives an OK unchanged. Nothing here touches the document or the open
 * port; the caller applies the result.
 */
#include "callcentre/ComPortDlg.h"

#include "callcentre/SerialPort.h"
#include "codelists/ComboBoxTx.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Pairs the code kept in the settings with the UTF-8 text shown for it.
struct Choice
{
    long value;
    const char* text;
};

constexpr Choice kBaudRates[] = {{110, "110"},       {300, "300"},       {600, "600"},       {1200, "1200"},
                                 {2400, "2400"},     {4800, "4800"},     {9600, "9600"},     {14400, "14400"},
                                 {19200, "19200"},   {38400, "38400"},   {56000, "56000"},   {57600, "57600"},
                                 {115200, "115200"}, {128000, "128000"}, {256000, "256000"}};
// Listed by text, not by code, so a list index must not be taken for the parity value.
constexpr Choice kParities[] = {{0, "Bez parity"}, {4, "Medzera"}, {1, "Nepárna"}, {2, "Párna"}, {3, "Značka"}};
// The code is not the number of bits: 1 means one and a half, 2 means two.
constexpr Choice kStopBits[] = {{0, "1 bit"}, {1, "1,5 bitu"}, {2, "2 bity"}};

QLineEdit* CommandEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The limit applies to setText as well, so a longer stored command would be shown cut and
    // saved that way on OK.
    edit->setMaxLength(50);
    return edit;
}

QLineEdit* DigitsEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // 32767 is the largest short, the type in which Clip1 is saved. An emptied field is read as 0
    // in OnOK.
    edit->setValidator(new QIntValidator(0, 32767, edit));
    edit->setMaximumWidth(60);
    return edit;
}

// Selects the item carrying `value` (0 is a value here, not "none"); none when missing.
template <size_t N>
void FillChoices(CComboBoxTx* box, const Choice (&choices)[N], long value)
{
    int selected = -1;
    for (const Choice& c : choices) {
        const int index = box->AddItem(c.value, QString::fromUtf8(c.text));
        if (c.value == value)
            selected = index;
    }
    // An index of -1 leaves the box without a selection, which ChosenValue relies on: a stored
    // rate of 7200 matches no item, shows nothing and is still 7200 after OK.
    box->setCurrentIndex(selected);
}

// The chosen value, or the stored one when the list shows none.
int ChosenValue(const CComboBoxTx* box, int stored)
{
    return box->currentIndex() < 0 ? stored : int(box->GetItemData(box->currentIndex()));
}

} // namespace

CComPortDlg::CComPortDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Call Centrum"));
    auto* commands = new QGroupBox(QStringLiteral("AT príkazy"), this);
    auto* cg = new QGridLayout(commands);
    m_pInit = CommandEdit(commands);
    // For display only: OnOK reads neither this field nor m_pClose, so both stored texts stay as
    // they are.
    m_pInit->setEnabled(false);
    m_pCall = CommandEdit(commands);
    m_pReady = CommandEdit(commands);
    m_pClip = CommandEdit(commands);
    m_pClip1 = DigitsEdit(commands);
    m_pZodvihni = CommandEdit(commands);
    m_pPoloz = CommandEdit(commands);
    m_pClose = CommandEdit(commands);
    m_pClose->setEnabled(false);
    AddLabelledRow(cg, 0, QStringLiteral("Inicializácia:"), m_pInit, 0, 2);
    AddLabelledRow(cg, 1, QStringLiteral("Vytáčanie:"), m_pCall, 0, 2);
    AddLabelledRow(cg, 2, QStringLiteral("Čakaj hovor:"), m_pReady, 0, 2);
    AddLabelledRow(cg, 3, QStringLiteral("CLIP:"), m_pClip);
    cg->addWidget(m_pClip1, 3, 2);
    AddLabelledRow(cg, 4, QStringLiteral("Zodvihni:"), m_pZodvihni, 0, 2);
    AddLabelledRow(cg, 5, QStringLiteral("Polož:"), m_pPoloz, 0, 2);
    AddLabelledRow(cg, 6, QStringLiteral("Ukončenie:"), m_pClose, 0, 2);

    auto* port = new QGroupBox(QStringLiteral("Sériový port"), this);
    auto* pg = new QGridLayout(port);
    m_pPort = new CComboBoxTx(port);
    m_pPort->setMinimumContentsLength(12);
    m_pBaud = new CComboBoxTx(port);
    m_pParity = new CComboBoxTx(port);
    m_pStop = new CComboBoxTx(port);
    m_pByteSize = DigitsEdit(port);
    m_pVoice = new QCheckBox(QStringLiteral("Voice:"), port);
    // Right-to-left puts the tick box after its label, in line with the labelled rows above.
    m_pVoice->setLayoutDirection(Qt::RightToLeft);
    AddLabelledRow(pg, 0, QStringLiteral("Port:"), m_pPort);
    AddLabelledRow(pg, 1, QStringLiteral("Rýchlosť:"), m_pBaud);
    AddLabelledRow(pg, 2, QStringLiteral("Parita:"), m_pParity);
    AddLabelledRow(pg, 3, QStringLiteral("Stop bit:"), m_pStop);
    AddLabelledRow(pg, 4, QStringLiteral("Počet bitov:"), m_pByteSize);
    // The box's own right-to-left direction would mirror AlignLeft to the right; AlignAbsolute
    // prevents that.
    pg->addWidget(m_pVoice, 5, 0, 1, 2, Qt::AlignAbsolute | Qt::AlignLeft);
    // The empty last row takes the spare height, so the rows above stay together at the top.
    pg->setRowStretch(6, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(commands, 3);
    groups->addWidget(port, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(NewOkCancelRow(this));

    connect(m_pVoice, &QCheckBox::toggled, this, &CComPortDlg::OnVoice);
}

bool CComPortDlg::OnInitDialog()
{
    QStringList ports;
    EnumerateSerialPorts(ports);
    // With no port stored, the first one found is offered. This changes only the dialog's copy.
    if (!ports.isEmpty() && m_settings.Port.isEmpty())
        m_settings.Port = ports.first();
    int portIndex = -1;
    for (int i = 0; i < ports.size(); ++i) {
        m_pPort->AddItem(i + 1, ports[i]);
        // Case is ignored and the listed name may be longer than the stored one; the first match
        // is kept.
        if (portIndex < 0 && !m_settings.Port.isEmpty() && ports[i].startsWith(m_settings.Port, Qt::CaseInsensitive))
            portIndex = i;
    }
    // When the stored port is not among those found, nothing is selected and OnOK keeps the stored
    // name.
    m_pPort->setCurrentIndex(portIndex);
    // A stored rate of 0 is shown as 9600, and OK then saves 9600.
    FillChoices(m_pBaud, kBaudRates, m_settings.BaudRate == 0 ? 9600 : m_settings.BaudRate);
    FillChoices(m_pParity, kParities, m_settings.Parity);
    FillChoices(m_pStop, kStopBits, m_settings.StopBits);

    m_pInit->setText(m_settings.IntitDevice);
    m_pCall->setText(m_settings.Call);
    m_pReady->setText(m_settings.Ready);
    m_pClip->setText(m_settings.Clip);
    m_pClip1->setText(QString::number(m_settings.Clip1));
    m_pZodvihni->setText(m_settings.Zodvihni);
    m_pPoloz->setText(m_settings.Poloz);
    m_pClose->setText(m_settings.CloseDevice);
    m_pByteSize->setText(QString::number(m_settings.ByteSize));
    m_pVoice->setChecked(m_settings.Voice != 0);
    // setChecked emits toggled only on a change and the box starts unticked, so with Voice 0 the
    // two fields would stay enabled without this call.
    OnVoice();
    return true;
}

void CComPortDlg::OnVoice()
{
    m_pZodvihni->setEnabled(m_pVoice->isChecked());
    m_pPoloz->setEnabled(m_pVoice->isChecked());
}

void CComPortDlg::OnOK()
{
    // Checked before any field is copied: on a refusal m_settings is untouched and the dialog
    // stays open for another choice.
    if (m_pPort->currentIndex() >= 0 && !PortNameFits(m_pPort->currentText())) {
        ShowAppMessage(PortNameTooLongText(m_pPort->currentText()) + QStringLiteral("  "),
                       mb::OK | mb::ICONWARNING, this);
        m_pPort->setFocus();
        return;
    }
    ComPortSettings& s = m_settings;
    s.Call = m_pCall->text();
    s.Ready = m_pReady->text();
    s.Clip = m_pClip->text();
    s.Clip1 = m_pClip1->text().toInt();
    // Read even while Voice is off and the fields are disabled, so unticking Voice does not lose
    // the two commands.
    s.Zodvihni = m_pZodvihni->text();
    s.Poloz = m_pPoloz->text();
    if (m_pPort->currentIndex() >= 0)
        s.Port = m_pPort->currentText();
    s.BaudRate = ChosenValue(m_pBaud, s.BaudRate);
    s.Parity = ChosenValue(m_pParity, s.Parity);
    s.StopBits = ChosenValue(m_pStop, s.StopBits);
    s.ByteSize = m_pByteSize->text().toInt();
    s.Voice = m_pVoice->isChecked() ? 1 : 0;
    // Comes last, because closing with OK lets the caller read m_settings.
    CDialog::OnOK();
}
