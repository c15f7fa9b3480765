/*
 * Collects the criteria of a document search and turns those that are set into SQL conditions.
 * OnInitDialog fills and binds the lists, DoDataExchange moves texts and check states into
 * members, and OnOK closes the dialog only when that transfer and the date check succeed.
 * BuildConditions reads those members but takes the dates and the author straight from their
 * controls, so the dialog object must still exist when it is called.
 */
#include "documents/SeleDokumentDlg.h"

#include "controls/DateCtrl.h"
#include "core/Accessors.h"
#include "frame/LinkChooser.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_wndAutor is a member although it has this dialog as its Qt parent. Members are destroyed
// before the base class deletes the remaining children, so the box has left the child list by then
// and is not deleted twice.
CSeleDokumentDlg::CSeleDokumentDlg(CTessaroDoc& doc, QWidget* parent)
    : CSearchDlg(doc, parent), m_wndAutor(this)
{
    setWindowTitle(QStringLiteral("Dokument - vyhľadať"));
    m_wndAutor.setObjectName(QStringLiteral("1066"));

    // Each NewGroup call points g at the new group's grid, so the rows that follow land in the
    // group created last.
    QGridLayout* g = nullptr;
    QGroupBox* left = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Názov :"), m_editNazov = NewEdit("1042", {"Dokument.Nazov"}));
    AddLabelledRow(g, 1, QStringLiteral("Šanón :"), m_cbSanon = NewDropList("1144"));
    AddLabelledRow(g, 2, QStringLiteral("Vzor :"), m_cbVzor = NewDropList("1181"));
    AddLabelledRow(g, 3, QStringLiteral("Editor :"), m_cbEditor = NewDropList("1170"));
    AddLabelledRow(g, 4, QStringLiteral("Autor :"), &m_wndAutor);

    QGroupBox* dates = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Od :"), m_dtOd = NewDate("1197"));
    AddLabelledRow(g, 1, QStringLiteral("Do :"), m_dtDo = NewDate("1069"));
    g->setRowStretch(2, 1);
    QGroupBox* flags = NewGroup(QString(), g);
    g->addWidget(m_chkDolezity = NewTriState("1172", QStringLiteral("Dôležitý")), 0, 0);
    g->addWidget(m_chkTajny = NewTriState("1173", QStringLiteral("Tajný")), 1, 0);
    g->addWidget(m_chkJeSubor = NewTriState("1174", QStringLiteral("Dokument je v počítači")), 2, 0);

    QGroupBox* lower = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Poznámka"), m_editPoznamka = NewEdit("1184", {"Dokument.Poznamka"}),
                   0, 2);
    m_editSuvis = NewEdit("1411");
    // The relation is chosen with the button, not typed: the conditions use the three ids, and
    // this text is only shown.
    m_editSuvis->setReadOnly(true);
    AddLabelledRow(g, 1, QStringLiteral("Súvis"), m_editSuvis);
    m_btnSuvis = NewEllipsisButton("1412");
    g->addWidget(m_btnSuvis, 1, 2);
    connect(m_btnSuvis, &QPushButton::clicked, this, &CSeleDokumentDlg::OnSuvis);

    auto* layout = new QGridLayout;
    layout->addWidget(left, 0, 0);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(dates);
    rightColumn->addWidget(flags);
    layout->addLayout(rightColumn, 0, 1);
    layout->addWidget(lower, 1, 0, 1, 2);
    AddButtonRow(layout, 2, 2, QStringLiteral("Režim"));
    setLayout(layout);
}

CSeleDokumentDlg::~CSeleDokumentDlg() = default;

void CSeleDokumentDlg::DoDataExchange(CDataExchange* pDX)
{
    CSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_wndAutor);
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Text(pDX, m_editPoznamka, m_strPoznamka);
    DDX_Text(pDX, m_editSuvis, m_strSuvis);
    DDX_Check(pDX, m_chkDolezity, m_bDolezity);
    DDX_Check(pDX, m_chkTajny, m_bTajny);
    DDX_Check(pDX, m_chkJeSubor, m_bJeSubor);
}

