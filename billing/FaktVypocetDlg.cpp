/*
 * Works out what a case file owes for an invoice and lets the user adjust it. RunSums reads three
 * sums from the database, each into a VAT table that is billed and a total that is shown.
 * ComputeBilled then blanks what is not ticked, and ShowAmounts combines the tables with the
 * contract fee into the due total and its conversion. A change of the period, the ticks or the fee
 * disables OK until OnCompute has run again. The caller has to set the currencies and rates in the
 * public members first, because the case rate is taken from them.
 */
#include "billing/FaktVypocetDlg.h"

#include "billing/FakturaLines.h"

#include "controls/DateCtrl.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kNotANumber = QStringLiteral("Prosím zadajte číslo.  ");

QLabel* NewAmount(QWidget* parent, int id)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QCheckBox* NewTick(QWidget* parent, const QString& text, int id)
{
    auto* tick = new QCheckBox(text, parent);
    tick->setObjectName(QString::number(id));
    return tick;
}

} // namespace

namespace {

// The three sums in order, each by VAT rate with its statement (%1 the
// period's bounds, empty for the whole case file), its table, whether it is a
// home-currency amount the rate divides, and whether it is bounded as an
// expense (by its payment day) rather than an act (by its end). Fees are
// taken as stored; expenses read row by row, each at the rate its page shows.
struct Sum
{
    double CFaktVypocetDlg::*target;
    VatTable CFaktVypocetDlg::*table;
    // Column 0 is the VAT rate in each statement. Acts follow it with one grouped sum, expenses
    // with Suma, Kurz, ID_Mena and Uhradene, in the order in which SumByRate reads them.
    const char* sql;
    bool divide;
    bool expense;
};
const Sum kSums[] = {
    {&CFaktVypocetDlg::m_dOdmena, &CFaktVypocetDlg::m_odmeny,
     "SELECT ifnull(DPH, 0), Sum(Odmena) FROM Diar WHERE (ID_Projekt = ? AND Fakturovat = True%1) "
     "GROUP BY ifnull(DPH, 0)",
     false, false},
    {&CFaktVypocetDlg::m_dRezia, &CFaktVypocetDlg::m_rezie,
     "SELECT ifnull(DPH, 0), Sum(Rezia) FROM Diar WHERE (ID_Projekt = ? AND Fakturovat = True%1) "
     "GROUP BY ifnull(DPH, 0)",
     true, false},
    {&CFaktVypocetDlg::m_dVydavky, &CFaktVypocetDlg::m_vydavky,
     "SELECT ifnull(DPH, 0), Suma, Kurz, ID_Mena, Uhradene FROM Vydavky "
     "WHERE (ID_Projekt = ? AND Fakturovat = True%1)",
     true, true},
};

// The rows of one sum by rate; raises CAppError.
VatTable SumByRate(CSession& session, const Sum& s, const QString& bounds, qlonglong spis)
{
    VatTable table;
    CCommand query(session);
    // The bounds are put into the text in place of %1, while the case file's id is bound as the
    // parameter.
    query.Prepare(QString::fromLatin1(s.sql).arg(bounds), CCommand::kReadOnly);
    query.Bind(1, spis);
    while (query.Step()) {
        // The rate is the key of the table, so it is rounded first: otherwise two nearly equal
        // doubles would make two VAT lines.
        const double rate = RoundTo(query.Value(0).toDouble(), 4);
        if (!s.expense) {
            // A group whose amounts are all null has a null sum and counts as 0. The amount is
            // added, not assigned, since two groups may round to the same rate.
            table[rate] += query.IsNull(1) ? 0 : query.Value(1).toDouble();
            continue;
        }
        // An expense is converted by itself, as each row has its own currency and rate; that is
        // why its statement has no grouping. Null columns are passed on as 0.
        const double kurz = ExpenseUnitRate(session, query.IsNull(2) ? 0 : query.Value(2).toDouble(),
                                            query.IsNull(3) ? 0 : query.Value(3).toLongLong(),
                                            query.IsNull(4) ? 0 : query.Value(4).toDouble());
        table[rate] += ExpenseHomeAmount(query.IsNull(1) ? 0 : query.Value(1).toDouble(), kurz);
    }
    return table;
}

double Total(const VatTable& table)
{
    double sum = 0;
    for (const auto& [rate, amount] : table)
        sum += amount;
    return sum;
}

} // namespace

