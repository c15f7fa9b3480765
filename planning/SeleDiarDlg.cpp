/*
 * Builds the search dialog for planning items and turns what was entered into a list of SQL
 * conditions. The constructor lays out the controls, and DoDataExchange moves the texts and the
 * check box into members. BuildConditions reads those members, so the exchange has to run before
 * it, but it takes the dates, times and picked IDs straight from the controls. The linked client,
 * contact person and case file are held as IDs that OnSuvis sets.
 */
#include "planning/SeleDiarDlg.h"

#include "controls/DateCtrl.h"
#include "controls/TimeEdit.h"
#include "frame/LinkChooser.h"
#include "platform/db/SqlLiteral.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The columns of the four ranges, lower and upper bound each.
const char* const kColumns[4] = {"Diar.Zaciatok", "Diar.Koniec", "Diar.Vybavene", "Diar.Upozornenie"};

} // namespace

CSeleDiarDlg::CSeleDiarDlg(CTessaroDoc& doc, QWidget* parent)
    : CSearchDlg(doc, parent), m_wndTyp(QStringLiteral("Udalost_Typ"), this),
      m_wndKategoria(QStringLiteral("Kategoria"), this), m_wndVybavuje(this), m_wndAutor(this)
{
    setWindowTitle(QStringLiteral("Plánovanie - vyhľadať"));
    m_wndTyp.setObjectName(QStringLiteral("1433"));
    m_wndKategoria.setObjectName(QStringLiteral("1463"));
    m_wndVybavuje.setObjectName(QStringLiteral("1434"));
    m_wndAutor.setObjectName(QStringLiteral("1066"));

    QGridLayout* g = nullptr;
    QGroupBox* g1 = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Typ:"), &m_wndTyp);
    AddLabelledRow(g, 1, QStringLiteral("Kategória:"), &m_wndKategoria);
    QGroupBox* g2 = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("&Vybavuje:"), &m_wndVybavuje);
    AddLabelledRow(g, 1, QStringLiteral("&Autor:"), &m_wndAutor);
    QGroupBox* g3 = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("&Názov:"), m_editNazov = NewEdit("1194", {"Diar.Nazov"}));
    AddLabelledRow(g, 1, QStringLiteral("Miesto:"), m_editMiesto = NewEdit("1195", {"Diar.Miesto"}));

    QGroupBox* g4 = NewGroup(QString(), g);
    const char* const labels[4] = {"Začiatok od:", "Koniec od:", "&Vybavené od:", "&Upozornenie od:"};
    // Bound b belongs to range b / 2; even is the lower bound, odd the upper. So b = 5 is the
    // upper bound of Vybavene: row 2, starting at column 3, with object names 1456 for the date
    // and 1457 for the time. kColumns and the labels follow the same order of ranges, so a new
    // range needs an entry in both.
    for (int b = 0; b < kBounds; ++b) {
        const int row = b / 2;
        const QByteArray dateId = QByteArray::number(1446 + 2 * b);
        const QByteArray timeId = QByteArray::number(1447 + 2 * b);
        m_dtDate[b] = NewDate(dateId.constData());
        m_dtTime[b] = new CTimeEdit(this);
        m_dtTime[b]->setObjectName(QString::fromLatin1(timeId));
        // A time without a date means nothing here; OnDateChange enables the box once its date is
        // valid.
        m_dtTime[b]->setEnabled(false);
        const int column = (b % 2) * 3;
        AddLabelledRow(g, row, b % 2 ? QStringLiteral("do:") : QString::fromUtf8(labels[row]), m_dtDate[b],
                       column);
        g->addWidget(m_dtTime[b], row, column + 2);
        // Both signals run the same handler. It looks only at the control's present state, so
        // being called twice for one choice does no harm.
        connect(m_dtDate[b], &CDateCtrl::dateTimeChange, this, [this, b] { OnDateChange(b); });
        connect(m_dtDate[b], &CDateCtrl::closeUp, this, [this, b] { OnDateChange(b); });
    }
    g->setColumnMinimumWidth(3, 8);

    QGroupBox* g5 = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("&Popis:"), m_editPopis = NewEdit("1442", {"Diar.Popis"}), 0, 2);
    m_editSuvis = NewEdit("1443");
    // Display only: the conditions use the three link IDs, so text typed here would have no effect
    // on the search.
    m_editSuvis->setReadOnly(true);
    AddLabelledRow(g, 1, QStringLiteral("&Súvis:"), m_editSuvis);
    m_btnSuvis = NewEllipsisButton("1441");
    g->addWidget(m_btnSuvis, 1, 2);
    g->addWidget(m_chkDolezite = NewTriState("1196", QStringLiteral("Dôležité")), 2, 1);
    connect(m_btnSuvis, &QPushButton::clicked, this, &CSeleDiarDlg::OnSuvis);

    auto* layout = new QGridLayout;
    layout->addWidget(g1, 0, 0);
    layout->addWidget(g2, 0, 1);
    layout->addWidget(g3, 1, 0, 1, 2);
    layout->addWidget(g4, 2, 0, 1, 2);
    layout->addWidget(g5, 3, 0, 1, 2);
    AddButtonRow(layout, 4, 2, QStringLiteral("Režim:"));
    setLayout(layout);
}

