/*
 * Edits the fees agreed for a case and shows totals computed from its records. Values are set in
 * members, ShowValues turns them into texts for the edits, and ReadControls or typing brings them
 * back through DoDataExchange. Just one of the three contract fees can apply, so typing one amount
 * clears the other two. The page writes nothing to the database; its members hold the result.
 * UpdateTotals depends on the case ID in the document's context and on the currency currently
 * chosen in the box.
 */
#include "cases/Odmena2Page.h"

#include "cases/TarifnaOdmenaDlg.h"
#include "codelists/CodeListUi.h"
#include "codelists/MenaBox.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kNotANumber = QStringLiteral("Prosím zadajte číslo.  ");

// The edits of the three contract fees: amount and basis, by kind.
struct FeeEdits
{
    int amount, basis;
    const char* label;
};
// The index here starts at 0, while the fee kinds start at 1: kFees[0] belongs to kind 1.
// DoDataExchange lists its members in this same order.
const FeeEdits kFees[] = {
    {1481, 1484, "hodinová:"},
    {1482, 1485, "paušálna:"},
    {1483, 1486, "podielová:"},
};

// The four totals: label and static.
const std::pair<int, const char*> kTotals[] = {
    {1491, "Odmeny:"},
    {1472, "Režijné poplatky:"},
    {1492, "Odmeny spolu:"},
    {1493, "Výdavky:"},
};

QLineEdit* NewEdit(int id, QWidget* parent, int maxLength = 50)
{
    auto* edit = new QLineEdit(parent);
    // The number as object name is what Edit later searches for, so an edit without it could not
    // be found.
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    EnterMovesFocus(edit);
    return edit;
}

} // namespace

COdmena2Page::COdmena2Page(CTessaroDoc& doc, QWidget* parent) : CPageDlg(parent), m_doc(doc)
{
    m_nDelenieHodiny = doc.m_nDelenieHodiny;

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Zmluvná odmena"), this);
    auto* fees = new QGridLayout(group);
    for (int k = 0; k < 3; ++k) {
        const FeeEdits& f = kFees[k];
        QLineEdit* amount = NewEdit(f.amount, group, 20);
        amount->setAlignment(Qt::AlignRight);
        AddLabelledRow(fees, k, QString::fromUtf8(f.label), amount);
        // Only the third fee is a percentage; the other rows get an empty label in that column.
        fees->addWidget(new QLabel(k == 2 ? QStringLiteral("%") : QString(), group), k, 2);
        AddLabelledRow(fees, k, QStringLiteral("podľa:"), NewEdit(f.basis, group), 3);
        // textEdited fires for the user's typing but not for setText, so the texts OnFeeChange
        // writes into the other amounts do not call it again.
        connect(amount, &QLineEdit::textEdited, this, [this, k] { OnFeeChange(k + 1); });
    }
    fees->setColumnStretch(1, 1);
    fees->setColumnStretch(4, 3);
    layout->addWidget(group);

    auto* grid = new QGridLayout;
    auto* tariff = MakeButton(this, QStringLiteral("&Tarif. odm."), 1487);
    // In a Qt dialog an auto-default button can be pressed by Enter, which here moves between the
    // fields.
    tariff->setAutoDefault(false);
    connect(tariff, &QPushButton::clicked, this, &COdmena2Page::OnTariff);
    QLineEdit* tarifna = NewEdit(1488, this, 20);
    tarifna->setAlignment(Qt::AlignRight);
    // Read at each keystroke, so m_dTarifna follows the typing and a later redisplay does not
    // bring back an old amount.
    connect(tarifna, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
    grid->addWidget(tariff, 0, 0);
    grid->addWidget(tarifna, 0, 1);
    AddLabelledRow(grid, 0, QStringLiteral("podľa:"), NewEdit(1489, this), 3);
    m_boxMena = new CMenaBox(this);
    m_boxMena->setObjectName(QStringLiteral("1392"));
    AddLabelledRow(grid, 1, QStringLiteral("Mena:"), m_boxMena);
    QLineEdit* rezia = NewEdit(1475, this, 20);
    rezia->setAlignment(Qt::AlignRight);
    AddLabelledRow(grid, 1, QStringLiteral("Rež.p.[Sk]:"), rezia, 3);
    QLineEdit* delenie = NewEdit(1576, this, 5);
    delenie->setAlignment(Qt::AlignRight);
    // Digits only, so no sign or decimal point can be typed; with the length of 5 the largest unit
    // is 99999. An empty field passes here and is refused when the page is read.
    delenie->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), delenie));
    auto* delenieRow = new QHBoxLayout;
    delenieRow->addWidget(new QLabel(QStringLiteral("Delenie hodinovej odmeny:"), this));
    delenieRow->addWidget(delenie);
    delenieRow->addWidget(new QLabel(QStringLiteral("min."), this));
    delenieRow->addStretch(1);
    grid->addLayout(delenieRow, 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 3);
    layout->addLayout(grid);

    auto* totals = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* value = new QLabel(this);
        value->setObjectName(QString::number(kTotals[i].first));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(DialogUnits(this, 60, 8).width());
        totals->addWidget(new QLabel(QString::fromUtf8(kTotals[i].second), this), i, 0);
        totals->addWidget(value, i, 1);
    }
    totals->setColumnStretch(2, 1);
    layout->addLayout(totals);
    layout->addStretch(1);

    // Tab order as the fields are read: the fees, the tariff, the currency, the
    // overhead fee, the unit, then the tariff button.
    QWidget* order[] = {Edit(1481), Edit(1484), Edit(1482), Edit(1485), Edit(1483), Edit(1486),
                        tarifna,    Edit(1489), m_boxMena,  rezia,      delenie,    tariff};
    // Each call links one neighbouring pair, so twelve widgets take eleven calls. A new field has
    // to be put into the array at its place.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QLineEdit* COdmena2Page::Edit(int id) const
{
    // An unknown number gives null and the callers use the result directly, so each ID they pass
    // must belong to an edit made in the constructor.
    return findChild<QLineEdit*>(QString::number(id));
}

