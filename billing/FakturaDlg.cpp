/*
 * Builds the invoice dialog and takes an invoice through creation, loading, saving, printing and
 * deletion. The invoice lives in m_row, and DoDataExchange carries it to the controls and back. A
 * new invoice first gets a reserved row, then a proposal held in m_row, and is removed again
 * unless it is issued. OnOK and OnTlacit save through SaveAndReport; WriteRecord and SaveInvoice
 * leave the reason of a failure in members, and the message is shown once the save has ended. The
 * flags m_bNewInvoice and m_bIssuing decide together whether a save also takes the invoice number.
 */
#include "billing/FakturaDlg.h"

#include "billing/FaktUhradaPage.h"
#include "billing/FaktVecPage.h"
#include "billing/FaktVypocetDlg.h"
#include "billing/FakturaLines.h"
#include "cases/CaseFeeTerms.h"
#include "codelists/AutorBox.h"
#include "codelists/CodeListUi.h"
#include "codelists/DphBox.h"
#include "codelists/FaktUdajBox.h"
#include "codelists/FormaUhradyBox.h"
#include "codelists/KonstSymbolBox.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/Rights.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

using K = PageOwnerKind;

// Hands out the page the constructor has already made instead of a new one. The cast needs a host
// that is a CFakturaDlg, which holds as kTabs serves this dialog's definitions.
QWidget* VecPage(CRecordDlg& host)
{
    return static_cast<CFakturaDlg&>(host).m_pVec;
}

// The payment tabs come from the page registry (keys 1 and 2 of template 295);
// their pages set the buttons through PaymentTabButtons.
const RecordTab kTabs[] = {
    {.caption = "Vec ", .nTemplate = 30729, .create = &VecPage, .ownerKind = K::Spis},
    {.caption = "Úhrady ", .nTemplate = 30730, .buttons = TabButtons::Page, .ownerKind = K::Spis},
    {.caption = "Zálohové platby ", .nTemplate = 30730, .buttons = TabButtons::Page, .ownerKind = K::Spis},
};
// Positions in kTabs: they must follow a change of its order, as OnPageCommand compares them with
// the tab it is given.
enum InvoiceTabs : int
{
    TabVec = 0,
    TabUhrady = 1,
};

// Opening an invoice puts its ID in the case slot until the load puts the
// invoice's case file there; a failed load ends the dialog, which pops it.
const RecordDlgDef kDef{.nTemplate = 295,
                        .ownContext = OwnerLinkIds::CurrentSpisId,
                        .rightsArea = RightsArea::Faktury,
                        .preferredArea = 0,
                        .tabs = kTabs,
                        .hostLoadsRow = true,
                        .missingText = "Problém s ID pri načítaní faktúry.  "};
// An advance invoice settles no advances.
const RecordDlgDef kDefZaloha{.nTemplate = 295,
                              .ownContext = OwnerLinkIds::CurrentSpisId,
                              .rightsArea = RightsArea::Faktury,
                              .preferredArea = 0,
                              .tabs = std::span(kTabs, 2),
                              .hostLoadsRow = true,
                              .missingText = "Problém s ID pri načítaní faktúry.  "};

// In the order of the kinds, starting at kind 1: KindCaption reads entry kind - 1.
const char* const kCaptions[] = {
    "Faktúra odmien a výdavkov za úkony právnej pomoci",
    "Zálohová faktúra na odmeny a výdavky za úkony právnej pomoci",
    "Vyúčtovanie trov právneho zastúpenia",
};

// The one-line texts of the dialog: control, member, longest value.
struct TextField
{
    // The id is also the control's object name, by which Edit and TextEdit find it.
    int id;
    QString FakturaRow::*member;
    int maxLength;
};
const TextField kLineEdits[] = {
    {1146, &FakturaRow::strPrefix, 30},         {1117, &FakturaRow::strCislo2, 30},
    {1202, &FakturaRow::strPostfix, 30},        {1556, &FakturaRow::strOdberatelIco, 20},
    {1557, &FakturaRow::strOdberatelDic, 20},   {1559, &FakturaRow::strOdberatelIcdph, 20},
    {1580, &FakturaRow::strDodavatelUlica, 50}, {1581, &FakturaRow::strDodavatelMesto, 50},
    {1582, &FakturaRow::strDodavatelPsc, 10},   {1583, &FakturaRow::strDodavatelIco, 20},
    {1584, &FakturaRow::strDodavatelDic, 20},   {1588, &FakturaRow::strDodavatelIcdph, 20},
    {1585, &FakturaRow::strDodavatelBanka, 50}, {1586, &FakturaRow::strDodavatelPobocka, 50},
    {1587, &FakturaRow::strDodavatelUcet, 50},
};
// The multi-line texts. Their length is held by LimitText, as a QPlainTextEdit has no maximum
// length of its own.
const TextField kTextEdits[] = {
    {1187, &FakturaRow::strOdberatel, 1023},
    {1579, &FakturaRow::strDodavatel, 250},
};

