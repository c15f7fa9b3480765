/*
 * Keeps the amounts of one expense in step while it is edited. The members m_dSuma, m_fDph,
 * m_dKurz and m_nMnozstvo are the shared state: handlers update them from the controls, and
 * Recompute derives both read-only amounts from them, never from displayed text. A change of
 * currency goes through ApplyCurrencyRule, which ends in RefreshRate; a change of the period day
 * goes straight to RefreshRate. DoDataExchange moves the record's values in and out, and leaves
 * the derived amounts alone until OnInitDialog has finished.
 */
#include "billing/VydavokPage.h"

#include "billing/VydavokPoznamkaPage.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

constexpr int kMaxNazov = 500;
const QColor kYellow(255, 255, 0);
const QColor kCyan(0, 255, 255);

// The id becomes the object name as decimal text, so 1410 is found as "1410"; the parent owns the
// edit.
QLineEdit* NewEdit(int id, QWidget* parent, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(readOnly);
    return edit;
}

// The field's own background, or the style's when `color` is invalid.
void Paint(QLineEdit* edit, const QColor& color)
{
    // An empty palette resolves nothing: the field inherits its parent's.
    QPalette palette;
    // Base and text are set together: black stays readable on yellow or cyan whatever text colour
    // the style uses.
    if (color.isValid()) {
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Text, Qt::black);
    }
    edit->setPalette(palette);
}

} // namespace

// The four boxes are members as well as children of the page. They are destroyed with the members,
// before QWidget deletes its remaining children, so nothing deletes them twice; the controls made
// with new are left to that parent.
CVydavokPage::CVydavokPage(CTessaroDoc& doc, QWidget* parent)
    : CDialog(parent), m_cbAutor(this), m_cbDph(this), m_cbMena(this), m_cbDruh(this), m_doc(doc)
{
    m_ctlZapisane = new CDateCtrl(this);
    m_ctlZapisane->setObjectName(QStringLiteral("1382"));
    m_ctlUhradene = new CDateCtrl(this);
    m_ctlUhradene->setObjectName(QStringLiteral("1384"));
    m_cbAutor.setObjectName(QStringLiteral("1407"));
    m_editNazov = new QPlainTextEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setTabChangesFocus(true);
    LimitPlainText(m_editNazov, kMaxNazov);
    m_editKurz = NewEdit(1410, this, true);
    m_cbDph.setObjectName(QStringLiteral("1401"));
    // Has to precede the connect to lineEdit() below, which is null while a combo box is not
    // editable.
    m_cbDph.setEditable(true);
    m_cbDph.setInsertPolicy(QComboBox::NoInsert);
    m_cbDph.SetShowPickedRate(true);
    m_cbMena.setObjectName(QStringLiteral("1392"));
    m_editSuma = NewEdit(1389, this, false);
    m_editSDph = NewEdit(1396, this, true);
    m_editVSk = NewEdit(1398, this, true);
    m_cbDruh.setObjectName(QStringLiteral("1431"));
    m_checkFakturovat = new QCheckBox(QStringLiteral("Faktúrovať"), this);
    m_checkFakturovat->setObjectName(QStringLiteral("1469"));
    for (QLineEdit* edit : {m_editSuma, m_editSDph, m_editVSk, m_editKurz})
        edit->setAlignment(Qt::AlignRight);

    auto* grid = new QGridLayout(this);
    AddLabelledRow(grid, 0, QStringLiteral("Zapísané:"), m_ctlZapisane);
    AddLabelledRow(grid, 0, QStringLiteral("Za obdobie:"), m_ctlUhradene, 2);
    AddLabelledRow(grid, 1, QStringLiteral("Autor:"), &m_cbAutor);
    AddLabelledRow(grid, 1, QStringLiteral("Druh výdavku:"), &m_cbDruh, 2);
    AddLabelledRow(grid, 2, QStringLiteral("Popis výdavku:"), m_editNazov, 0, 3);
    AddLabelledRow(grid, 3, QStringLiteral("Výška bez DPH:"), m_editSuma);
    AddLabelledRow(grid, 3, QStringLiteral("Mena:"), &m_cbMena, 2);
    AddLabelledRow(grid, 4, QStringLiteral("Sadzba DPH [%]:"), &m_cbDph);
    AddLabelledRow(grid, 4, QStringLiteral("Kurz:"), m_editKurz, 2);
    AddLabelledRow(grid, 5, QStringLiteral("Výška s DPH:"), m_editSDph);
    AddLabelledRow(grid, 5, QStringLiteral("Výška v Sk:"), m_editVSk, 2);
    grid->addWidget(m_checkFakturovat, 6, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);

    // A new expense: today in both dates, billable, home currency.
    m_ctlZapisane->SetToday();
    m_ctlUhradene->SetToday();

    // Connected after SetToday, so filling in the dates above does not start a rate lookup.
    // textEdited and activated answer only to the user, so setText and setCurrentIndex in this
    // class do not re-enter the handlers.
    connect(m_editSuma, &QLineEdit::textEdited, this, [this] { OnSumaChange(); });
    connect(&m_cbDph, &QComboBox::activated, this, &CVydavokPage::OnDphPicked);
    connect(m_cbDph.lineEdit(), &QLineEdit::textEdited, this, &CVydavokPage::OnDphTyped);
    connect(&m_cbMena, &QComboBox::activated, this, [this] { OnMenaChange(); });
    connect(m_ctlUhradene, &CDateCtrl::dateTimeChange, this, &CVydavokPage::RefreshRate);
    connect(m_ctlUhradene, &CDateCtrl::closeUp, this, &CVydavokPage::RefreshRate);
}