QLabel* COdmena2Page::Total(int id) const
{
    return findChild<QLabel*>(QString::number(id));
}

bool COdmena2Page::OnInitDialog()
{
    CDialog::OnInitDialog();
    QFont bold = Total(1491)->font();
    bold.setBold(true);
    for (const auto& t : kTotals)
        Total(t.first)->setFont(bold);
    ShowValues();
    return true;
}

void COdmena2Page::DoDataExchange(CDataExchange* pDX)
{
    // The overhead text is always rebuilt from its number. On showing, that is what appears; on
    // reading, the edit's content replaces it below before it is parsed.
    m_strRezia = FormatAmount(m_dRezia);
    QString* texts[] = {&m_strHodinova, &m_strPausalna, &m_strPodielova};
    double* values[] = {&m_dHodinova, &m_dPausalna, &m_dPodielova};
    QString* bases[] = {&m_strHodinovaPodla, &m_strPausalnaPodla, &m_strPodielovaPodla};
    for (int k = 0; k < 3; ++k) {
        // The text is exchanged before it is parsed, as the number is derived from it. On showing,
        // the text is what reaches the edit, so a changed number needs its text set as well.
        DDX_Text(pDX, Edit(kFees[k].amount), *texts[k]);
        ParseDoubleField(pDX, *texts[k], *values[k], kNotANumber);
        DDX_Text(pDX, Edit(kFees[k].basis), *bases[k]);
    }
    DDX_Text(pDX, Edit(1488), m_strTarifna);
    ParseDoubleField(pDX, m_strTarifna, m_dTarifna, kNotANumber);
    DDX_Text(pDX, Edit(1489), m_strTarifPodla);
    DDX_Control(pDX, *m_boxMena);
    if (pDX->m_bSaveAndValidate) {
        // With nothing selected the index is -1 and the currency becomes 0, meaning none.
        const int index = m_boxMena->currentIndex();
        m_nMena = index < 0 ? 0 : m_boxMena->GetItemData(index);
    } else {
        m_boxMena->SelectID(m_nMena);
        // Without a stored currency the first entry is selected, and the next read then takes that
        // entry's ID into m_nMena.
        if (m_nMena == 0)
            m_boxMena->SetCurSel(0);
    }
    DDX_Text(pDX, Edit(1475), m_strRezia);
    ParseDoubleField(pDX, m_strRezia, m_dRezia, kNotANumber);
    // Every hourly act of the case is billed in these units: none are no number.
    DDX_Int(pDX, Edit(1576), m_strDelenie, m_nDelenieHodiny, EmptyInt::Refused, kNotANumber);
}