// A billing profile's columns and the supplier fields they fill.
struct SupplierField
{
    // Goes into the SELECT of FillSupplier as it stands, so it must be a column of
    // Fakturacne_udaje.
    const char* column;
    int id;
    QString FakturaRow::*member;
};
const SupplierField kSupplier[] = {
    {"Nazov", 1579, &FakturaRow::strDodavatel},          {"Ulica", 1580, &FakturaRow::strDodavatelUlica},
    {"Mesto", 1581, &FakturaRow::strDodavatelMesto},     {"PSC", 1582, &FakturaRow::strDodavatelPsc},
    {"ICO", 1583, &FakturaRow::strDodavatelIco},         {"DIC", 1584, &FakturaRow::strDodavatelDic},
    {"ICDPH", 1588, &FakturaRow::strDodavatelIcdph},     {"Banka", 1585, &FakturaRow::strDodavatelBanka},
    {"Pobocka", 1586, &FakturaRow::strDodavatelPobocka}, {"Ucet", 1587, &FakturaRow::strDodavatelUcet},
};

// The amount statics and their captions, in the box's order.
const std::pair<int, const char*> kAmounts[] = {
    {1474, "Odmena:"},
    {1550, "Úkony:"},
    {1493, "Výdavky:"},
};

InvoicePrintTask& PrintTaskSlot()
{
    // One task for the whole program, made at the first call, so it can be set before there is a
    // dialog.
    static InvoicePrintTask task;
    return task;
}

void LimitText(QPlainTextEdit* edit, int maxLength)
{
    // Setting the shortened text raises textChanged again; that second pass finds the text within
    // the limit and ends. With a limit of 250, a paste that makes 300 characters keeps the first
    // 250, and the cursor goes to the end.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength] {
        const QString text = edit->toPlainText();
        if (text.size() > maxLength) {
            edit->setPlainText(text.left(maxLength));
            edit->moveCursor(QTextCursor::End);
        }
    });
}

void ShowDay(CDateCtrl* ctrl, const QDate& day)
{
    if (day.isValid())
        ctrl->SetYMD(day.year(), day.month(), day.day());
    else
        ctrl->SetDatePart(COleDate());
}

// The reverse of ShowDay: a control without a valid date gives a null QDate, so an emptied date
// reaches the row as no date.
QDate DayOf(const CDateCtrl* ctrl)
{
    return ctrl->m_date.IsValid() ? ctrl->m_date.GetDate() : QDate();
}

