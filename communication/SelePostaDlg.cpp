/*
 * Collects the search criteria for communication items and turns them into a list of SQL
 * conditions on the Posta and Posta_druh tables. The constructor builds the controls,
 * DoDataExchange moves texts and the direction between them and the members, and OnSuvis has the
 * related client, contact or case file chosen. BuildConditions reads the members, but takes the
 * dates and the code list ids straight from the controls. The members must therefore have been
 * exchanged, as OnOK does, and the dialog must still exist when the conditions are built.
 */
#include "communication/SelePostaDlg.h"

#include "controls/DateCtrl.h"
#include "frame/LinkChooser.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The four code list boxes are members and also children of the dialog. As members they are
// destroyed before the QWidget base, and so leave its child list before it deletes the remaining
// children.
CSelePostaDlg::CSelePostaDlg(CTessaroDoc& doc, QWidget* parent)
    : CSearchDlg(doc, parent), m_wndAutor(this), m_wndRozl(this), m_wndDruh(this), m_wndDoruc(this)
{
    setWindowTitle(QStringLiteral("Komunikácia - vyhľadať"));
    m_wndAutor.setObjectName(QStringLiteral("1066"));
    m_wndRozl.setObjectName(QStringLiteral("1142"));
    m_wndDruh.setObjectName(QStringLiteral("1115"));
    m_wndDoruc.setObjectName(QStringLiteral("1322"));

    QGridLayout* g = nullptr;
    // Each NewGroup call points `g` at the new group's grid, so the rows that follow belong to the
    // group created last. Moving a row past the next call would move it to another group.
    QGroupBox* upperLeft = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Popis pošty :"), m_editNazov = NewEdit("1042", {"Posta.Nazov"}), 0,
                   2);
    AddLabelledRow(g, 1, QStringLiteral("Dátum :"), m_dtDatumOd = NewDate("1197"));
    // The upper bound sits in column 2 of the same row, beside its lower bound; the delivery dates
    // and the postage are laid out the same way.
    g->addWidget(m_dtDatumDo = NewDate("1069"), 1, 2);
    AddLabelledRow(g, 2, QStringLiteral("Autor :"), &m_wndAutor, 0, 2);
    AddLabelledRow(g, 3, QStringLiteral("Rozlíšenie :"), &m_wndRozl, 0, 2);
    QGroupBox* lowerLeft = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Druh :"), &m_wndDruh);
    AddLabelledRow(g, 1, QStringLiteral("Typ :"), m_cbTyp = NewDropList("1433"));
    // The order matters: BuildConditions takes the index less one as the value of Posta_druh.Typ,
    // so a new entry may not be put in between without changing it there.
    m_cbTyp->addItems({QString(), QStringLiteral("Odoslaná"), QStringLiteral("Prijatá")});
    QGroupBox* suvis = NewGroup(QStringLiteral("Súvis"), g);
    m_editSuvis = NewEdit("1411");
    // The relation is searched by the ids kept in the members, not by this text, so typing here
    // would have no effect on the result.
    m_editSuvis->setReadOnly(true);
    m_btnSuvis = NewEllipsisButton("1412");
    g->addWidget(m_editSuvis, 0, 0);
    g->addWidget(m_btnSuvis, 0, 1);
    connect(m_btnSuvis, &QPushButton::clicked, this, &CSelePostaDlg::OnSuvis);

    QGroupBox* upperRight = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Doručené :"), &m_wndDoruc, 0, 2);
    AddLabelledRow(g, 1, QStringLiteral("Dňa :"), m_dtDorucOd = NewDate("1199"));
    g->addWidget(m_dtDorucDo = NewDate("1073"), 1, 2);
    AddLabelledRow(g, 2, QStringLiteral("Poštovné :"), m_editPostovneOd = NewEdit("1376"));
    g->addWidget(m_editPostovneDo = NewEdit("1378"), 2, 2);
    m_editPostovneOd->setAlignment(Qt::AlignRight);
    m_editPostovneDo->setAlignment(Qt::AlignRight);
    QGroupBox* lowerRight = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Obsah :"), m_editObsah = NewEdit("1185", {"Posta.Obsah"}));
    AddLabelledRow(g, 1, QStringLiteral("Poznámka :"), m_editPoznamka = NewEdit("1184", {"Posta.Poznamka"}));

    auto* layout = new QGridLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(upperLeft);
    left->addWidget(lowerLeft);
    left->addWidget(suvis);
    auto* right = new QVBoxLayout;
    right->addWidget(upperRight);
    right->addWidget(lowerRight);
    right->addStretch(1);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    AddButtonRow(layout, 1, 2, QStringLiteral("Režim :"));
    setLayout(layout);
}

CSelePostaDlg::~CSelePostaDlg() = default;