double COdmena2Page::Amount(int nKind) const
{
    // The leading 0 lets the kind serve as the index: Amount(2) gives m_dPausalna. Any kind
    // outside 1 to 3 gives 0.
    const double values[] = {0, m_dHodinova, m_dPausalna, m_dPodielova};
    return nKind >= 1 && nKind <= 3 ? values[nKind] : 0;
}

QString COdmena2Page::Basis(int nKind) const
{
    const QString* bases[] = {nullptr, &m_strHodinovaPodla, &m_strPausalnaPodla, &m_strPodielovaPodla};
    // The range is tested before the lookup, so the null in place 0 is never followed.
    return nKind >= 1 && nKind <= 3 ? *bases[nKind] : QString();
}

void COdmena2Page::SetContractFee(int nKind, double dAmount, const QString& strBasis)
{
    // All three fees are cleared first, so at most the given one remains; an unknown kind leaves
    // them all empty. Only members change here, and the edits follow with the next ShowValues.
    m_dHodinova = m_dPausalna = m_dPodielova = 0;
    m_strHodinovaPodla.clear();
    m_strPausalnaPodla.clear();
    m_strPodielovaPodla.clear();
    m_nOdmenaDruh = nKind;
    if (nKind == OdmenaHodinova) {
        m_dHodinova = dAmount;
        m_strHodinovaPodla = strBasis;
    } else if (nKind == OdmenaPausalna) {
        m_dPausalna = dAmount;
        m_strPausalnaPodla = strBasis;
    } else if (nKind == OdmenaPodielova) {
        m_dPodielova = dAmount;
        m_strPodielovaPodla = strBasis;
    }
}

void COdmena2Page::ShowValues()
{
    // An amount of 0 shows "0" only for the chosen kind.
    const auto text = [this](double value, int kind) {
        // The "0" keeps a chosen kind without an amount apart from no choice at all: with kind
        // OdmenaPausalna and three zero amounts, the middle edit shows "0" and the others stay
        // empty.
        return value != 0 ? FormatAmount(value) : m_nOdmenaDruh == kind ? QStringLiteral("0") : QString();
    };
    m_strHodinova = text(m_dHodinova, OdmenaHodinova);
    m_strPausalna = text(m_dPausalna, OdmenaPausalna);
    m_strPodielova = text(m_dPodielova, OdmenaPodielova);
    m_strTarifna = FormatAmount(m_dTarifna);
    m_strDelenie = QString::number(m_nDelenieHodiny);
    // All texts must be ready by now, because this call sends them to the edits. The overhead fee
    // needs no line above, as DoDataExchange formats it itself.
    UpdateData(false);
    EnableBasisEdits();
}

bool COdmena2Page::ReadControls()
{
    return UpdateData(true);
}

void COdmena2Page::SetOverheadFee(double dRezia)
{
    m_dRezia = dRezia;
    m_strRezia = FormatAmount(dRezia);
    // Only this one edit is written, so whatever is being typed in the other fields is left alone.
    Edit(1475)->setText(m_strRezia);
}

void COdmena2Page::SetDelenieHodiny(int nMinutes)
{
    // Zero or a negative number means no unit of its own: 15 stays 15, while 0 takes the
    // document's default.
    m_nDelenieHodiny = nMinutes > 0 ? nMinutes : m_doc.m_nDelenieHodiny;
}

void COdmena2Page::EnableBasisEdits()
{
    // A basis can be entered only beside a nonzero amount, so a chosen kind with an amount of 0
    // has its basis disabled too.
    Edit(1484)->setEnabled(m_dHodinova != 0);
    Edit(1485)->setEnabled(m_dPausalna != 0);
    Edit(1486)->setEnabled(m_dPodielova != 0);
}

