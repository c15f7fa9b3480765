/*
 * Offers a search form for contact persons and turns the filled-in fields into a list of SQL
 * conditions. The constructor lays out the controls, OnInitDialog fills the code lists and binds
 * their selections to members, and DoDataExchange moves the texts. BuildConditions reads members
 * rather than controls, so an exchange from the controls has to come first. Fields of the contact
 * itself become direct comparisons on Kontakt; those kept in other tables become IN subselects, so
 * a contact with several matching files still counts once.
 */
#include "clients/SeleKontaktDlg.h"

#include "core/Accessors.h"
#include "frame/LinkChooser.h"
#include "platform/ui/DataExchange.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The column named in a NewEdit call is the one BuildConditions filters by for that field; keep
// the two in step.
CSeleKontaktDlg::CSeleKontaktDlg(CTessaroDoc& doc, QWidget* parent)
    : CSearchDlg(doc, parent), m_wndAutor(this)
{
    setWindowTitle(QStringLiteral("Kontakty/Klienti občania - vyhľadať"));
    m_wndAutor.setObjectName(QStringLiteral("1066"));

    // Each NewGroup call points g at the new group's grid, which is why the row numbers start
    // again at 0 after it.
    QGridLayout* g = nullptr;
    QGroupBox* left = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Priezvisko :"),
                   m_editPriezvisko = NewEdit("1019", {"Kontakt.Priezvisko"}));
    AddLabelledRow(g, 1, QStringLiteral("Meno :"), m_editMeno = NewEdit("1015", {"Kontakt.Meno"}));
    AddLabelledRow(g, 2, QStringLiteral("Oslovenie :"), m_cbOslovenie = NewDropList("1121"));
    AddLabelledRow(g, 3, QStringLiteral("Mesto :"), m_editMesto = NewEdit("1074", {"Kontakt.Mesto"}));
    AddLabelledRow(g, 4, QStringLiteral("Okres :"), m_editOkres = NewEdit("1076", {"Kontakt.Okres"}));
    AddLabelledRow(g, 5, QStringLiteral("Štát :"), m_editStat = NewEdit("1078", {"Kontakt.Stat"}));
    AddLabelledRow(g, 6, QStringLiteral("Styky :"), m_cbStyky = NewDropList("1190"));
    AddLabelledRow(g, 7, QStringLiteral("Funkcia :"), m_cbFunkcia = NewDropList("1122"));
    AddLabelledRow(g, 8, QStringLiteral("Odbornosť :"), m_cbOdbornost = NewDropList("1191"));
    AddLabelledRow(g, 9, QStringLiteral("Zvláštnosť :"), m_cbZvlastnost = NewDropList("1192"));
    AddLabelledRow(g, 10, QStringLiteral("Iné :"), m_editIne = NewEdit("1087", {"Kontakt.Ine"}));

    QGroupBox* right = NewGroup(QString(), g);
    // The author box is a member object, yet it gets a Qt parent. That works because members are
    // destroyed before the QWidget base deletes its children, and a destroyed child removes itself
    // from its parent.
    AddLabelledRow(g, 0, QStringLiteral("Autor :"), &m_wndAutor);
    AddLabelledRow(g, 1, QStringLiteral("Spis :"), m_editSpis = NewEdit("1149", {"Projekt.Nazov"}));
    AddLabelledRow(g, 2, QStringLiteral("Dokument:"), m_editDokument = NewEdit("1177", {"Dokument.Nazov"}));
    AddLabelledRow(g, 3, QStringLiteral("Plánovanie:"), m_editDiar = NewEdit("1155", {"Diar.Nazov"}));
    QGroupBox* partner = NewGroup(QStringLiteral("Partner"), g);
    AddLabelledRow(g, 0, QStringLiteral("Názov :"), m_editPartner = NewEdit("1042", {"Partner.Nazov"}));
    AddLabelledRow(g, 1, QStringLiteral("Zameranie :"), m_cbZameranie = NewDropList("1089"));
    QGroupBox* suvis = NewGroup(QStringLiteral("Súvis"), g);
    m_editSuvis = NewEdit("1411");
    // The text only describes the link picked in OnSuvis; the search itself uses m_nPartnerId, so
    // typing here would have no effect on it.
    m_editSuvis->setReadOnly(true);
    m_btnSuvis = NewEllipsisButton("1412");
    g->addWidget(m_editSuvis, 0, 0);
    g->addWidget(m_btnSuvis, 0, 1);
    connect(m_btnSuvis, &QPushButton::clicked, this, &CSeleKontaktDlg::OnSuvis);

    auto* columns = new QGridLayout;
    columns->addWidget(left, 0, 0);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(right);
    rightColumn->addWidget(partner);
    rightColumn->addWidget(suvis);
    // The stretch takes up the spare height and keeps the three groups together at the top.
    rightColumn->addStretch(1);
    columns->addLayout(rightColumn, 0, 1);
    AddButtonRow(columns, 1, 2, QStringLiteral("Režim :"));
    setLayout(columns);
}