CFaktVypocetDlg::CFaktVypocetDlg(CTessaroDoc& doc, const QDate& dtDanPlnenie, double dKurz, int nDruh,
                                 QWidget* parent)
    : CDialog(parent), m_nDruh(nDruh), m_dKurz(dKurz), m_dtDanPlnenie(dtDanPlnenie), m_doc(doc),
      m_wndDph(this), m_wndMena(this)
{
    // OnInitDialog enables the VAT tick and the rate box from this same member, so a dialog that
    // opens with it false keeps both disabled.
    m_bDph = doc.m_bDph != 0 && nDruh != 3;
    setWindowTitle(QStringLiteral("K úhrade"));
    setObjectName(QStringLiteral("296"));

    m_radioCely = new QRadioButton(QStringLiteral("Celý &spis"), this);
    m_radioCely->setObjectName(QStringLiteral("1560"));
    m_radioObdobie = new QRadioButton(QStringLiteral("&Obdobie:"), this);
    m_radioObdobie->setObjectName(QStringLiteral("1085"));
    m_ctlOd = new CDateCtrl(this);
    m_ctlOd->setObjectName(QStringLiteral("1561"));
    m_ctlDo = new CDateCtrl(this);
    m_ctlDo->setObjectName(QStringLiteral("1562"));
    m_checkDph = NewTick(this, QStringLiteral("Fakturovať s &DPH:"), 1543);
    m_checkZmluvna = NewTick(this, QStringLiteral("&Zmluvná odmena:"), 1564);
    m_checkUkony = NewTick(this, QStringLiteral("Od&mena za úkony:"), 1565);
    m_checkRezia = NewTick(this, QStringLiteral("&Režijný paušál:"), 1566);
    m_checkVydavky = NewTick(this, QStringLiteral("&Výdavky:"), 1567);
    m_editZmluvna = new QLineEdit(this);
    m_editZmluvna->setObjectName(QStringLiteral("1470"));
    m_editZmluvna->setAlignment(Qt::AlignRight);
    m_staticOdmena = NewAmount(this, 1550);
    m_staticRezia = NewAmount(this, 1472);
    m_staticVydavky = NewAmount(this, 1493);
    m_staticSpolu = NewAmount(this, 1551);
    m_staticKurz = NewAmount(this, 1552);
    m_staticPrepocet = NewAmount(this, 1553);
    m_wndDph.setObjectName(QStringLiteral("1401"));
    m_wndDph.setEditable(true);
    m_wndDph.setInsertPolicy(QComboBox::NoInsert);
    m_wndDph.SetShowPickedRate(true);
    m_wndMena.setObjectName(QStringLiteral("1392"));
    m_btnVypocet = new QPushButton(QStringLiteral("Výpočet k úhrade"), this);
    m_btnVypocet->setObjectName(QStringLiteral("1568"));
    // Keeps Enter in a field from pressing the computation, which Qt could otherwise treat as the
    // dialog's default button.
    m_btnVypocet->setAutoDefault(false);

    auto* period = new QHBoxLayout;
    period->addWidget(m_radioObdobie);
    period->addWidget(m_ctlOd, 1);
    period->addWidget(new QLabel(QStringLiteral("do"), this));
    period->addWidget(m_ctlDo, 1);

    // The ticks with their amounts on the left, the rate, the currency and the
    // computation on the right.
    auto* grid = new QGridLayout;
    grid->addWidget(m_checkDph, 0, 0);
    grid->addWidget(m_checkZmluvna, 1, 0);
    grid->addWidget(m_editZmluvna, 1, 1);
    grid->addWidget(m_checkUkony, 2, 0);
    grid->addWidget(m_staticOdmena, 2, 1);
    grid->addWidget(m_checkRezia, 3, 0);
    grid->addWidget(m_staticRezia, 3, 1);
    grid->addWidget(m_checkVydavky, 4, 0);
    grid->addWidget(m_staticVydavky, 4, 1);
    auto* labelDph = new QLabel(QStringLiteral("Sadzba DPH[%]:"), this);
    labelDph->setBuddy(&m_wndDph);
    auto* labelMena = new QLabel(QStringLiteral("Fakturačná mena:"), this);
    labelMena->setBuddy(&m_wndMena);
    grid->addWidget(labelDph, 0, 3);
    grid->addWidget(&m_wndDph, 1, 3);
    grid->addWidget(labelMena, 2, 3);
    grid->addWidget(&m_wndMena, 3, 3);
    grid->addWidget(m_btnVypocet, 4, 3);
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(1, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* totals = new QGridLayout;
    totals->addWidget(m_staticSpolu, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Kurz:"), this), 1, 0);
    totals->addWidget(m_staticKurz, 1, 1);
    totals->addWidget(new QLabel(QStringLiteral("Prepočítané:"), this), 2, 0);
    totals->addWidget(m_staticPrepocet, 2, 1);
    totals->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_radioCely);
    layout->addLayout(period);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addWidget(line);
    layout->addLayout(totals);
    layout->addStretch(1);
    layout->addWidget(NewOkCancelBox(this, &m_btnOk));

    // The signals clicked, textEdited and activated come from the user only. The setChecked and
    // setText calls of ShowValues therefore do not run these handlers, and OK stays enabled after
    // OnCompute has redrawn the fields.
    connect(m_radioCely, &QRadioButton::clicked, this, [this] { OnObdobie(0); });
    connect(m_radioObdobie, &QRadioButton::clicked, this, [this] { OnObdobie(1); });
    for (CDateCtrl* date : {m_ctlOd, m_ctlDo}) {
        connect(date, &CDateCtrl::dateTimeChange, this, [this] { SetOkEnabled(false); });
        connect(date, &CDateCtrl::closeUp, this, [this] { SetOkEnabled(false); });
    }
    for (QCheckBox* tick : {m_checkDph, m_checkZmluvna, m_checkRezia, m_checkVydavky})
        connect(tick, &QCheckBox::clicked, this, [this, tick] { OnTick(tick); });
    connect(m_checkUkony, &QCheckBox::clicked, this, [this] { OnUkony(); });
    connect(m_editZmluvna, &QLineEdit::textEdited, this, [this] { SetOkEnabled(false); });
    connect(&m_wndDph, &QComboBox::activated, this, &CFaktVypocetDlg::OnDphPicked);
    connect(m_wndDph.lineEdit(), &QLineEdit::textEdited, this, &CFaktVypocetDlg::OnDphTyped);
    connect(&m_wndMena, &QComboBox::activated, this, [this] { OnMenaChange(); });
    connect(m_btnVypocet, &QPushButton::clicked, this, &CFaktVypocetDlg::OnCompute);
}

CFaktVypocetDlg::~CFaktVypocetDlg() = default;

// ---- the period ----

void CFaktVypocetDlg::SetPeriod(const QDate& od, const QDate& doDna)
{
    const auto put = [](CDateCtrl* ctrl, const QDate& date) {
        ctrl->SetDatePart(date.isValid() ? COleDate::FromDate(date) : COleDate());
    };
    put(m_ctlOd, od);
    put(m_ctlDo, doDna);
}

QDate CFaktVypocetDlg::PeriodFrom() const
{
    // An unset control gives an invalid QDate, which is what OnCompute tests for.
    return m_ctlOd->m_date.IsValid() ? m_ctlOd->m_date.GetDate() : QDate();
}

QDate CFaktVypocetDlg::PeriodTo() const
{
    return m_ctlDo->m_date.IsValid() ? m_ctlDo->m_date.GetDate() : QDate();
}

// ---- the sums ----

void CFaktVypocetDlg::RunSums(bool period)
{
    const qlonglong spis = m_doc.m_Context[OwnerLinkIds::CurrentSpisId];
    for (const Sum& s : kSums) {
        double& target = this->*s.target;
        VatTable& table = this->*s.table;
        // Both are emptied before the query runs, so that a failure cannot leave an older total
        // beside a newer table, or the reverse.
        target = 0;
        table.clear();
        try {
            QString bounds;
            if (period)
                bounds = s.expense ? ExpensePeriodCondition(PeriodFrom(), PeriodTo())
                                   : ActPeriodCondition(PeriodFrom(), PeriodTo());
            // Home-currency amounts are billed as they are; in the case
            // currency only by its rate (0 without one).
            table = SumByRate(m_doc.m_session, s, bounds, spis);
            const double value = Total(table);
            // Only the shown total is divided; the table stays in the home currency. Overheads of
            // 250 at a case rate of 25 show as 10, and without a rate as 0, while the table still
            // holds 250 for LineParts.
            const double rate = s.divide ? CaseRate() : 1;
            target = rate != 0 ? value / rate : 0;
        } catch (const CAppError& e) {
            ReportError(e, __LINE__);
            return;
        }
    }
}

// Ignores the ticks and m_nObdobie, unlike ComputeBilled, so each of the three sums is filled.
void CFaktVypocetDlg::ComputeWholeCase()
{
    RunSums(false);
}

void CFaktVypocetDlg::OnCompute()
{
    // A fee that is no number says so and keeps its value; the rest goes on.
    UpdateData(true);
    // Kind 2 bills no acts or expenses, so no sum is read for it and the button only takes over
    // and redraws the typed fee.
    if (m_nDruh != 2) {
        if (m_nObdobie == 1) {
            // Both days must be set here, although SetPeriod accepts an invalid one. Equal days
            // pass and make a period of one day.
            const QDate od = PeriodFrom(), doDna = PeriodTo();
            // A reversed period would sum nothing and offer zeros as the amount due.
            if (!od.isValid() || !doDna.isValid() || od > doDna) {
                ShowAppMessage(QStringLiteral("Je zadané neplatné obdobie.  "), mb::OK, this);
                return;
            }
        }
        ComputeBilled();
    }
    // Redraws from the members before OK is enabled, so that the user accepts the amounts on the
    // screen.
    UpdateData(false);
    SetOkEnabled(true);
}

void CFaktVypocetDlg::ComputeBilled()
{
    // The sums are read whatever is ticked, so the blanking has to come after this call. The
    // contract fee is not read from the database; it is only dropped when its tick is off.
    RunSums(m_nObdobie == 1);
    if (!m_bZmluvnaOdmena)
        m_dZmluvnaOdmena = 0;
    // The total and the table go together: with the total alone at 0, LineParts would still bill
    // the table.
    const auto zero = [](double& sum, VatTable& table) {
        sum = 0;
        table.clear();
    };
    if (!m_bUkony)
        zero(m_dOdmena, m_odmeny);
    // Overheads are billed on act lines only: they go with fees.
    if (!m_bRezia || !m_bUkony)
        zero(m_dRezia, m_rezie);
    if (!m_bVydavky)
        zero(m_dVydavky, m_vydavky);
}

InvoiceParts CFaktVypocetDlg::LineParts() const
{
    // Fees and costs go in by different calls because fees are in the case currency and costs in
    // the home currency. Acts of 100 at 20 % and 50 at 10 % make two fee entries, each with its
    // own rate.
    InvoiceParts parts;
    for (const auto& [rate, amount] : m_odmeny)
        parts.AddFee(rate, amount);
    for (const VatTable* costs : {&m_rezie, &m_vydavky})
        for (const auto& [rate, amount] : *costs)
            parts.AddCost(rate, amount);
    return parts;
}

// ---- the exchange ----

InvoiceCurrencies CFaktVypocetDlg::Currencies(long fakt) const
{
    // Takes m_dKurz2 and m_nMnozstvo2 as they stand. To get the rate of a newly chosen currency,
    // ReadRate has to run before this.
    return {.nFee = m_nMena, .nInvoice = fakt, .dKurz2 = m_dKurz2, .nMnozstvo2 = m_nMnozstvo2};
}

double CFaktVypocetDlg::CaseRate() const
{
    return CaseUnitRate(m_dKurz, Currencies(m_nFaktMena));
}

bool CFaktVypocetDlg::OnInitDialog()
{
    // Kept before the amounts are first shown, since ReadRate overwrites the rate members and
    // falls back on this copy.
    m_given = Currencies(m_nFaktMena);
    m_wndMena.SelectID(m_nFaktMena);
    CDialog::OnInitDialog();
    if (m_nFaktMena == 0)
        m_wndMena.SetCurSel(0);
    // A rate of 0 leaves the field blank instead of showing a zero.
    m_wndDph.setEditText(m_fSadzbaDph != 0 ? FormatAmount(m_fSadzbaDph) : QString());
    m_wndDph.view()->setMinimumWidth(110);
    for (QComboBox* box : {static_cast<QComboBox*>(&m_wndDph), static_cast<QComboBox*>(&m_wndMena)})
        box->setFixedHeight(m_editZmluvna->sizeHint().height());

    QFont bold = font();
    bold.setWeight(QFont::Bold);
    for (QWidget* w : std::initializer_list<QWidget*>{m_editZmluvna, m_staticOdmena, m_staticRezia,
                                                      m_staticVydavky, m_staticSpolu, m_staticPrepocet})
        w->setFont(bold);

    m_ctlOd->setEnabled(m_nObdobie == 1);
    m_ctlDo->setEnabled(m_nObdobie == 1);
    m_checkDph->setEnabled(m_bDph);
    m_wndDph.setEnabled(m_bDph);
    m_editZmluvna->setEnabled(m_bZmluvnaOdmena);
    for (QCheckBox* tick : {m_checkUkony, m_checkRezia, m_checkVydavky})
        tick->setEnabled(m_nDruh != 2);
    // Replaces what the loop has just set: overheads also need the fees' tick, the same condition
    // under which ComputeBilled keeps them.
    m_checkRezia->setEnabled(m_nDruh != 2 && m_bUkony);
    m_staticOdmena->setEnabled(m_bUkony);
    m_staticRezia->setEnabled(m_bRezia);
    m_staticVydavky->setEnabled(m_bVydavky);
    // The dialog opens without an accepted result, even if the members already hold sums.
    // OnCompute is the one place that enables OK.
    SetOkEnabled(false);
    return true;
}

void CFaktVypocetDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, m_wndDph);
    DDX_Control(pDX, m_wndMena);
    // Towards the screen, ShowValues does the rest and nothing is read back.
    if (!pDX->m_bSaveAndValidate) {
        m_radioCely->setChecked(m_nObdobie == 0);
        m_radioObdobie->setChecked(m_nObdobie == 1);
        ShowValues();
        return;
    }
    // The VAT rate and the currency are not read here. OnDphPicked and OnDphTyped keep
    // m_fSadzbaDph up to date, and SelectedMena asks the currency box directly.
    m_nObdobie = m_radioObdobie->isChecked() ? 1 : 0;
    m_bDph = m_checkDph->isChecked();
    m_bZmluvnaOdmena = m_checkZmluvna->isChecked();
    m_bUkony = m_checkUkony->isChecked();
    m_bRezia = m_checkRezia->isChecked();
    m_bVydavky = m_checkVydavky->isChecked();
    // Last, so that a fee that is no number leaves everything else read. A
    // negative fee is a number: a credit.
    DDX_Double(pDX, m_editZmluvna, m_strZmluvna, m_dZmluvnaOdmena, kNotANumber);
}

