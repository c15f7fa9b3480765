/*
 * Asks for the criteria of an invoice search and turns them into SQL conditions. The constructor
 * builds the fields, DoDataExchange carries the texts, the amounts and the tri-state box into
 * members, and BuildConditions makes conditions from the criteria given. It reads those members
 * but takes the dates and the Vybavuje choice from the controls themselves, so the exchange has to
 * run before it.
 */
#include "billing/SeleFakturyDlg.h"

#include "controls/DateCtrl.h"
#include "platform/db/SqlLiteral.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

CSeleFakturyDlg::CSeleFakturyDlg(CTessaroDoc& doc, QWidget* parent)
    : CSearchDlg(doc, parent), m_wndVybavuje(this)
{
    setWindowTitle(QStringLiteral("Faktúry - vyhľadať"));
    m_wndVybavuje.setObjectName(QStringLiteral("1070"));

    // NewGroup hands back the grid of the group through g. Upper bounds go into column 2, beside
    // the lower bound in the same row.
    QGridLayout* g = nullptr;
    QGroupBox* frame = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Odberateľ:"),
                   m_editOdberatel = NewEdit("1603", {"Faktura.Odberatel"}), 0, 2);
    AddLabelledRow(g, 1, QStringLiteral("K úhrade:"), m_editSumaOd = NewEdit("1604"));
    g->addWidget(m_editSumaDo = NewEdit("1395"), 1, 2);
    m_editSumaOd->setAlignment(Qt::AlignRight);
    m_editSumaDo->setAlignment(Qt::AlignRight);
    // The box with its text on the left, under the labels.
    m_chkUhradene = NewTriState("1611", QStringLiteral("Uhradené:"));
    m_chkUhradene->setLayoutDirection(Qt::RightToLeft);
    g->addWidget(m_chkUhradene, 2, 0, 1, 2, Qt::AlignAbsolute | Qt::AlignLeft);
    AddLabelledRow(g, 3, QStringLiteral("Vybavyje:"), &m_wndVybavuje, 0, 2);
    AddLabelledRow(g, 4, QStringLiteral("Vec:"), m_editVec = NewEdit("1186", {"Faktura.Vec"}), 0, 2);
    AddLabelledRow(g, 5, QStringLiteral("Vystavené:"), m_dtVystaveneOd = NewDate("1569"));
    g->addWidget(m_dtVystaveneDo = NewDate("1563"), 5, 2);
    AddLabelledRow(g, 6, QStringLiteral("Splatnosť:"), m_dtSplatnostOd = NewDate("1570"));
    g->addWidget(m_dtSplatnostDo = NewDate("1564"), 6, 2);
    AddLabelledRow(g, 7, QStringLiteral("Zdan. plnen.:"), m_dtPlnenieOd = NewDate("1571"));
    g->addWidget(m_dtPlnenieDo = NewDate("1565"), 7, 2);

    auto* layout = new QGridLayout;
    layout->addWidget(frame, 0, 0);
    AddButtonRow(layout, 1, 1, QStringLiteral("Režim :"));
    setLayout(layout);
}

CSeleFakturyDlg::~CSeleFakturyDlg() = default;

const QString& CSeleFakturyDlg::TotalExpression()
{
    // NULL for an invoice lacking its rate: no bound finds it, nor does "paid in full".
    static const QString text = QStringLiteral("FakturaSuma.SumaSk");
    return text;
}

void CSeleFakturyDlg::DoDataExchange(CDataExchange* pDX)
{
    CSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_wndVybavuje);
    DDX_Text(pDX, m_editOdberatel, m_strOdberatel);
    DDX_AmountBound(pDX, m_editSumaOd, m_strSumaOd, QStringLiteral("K úhrade od"));
    DDX_AmountBound(pDX, m_editSumaDo, m_strSumaDo, QStringLiteral("K úhrade do"));
    DDX_Check(pDX, m_chkUhradene, m_bUhradene);
    DDX_Text(pDX, m_editVec, m_strVec);
}

bool CSeleFakturyDlg::OnInitDialog()
{
    CSearchDlg::OnInitDialog();
    AlignComboHeights(m_editVec, {&m_wndVybavuje, m_pModeList});
    return true;
}

QStringList CSeleFakturyDlg::BuildConditions() const
{
    using namespace SearchCond;
    const QString& total = TotalExpression();
    // An empty criterion adds nothing, so a dialog left blank gives an empty list. Each bound
    // stands alone: a lower one without an upper one is enough.
    QStringList c;
    if (!m_strOdberatel.isEmpty())
        c << Contains("Faktura.Odberatel", m_strOdberatel);
    if (!m_strSumaOd.isEmpty())
        c << QStringLiteral("(%1 >= %2) ").arg(total, Amount(m_strSumaOd));
    if (!m_strSumaDo.isEmpty())
        c << QStringLiteral("(%1 <= %2) ").arg(total, Amount(m_strSumaDo));
    // Paid in full: the amount due (to the cent, as shown and printed) is
    // covered by the payments (whole cents), so sums that differ by a
    // rounding remainder of the floating point count as equal.
    const QString paid = QStringLiteral("%1 < FakturaUhrady.SumOfCiastka + 0.005").arg(total);
    // With 100.00 due, payments of 100.00 pass (100 < 100.005) and 99.99 do not (100 < 99.995 is
    // false). In SQL a comparison with NULL is neither true nor false, and Not leaves it so; the
    // explicit Is Null tests are what keep invoices without payments or without a total among the
    // unpaid. A box in its third state is neither 1 nor 0 and adds no condition.
    if (m_bUhradene == 1)
        c << QStringLiteral("(%1) ").arg(paid);
    else if (m_bUhradene == 0)
        c << QStringLiteral("(FakturaUhrady.SumOfCiastka Is Null Or %1 Is Null Or Not(%2)) ")
                 .arg(total, paid);
    // An ID of 0 means that nobody was picked, so invoices are not limited by this column.
    if (m_wndVybavuje.m_nID != 0)
        c << Id("Faktura.ID_Vybavuje", m_wndVybavuje.m_nID);
    if (!m_strVec.isEmpty())
        c << Contains("Faktura.Vec", m_strVec);
    // Pairs each date control with its column and side; a further date range needs only two more
    // rows here.
    const struct
    {
        const CDateCtrl* ctrl;
        const char* column;
        bool upper;
    } dates[] = {{m_dtVystaveneOd, "Faktura.Vystavene", false}, {m_dtVystaveneDo, "Faktura.Vystavene", true},
                 {m_dtSplatnostOd, "Faktura.Splatnost", false}, {m_dtSplatnostDo, "Faktura.Splatnost", true},
                 {m_dtPlnenieOd, "Faktura.Dan_plnenie", false}, {m_dtPlnenieDo, "Faktura.Dan_plnenie", true}};
    // A lower bound starts at midnight, an upper one ends at 23:59:59 of its day.
    for (const auto& d : dates) {
        const COleDate date = DateOf(d.ctrl);
        if (!date.IsValid())
            continue;
        // An upper bound of 5 March becomes 5 March 23:59:59, so an invoice stored with a time on
        // that day is still found; midnight would drop it.
        const QTime time = d.upper ? QTime(23, 59, 59) : QTime(0, 0, 0);
        c << QStringLiteral("%1 %2 %3 ")
                 .arg(QLatin1String(d.column), d.upper ? QStringLiteral("<=") : QStringLiteral(">="),
                      SqlDateTime(QDateTime(date.GetDate(), time)));
    }
    return c;
}