QLabel* NewAmountStatic(int id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The second and third states follow hasRows, so a payment tab without rows has them off; the
// others are fixed.
CRecordDlg::ButtonStates PaymentTabButtons(bool hasRows)
{
    return {true, hasRows, hasRows, false, "&Zmeniť..."};
}

// The kind is not known yet, so the base starts with kDef and OnInitDialog picks the final
// definition. Controls get their number as object name here, and later code finds most of them by
// it: a control missing here would make Edit, TextEdit or Static return null.
CFakturaDlg::CFakturaDlg(CTessaroDoc& doc, QWidget* parent) : CRecordDlg(doc, kDef, parent)
{
    setWindowTitle(QStringLiteral("Faktúra"));
    const QDate today = QDate::currentDate();
    m_row.vystavene = today;
    m_row.danPlnenie = today;
    // Due date counted in calendar days from today: with m_nSplatnost 14, an invoice made on 3
    // March is due on 17 March.
    m_row.splatnost = today.addDays(doc.m_nSplatnost);
    m_row.bDph = doc.m_bDph != 0;
    m_row.bUkony = m_row.bRezia = m_row.bVydavky = true;

    // The subject's page exists before the tabs: a load fills it.
    m_pVec = new CFaktVecPage(this);
    // Hidden because it is a child of the dialog without a place in a layout until a tab takes it.
    m_pVec->hide();

    // Child of the dialog, so the lookups by object name reach the controls inside it.
    auto* header = new QWidget(this);
    QWidget* h = header;
    const auto lineEdit = [h](int id, int maxLength) {
        auto* edit = new QLineEdit(h);
        edit->setObjectName(QString::number(id));
        edit->setMaxLength(maxLength);
        EnterMovesFocus(edit);
        return edit;
    };
    const auto group = [h](const char* title) {
        auto* box = new QGroupBox(QString::fromUtf8(title), h);
        return box;
    };
    const auto digits = [](QLineEdit* edit) {
        // The pattern accepts an empty field too. The invoice number stays text, so leading zeros
        // typed by the user are kept.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    };
    // The edits are made before the group boxes that show them; the layouts below fetch them by
    // number and move them into their box.
    for (const TextField& f : kLineEdits)
        lineEdit(f.id, f.maxLength);
    digits(Edit(1117));
    QLineEdit* rok = lineEdit(1046, 4);
    digits(rok);
    for (const TextField& f : kTextEdits) {
        auto* edit = new QPlainTextEdit(h);
        edit->setObjectName(QString::number(f.id));
        edit->setTabChangesFocus(true);
        LimitText(edit, f.maxLength);
    }
    TextEdit(1187)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Left column: the number, the amounts, the dates.
    QGroupBox* numberBox = group("Faktúra číslo");
    auto* number = new QHBoxLayout(numberBox);
    number->setSpacing(2);
    for (int id : {1146, 1117, 1202})
        number->addWidget(Edit(id), id == 1117 ? 2 : 1);
    number->addWidget(rok, 1);

    auto* amountBox = new QGroupBox(h);
    auto* amounts = new QGridLayout(amountBox);
    // Grid row counter, used again for the dates and the office fields and set anew before each.
    int row = 0;
    for (const auto& [id, caption] : kAmounts)
        AddLabelledRow(amounts, row++, QString::fromUtf8(caption), NewAmountStatic(id, h));
    auto* line = new QFrame(h);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    amounts->addWidget(line, row++, 0, 1, 2);
    m_btnKUhrade = new QPushButton(QStringLiteral("K úhrade"), h);
    m_btnKUhrade->setObjectName(QStringLiteral("1549"));
    m_btnKUhrade->setAutoDefault(false);
    amounts->addWidget(m_btnKUhrade, row, 0);
    // The button stands in the caption column of the total, so the row moves on after both are
    // placed.
    amounts->addWidget(NewAmountStatic(1551, h), row++, 1);
    AddLabelledRow(amounts, row++, QStringLiteral("Kurz:"), NewAmountStatic(1555, h));
    AddLabelledRow(amounts, row++, QStringLiteral("Prepočítané:"), NewAmountStatic(1560, h));
    amounts->setColumnStretch(1, 1);

    QGroupBox* dateBox = group("Dátum");
    auto* dates = new QGridLayout(dateBox);
    const std::pair<CDateCtrl**, const char*> pickers[] = {
        {&m_dtVystavene, "vystavenia:"}, {&m_dtDanPlnenie, "zdanit. pln.:"}, {&m_dtSplatnost, "splatnosti:"}};
    // The pickers are numbered in the order of the list: 1552 issue date, 1553 taxable supply,
    // 1554 due date. Reordering the list would renumber them.
    int id = 1552;
    row = 0;
    for (const auto& [picker, caption] : pickers) {
        *picker = new CDateCtrl(h);
        (*picker)->setObjectName(QString::number(id++));
        AddLabelledRow(dates, row++, QString::fromUtf8(caption), *picker);
    }
    dates->setColumnStretch(1, 1);

    // Middle column: the handling user, the customer, the payment.
    QGroupBox* userBox = group("Vybavuje");
    m_cbVybavuje = new CAutorBox(h);
    m_cbVybavuje->setObjectName(QStringLiteral("1070"));
    (new QVBoxLayout(userBox))->addWidget(m_cbVybavuje);

    QGroupBox* customerBox = group("Odberateľ");
    auto* customer = new QGridLayout(customerBox);
    customer->addWidget(TextEdit(1187), 0, 0, 1, 2);
    AddLabelledRow(customer, 1, QStringLiteral("IČO:"), Edit(1556));
    AddLabelledRow(customer, 2, QStringLiteral("DIČ:"), Edit(1557));
    AddLabelledRow(customer, 3, QStringLiteral("IČ DPH:"), Edit(1559));
    customer->setRowStretch(0, 1);

    auto* paymentBox = new QGroupBox(h);
    auto* payment = new QGridLayout(paymentBox);
    m_cbKS = new CKonstSymbolBox(false, h);
    m_cbKS->setObjectName(QStringLiteral("1548"));
    m_cbFormaUhrady = new CFormaUhradyBox(false, h);
    m_cbFormaUhrady->setObjectName(QStringLiteral("1071"));
    // Room for a payment form such as "V hotovosti" shown whole.
    for (QComboBox* box : {static_cast<QComboBox*>(m_cbKS), static_cast<QComboBox*>(m_cbFormaUhrady)}) {
        box->setMinimumContentsLength(12);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    AddLabelledRow(payment, 0, QStringLiteral("Konšt. symbol:"), m_cbKS);
    AddLabelledRow(payment, 1, QStringLiteral("Úhrada:"), m_cbFormaUhrady);
    payment->setColumnStretch(1, 1);

    // Right column: the billing profile and the office.
    QGroupBox* profileBox = group("Fakturačné údaje");
    m_cbDodavatel = new CFaktUdajBox(h);
    m_cbDodavatel->setObjectName(QStringLiteral("1578"));
    (new QVBoxLayout(profileBox))->addWidget(m_cbDodavatel);

    QGroupBox* officeBox = group("Kancelária");
    auto* office = new QGridLayout(officeBox);
    office->addWidget(TextEdit(1579), 0, 0, 1, 2);
    const std::pair<int, const char*> officeRows[] = {
        {1580, "Ulica:"},  {1581, "Mesto:"}, {1582, "PSC:"},     {1583, "IČO:"},  {1584, "DIČ:"},
        {1588, "IČ DPH:"}, {1585, "Banka:"}, {1586, "Pobočka:"}, {1587, "Účet:"},
    };
    // Row 0 holds the supplier's name across both columns.
    row = 1;
    for (const auto& [field, caption] : officeRows) {
        // A street, a town or an account number shown whole.
        Edit(field)->setMinimumWidth(DialogUnits(h, 72, 0).width());
        AddLabelledRow(office, row++, QString::fromUtf8(caption), Edit(field));
    }
    office->setColumnStretch(1, 1);

    auto* grid = new QGridLayout(h);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(numberBox);
    left->addWidget(amountBox);
    left->addWidget(dateBox);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(userBox);
    middle->addWidget(customerBox, 1);
    middle->addWidget(paymentBox);
    auto* right = new QVBoxLayout;
    right->addWidget(profileBox);
    right->addWidget(officeBox, 1);
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    HeaderLayout()->addWidget(h);

    // The page buttons of the payment tabs; the dialog neither walks nor searches.
    Button(RecordDlgIds::New)->setText(QStringLiteral("&Pridať..."));
    Button(RecordDlgIds::Change)->setText(QStringLiteral("&Zmeniť..."));
    Button(RecordDlgIds::Search)->hide();
    Button(RecordDlgIds::Prev)->hide();
    Button(RecordDlgIds::Next)->hide();
    m_btnTlacit = new QPushButton(QStringLiteral("&Tlačiť"), this);
    m_btnTlacit->setObjectName(QStringLiteral("1558"));
    m_btnTlacit->setAutoDefault(false);
    AddOwnButton(m_btnTlacit);

    connect(m_btnKUhrade, &QPushButton::clicked, this, &CFakturaDlg::OnKUhrade);
    connect(m_btnTlacit, &QPushButton::clicked, this, &CFakturaDlg::OnTlacit);
    // activated comes from the user's choice, not from a selection made in code. Showing a stored
    // invoice therefore does not overwrite its supplier texts with those of the profile.
    connect(m_cbDodavatel, &QComboBox::activated, this, &CFakturaDlg::FillSupplier);
    connect(m_dtVystavene, &CDateCtrl::dateTimeChange, this, &CFakturaDlg::OnVystaveneChange);
    connect(m_dtVystavene, &CDateCtrl::closeUp, this, &CFakturaDlg::OnVystaveneChange);

    resize(DialogUnits(this, 398, 290));
}

CFakturaDlg::~CFakturaDlg() = default;

// Null when the number belongs to another type of control. FillSupplier relies on this to tell a
// line edit from a multi-line text.
QLineEdit* CFakturaDlg::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

QPlainTextEdit* CFakturaDlg::TextEdit(int id) const
{
    return findChild<QPlainTextEdit*>(QString::number(id));
}

QLabel* CFakturaDlg::Static(int id) const
{
    return findChild<QLabel*>(QString::number(id));
}

// Kind 2 gives the second caption. A kind outside 1 to 3 gives an empty string, and OnInitDialog
// then keeps the title set by the constructor.
QString CFakturaDlg::KindCaption(int druh)
{
    if (druh < 1 || druh > static_cast<int>(std::size(kCaptions)))
        return QString();
    return QString::fromUtf8(kCaptions[druh - 1]);
}

// To be set before a dialog opens: OnInitDialog enables the print button by whether a task is
// there. An empty task turns printing off.
void CFakturaDlg::SetPrintTask(InvoicePrintTask task)
{
    PrintTaskSlot() = std::move(task);
}

const InvoicePrintTask& CFakturaDlg::PrintTask()
{
    return PrintTaskSlot();
}

// ---- the operations ----

CFakturaDlg& CFakturaDlg::ForKind(int druh)
{
    // Call this before the dialog runs: the number reservation, the VAT default, the contract fee
    // and the tabs all depend on the kind. Returns the dialog so that the call can be chained.
    m_row.nDruh = druh;
    return *this;
}

// Reserves a row, fills the proposal, runs the dialog and then keeps or removes the row. The
// result is true also for an invoice that was issued by printing and whose dialog was then
// cancelled.
bool CFakturaDlg::RunNewRecord()
{
    CTessaroDoc& doc = Doc();
    const int druh = static_cast<int>(m_row.nDruh);
    const long spisId = doc.m_Context[OwnerLinkIds::CurrentSpisId];
    m_row.nSpis = spisId;
    // A cost statement is billed without VAT.
    if (druh == DruhTrovy)
        m_row.bDph = false;
    // Set before anything is loaded: LoadRecord, WriteRecord, RowIsNew and OnInitDialog all ask
    // this flag whether the row is still a proposal.
    m_bNewInvoice = true;
    if (!m_new.Reserve(doc.m_session, druh, spisId)) {
        m_bNewInvoice = false;
        return false;
    }
    // Stays false when the proposal fails. The dialog is then not opened, and the reserved row is
    // removed below like that of a cancelled invoice.
    bool preset = false;
    try {
        PresetNewInvoice(spisId);
        preset = true;
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), __FILE__, __LINE__);
    }
    bool loaded = false;
    const bool saved = preset && RunLoaded(m_new.Id(), loaded) == mb::IDOK;
    // Issued by OK or at print, the invoice stays; otherwise it goes with
    // everything attached to it, and its number was never taken.
    const bool issued = saved || !m_bNewInvoice;
    if (!issued)
        m_new.Remove(doc.m_session);
    m_new.Release();
    m_bNewInvoice = false;
    return issued;
}

// Fills m_row with the proposal. The order matters: RecomputeAmounts needs the currencies, the
// first rate and the contract fee, so these are set before it. A CAppError goes up to
// RunNewRecord, which drops the invoice.
void CFakturaDlg::PresetNewInvoice(long spisId)
{
    CTessaroDoc& doc = Doc();
    FakturaRow& r = m_row;
    const CNumberSeries& series = m_new.Proposal();
    r.strPrefix = series.m_strPrefix;
    // A proposed number of 0 means none and leaves the field empty, as does a year of 0.
    r.strCislo2 = series.m_nCislo != 0 ? QString::number(series.m_nCislo) : QString();
    r.strPostfix = series.m_strPostfix;
    r.nRok = series.m_nRok;
    m_strRok = r.nRok != 0 ? QString::number(r.nRok) : QString();
    // The currency of the case file whose dialog published its terms.
    const CaseFeeTerms& fee = doc.Part<CaseFeeTerms>();
    // The published terms may belong to another case file, so they count only when their ID
    // matches. Otherwise both currencies are 0, the home currency, for which RecomputeAmounts sets
    // a rate of 1.
    r.nMena = r.nFaktMena = spisId != 0 && fee.nSpisId == spisId ? fee.nMena : 0;
    int units = 0;
    const double rate =
        doc.GetExchangeRate(COleDate::FromDate(r.danPlnenie), static_cast<int>(r.nMena), &units);
    // RecomputeAmounts looks the rate up again when a foreign currency takes part; for an invoice
    // all in the home currency these values stay.
    r.dKurz2 = rate;
    r.nMnozstvo2 = units;
    // The case's lump sum, taken as the invoice is made; only "K úhrade" changes it later.
    if (r.nDruh != DruhZalohova)
        r.dZmluvnaOdmena = fee.nKind == 2 && spisId != 0 && fee.nSpisId == spisId ? fee.dAmount : 0;
    // The rate per unit, its warning and the amounts of the whole case file.
    RecomputeAmounts(nullptr);
    // Billed with VAT at the base rate until the user picks another in "K úhrade".
    r.dSadzbaDph = r.bDph ? CDphBox::BaseRate(doc.m_session) : 0;
    r.nVybavuje = doc.m_nUserID;
    // A case file without a client gives an empty block, and the customer fields start blank.
    const CustomerBlock customer = ReadCustomerBlock(doc, spisId);
    r.strOdberatel = customer.strBlock;
    r.strOdberatelIco = customer.strIco;
    r.strOdberatelDic = customer.strDic;
    r.strOdberatelIcdph = customer.strIcdph;
}

bool CFakturaDlg::IssueBeforePrint()
{
    // A stored invoice needs nothing more before it prints.
    if (!m_bNewInvoice)
        return true;
    // Makes WriteAfterPages take the number in this save, and is put back at once so that a later
    // plain save does not. m_bNewInvoice falls only after success: from then on RunNewRecord keeps
    // the invoice even if the dialog is cancelled, and a second print passes straight through.
    m_bIssuing = true;
    const bool issued = SaveAndReport();
    m_bIssuing = false;
    if (issued)
        m_bNewInvoice = false;
    return issued;
}

// DeleteFaktura decides, and each refusal gets its own message. True is returned for a deleted
// invoice alone; an error ends in false like a refusal.
bool CFakturaDlg::DeleteRecord(long id)
{
    try {
        QString number;
        QStringList deductedBy;
        switch (DeleteFaktura(Doc().m_session, id, &number, &deductedBy)) {
        case FakturaDelete::Deleted:
            return true;
        case FakturaDelete::Deducted:
            // The verb follows the number of deducting invoices: one gives "odpočítava faktúra",
            // two or more give "odpočítavajú faktúry" with their numbers joined by commas.
            ShowAppMessage(QStringLiteral("Zálohovú faktúru %1 nie je možné vymazať, pretože ju %2 %3.  ")
                               .arg(number,
                                    deductedBy.size() == 1 ? QStringLiteral("odpočítava faktúra")
                                                           : QStringLiteral("odpočítavajú faktúry"),
                                    deductedBy.join(QStringLiteral(", "))),
                           mb::OK | mb::ICONERROR);
            return false;
        case FakturaDelete::HasPayments:
            ShowAppMessage(QStringLiteral("Faktúra %1 má zaznamenané platby.  \r\n\r\n"
                                          "Ak chcete faktúru vymazať, vymažte najprv platby.  ")
                               .arg(number),
                           mb::OK | mb::ICONERROR);
            return false;
        case FakturaDelete::Missing:
            ShowAppMessage(QStringLiteral("Problém s ID načítaní faktúry.  "), mb::OK);
            return false;
        }
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), __FILE__, __LINE__);
    }
    return false;
}