void CFaktVypocetDlg::OnOK()
{
    // Only a computed result may be taken.
    if (!m_btnOk->isEnabled() || !UpdateData(true))
        return;
    // The choice in the box reaches m_nFaktMena only here, so cancelling leaves the invoice
    // currency as the caller set it.
    m_nFaktMena = SelectedMena();
    done(mb::IDOK);
}

// ---- the shown values ----

void CFaktVypocetDlg::ShowValues()
{
    // The tick follows the amount: any fee other than 0, a negative one included, is ticked, and a
    // fee of 0 loses its tick unless the kind is 2. Unticking is not undone by this, because
    // ComputeBilled has set the fee to 0 before the redraw.
    if (m_dZmluvnaOdmena != 0) {
        m_editZmluvna->setText(FormatC(QStringLiteral("%.2f"), {m_dZmluvnaOdmena}));
        m_bZmluvnaOdmena = true;
    } else {
        m_editZmluvna->clear();
        // An advance invoice bills its contract fee only.
        m_bZmluvnaOdmena = m_nDruh == 2;
    }
    m_editZmluvna->setEnabled(m_bZmluvnaOdmena);
    m_checkDph->setChecked(m_bDph);
    m_checkZmluvna->setChecked(m_bZmluvnaOdmena);
    m_checkUkony->setChecked(m_bUkony);
    m_checkRezia->setChecked(m_bRezia);
    m_checkVydavky->setChecked(m_bVydavky);
    ShowAmounts();
}

