/*
 * Edits one payment of an invoice and writes it to the database on OK. Edit loads or resets m_row,
 * copies voucher, amount and method into members of their own and runs the dialog; OnOK merges
 * them into a copy of the row and writes that. The payment type, which stays as the constructor
 * set it, decides what the button does: issue a cash receipt for UhradaPlatba, otherwise take over
 * an advance invoice. Both routes exchange the controls into the members before changing any, so
 * what was typed in the other fields survives.
 */
#include "billing/UhradaDlg.h"

#include "billing/PPDlg.h"
#include "billing/ZalFaktDlg.h"
#include "codelists/CodeListUi.h"
#include "controls/DateCtrl.h"
#include "core/GoneRows.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr const char* kSource = "UhradaDlg";

// The position of a text is the value stored as nSposob and is compared with SposobHotovost, so
// the order must not change. The limit of 3 in Edit is the number of entries here and has to grow
// with them.
const char* const kSposoby[] = {"", "Bank. prevodom", "V hotovosti"};

// The day the picker shows with the time of day the value had.
double WithTimeOf(const QDate& day, double previous, bool previousValid)
{
    // The fraction of an OLE date is its time of day: 45000.75 gives 0.75, which is 18:00, and
    // this is added to the new day. Without a valid earlier value the result is midnight.
    const double time = previousValid ? previous - std::floor(previous) : 0;
    return OleFromDate(day) + time;
}

} // namespace

CUhradaDlg::CUhradaDlg(CTessaroDoc& doc, long nIdFaktura, int nTyp, QWidget* parent)
    : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Úhrada"));
    setObjectName(QStringLiteral("299"));
    m_row.nIdFaktura = nIdFaktura;
    m_row.nTyp = nTyp;

    m_editDoklad = new QLineEdit(this);
    m_editDoklad->setObjectName(QStringLiteral("1592"));
    m_editDoklad->setMaxLength(50);
    m_btnDoklad = MakeButton(this, QStringLiteral("&Zál. faktúra"), 1612);
    m_dtDatum = new CDateCtrl(this);
    m_dtDatum->setObjectName(QStringLiteral("1524"));
    m_editCiastka = new QLineEdit(this);
    m_editCiastka->setObjectName(QStringLiteral("1593"));
    QPalette yellow;
    yellow.setColor(QPalette::Base, QColor(255, 255, 0));
    yellow.setColor(QPalette::Text, Qt::black);
    m_editCiastka->setPalette(yellow);
    m_cbSposob = new QComboBox(this);
    m_cbSposob->setObjectName(QStringLiteral("1595"));
    for (const char* text : kSposoby)
        m_cbSposob->addItem(QString::fromUtf8(text));

    auto* grid = new QGridLayout;
    auto* doklad = new QHBoxLayout;
    doklad->addWidget(m_editDoklad, 1);
    doklad->addWidget(m_btnDoklad);
    auto* dokladLabel = new QLabel(QStringLiteral("Doklad:"), this);
    dokladLabel->setBuddy(m_editDoklad);
    grid->addWidget(dokladLabel, 0, 0);
    grid->addLayout(doklad, 0, 1);
    AddLabelledRow(grid, 1, QStringLiteral("Uhradené:"), m_dtDatum);
    AddLabelledRow(grid, 2, QStringLiteral("Čiastka:"), m_editCiastka);
    AddLabelledRow(grid, 3, QStringLiteral("Spôsob:"), m_cbSposob);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, DialogUnits(this, 150, 0).width());

    const OkCancelButtons buttons = NewOkCancelButtons(this);
    auto* right = new QVBoxLayout;
    right->addWidget(buttons.ok);
    right->addWidget(buttons.cancel);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(right);

    connect(m_btnDoklad, &QPushButton::clicked, this, &CUhradaDlg::OnDokladButton);
    // Connected after the items are added, so filling the box does not call the slot; OnInitDialog
    // sets the button's first state.
    connect(m_cbSposob, &QComboBox::currentIndexChanged, this, &CUhradaDlg::UpdateDokladButton);
}

CUhradaDlg::~CUhradaDlg() = default;

bool CUhradaDlg::Edit(long id)
{
    // Kept aside because the reset below clears both, and a payment that is read brings its own.
    const long idFaktura = m_row.nIdFaktura;
    const int typ = m_row.nTyp;
    if (id != 0) {
        try {
            // A missing row is thrown as an error so that it takes the same path as a failed read:
            // a message, and false without the dialog opening.
            if (!ReadPayment(m_doc.m_session, id, m_row))
                throw CAppError(CAppError::kDbNoRow, QStringLiteral("Úhrada sa nenašla."),
                                QString::fromLatin1(kSource));
        } catch (const CAppError& e) {
            ShowErrorBox(this, e.Description(), kSource, __LINE__);
            return false;
        }
        // The row stays with the invoice and tab it is edited from.
        m_row.nIdFaktura = idFaktura;
        m_row.nTyp = typ;
    } else {
        // The whole row is reset because OnOK leaves the written payment's ID in m_row, and a new
        // payment must not inherit it when the same object is used again.
        m_row = UhradaRow();
        m_row.nIdFaktura = idFaktura;
        m_row.nTyp = typ;
        m_row.dtDatum = OleFromDateTime(QDateTime::currentDateTime());
        m_row.bDatumValid = true;
    }
    m_strDoklad = m_row.strDoklad;
    m_dCiastka = m_row.dCiastka;
    // A stored method outside 0 to 2 is shown as the empty entry, and OK then writes 0 in its
    // place.
    m_nSposob = m_row.nSposob >= 0 && m_row.nSposob < 3 ? m_row.nSposob : 0;
    return DoModal() == mb::IDOK;
}