CSeleKontaktDlg::~CSeleKontaktDlg() = default;

// Only texts and the author control are exchanged here. The six code lists are missing on purpose:
// BindItemData ties them to their members in OnInitDialog.
void CSeleKontaktDlg::DoDataExchange(CDataExchange* pDX)
{
    CSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_wndAutor);
    DDX_Text(pDX, m_editPriezvisko, m_strPriezvisko);
    DDX_Text(pDX, m_editMeno, m_strMeno);
    DDX_Text(pDX, m_editMesto, m_strMesto);
    DDX_Text(pDX, m_editOkres, m_strOkres);
    DDX_Text(pDX, m_editStat, m_strStat);
    DDX_Text(pDX, m_editIne, m_strIne);
    DDX_Text(pDX, m_editSpis, m_strSpis);
    DDX_Text(pDX, m_editDokument, m_strDokument);
    DDX_Text(pDX, m_editDiar, m_strDiar);
    DDX_Text(pDX, m_editPartner, m_strPartner);
    DDX_Text(pDX, m_editSuvis, m_strSuvis);
}

bool CSeleKontaktDlg::OnInitDialog()
{
    CSearchDlg::OnInitDialog();
    // Only this list and the function list get a "not stated" item. Their members use -1 for no
    // restriction, whereas the other four lists use 0; BuildConditions depends on that difference.
    AddNoneItem(m_cbOslovenie, QStringLiteral("--neuvedené--"));
    FillCodeList(m_cbOslovenie, COslovenieAccessor::GetDefaultCommand(), QStringLiteral("Oslovenie"),
                 __FILE__, __LINE__);
    FillCodeList(m_cbStyky, CStykyCiselnikAccessor::GetDefaultCommand(), QStringLiteral("Styky_ciselnik"),
                 __FILE__, __LINE__);
    AddNoneItem(m_cbFunkcia, QStringLiteral("--neuvedená--"));
    FillCodeList(m_cbFunkcia, CFunkciaAccessor::GetDefaultCommand(), QStringLiteral("Funkcia"), __FILE__,
                 __LINE__);
    FillCodeList(m_cbOdbornost, COdbornostCiselnikAccessor::GetDefaultCommand(),
                 QStringLiteral("Odbornost_ciselnik"), __FILE__, __LINE__);
    FillCodeList(m_cbZvlastnost, CZvlKontaktuCiselnikAccessor::GetDefaultCommand(),
                 QStringLiteral("Zvlastnosti_kontaktu_ciselnik"), __FILE__, __LINE__);
    FillCodeList(m_cbZameranie, CZameranieCiselnikAccessor::GetDefaultCommand(),
                 QStringLiteral("Zameranie_ciselnik"), __FILE__, __LINE__);
    // The binding follows the filling, when the items and their IDs already exist.
    BindItemData(m_cbOslovenie, m_nOslovenie);
    BindItemData(m_cbStyky, m_nStyky);
    BindItemData(m_cbFunkcia, m_nFunkcia);
    BindItemData(m_cbOdbornost, m_nOdbornost);
    BindItemData(m_cbZvlastnost, m_nZvlastnost);
    BindItemData(m_cbZameranie, m_nZameranie);
    AlignComboHeights(m_editPriezvisko, {m_cbOslovenie, m_cbStyky, m_cbFunkcia, m_cbOdbornost, m_cbZvlastnost,
                                         &m_wndAutor, m_cbZameranie, m_pModeList});
    return true;
}

// Both results start empty and are taken over whatever ChooseLink returns. If it leaves them
// untouched, the earlier link is cleared, and with m_nPartnerId at 0 its condition disappears from
// the search.
void CSeleKontaktDlg::OnSuvis()
{
    CLinkChooser chooser(m_doc, CLinkChooser::KindPartner);
    long id = 0;
    QString description;
    chooser.ChooseLink(id, description);
    m_nPartnerId = id;
    m_editSuvis->setText(description);
}