void CFaktVypocetDlg::ShowAmounts()
{
    try {
        const QString mena = m_doc.GetMenaName(static_cast<int>(m_nMena));
        // The currency comes from the box and not from m_nFaktMena, so the amounts follow a choice
        // that has not been accepted yet.
        const long fakt = SelectedMena();
        // Has to precede CaseRate and Currencies below, which use the rate members it sets.
        ReadRate(fakt);
        // Overheads and expenses have no amount in a case currency without its rate.
        const bool rated = CaseRate() != 0;
        m_staticOdmena->setText(AmountText(m_dOdmena, mena));
        m_staticRezia->setText(rated ? AmountText(m_dRezia, mena) : RateMissingText());
        m_staticVydavky->setText(rated ? AmountText(m_dVydavky, mena) : RateMissingText());
        InvoiceParts parts = LineParts();
        // The contract fee is in none of the tables, so it joins here at the rate from the
        // dialog's box. With 1000 at 20 % typed and acts of 100 at 10 %, the parts hold both fees,
        // each at its own rate.
        parts.AddFee(m_fSadzbaDph, m_dZmluvnaOdmena);
        const InvoiceDueShown due = ShownInvoiceDue(parts, m_bDph, Currencies(fakt));
        m_staticSpolu->setText(due.bKnown ? AmountText(due.dCase, mena) : RateMissingText());
        ShowConversion(due, fakt);
    } catch (const CAppError& e) {
        ReportError(e, __LINE__);
    }
}