bool CUhradaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_row.nTyp == UhradaPlatba)
        m_btnDoklad->setText(QStringLiteral("Prij. doklad"));
    UpdateDokladButton();
    return true;
}

void CUhradaDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool save = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, m_editDoklad, m_strDoklad);
    if (save) {
        if (m_dtDatum->m_date.IsValid()) {
            // The exchange runs for the button as well as for OK. Repeating it is harmless, since
            // the time part is carried over each time.
            m_row.dtDatum = WithTimeOf(m_dtDatum->m_date.GetDate(), m_row.dtDatum, m_row.bDatumValid);
            m_row.bDatumValid = true;
        } else {
            // Only the flag is cleared and dtDatum keeps its old number, so the flag has to be
            // checked before the date is used. A day picked after this exchange gets midnight as
            // its time.
            m_row.bDatumValid = false;
        }
    } else {
        m_dtDatum->SetDatePart(m_row.bDatumValid ? COleDate(m_row.dtDatum) : COleDate());
    }
    DDX_Double(pDX, m_editCiastka, m_strCiastka, m_dCiastka, QStringLiteral("Prosím zadajte číslo.  "));
    DDX_CBIndex(pDX, m_cbSposob, m_nSposob);
    // A box with no selection gives -1, which counts as the empty entry.
    if (save && m_nSposob < 0)
        m_nSposob = 0;
}

void CUhradaDlg::UpdateDokladButton()
{
    if (m_row.nTyp == UhradaPlatba)
        m_btnDoklad->setEnabled(m_cbSposob->currentIndex() == SposobHotovost);
    else
        m_btnDoklad->setEnabled(true);
}

void CUhradaDlg::OnDokladButton()
{
    if (m_row.nTyp == UhradaPlatba)
        IssueReceipt();
    else
        TakeAdvance();
}

void CUhradaDlg::IssueReceipt()
{
    // The method is checked again because OnDokladButton is public and can be called while the
    // button is disabled.
    if (m_cbSposob->currentIndex() != SposobHotovost || !UpdateData(true))
        return;
    // A copy is filled in, so m_receipt keeps the parties alone and each click starts from the
    // current voucher, date and amount.
    ReceiptRequest receipt = m_receipt;
    receipt.strCislo = m_strDoklad;
    receipt.bDatumValid = m_row.bDatumValid;
    receipt.dtDatum = m_row.bDatumValid ? m_row.dtDatum : 0;
    receipt.dSuma = m_dCiastka;
    QString number;
    {
        CPPDlg dlg(m_doc, this);
        number = dlg.NewReceipt(receipt, m_row.nID == 0);
    }
    // An empty answer issued nothing: the voucher stays as it was.
    if (!number.isEmpty())
        m_strDoklad = number;
    UpdateData(false);
}

void CUhradaDlg::TakeAdvance()
{
    // The row being changed gives its own deduction back to the choice.
    CZalFaktDlg dlg(m_doc, m_row.nID, this);
    if (dlg.DoModal() != mb::IDOK)
        return;
    // This has to come before the assignments: the exchange would overwrite the chosen voucher and
    // amount with the old contents of the fields. If it fails, the choice is not taken over.
    if (!UpdateData(true))
        return;
    m_strDoklad = dlg.m_strDoklad;
    m_dCiastka = dlg.m_dCiastka;
    // The advance's ID has no control, so it goes directly into m_row, from where OnOK copies it.
    m_row.nIdZaloha = dlg.m_nIdZaloha;
    UpdateData(false);
}

void CUhradaDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    UhradaRow row = m_row;
    row.nSposob = m_nSposob;
    row.strDoklad = m_strDoklad;
    row.dCiastka = m_dCiastka;
    // Only a settlement deducts an advance invoice.
    if (row.nTyp != UhradaZaloha)
        row.nIdZaloha = 0;
    try {
        // If the write throws, m_row.nID is not assigned, so a new payment still counts as new at
        // the next OK.
        m_row.nID = WritePayment(m_doc.m_session, row);
    } catch (const CAppError& e) {
        // Nothing was written: the dialog stays open with what was typed (an
        // advance deleted meanwhile: another may be chosen).
        if (!ShowIfGoneRow(e, this))
            ShowErrorBox(this, e.Description(), kSource, __LINE__);
        return;
    }
    EndDialog(mb::IDOK);
}