CVydavokPage::~CVydavokPage() = default;

// ---- the amounts ----

bool CVydavokPage::ParseAmount(const QString& text, double& value)
{
    // Takes an optional sign and one comma or point: "1,5", "5." and ",5" pass, "1 000" and
    // "1,2,3" do not. On false `value` keeps what it held.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        value = 0;
        return true;
    }
    if (!number.match(trimmed).hasMatch())
        return false;
    QString c = trimmed;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    value = AtofC(c);
    return true;
}

QString CVydavokPage::GrossText(double suma, double dph)
{
    if (dph == 0)
        return QString();
    // 0.01 in double precision: 0.50 at 10 % is 0.55 and shows 0.60.
    return FormatC(QStringLiteral("%.1f0"), {RoundTo((dph * 0.01 + 1) * suma, 1)});
}

QString CVydavokPage::HomeText(double suma, double kurz, int mnozstvo)
{
    // Zero in either means no rate, and the test also keeps the division defined. The rate is for
    // `mnozstvo` units: 250 at 25.5 for 100 units gives 63.75.
    if (kurz == 0 || mnozstvo == 0)
        return QString();
    return FormatC(QStringLiteral("%.2f"), {RoundTo(suma * kurz / mnozstvo, 2)});
}

double CVydavokPage::UnitRate(double kurz, int mnozstvo)
{
    // The rate of a single unit: 25.5 for 100 units gives 0.255.
    return kurz != 0 && mnozstvo != 0 ? kurz / mnozstvo : 0;
}

void CVydavokPage::Recompute()
{
    m_editSDph->setText(GrossText(m_dSuma, m_fDph));
    m_editVSk->setText(HomeText(m_dSuma, m_dKurz, m_nMnozstvo));
}

void CVydavokPage::ReadRate()
{
    // The home currency needs no lookup: 1 for 1 unit makes HomeText return the amount itself, and
    // the rate text stays empty.
    if (IsHome()) {
        m_dKurz = 1;
        m_nMnozstvo = 1;
        m_strKurz.clear();
        return;
    }
    // Starts at 0, so a lookup that leaves it alone counts as no rate.
    int units = 0;
    m_dKurz = m_doc.GetExchangeRate(m_ctlUhradene->m_date, static_cast<int>(m_cbMena.m_nID), &units);
    m_nMnozstvo = units;
    // The unit count is shown only when it is not 1: "25.500" for one unit, "25.500/100" for a
    // hundred.
    if (m_dKurz != 0 && m_nMnozstvo == 1)
        m_strKurz = FormatC(QStringLiteral("%.3f"), {m_dKurz});
    else if (m_dKurz != 0 && m_nMnozstvo != 0)
        m_strKurz = FormatC(QStringLiteral("%.3f/%d"), {m_dKurz, m_nMnozstvo});
    else
        m_strKurz = QStringLiteral("nezadané");
}