void CFaktVypocetDlg::ReadRate(long fakt)
{
    // The foreign one of the two currencies, at its rate of the tax-point day.
    const long foreign = m_nMena != 0 ? m_nMena : fakt;
    if (foreign == 0)
        return;
    int units = 0;
    const double rate =
        m_doc.GetExchangeRate(m_dtDanPlnenie.isValid() ? COleDate::FromDate(m_dtDanPlnenie) : COleDate(),
                              static_cast<int>(foreign), &units);
    // A rate the invoice has is never replaced by none.
    if ((rate == 0 || units == 0) && foreign == m_given.Foreign() && m_given.HasRate()) {
        // This applies only to the currency the invoice came with; its old rate would be wrong for
        // any other.
        m_dKurz2 = m_given.dKurz2;
        m_nMnozstvo2 = m_given.nMnozstvo2;
        return;
    }
    // For another currency a missing rate is stored as it came, so that the rate of the previous
    // choice does not linger.
    m_dKurz2 = rate;
    m_nMnozstvo2 = units;
}

void CFaktVypocetDlg::ShowConversion(const InvoiceDueShown& due, long fakt)
{
    if (fakt == m_nMena) {
        m_staticKurz->setText(QStringLiteral("1"));
        // Copies the text of the total, so ShowAmounts has to set that label before calling this.
        // A notice of a missing rate is copied as well.
        m_staticPrepocet->setText(m_staticSpolu->text());
        return;
    }
    // The rate may apply to several units: 6.25 for 100 units shows as 6.250/100, for a single
    // unit as 6.250. Zero units mean that there is no rate.
    const int units = m_nMnozstvo2;
    if (units == 0)
        m_staticKurz->setText(QStringLiteral("nezadané"));
    else if (units == 1)
        m_staticKurz->setText(FormatC(QStringLiteral("%.3f"), {m_dKurz2}));
    else
        m_staticKurz->setText(FormatC(QStringLiteral("%.3f/%d"), {m_dKurz2, units}));
    // Without both a rate and its units nothing can be converted: no older amount stays.
    if (!due.bKnown) {
        m_staticPrepocet->clear();
        return;
    }
    m_staticPrepocet->setText(AmountText(due.dInvoice, m_doc.GetMenaName(static_cast<int>(fakt))));
}