bool CSeleDokumentDlg::OnInitDialog()
{
    CSearchDlg::OnInitDialog();
    // The binder and template members start at -1, and only that value means "not searched", so 0
    // remains a value that can be searched for. The editor list gets no such extra entry, and
    // there 0 means no choice.
    AddNoneItem(m_cbSanon, QStringLiteral("--nezaradené--"));
    FillCodeList(m_cbSanon, QStringLiteral("SELECT ID, Nazov FROM Sanon ORDER BY Nazov"),
                 QStringLiteral("Sanon"), __FILE__, __LINE__);
    AddNoneItem(m_cbVzor, QStringLiteral("--žiadny--"));
    FillCodeList(m_cbVzor, CVzorAccessor::GetDefaultCommand(), QStringLiteral("Vzor"), __FILE__, __LINE__);
    FillCodeList(m_cbEditor, CEditorAccessor::GetDefaultCommand(), QStringLiteral("Editor"), __FILE__,
                 __LINE__);
    // The bound members receive the item data of the chosen entry, not its position in the list,
    // because BuildConditions compares them with the ID columns.
    BindItemData(m_cbSanon, m_nSanon);
    BindItemData(m_cbVzor, m_nVzor);
    BindItemData(m_cbEditor, m_nEditor);
    AlignComboHeights(m_editNazov, {m_cbSanon, m_cbVzor, m_cbEditor, &m_wndAutor, m_pModeList});
    return true;
}

void CSeleDokumentDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (!CheckDateRange(m_dtOd, m_dtDo))
        return;
    done(mb::IDOK);
}

void CSeleDokumentDlg::OnSuvis()
{
    ChooseOwnerLink(m_nPartnerId, m_nKontaktId, m_nSpisId, m_editSuvis);
}

// Adds one condition for each criterion that is set and returns an empty list when there is none;
// joining them is not done here. With the name "Zml" and m_bTajny at 0, the others untouched, the
// result has two entries: the name prefix and Tajny as false.
QStringList CSeleDokumentDlg::BuildConditions() const
{
    using namespace SearchCond;
    QStringList c;
    // The one condition text of the search dialogs without a trailing blank.
    if (m_nPartnerId != 0)
        c << QStringLiteral("Dokument.ID_Partner = %1").arg(m_nPartnerId);
    if (m_nKontaktId != 0)
        c << Id("Dokument.ID_Kontakt", m_nKontaktId);
    if (m_nSpisId != 0)
        c << Id("Dokument.ID_Projekt", m_nSpisId);
    if (!m_strNazov.isEmpty())
        c << Prefix("Dokument.Nazov", m_strNazov);
    if (m_nSanon != -1)
        c << Id("Dokument.ID_Sanon", m_nSanon);
    if (m_nVzor != -1)
        c << Id("Dokument.ID_Vzor", m_nVzor);
    if (m_nEditor != 0)
        c << Id("Dokument.ID_Editor", m_nEditor);
    if (!m_strPoznamka.isEmpty())
        c << Contains("Dokument.Poznamka", m_strPoznamka);
    // The check boxes have three states: 0 asks for false, 1 for true, and 2, the initial value,
    // adds no condition. An unchecked box therefore does narrow the search.
    if (m_bDolezity != 2)
        c << Bool("Dokument.Dolezity", m_bDolezity == 1);
    if (m_bTajny != 2)
        c << Bool("Dokument.Tajny", m_bTajny == 1);
    if (m_bJeSubor != 2)
        c << Bool("Dokument.JeSubor", m_bJeSubor == 1);
    if (m_wndAutor.m_nID != 0)
        c << Id("Dokument.ID_Autor", m_wndAutor.m_nID);
    // Each end of the range works alone, so an empty date leaves that side open. Both comparisons
    // include the given day.
    if (DateOf(m_dtOd).IsValid())
        c << Date("Dokument.Datum", ">=", DateOf(m_dtOd));
    if (DateOf(m_dtDo).IsValid())
        c << Date("Dokument.Datum", "<=", DateOf(m_dtDo));
    return c;
}