CSeleDiarDlg::~CSeleDiarDlg() = default;

// The date and time controls are not exchanged here; BuildConditions reads them itself.
void CSeleDiarDlg::DoDataExchange(CDataExchange* pDX)
{
    CSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_wndTyp);
    DDX_Control(pDX, m_wndKategoria);
    DDX_Control(pDX, m_wndVybavuje);
    DDX_Control(pDX, m_wndAutor);
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Text(pDX, m_editMiesto, m_strMiesto);
    DDX_Text(pDX, m_editPopis, m_strPopis);
    DDX_Text(pDX, m_editSuvis, m_strSuvis);
    DDX_Check(pDX, m_chkDolezite, m_bDolezite);
}

bool CSeleDiarDlg::OnInitDialog()
{
    CSearchDlg::OnInitDialog();
    AlignComboHeights(m_editNazov, {&m_wndTyp, &m_wndKategoria, &m_wndVybavuje, &m_wndAutor, m_pModeList});
    // The time pickers show the time of day at which the dialog opened.
    const QTime now = QTime::currentTime();
    // The time is taken once, before the loop, so that all pickers start with the same minute.
    for (QTimeEdit* time : m_dtTime) {
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        time->setTime(now);
    }
    return true;
}

// Follows a change of one bound's date. The time box is enabled before it gets the focus, since a
// disabled widget can't take it. Clearing the date disables the box but leaves its time, which
// BuildConditions then ignores.
void CSeleDiarDlg::OnDateChange(int bound)
{
    const bool hasDate = DateOf(m_dtDate[bound]).IsValid();
    m_dtTime[bound]->setEnabled(hasDate);
    if (hasDate)
        m_dtTime[bound]->setFocus();
}

void CSeleDiarDlg::OnSuvis()
{
    // When the chooser returns false, the text shown stays as it was.
    if (!ChooseLinkSet(m_nPartnerId, m_nKontaktId, m_nSpisId))
        return;
    // The description of the first link set, as the link chooser gives it.
    QString text;
    QString name;
    // Only one link is described, though BuildConditions adds a condition for each ID that is set.
    // With all three at 0 the text stays empty and the box is cleared.
    if (m_nPartnerId != 0)
        CLinkChooser::Describe(m_doc, 1, m_nPartnerId, text, name);
    else if (m_nKontaktId != 0)
        CLinkChooser::Describe(m_doc, 2, m_nKontaktId, text, name);
    else if (m_nSpisId != 0)
        CLinkChooser::Describe(m_doc, 3, m_nSpisId, text, name);
    m_editSuvis->setText(text);
}

// Each field that is filled in adds one condition. An empty text, an ID of 0, the check box's
// third state and a missing date add none, so an untouched dialog gives an empty list.
QStringList CSeleDiarDlg::BuildConditions() const
{
    using namespace SearchCond;
    QStringList c;
    if (!m_strNazov.isEmpty())
        c << Prefix("Diar.Nazov", m_strNazov);
    if (m_wndAutor.m_nID != 0)
        c << Id("Diar.ID_Autor", m_wndAutor.m_nID);
    if (m_wndVybavuje.m_nID != 0)
        c << Id("Diar.ID_Vybavuje", m_wndVybavuje.m_nID);
    if (m_wndTyp.m_nID != 0)
        c << Id("Diar.ID_UdalostTyp", m_wndTyp.m_nID);
    if (m_nPartnerId != 0)
        c << Id("Diar.ID_Partner", m_nPartnerId);
    if (m_nKontaktId != 0)
        c << Id("Diar.ID_Kontakt", m_nKontaktId);
    if (m_nSpisId != 0)
        c << Id("Diar.ID_Projekt", m_nSpisId);
    if (m_wndKategoria.m_nID != 0)
        c << Id("Diar.ID_Kategoria", m_wndKategoria.m_nID);
    if (!m_strMiesto.isEmpty())
        c << Contains("Diar.Miesto", m_strMiesto);
    if (!m_strPopis.isEmpty())
        c << Contains("Diar.Popis", m_strPopis);
    // "Dôležité" is kept in the column Privatna.
    if (m_bDolezite != 2)
        c << Bool("Diar.Privatna", m_bDolezite == 1);
    // Both bounds are inclusive, and a range with both dates gives two conditions. For b = 3 the
    // result is "Diar.Koniec <= " and the literal. A row with NULL in the column fails the
    // comparison, so a bound on Vybavene leaves out items without that date.
    for (int b = 0; b < kBounds; ++b) {
        const COleDate date = DateOf(m_dtDate[b]);
        if (!date.IsValid())
            continue;
        // The time box always counts: if the dialog opened at 14:30 and only a date was picked,
        // the bound is 14:30 on that day, not midnight.
        c << QStringLiteral("%1 %2 %3 ")
                 .arg(QLatin1String(kColumns[b / 2]), b % 2 ? QStringLiteral("<=") : QStringLiteral(">="),
                      SqlDateTimeMinutes(date.GetDate(), m_dtTime[b]->time()));
    }
    return c;
}