long CFaktVypocetDlg::SelectedMena() const
{
    const int index = m_wndMena.currentIndex();
    // With nothing selected in the box, the currency given by the caller holds.
    return index >= 0 ? m_wndMena.GetItemData(index) : m_nFaktMena;
}

void CFaktVypocetDlg::SetOkEnabled(bool enabled)
{
    m_btnOk->setEnabled(enabled);
}

// The line is passed in because __LINE__ in here would name this method and not the place that
// caught the error.
void CFaktVypocetDlg::ReportError(const CAppError& e, int line)
{
    ShowErrorBox(this, e.Description(), __FILE__, line);
}

// ---- the changes that make the result stale ----

void CFaktVypocetDlg::OnObdobie(int nObdobie)
{
    // A click on the button already chosen changes nothing, so a computed result stays acceptable.
    if (nObdobie == m_nObdobie)
        return;
    m_nObdobie = nObdobie;
    m_ctlOd->setEnabled(nObdobie == 1);
    m_ctlDo->setEnabled(nObdobie == 1);
    SetOkEnabled(false);
}

void CFaktVypocetDlg::OnTick(QCheckBox* tick)
{
    // Each tick with its member and the field it enables.
    const struct
    {
        QCheckBox* tick;
        bool CFaktVypocetDlg::*member;
        QWidget* field;
    } ticks[] = {{m_checkDph, &CFaktVypocetDlg::m_bDph, &m_wndDph},
                 {m_checkZmluvna, &CFaktVypocetDlg::m_bZmluvnaOdmena, m_editZmluvna},
                 {m_checkRezia, &CFaktVypocetDlg::m_bRezia, m_staticRezia},
                 {m_checkVydavky, &CFaktVypocetDlg::m_bVydavky, m_staticVydavky}};
    for (const auto& t : ticks)
        if (t.tick == tick) {
            this->*t.member = tick->isChecked();
            t.field->setEnabled(tick->isChecked());
        }
    // The amounts on the screen are not recalculated here; they wait for OnCompute, and until then
    // OK is off.
    SetOkEnabled(false);
}