bool CFakturaDlg::SaveInvoice()
{
    CTessaroDoc& doc = Doc();
    // The lines follow the row as stored now: the fields this dialog wrote
    // and what another workstation saved in the others.
    FakturaRow row;
    // A row that is gone is noted in m_bLostRow instead of reported here, as the save is still
    // under way; SaveAndReport shows the message.
    if (!ReadFaktura(doc.m_session, RecordId(), row)) {
        m_bLostRow = true;
        return false;
    }
    // An advance invoice bills nothing line by line.
    if (row.nDruh != DruhZalohova) {
        // Filled from the row just read, not from m_row, so lines and stored row agree on period,
        // ticks and rate. An error while the lines are rebuilt is caught in WriteRecord.
        InvoiceLineSpec spec;
        spec.nFakturaId = row.nID;
        spec.nDruh = static_cast<int>(row.nDruh);
        spec.datum1 = row.datum1;
        spec.datum2 = row.datum2;
        spec.bUkony = row.bUkony;
        spec.bRezia = row.bRezia;
        spec.bVydavky = row.bVydavky;
        spec.nMena = row.nMena;
        spec.dKurz = row.dKurz;
        spec.nSpisId = row.nSpis;
        RebuildInvoiceLines(doc.m_session, spec);
    }
    return true;
}