void CVydavokPage::RefreshRate()
{
    // The rate must be read first: both the text and Recompute take it from the members.
    ReadRate();
    m_editKurz->setText(m_strKurz);
    Recompute();
}

// ---- the exchange ----

bool CVydavokPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cbMena.view()->setMinimumWidth(130);
    m_cbDph.view()->setMinimumWidth(110);
    // Only the user with ID 1 may change the author.
    m_cbAutor.setEnabled(m_doc.m_nUserID == 1);
    m_cbDph.setEditText(m_fDph != 0 ? FormatAmount(m_fDph) : QString());
    Paint(m_editSuma, kYellow);
    // Makes the first Recompute through RefreshRate; the flag below then lets later exchanges
    // recompute too.
    ApplyCurrencyRule();
    m_bInitialized = true;
    return true;
}

void CVydavokPage::DoDataExchange(CDataExchange* pDX)
{
    // Loading needs the rate before the fields are filled, because m_strKurz is written to its
    // edit further down. The date and the currency ID must already be in their controls.
    if (!pDX->m_bSaveAndValidate)
        ReadRate();
    DDX_Check(pDX, m_checkFakturovat, m_bFakturovat);
    DDX_Text(pDX, m_editNazov, m_strNazov);
    if (pDX->m_bSaveAndValidate)
        m_strNazov = m_strNazov.left(kMaxNazov);
    DDX_Control(pDX, m_cbDph);
    DDX_Control(pDX, m_cbMena);
    if (pDX->m_bSaveAndValidate) {
        // Names the amount edit before the check, so that a failure is tied to it and
        // FailedControl() can return it.
        pDX->PrepareCtrl(m_editSuma);
        m_strSuma = m_editSuma->text();
        if (!ParseAmount(m_strSuma, m_dSuma)) {
            Messages().Show(this, QStringLiteral("Prosím zadajte číslo.  "), QStringLiteral("Chyba..."),
                            mb::OK | mb::ICONWARNING);
            pDX->Fail();
        }
    } else {
        // The text as loaded (FormatAmount of the stored amount), empty for a new expense.
        m_editSuma->setText(m_strSuma);
    }
    DDX_Control(pDX, m_cbAutor);
    DDX_Text(pDX, m_editKurz, m_strKurz);
    DDX_Control(pDX, m_cbDruh);
    if (m_bInitialized)
        Recompute();
}

// ---- the edits ----

void CVydavokPage::OnSumaChange()
{
    m_strSuma = m_editSuma->text();
    // A number being typed ("-", "1,2,") empties the derived amounts; OK says so.
    if (!ParseAmount(m_strSuma, m_dSuma)) {
        m_editSDph->clear();
        m_editVSk->clear();
        return;
    }
    Recompute();
}

void CVydavokPage::OnDphPicked(int index)
{
    if (index < 0)
        return;
    // Picking from the list does not emit textEdited, so the rate is taken from the box here and
    // not in OnDphTyped.
    m_fDph = m_cbDph.RateAt(index);
    Recompute();
}

void CVydavokPage::OnDphTyped(const QString& text)
{
    m_fDph = CDphBox::TypedRate(text);
    Recompute();
}

void CVydavokPage::OnMenaChange()
{
    // Switching to a foreign currency drops the VAT: with the rate at 0 GrossText returns an empty
    // text. The box is cleared along with the member, or it would show a rate that is no longer
    // counted.
    if (!IsHome()) {
        m_fDph = 0;
        m_cbDph.setCurrentIndex(-1);
        m_cbDph.setEditText(QString());
        m_editSDph->clear();
    } else {
        m_dKurz = 0;
        m_editKurz->clear();
        m_editVSk->clear();
    }
    ApplyCurrencyRule();
}

void CVydavokPage::ApplyCurrencyRule()
{
    // Exactly one derived amount is live: the VAT-inclusive one for the home currency, the
    // converted one for a foreign currency. The live one is cyan, the other goes back to the
    // style's background. The VAT box also needs the document's m_bDph.
    const bool home = IsHome();
    m_cbDph.setEnabled(home && m_doc.m_bDph != 0);
    m_editSDph->setEnabled(home);
    m_editVSk->setEnabled(!home);
    Paint(m_editSDph, home ? kCyan : QColor());
    Paint(m_editVSk, home ? QColor() : kCyan);
    RefreshRate();
}