// Returns one entry for each field in use and an empty list when nothing is filled in. Each test
// must match its field's idle value: empty text, 0, or -1 for the two lists with a "not stated"
// item.
QStringList CSeleKontaktDlg::BuildConditions() const
{
    using namespace SearchCond;
    const auto among = [](const char* column, const char* subSelect, const QString& rest) {
        // This supplies one closing bracket, so rest must complete the subselect: 7 for Styky
        // gives Kontakt.ID IN (SELECT ... ID_StykyCis = 7). The three-argument form of arg()
        // replaces all markers in one pass, so a %1 typed by the user is not expanded again.
        return QStringLiteral("%1 IN (%2%3) ")
            .arg(QString::fromLatin1(column), QString::fromLatin1(subSelect), rest);
    };
    QStringList c;
    // The picked client is matched by ID, independently of the name typed in the partner field;
    // when both are set, both conditions are added.
    if (m_nPartnerId != 0)
        c << Id("Kontakt.ID_Partner", m_nPartnerId);
    if (!m_strPriezvisko.isEmpty())
        c << Prefix("Kontakt.Priezvisko", m_strPriezvisko);
    if (!m_strMeno.isEmpty())
        c << Prefix("Kontakt.Meno", m_strMeno);
    // 0 passes this test and produces a condition of its own; only -1 leaves the salutation out.
    if (m_nOslovenie != -1)
        c << Id("Kontakt.ID_Oslovenie", m_nOslovenie);
    if (!m_strMesto.isEmpty())
        c << Prefix("Kontakt.Mesto", m_strMesto);
    if (!m_strOkres.isEmpty())
        c << Prefix("Kontakt.Okres", m_strOkres);
    if (!m_strStat.isEmpty())
        c << Prefix("Kontakt.Stat", m_strStat);
    // A contact can have several rows in Styky, so the choice is looked up there rather than in a
    // column of Kontakt. Odbornost and Zvlastnosti_kontaktu work the same way.
    if (m_nStyky != 0)
        c << among("Kontakt.ID", "SELECT Styky.ID_Kontakt FROM Styky WHERE Styky.ID_StykyCis = ",
                   QString::number(m_nStyky));
    if (m_nFunkcia != -1)
        c << Id("Kontakt.ID_Funkcia", m_nFunkcia);
    if (m_nOdbornost != 0)
        c << among("Kontakt.ID", "SELECT Odbornost.ID_Kontakt FROM Odbornost WHERE Odbornost.ID_OdborCis = ",
                   QString::number(m_nOdbornost));
    if (m_nZvlastnost != 0)
        c << among("Kontakt.ID",
                   "SELECT Zvlastnosti_kontaktu.ID_Kontakt FROM Zvlastnosti_kontaktu WHERE "
                   "Zvlastnosti_kontaktu.ID_ZvlKonCis = ",
                   QString::number(m_nZvlastnost));
    // The note is searched anywhere in its text, while the other text fields match from the
    // beginning.
    if (!m_strIne.isEmpty())
        c << Contains("Kontakt.Ine", m_strIne);
    if (m_wndAutor.m_nID != 0)
        c << Id("Kontakt.ID_Autor", m_wndAutor.m_nID);
    // PrefixPattern has to return a complete LIKE operand, quotes included, since none are added
    // around it here.
    if (!m_strSpis.isEmpty())
        c << among("Kontakt.ID", "SELECT Projekt.ID_Kontakt FROM Projekt WHERE Projekt.Nazov LIKE ",
                   PrefixPattern(m_strSpis));
    if (!m_strDokument.isEmpty())
        c << among("Kontakt.ID", "SELECT Dokument.ID_Kontakt FROM Dokument WHERE Dokument.Nazov LIKE ",
                   PrefixPattern(m_strDokument));
    if (!m_strDiar.isEmpty())
        c << among("Kontakt.ID", "SELECT Diar.ID_Kontakt FROM Diar WHERE Diar.Nazov LIKE ",
                   PrefixPattern(m_strDiar));
    // The subselect yields client IDs, so it is compared with Kontakt.ID_Partner and not with
    // Kontakt.ID as in the three conditions before it.
    if (!m_strPartner.isEmpty())
        c << among("Kontakt.ID_Partner", "SELECT Partner.ID FROM Partner WHERE Partner.Nazov LIKE ",
                   PrefixPattern(m_strPartner));
    // Two subselects are nested here. The bracket appended to the number closes the inner one and
    // among() closes the outer, so 5 ends in "ID_ZamCis = 5))".
    if (m_nZameranie != 0)
        c << among(
            "Kontakt.ID_Partner",
            "SELECT ID FROM Partner WHERE Partner.ID IN (SELECT Zameranie.ID_Partner FROM Zameranie WHERE "
            "Zameranie.ID_ZamCis = ",
            QString::number(m_nZameranie) + QLatin1Char(')'));
    return c;
}