// Describes the Faktura row to the base class: each column with the member it reads and writes and
// the control that shows it. The callbacks hold this dialog and its document, so the result must
// not outlive them.
RecordRow CFakturaDlg::Row()
{
    RecordRow row{QStringLiteral("Faktura"),
                  FakturaFields(m_row, [this](const void* m) { return ControlOf(m); })};
    CTessaroDoc& doc = Doc();
    const auto currency = [&doc](const QVariant& v) {
        // A currency that cannot be named is shown by its number, so the question to the user
        // still appears.
        try {
            return doc.GetMenaName(v.toInt());
        } catch (const CAppError&) {
            return v.toString();
        }
    };
    // Written in the question as the dialog shows them.
    const std::pair<const char*, std::function<QString(const QVariant&)>> shown[] = {
        {"ID_Mena", currency},
        {"ID_FaktMena", currency},
        {"ID_Druh", [](const QVariant& v) { return KindCaption(v.toInt()); }},
        {"Zmluvna_odmena",
         [this, currency](const QVariant& v) {
             // The column holds a bare amount; its currency is that of the case, taken from m_row
             // when the text is made.
             return AmountText(v.toDouble(), currency(static_cast<int>(m_row.nMena)));
         }},
    };
    for (RecordField& f : row.fields) {
        for (const auto& [column, how] : shown)
            if (qstrcmp(f.column, column) == 0)
                f.shown = how;
        // The subject is edited on its page; the case is the context's.
        if (qstrcmp(f.column, "Vec") == 0)
            f.member = FakturaTextRef(m_pVec->m_strVec, f.column);
        else if (qstrcmp(f.column, "ID_Spis") == 0)
            f.member = CFieldRef(
                [&doc] { return QVariant::fromValue<qlonglong>(doc.m_Context[OwnerLinkIds::CurrentSpisId]); },
                [this, &doc](const QVariant& v) {
                    // Loading this column is what exchanges the invoice's ID for its case file in
                    // the context. For invoice 812 of case file 45 the slot holds 812 until this
                    // line puts 45 there. Saving reads the slot back, so it must hold the case by
                    // then.
                    m_row.nSpis = static_cast<long>(v.toLongLong());
                    doc.m_Context[OwnerLinkIds::CurrentSpisId] = static_cast<int>(m_row.nSpis);
                });
    }
    return row;
}

