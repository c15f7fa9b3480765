/*
 * Builds the expense search form and turns what was entered into SQL conditions on the table
 * Vydavky. OnOK exchanges the controls into the members and takes the VAT text; BuildConditions
 * later works from those members, except for the dates, which it reads straight from their
 * controls. The three link IDs have no part in the data exchange: OnSuvis passes them to the
 * chooser and shows the result as text. A criterion that is empty, zero or without a valid date
 * adds no condition.
 */
#include "billing/SeleVydavkyDlg.h"

#include "controls/DateCtrl.h"
#include "core/Utilities.h"
#include "frame/Title.h"
#include "platform/db/SqlLiteral.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The three boxes are members and child widgets at once. Members are destroyed before the QWidget
// base deletes its children, and each one leaves its parent then, so none is deleted twice.
CSeleVydavkyDlg::CSeleVydavkyDlg(CTessaroDoc& doc, QWidget* parent)
    : CSearchDlg(doc, parent), m_wndDph(this), m_wndMena(this), m_wndAutor(this)
{
    setWindowTitle(QStringLiteral("Výdavky - vyhľadať"));
    m_wndDph.setObjectName(QStringLiteral("1401"));
    m_wndDph.setEditable(true);
    // A typed rate stays text in the field and is not added to the list when Enter is pressed.
    m_wndDph.setInsertPolicy(QComboBox::NoInsert);
    m_wndMena.setObjectName(QStringLiteral("1392"));
    m_wndAutor.setObjectName(QStringLiteral("1407"));

    QGridLayout* g = nullptr;
    QGroupBox* zapisane = NewGroup(QStringLiteral("Zapísané"), g);
    g->addWidget(m_dtZapisaneOd = NewDate("1382"), 0, 0);
    g->addWidget(m_dtZapisaneDo = NewDate("1386"), 0, 1);
    QGroupBox* obdobie = NewGroup(QStringLiteral("Za obdobie"), g);
    g->addWidget(m_dtUhradeneOd = NewDate("1384"), 0, 0);
    g->addWidget(m_dtUhradeneDo = NewDate("1390"), 0, 1);
    QGroupBox* suma = NewGroup(QStringLiteral("Výška bez DPH"), g);
    g->addWidget(m_editSumaOd = NewEdit("1389"), 0, 0);
    g->addWidget(m_editSumaDo = NewEdit("1395"), 0, 1);
    m_editSumaOd->setAlignment(Qt::AlignRight);
    m_editSumaDo->setAlignment(Qt::AlignRight);
    QGroupBox* suvis = NewGroup(QStringLiteral("Súvis"), g);
    m_editSuvis = NewEdit("1411");
    // The text only describes the chosen links. The search goes by the three IDs, which typing
    // here could not change.
    m_editSuvis->setReadOnly(true);
    m_btnSuvis = NewEllipsisButton("1412");
    g->addWidget(m_editSuvis, 0, 0);
    g->addWidget(m_btnSuvis, 0, 1);
    connect(m_btnSuvis, &QPushButton::clicked, this, &CSeleVydavkyDlg::OnSuvis);

    QGroupBox* dph = NewGroup(QStringLiteral("DPH"), g);
    g->addWidget(&m_wndDph, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("%"), this), 0, 1);
    QGroupBox* mena = NewGroup(QStringLiteral("Mena"), g);
    g->addWidget(&m_wndMena, 0, 0);
    QGroupBox* autor = NewGroup(QStringLiteral("Autor"), g);
    g->addWidget(&m_wndAutor, 0, 0);
    QGroupBox* nazov = NewGroup(QStringLiteral("Názov"), g);
    g->addWidget(m_editNazov = NewEdit("1042", {"Vydavky.Nazov"}), 0, 0);
    QGroupBox* poznamka = NewGroup(QStringLiteral("Poznámka"), g);
    g->addWidget(m_editPoznamka = NewEdit("1184", {"Vydavky.Poznamka"}), 0, 0);

    auto* layout = new QGridLayout;
    layout->addWidget(zapisane, 0, 0);
    layout->addWidget(obdobie, 1, 0);
    layout->addWidget(suma, 2, 0);
    layout->addWidget(suvis, 3, 0);
    layout->addWidget(dph, 0, 1);
    layout->addWidget(mena, 1, 1);
    layout->addWidget(autor, 2, 1);
    layout->addWidget(nazov, 4, 0, 1, 2);
    layout->addWidget(poznamka, 5, 0, 1, 2);
    AddButtonRow(layout, 6, 2, QStringLiteral("Režim"));
    setLayout(layout);

    // A rate picked from the list goes into the field as a number.
    m_wndDph.SetShowPickedRate(true);
    // The signal follows a choice by the user, not setCurrentIndex, so emptying the field in
    // OnInitDialog leaves m_dDph alone. Typing a rate that is not in the list does not reset it
    // either; the search goes by the text.
    connect(&m_wndDph, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            m_dDph = m_wndDph.RateAt(index);
    });
}

CSeleVydavkyDlg::~CSeleVydavkyDlg() = default;