void CFaktVypocetDlg::OnUkony()
{
    // Overheads go only with fees: they start unticked again.
    m_bUkony = m_checkUkony->isChecked();
    m_staticOdmena->setEnabled(m_bUkony);
    m_checkRezia->setEnabled(m_bUkony);
    // Member, tick and label are each reset by hand, because setChecked does not emit clicked and
    // OnTick will not run.
    m_bRezia = false;
    m_checkRezia->setChecked(false);
    m_staticRezia->setEnabled(false);
    ShowAmounts();
    SetOkEnabled(false);
}

void CFaktVypocetDlg::OnMenaChange()
{
    // A foreign case currency converts only into itself or the home currency.
    const long fakt = SelectedMena();
    // With a case in currency 3, the choices 3 and 0 pass and 5 is set back to 3. A home case (0)
    // accepts any currency.
    if (m_nMena != 0 && fakt != m_nMena && fakt != 0) {
        ShowAppMessage(QStringLiteral("Nepodporovaná mena.  "), mb::OK | mb::ICONERROR, this);
        m_wndMena.SelectID(m_nMena);
    }
    // ShowAmounts asks the box again, so it works with the restored currency and not with the
    // refused one in fakt. It also rereads the rate.
    ShowAmounts();
}

void CFaktVypocetDlg::OnDphPicked(int index)
{
    // Without a picked row the last rate is kept.
    if (index >= 0)
        m_fSadzbaDph = m_wndDph.RateAt(index);
}

void CFaktVypocetDlg::OnDphTyped(const QString& text)
{
    // The box never adds typed text to its rows, so the rate is taken from the text itself at each
    // edit.
    m_fSadzbaDph = CDphBox::TypedRate(text);
}