bool CFakturaDlg::RowIsNew() const
{
    // The new invoice's row is empty: the dialog holds its proposal.
    return m_bNewInvoice;
}

// Prepares what the columns alone do not give: the sums of the lines and the number to compare
// with at saving. False stops the opening, after a message.
bool CFakturaDlg::LoadRecord(long id)
{
    // The new invoice's row is empty: the dialog holds its proposal.
    if (m_bNewInvoice && id == m_new.Id()) {
        // No columns are loaded over a proposal, so the case file goes into its slot here.
        Doc().m_Context[OwnerLinkIds::CurrentSpisId] = static_cast<int>(m_row.nSpis);
        return true;
    }
    // The host loads the row's columns after this: the totals of the lines
    // (in the invoice's rate) and the number as loaded come from the row as
    // stored now.
    CTessaroDoc& doc = Doc();
    try {
        FakturaRow row;
        if (!ReadFaktura(doc.m_session, id, row)) {
            ShowAppMessage(QStringLiteral("Problém s ID pri načítaní faktúry.  "), mb::OK, this);
            return false;
        }
        // Takes the row read here, because m_row does not hold the stored columns yet and the sums
        // need the stored rate.
        TakeStoredLines(id, row);
        // WriteRecord compares against this to see whether the number was changed.
        m_strLoadedNumber = FormatInvoiceNumber(row.strPrefix, row.strCislo2, row.strPostfix, row.nRok);
        return true;
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), __FILE__, __LINE__);
        return false;
    }
}

// ---- saving ----

bool CFakturaDlg::WriteAfterPages()
{
    // Both flags are needed. OnTlacit first saves a new invoice without m_bIssuing, which stores
    // the row but leaves the number free; OK, or the print task through IssueBeforePrint, takes
    // it.
    if (m_bNewInvoice && m_bIssuing)
        m_new.Issue(Doc().m_session, m_row.strCislo2, m_row.nRok);
    return true;
}

// Checks the number and then rebuilds the lines. On failure it returns false and leaves the reason
// in m_strDuplicate, m_strSaveError or m_bLostRow without opening a box, since the transaction is
// still open.
bool CFakturaDlg::WriteRecord()
{
    CSession& session = Doc().m_session;
    // Trimmed before the comparison, so "17 " and "17" are the same number.
    m_row.strCislo2 = m_row.strCislo2.trimmed();
    const FakturaRow& r = m_row;
    const QString number = FormatInvoiceNumber(r.strPrefix, r.strCislo2, r.strPostfix, r.nRok);
    // An opened invoice whose number stayed is not counted again; a new one
    // is counted at every save, as others may have taken its number since.
    if (number != m_strLoadedNumber || m_bNewInvoice) {
        long count = 0;
        try {
            count = CountInvoiceNumber(session, r.strPrefix, r.strCislo2, r.strPostfix, r.nRok, RecordId());
        } catch (const CAppError& e) {
            m_strSaveError =
                FormatC(QStringLiteral("Problém v tabuľke \"Faktura\": %s  \r\n\r\nRiadok: (%s / %d)  "),
                        {e.Description(), SourceBaseName(__FILE__), __LINE__});
            return false;
        }
        if (count > 0) {
            // With a year the message shows the formatted number. Without one the parts are simply
            // joined: prefix "FA", number "17" and postfix "/A" give "FA17/A".
            m_strDuplicate = r.nRok != 0 ? number : r.strPrefix + r.strCislo2 + r.strPostfix;
            return false;
        }
    }
    try {
        return SaveInvoice();
    } catch (const CAppError& e) {
        m_strSaveError =
            QStringLiteral("Popis: ") + e.Description() +
            QStringLiteral("  \r\n\r\nRiadok: (%1 / %2)  ").arg(SourceBaseName(__FILE__)).arg(__LINE__);
        return false;
    }
}

