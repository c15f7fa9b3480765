/*
 * Computes the tariff fee for one legal act from the value of the matter and lets the user adjust
 * it. The compute button reads the controls into the fields, TariffFee picks one of two schedules
 * and rounds the result, and the fields are then shown again. The older schedule is a chain of
 * steps, the newer one a table of bands. Both work in doubles, and the dialog limits the number of
 * digits so that whole amounts stay exact.
 */
#include "cases/TarifnaOdmenaDlg.h"

#include "codelists/CodeListUi.h"
#include "core/Utilities.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A band of a schedule: up to `upTo` (inclusive) the fee is `base` plus
// `num`/`den` of the value above `from`, the product cut to whole crowns.
struct Band
{
    // The bands must stand in ascending order of this limit, because the first one that fits is
    // taken.
    double upTo;
    double from;
    double base;
    int num, den;
};

// From 1 April 2002.
const Band kSchedule1[] = {
    {5000, 0, 500, 0, 1},
    {20000, 5000, 500, 5, 100},
    {200000, 20000, 1250, 3, 100},
    {1000000, 200000, 6650, 1, 100},
    {INFINITY, 1000000, 14650, 2, 1000},
};

// The steps join without a jump: at 200000 the second range gives 400 + 190 * 10 = 2300, the base
// of the last one.
double Schedule0(double v)
{
    if (v <= 1000)
        return 200;
    if (v <= 5000)
        return 300;
    if (v <= 10000)
        return 400;
    // Ten crowns for every started thousand above 10000, then for every
    // started ten thousand above 200000. In doubles, exact for whole values
    // below 2^53: no cast to an integer that a huge value would overflow.
    const auto started = [](double above, double step) {
        // Fractions are dropped first, so 10000.5 still costs 400. For 10001 the rest is 1, which
        // counts as a started thousand and gives 410.
        const double m = std::trunc(above);
        const double rest = std::fmod(m, step);
        return 10.0 * ((m - rest) / step + (rest != 0 ? 1 : 0));
    };
    if (v <= 200000)
        return 400 + started(v - 10000, 1000);
    // For 215000 the excess of 15000 is two started ten thousands, so the result is 2320.
    return 2300 + started(v - 200000, 10000);
}

// For 25000 the third band applies: 1250 + 5000 * 3 / 100 = 1400. Zero and negative values fall
// into the first band and give 500.
double Schedule1(double v)
{
    for (const Band& b : kSchedule1)
        if (v <= b.upTo)
            // Multiplied before divided, so a whole value gives the exact product.
            return b.base + std::trunc((v - b.from) * b.num / b.den);
    // Reached only for NaN, since any other value is at most INFINITY.
    return 0;
}

// The most digits of a value of the matter: whole crowns the schedules
// compute exactly in doubles.
constexpr int kMaxDigits = 15;

// The digits of a typed whole number, leading zeros not counted.
int SignificantDigits(const QString& text)
{
    // Counts up to the first character that is not a digit: "-00120" gives 3, and "000" gives 0.
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    while (i < t.size() && t[i] == QLatin1Char('0'))
        ++i;
    int n = 0;
    for (; i < t.size() && t[i].isDigit(); ++i)
        ++n;
    return n;
}

QLineEdit* NumberEdit(int id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setAlignment(Qt::AlignRight);
    // The pattern admits digits alone, with no sign or decimal separator, and also an empty edit.
    // The edit owns the validator.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

} // namespace

double TariffFee(int nRezim, double dHodnota)
{
    // Any number other than 0 selects the newer schedule, as it does for the radio buttons.
    const double f = nRezim == 0 ? Schedule0(dHodnota) : Schedule1(dHodnota);
    // Adding 4 before rounding to tens rounds up, which works because both schedules give whole
    // crowns: 1251 becomes 1255 and then 1260, while 1250 becomes 1254 and goes back to 1250.
    return RoundTo(f + 4, -1);
}

CTarifnaOdmenaDlg::CTarifnaOdmenaDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Tarifná odmena"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_radioPred = new QRadioButton(QStringLiteral("pred 1.4.2002"), this);
    m_radioPred->setObjectName(QStringLiteral("1560"));
    m_radioPo = new QRadioButton(QStringLiteral("po 1.4.2002"), this);
    m_radioPo->setObjectName(QStringLiteral("1085"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_radioPred, 0);
    group->addButton(m_radioPo, 1);
    // Agrees with the initial m_nRezim of 1.
    m_radioPo->setChecked(true);
    m_editHodnota = NumberEdit(1613, this);
    m_editOdmena = NumberEdit(1470, this);
    auto* compute = MakeButton(this, QStringLiteral("Vypoč. odmena"), 1614);
    // Keeps Enter in an edit from pressing this button.
    compute->setAutoDefault(false);
    connect(compute, &QPushButton::clicked, this, &CTarifnaOdmenaDlg::OnCompute);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(
        QStringLiteral(
            "§ 13/1 Sadzba tarifnej odmeny za jeden úkon\nprávnej pomoci určená podľa hodnoty veci"),
        this);
    layout->addWidget(title);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_radioPred);
    radios->addWidget(m_radioPo);
    radios->addStretch(1);
    layout->addLayout(radios);
    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Hodnota veci:"), m_editHodnota);
    grid->addWidget(new QLabel(QStringLiteral("Sk"), this), 0, 2);
    grid->addWidget(compute, 1, 0);
    grid->addWidget(m_editOdmena, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sk"), this), 1, 2);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
    resize(DialogUnits(this, 170, 126));
}

void CTarifnaOdmenaDlg::DoDataExchange(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        m_nRezim = m_radioPred->isChecked() ? 0 : 1;
    } else {
        m_radioPred->setChecked(m_nRezim == 0);
        m_radioPo->setChecked(m_nRezim != 0);
        m_strHodnota = FormatAmount(m_dHodnota);
        m_strOdmena = FormatAmount(m_dOdmena);
    }
    const QString message = QStringLiteral("Prosím zadajte číslo.  ");
    // Checked on the text, before it is converted to a double. Leading zeros do not count against
    // the limit.
    if (pDX->m_bSaveAndValidate && SignificantDigits(m_editHodnota->text()) > kMaxDigits) {
        pDX->PrepareCtrl(m_editHodnota);
        Messages().Show(this,
                        QStringLiteral("Hodnota veci môže mať najviac %1 číslic.  ").arg(kMaxDigits),
                        QStringLiteral("Chyba..."), mb::OK | mb::ICONWARNING);
        pDX->Fail();
    }
    DDX_Double(pDX, m_editHodnota, m_strHodnota, m_dHodnota, message);
    DDX_Double(pDX, m_editOdmena, m_strOdmena, m_dOdmena, message);
}

void CTarifnaOdmenaDlg::OnCompute()
{
    // Both edits are read, so the old fee passes through the number exchange too before it is
    // replaced. When the exchange fails, the previous fee stays.
    if (!UpdateData(true))
        return;
    m_dOdmena = TariffFee(m_nRezim, m_dHodnota);
    UpdateData(false);
}