void COdmena2Page::OnFeeChange(int nKind)
{
    // The whole page is read first. If any field is refused, nothing is cleared and the other fees
    // keep their values.
    if (!UpdateData(true))
        return;
    QString* texts[] = {nullptr, &m_strHodinova, &m_strPausalna, &m_strPodielova};
    QString* bases[] = {nullptr, &m_strHodinovaPodla, &m_strPausalnaPodla, &m_strPodielovaPodla};
    double* values[] = {nullptr, &m_dHodinova, &m_dPausalna, &m_dPodielova};
    QString& text = *texts[nKind];
    // Trimmed, so an amount of spaces alone counts as emptied.
    text = text.trimmed();
    if (!text.isEmpty()) {
        // With 500 as the flat fee, typing 2 as the hourly fee sets the flat amount to 0, empties
        // its text and basis, and makes the kind 1.
        for (int other = 1; other <= 3; ++other) {
            if (other == nKind)
                continue;
            *values[other] = 0;
            texts[other]->clear();
            bases[other]->clear();
        }
        m_nOdmenaDruh = nKind;
    } else {
        // An emptied amount takes its basis with it, and kind 0 then says that no contract fee is
        // chosen.
        bases[nKind]->clear();
        m_nOdmenaDruh = 0;
    }
    // Decided from the numbers, so it has to follow the clearing above.
    EnableBasisEdits();
    // Only what the change cleared goes back: the edit being typed in keeps
    // its text and its caret.
    for (int k = 1; k <= 3; ++k) {
        const FeeEdits& f = kFees[k - 1];
        if (k != nKind)
            Edit(f.amount)->setText(*texts[k]);
        Edit(f.basis)->setText(*bases[k]);
    }
}

void COdmena2Page::OnTariff()
{
    // What was typed since the last read stays.
    if (!UpdateData(true))
        return;
    CTarifnaOdmenaDlg dlg(this);
    if (dlg.DoModal() != mb::IDOK)
        return;
    m_dTarifna = dlg.m_dOdmena;
    // Number and text are set together, since the redisplay below shows the text. A cancelled
    // dialog leaves both as they were.
    m_strTarifna = FormatAmount(m_dTarifna);
    UpdateData(false);
}

void COdmena2Page::UpdateTotals()
{
    try {
        // The currency comes straight from the box and not from m_nMena, so a choice not yet read
        // into the members already counts.
        const int index = m_boxMena->currentIndex();
        const int mena = index < 0 ? 0 : static_cast<int>(m_boxMena->GetItemData(index));
        const COleDate today = COleDate::Today();
        int units = 0;
        const double rate = m_doc.GetExchangeRate(today, mena, &units);
        // A rate of 0 converts nothing: it counts as no rate at all.
        double factor = 0;
        if (units != 0 && rate != 0) {
            // The rate is the price of that many units, so dividing by it converts into the chosen
            // currency: 100 units at a rate of 125 give 0.8, and 250 becomes 200. The rate is a
            // double, so no fraction is lost.
            factor = units / rate;
        } else {
            // Without a rate the factor stays 0: after the warning the overhead and the expenses
            // come out as 0, while the act fees still show in full.
            const QString text =
                QStringLiteral("UPOZORNENIE  \r\n\r\nDátum: %1  \r\nMena: %2  \r\n\r\nNenašiel sa záznam v "
                               "kurzovom lístku.  ")
                    .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                         m_doc.GetMenaName(mena));
            Messages().Show(this, text, QStringLiteral("Kurzový lístok"), mb::OK | mb::ICONWARNING);
        }
        const QList<QVariant> spis{
            QVariant::fromValue<qlonglong>(m_doc.m_Context[OwnerLinkIds::CurrentSpisId])};
        double odmeny = 0, rezia = 0, vydavky = 0;
        QueryScalarDouble(DbType::R8, &odmeny, m_doc.m_session,
                          QStringLiteral("SELECT Sum(Odmena) FROM Diar WHERE ID_Projekt = ?"), spis);
        QueryScalarDouble(DbType::R8, &rezia, m_doc.m_session,
                          QStringLiteral("SELECT Sum(Rezia) FROM Diar WHERE ID_Projekt = ?"), spis);
        // Each expense is first multiplied by its own rate, so amounts in different currencies can
        // be added: 10 at 30 counts as 300. The factor then converts the whole sum.
        QueryScalarDouble(DbType::R8, &vydavky, m_doc.m_session,
                          QStringLiteral("SELECT Sum(Suma*Kurz) FROM Vydavky WHERE ID_Projekt = ?"), spis);
        // Act fees are in the case's currency already.
        rezia *= factor;
        // With fees of 1000, overhead of 250, expenses of 500 and a factor of 0.8, the four totals
        // are 1000, 200, 1200 and 400. They are written only after all three sums are read, so a
        // failed query leaves the earlier figures standing together.
        Total(1491)->setText(AmountText(odmeny));
        Total(1472)->setText(AmountText(rezia));
        Total(1492)->setText(AmountText(odmeny + rezia));
        Total(1493)->setText(AmountText(vydavky * factor));
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
    }
}