bool CFakturaDlg::SaveAndReport()
{
    // Cleared first, so a reason left by an earlier attempt is not shown again.
    m_strDuplicate.clear();
    m_strSaveError.clear();
    m_bLostRow = false;
    if (SaveNow()) {
        // The number just saved becomes the one to compare with, so the next save of an opened
        // invoice does not count it again.
        m_strLoadedNumber =
            FormatInvoiceNumber(m_row.strPrefix, m_row.strCislo2, m_row.strPostfix, m_row.nRok);
        return true;
    }
    // The transaction is rolled back by now: the boxes hold no lock.
    if (!m_strDuplicate.isEmpty()) {
        ShowAppMessage(QStringLiteral("Číslo faktúry: %1 je už evidované.  ").arg(m_strDuplicate), mb::OK,
                       this);
        // The user is taken to the number with its text selected, ready to be typed over.
        QLineEdit* cislo = Edit(1117);
        cislo->setFocus(Qt::OtherFocusReason);
        cislo->selectAll();
    } else if (m_bLostRow) {
        ShowAppMessage(QStringLiteral("Problém s ID pri zápise faktúry.  "), mb::OK, this);
    } else if (!m_strSaveError.isEmpty()) {
        ShowErrorBox(this, m_strSaveError);
    }
    return false;
}

void CFakturaDlg::OnOK()
{
    // The day comes from the control, as a date just typed may not have reached m_row yet. Without
    // printing, an invoice in the currency of its case passes even if it lacks a rate.
    if (!HasItsRate(DayOf(m_dtDanPlnenie), false))
        return;
    // OK is a final save, so a new invoice takes its number here. If the save fails the dialog
    // stays open and the flag is down again.
    m_bIssuing = true;
    const bool saved = SaveAndReport();
    m_bIssuing = false;
    if (saved)
        EndDialog(mb::IDOK);
}

void CFakturaDlg::OnTlacit()
{
    const InvoicePrintTask& task = PrintTask();
    // Checked from left to right, stopping at the first failure: no task, no rate, or a save that
    // failed. For printing the rate is required even when both currencies are the same. The save
    // comes last, so nothing is written for an invoice that cannot print.
    if (!task || !HasItsRate(DayOf(m_dtDanPlnenie), true) || !SaveAndReport())
        return;
    // A new invoice is issued only when the printer is about to get it.
    task(
        Doc(), RecordId(), static_cast<int>(m_row.nDruh), [this] { return IssueBeforePrint(); }, this);
}

// ---- the window ----

bool CFakturaDlg::OnInitDialog()
{
    // Must come before BuildPages, since the definition says which tabs there are: an advance
    // invoice has two, the other kinds three.
    UseDef(m_row.nDruh == DruhZalohova ? kDefZaloha : kDef);
    // A stored invoice lacking its rate takes it once its day's sheet has one.
    if (!m_bNewInvoice)
        TakeMissingRate(m_row.danPlnenie);
    BuildPages();
    CRecordDlg::OnInitDialog();
    if (const QString caption = KindCaption(static_cast<int>(m_row.nDruh)); !caption.isEmpty())
        setWindowTitle(caption);
    // Made from the label's own font, so just the weight changes.
    m_boldFont = Static(1474)->font();
    m_boldFont.setWeight(QFont::Bold);
    for (int id : {1474, 1550, 1493, 1551, 1560})
        Static(id)->setFont(m_boldFont);
    m_btnTlacit->setEnabled(static_cast<bool>(PrintTask()));
    if (m_bNewInvoice && m_cbDodavatel->count() > 1) {
        // Takes the second entry of the box. A selection made in code does not raise activated, so
        // the supplier fields are filled by an explicit call.
        m_cbDodavatel->SetCurSel(1);
        FillSupplier();
    }
    return true;
}

// Carries m_row to the controls, or back when saving. The amounts are output: they are drawn when
// the dialog is filled and not read back.
void CFakturaDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool save = pDX->m_bSaveAndValidate;
    if (!save)
        ShowAmounts();
    for (const TextField& f : kLineEdits)
        DDX_Text(pDX, Edit(f.id), m_row.*f.member);
    // The year is kept twice, as text for the field and as a number for the row; the text lets a
    // year of 0 show as an empty field.
    DDX_Int(pDX, Edit(1046), m_strRok, m_row.nRok, EmptyInt::Empty,
            QStringLiteral("Prosím zadajte číslo.  "));
    for (const auto& [ctrl, member] : DateFields()) {
        if (save)
            m_row.*member = DayOf(ctrl);
        else
            ShowDay(ctrl, m_row.*member);
    }
    for (const auto& [box, member] : BoxFields()) {
        // The exchange with the box comes first, so that m_nID is read afterwards.
        DDX_Control(pDX, *box);
        if (save)
            m_row.*member = box->m_nID;
        else
            box->SelectID(m_row.*member);
    }
    // The name is stored beside the ID; with no user chosen it is emptied too, so no old name
    // stays in the row.
    if (save)
        m_row.strVybavuje = m_cbVybavuje->m_nID != 0 ? m_cbVybavuje->m_strText : QString();
    for (const TextField& f : kTextEdits)
        DDX_Text(pDX, TextEdit(f.id), m_row.*f.member);
}

// Shared by DoDataExchange and ControlOf: a date added here is both exchanged and found. The
// pointers are set in the constructor, so the list is of use only after it.
std::array<std::pair<CDateCtrl*, QDate FakturaRow::*>, 3> CFakturaDlg::DateFields() const
{
    return {{
        {m_dtVystavene, &FakturaRow::vystavene},
        {m_dtDanPlnenie, &FakturaRow::danPlnenie},
        {m_dtSplatnost, &FakturaRow::splatnost},
    }};
}