// The VAT text is not exchanged here; OnOK takes it after this has succeeded.
void CSeleVydavkyDlg::DoDataExchange(CDataExchange* pDX)
{
    CSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_wndDph);
    DDX_Control(pDX, m_wndMena);
    DDX_Control(pDX, m_wndAutor);
    DDX_AmountBound(pDX, m_editSumaOd, m_strSumaOd, QStringLiteral("Výška bez DPH od"));
    DDX_AmountBound(pDX, m_editSumaDo, m_strSumaDo, QStringLiteral("Výška bez DPH do"));
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Text(pDX, m_editPoznamka, m_strPoznamka);
    DDX_Text(pDX, m_editSuvis, m_strSuvis);
}

bool CSeleVydavkyDlg::OnInitDialog()
{
    CSearchDlg::OnInitDialog();
    // The lists drop wider than their fields.
    m_wndMena.view()->setMinimumWidth(130);
    m_wndDph.view()->setMinimumWidth(110);
    // The VAT field starts empty, whatever the list holds.
    m_wndDph.setCurrentIndex(-1);
    // An editable box can hold text without a selected row, so the text is cleared as well as the
    // index.
    m_wndDph.setEditText(QString());
    AlignComboHeights(m_editNazov, {&m_wndAutor, &m_wndDph, &m_wndMena, m_pModeList});
    return true;
}

// If the exchange fails, the dialog stays open and m_strDph keeps its earlier value. Trailing
// blanks are cut, so a field holding just blanks counts as empty and sets no VAT condition.
void CSeleVydavkyDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    m_strDph = TrimRight(m_wndDph.currentText());
    done(mb::IDOK);
}

// When the chooser returns false the text stays as it was. Otherwise it is rebuilt from the IDs,
// so that what the user reads matches what BuildConditions searches for.
void CSeleVydavkyDlg::OnSuvis()
{
    if (!ChooseLinkSet(m_nPartnerId, m_nKontaktId, m_nSpisId))
        return;
    m_editSuvis->setText(CTitle::GetLinkLines(m_nPartnerId, m_nKontaktId, m_nSpisId));
}

QStringList CSeleVydavkyDlg::BuildConditions() const
{
    using namespace SearchCond;
    QStringList c;
    const struct
    {
        const CDateCtrl* ctrl;
        const char* column;
        const char* op;
    } dates[] = {{m_dtZapisaneOd, "Vydavky.Zapisane", ">="},
                 {m_dtZapisaneDo, "Vydavky.Zapisane", "<="},
                 {m_dtUhradeneOd, "Vydavky.Uhradene", ">="},
                 {m_dtUhradeneDo, "Vydavky.Uhradene", "<="}};
    // Each bound is a condition of its own, so filling in just one leaves the range open at the
    // other end.
    for (const auto& d : dates)
        if (DateOf(d.ctrl).IsValid())
            c << Date(QString::fromLatin1(d.column), QString::fromLatin1(d.op), DateOf(d.ctrl));
    if (!m_strSumaOd.isEmpty())
        c << Number("Vydavky.Suma", ">=", m_strSumaOd);
    if (!m_strSumaDo.isEmpty())
        c << Number("Vydavky.Suma", "<=", m_strSumaDo);
    if (!m_strDph.isEmpty()) {
        // The rate to the cent: a stored rate that rounds to the typed one
        // matches (a rate kept in single precision is never exactly 19.6).
        const double rate = RoundTo(ReadNumber(m_strDph), 2);
        // For a typed 19.6 the bounds are 19.595 and 19.605, and a single-precision 19.6, about
        // 19.6000004, falls between them. The upper bound is excluded because 19.605 begins the
        // range of 19.61. The bounds need three decimals, so writing them with two would lose the
        // half cent.
        c << QStringLiteral("(Vydavky.DPH >= %1 AND Vydavky.DPH < %2) ")
                 .arg(SqlNumber(rate - 0.005, 6), SqlNumber(rate + 0.005, 6));
    }
    // Expenses in the home currency are stored with NULL or 0, and 0 here means no choice, so this
    // criterion can only narrow the search to one foreign currency.
    if (m_wndMena.m_nID != 0)
        c << Id("Vydavky.ID_Mena", m_wndMena.m_nID);
    if (m_wndAutor.m_nID != 0)
        c << Id("Vydavky.ID_Autor", m_wndAutor.m_nID);
    if (!m_strNazov.isEmpty())
        c << Contains("Vydavky.Nazov", m_strNazov);
    if (!m_strPoznamka.isEmpty())
        c << Contains("Vydavky.Poznamka", m_strPoznamka);
    if (m_nPartnerId != 0)
        c << Id("Vydavky.ID_Partner", m_nPartnerId);
    if (m_nKontaktId != 0)
        c << Id("Vydavky.ID_Kontakt", m_nKontaktId);
    // The case is stored in the column ID_Projekt, although the member is called m_nSpisId.
    if (m_nSpisId != 0)
        c << Id("Vydavky.ID_Projekt", m_nSpisId);
    return c;
}