// The date fields have no exchange here because DateOf reads them directly from their controls
// when needed.
void CSelePostaDlg::DoDataExchange(CDataExchange* pDX)
{
    CSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_wndAutor);
    DDX_Control(pDX, m_wndRozl);
    DDX_Control(pDX, m_wndDruh);
    DDX_Control(pDX, m_wndDoruc);
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_CBIndex(pDX, m_cbTyp, m_nTyp);
    DDX_AmountBound(pDX, m_editPostovneOd, m_strPostovneOd, QStringLiteral("Poštovné od"));
    DDX_AmountBound(pDX, m_editPostovneDo, m_strPostovneDo, QStringLiteral("Poštovné do"));
    DDX_Text(pDX, m_editObsah, m_strObsah);
    DDX_Text(pDX, m_editPoznamka, m_strPoznamka);
    DDX_Text(pDX, m_editSuvis, m_strSuvis);
}

bool CSelePostaDlg::OnInitDialog()
{
    CSearchDlg::OnInitDialog();
    AlignComboHeights(m_editNazov, {&m_wndAutor, &m_wndRozl, &m_wndDruh, m_cbTyp, &m_wndDoruc, m_pModeList});
    return true;
}

void CSelePostaDlg::OnOK()
{
    // When the exchange fails, the dialog stays open and the date check is not reached; the
    // members have to be up to date before it closes.
    if (!UpdateData(true))
        return;
    // Only the "Dátum :" range is checked; "Dňa :" is not.
    if (!CheckDateRange(m_dtDatumOd, m_dtDatumDo))
        return;
    done(mb::IDOK);
}

void CSelePostaDlg::OnSuvis()
{
    // The ids and the displayed text are handed over together so that they can describe the same
    // choice. BuildConditions later looks only at the ids.
    ChooseOwnerLink(m_nPartnerId, m_nKontaktId, m_nSpisId, m_editSuvis);
}

// Each criterion that is filled in adds one condition; an id of 0, an empty text or a date that is
// not valid adds none. An untouched dialog can therefore give an empty list.
QStringList CSelePostaDlg::BuildConditions() const
{
    using namespace SearchCond;
    QStringList c;
    if (m_nPartnerId != 0)
        c << Id("Posta.ID_Partner", m_nPartnerId);
    if (m_nKontaktId != 0)
        c << Id("Posta.ID_Kontakt", m_nKontaktId);
    // The case file's id is compared with the column ID_Projekt, although the member and the label
    // speak of something else.
    if (m_nSpisId != 0)
        c << Id("Posta.ID_Projekt", m_nSpisId);
    // The description is matched from its beginning, while the body and the note below are matched
    // anywhere in the text.
    if (!m_strNazov.isEmpty())
        c << Prefix("Posta.Nazov", m_strNazov);
    if (!m_strObsah.isEmpty())
        c << Contains("Posta.Obsah", m_strObsah);
    if (!m_strPoznamka.isEmpty())
        c << Contains("Posta.Poznamka", m_strPoznamka);
    if (m_wndAutor.m_nID != 0)
        c << Id("Posta.ID_Autor", m_wndAutor.m_nID);
    if (m_wndRozl.m_nID != 0)
        c << Id("Posta.ID_Rozl", m_wndRozl.m_nID);
    if (m_wndDruh.m_nID != 0)
        c << Id("Posta.ID_Druh", m_wndDruh.m_nID);
    if (m_wndDoruc.m_nID != 0)
        c << Id("Posta.ID_Doruc", m_wndDoruc.m_nID);
    // "Odoslaná" is 0 (sent), "Prijatá" 1 (received); the empty entry adds nothing.
    if (m_nTyp > 0)
        c << Id("Posta_druh.Typ", m_nTyp - 1);
    // Both ends of a range are inclusive and independent, so giving only the first date searches
    // from that day on without an upper limit.
    if (DateOf(m_dtDatumOd).IsValid())
        c << Date("Posta.Datum", ">=", DateOf(m_dtDatumOd));
    if (DateOf(m_dtDatumDo).IsValid())
        c << Date("Posta.Datum", "<=", DateOf(m_dtDatumDo));
    if (DateOf(m_dtDorucOd).IsValid())
        c << Date("Posta.Dorucene", ">=", DateOf(m_dtDorucOd));
    if (DateOf(m_dtDorucDo).IsValid())
        c << Date("Posta.Dorucene", "<=", DateOf(m_dtDorucDo));
    // The test is for an empty text and not for a zero amount, so a bound held as "0" still makes
    // a condition.
    if (!m_strPostovneOd.isEmpty())
        c << Number("Posta.Postovne", ">=", m_strPostovneOd);
    if (!m_strPostovneDo.isEmpty())
        c << Number("Posta.Postovne", "<=", m_strPostovneDo);
    return c;
}