// The same for the boxes whose chosen ID goes into a long member of the row.
std::array<std::pair<CDbComboBox*, long FakturaRow::*>, 4> CFakturaDlg::BoxFields() const
{
    return {{
        {m_cbVybavuje, &FakturaRow::nVybavuje},
        {m_cbKS, &FakturaRow::nKS},
        {m_cbFormaUhrady, &FakturaRow::nFormaUhrady},
        {m_cbDodavatel, &FakturaRow::nDodavatel},
    }};
}

// Finds the control of a row member by address: each known member is applied to m_row and its
// address compared with the given one. The address of m_row.strCislo2 leads to edit 1117. Members
// without a control, such as nDruh, give null, and so does the address of a member in another row.
QWidget* CFakturaDlg::ControlOf(const void* member) const
{
    const auto is = [this, member](auto FakturaRow::*m) { return &(m_row.*m) == member; };
    for (const TextField& f : kLineEdits)
        if (is(f.member))
            return Edit(f.id);
    for (const TextField& f : kTextEdits)
        if (is(f.member))
            return TextEdit(f.id);
    for (const auto& [ctrl, m] : DateFields())
        if (is(m))
            return ctrl;
    for (const auto& [box, m] : BoxFields())
        if (is(m))
            return box;
    if (is(&FakturaRow::nRok))
        return Edit(1046);
    // The contract fee is shown, not typed: "K úhrade" computes it.
    if (is(&FakturaRow::dZmluvnaOdmena))
        return Static(1474);
    return nullptr;
}

void CFakturaDlg::OnPageCommand(int tab)
{
    // Receipts belong to the payments tab; the advances tab has the same template but gets no
    // receipt data.
    if (tab != TabUhrady)
        return;
    // Filled anew at each command, so the page gets a copy of what the dialog shows at that
    // moment. The cast gives null if the tab has another page or none, and nothing is passed on.
    FillReceiptData();
    if (auto* page = dynamic_cast<CFaktUhradaPage*>(PageWidget(tab)))
        page->m_receipt = m_receipt;
}

// ---- the handlers ----

void CFakturaDlg::FillSupplier()
{
    // Copies the chosen billing profile into the row and the supplier controls. The values start
    // as blanks, so no profile, or one whose row is gone, clears the fields.
    const long profile = m_cbDodavatel->m_nID;
    QStringList values;
    for (size_t i = 0; i < std::size(kSupplier); ++i)
        values << QString();
    if (profile != 0) {
        try {
            QStringList columns;
            // Columns are selected in the order of kSupplier, so result column i belongs to entry
            // i, here and in the loop that fills the controls.
            for (const SupplierField& f : kSupplier)
                columns << QString::fromLatin1(f.column);
            CCommand query(Doc().m_session);
            query.Prepare(
                QStringLiteral("SELECT %1 FROM Fakturacne_udaje WHERE ID = ?").arg(columns.join(u", ")),
                CCommand::kReadOnly);
            query.Bind(1, IdParam(profile));
            if (query.Step())
                for (int i = 0; i < values.size(); ++i)
                    values[i] = query.IsNull(i) ? QString() : query.Value(i).toString();
        } catch (const CAppError& e) {
            // The supplier fields keep what they held.
            ShowErrorBox(this, e.Description(), __FILE__, __LINE__);
            return;
        }
    }
    // Only the supplier fields change: what was typed elsewhere stays.
    for (size_t i = 0; i < std::size(kSupplier); ++i) {
        // Row and control are both set here, so no exchange of the whole dialog is needed.
        const SupplierField& f = kSupplier[i];
        m_row.*f.member = values[static_cast<int>(i)];
        if (QLineEdit* edit = Edit(f.id)) {
            edit->setText(values[static_cast<int>(i)]);
            // Back to the start, so that a long text shows its beginning.
            edit->setCursorPosition(0);
        } else if (QPlainTextEdit* text = TextEdit(f.id))
            text->setPlainText(values[static_cast<int>(i)]);
    }
}

// Gathers what a receipt takes from the invoice. Number and amount are reset, so nothing of an
// earlier request stays in them.
void CFakturaDlg::FillReceiptData()
{
    // Brings what was typed but not saved into m_row first, as the receipt is filled from there.
    UpdateData(true);
    const FakturaRow& r = m_row;
    ReceiptRequest& receipt = m_receipt;
    receipt.strCislo.clear();
    receipt.bDatumValid = r.vystavene.isValid();
    // Without an issue date the value is 0, and bDatumValid tells that it does not count.
    receipt.dtDatum = r.vystavene.isValid() ? OleFromDate(r.vystavene) : 0;
    receipt.dSuma = 0;
    const QString crlf = QStringLiteral("\r\n");
    // Read by position: four customer texts, then four of the supplier. The supplier's address is
    // one text of four lines, and an empty part keeps its line: without a street, the name is
    // followed by an empty line and then the town.
    receipt.texts = {r.strOdberatel,
                     r.strOdberatelIco,
                     r.strOdberatelDic,
                     r.strOdberatelIcdph,
                     r.strDodavatel + crlf + r.strDodavatelUlica + crlf + r.strDodavatelMesto + crlf +
                         r.strDodavatelPsc,
                     r.strDodavatelIco,
                     r.strDodavatelDic,
                     r.strDodavatelIcdph};
    receipt.nSelection = static_cast<int>(m_cbVybavuje->m_nID);
}
