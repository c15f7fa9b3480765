/*
 * Builds the client search form and turns what is entered there into a list of SQL conditions. The
 * constructor creates the controls, OnInitDialog fills the drop lists and binds them to number
 * members, and DoDataExchange moves the edit texts to and from the string members. BuildConditions
 * works from those members and the author box's m_nID, not from the edits and drop lists, so the
 * transfer out of the controls has to come first. A criterion still at its start value adds no
 * condition.
 */
#include "clients/SelePartnerDlg.h"

#include "core/Accessors.h"
#include "platform/ui/DataExchange.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

// The constructor creates the controls and their layout but reads no data; the code lists are
// filled later, in OnInitDialog.
CSelePartnerDlg::CSelePartnerDlg(CTessaroDoc& doc, QWidget* parent)
    : CSearchDlg(doc, parent), m_wndAutor(this)
{
    setWindowTitle(QStringLiteral("Klienti/Subjekty - vyhľadať"));
    // The author box is a member object, not one from the heap. Members are destroyed before the
    // QWidget base deletes its children, so the box has already left the widget tree by then and
    // is not deleted twice.
    m_wndAutor.setObjectName(QStringLiteral("1066"));

    QGridLayout* g = nullptr;
    // NewGroup points g at the grid of the new group. The rows added after each such call
    // therefore land in that group, and their numbering starts again at 0.
    QGroupBox* left = NewGroup(QString(), g);
    // The assignment inside the call keeps the pointer in its member while the control is being
    // placed; DoDataExchange and OnInitDialog rely on these pointers.
    AddLabelledRow(g, 0, QStringLiteral("Názov :"), m_editNazov = NewEdit("1042", {"Partner.Nazov"}));
    AddLabelledRow(g, 1, QStringLiteral("Forma :"), m_cbForma = NewDropList("1048"));
    AddLabelledRow(g, 2, QStringLiteral("Interné č."),
                   m_editInterne = NewEdit("1153", {"Partner.Interne_cislo"}));
    AddLabelledRow(g, 3, QStringLiteral("IČO :"), m_editICO = NewEdit("1059", {"Partner.ICO"}));
    AddLabelledRow(g, 4, QStringLiteral("DIČ :"), m_editDIC = NewEdit("1062", {"Partner.DIC"}));
    AddLabelledRow(g, 5, QStringLiteral("Ulica :"), m_editUlica = NewEdit("1072", {"Partner.Ulica"}));
    AddLabelledRow(g, 6, QStringLiteral("Mesto :"), m_editMesto = NewEdit("1074", {"Partner.Mesto"}));
    AddLabelledRow(g, 7, QStringLiteral("PSČ :"), m_editPSC = NewEdit("1075", {"Partner.PSC"}));
    AddLabelledRow(g, 8, QStringLiteral("Štát :"), m_editStat = NewEdit("1078", {"Partner.Stat"}));
    QGroupBox* banka = NewGroup(QStringLiteral("Banka"), g);
    AddLabelledRow(g, 0, QStringLiteral("Názov :"), m_editBanka = NewEdit("1228", {"Banka.Nazov"}));
    AddLabelledRow(g, 1, QStringLiteral("Kód :"), m_editKod = NewEdit("1231", {"Banka.Kod"}));
    AddLabelledRow(g, 2, QStringLiteral("Účet :"), m_editUcet = NewEdit("1234", {"Bank_ucet.Ucet"}));

    QGroupBox* right = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Autor :"), &m_wndAutor);
    AddLabelledRow(g, 1, QStringLiteral("Vzťah :"), m_cbVztah = NewDropList("1099"));
    AddLabelledRow(g, 2, QStringLiteral("Zameranie :"), m_cbZameranie = NewDropList("1089"));
    AddLabelledRow(g, 3, QStringLiteral("Zvláštnosť :"), m_cbZvlastnost = NewDropList("1192"));
    AddLabelledRow(g, 4, QStringLiteral("Iné :"), m_editIne = NewEdit("1087", {"Partner.Ine"}));
    QGroupBox* kontakt = NewGroup(QStringLiteral("Kontakt"), g);
    AddLabelledRow(g, 0, QStringLiteral("Priezvisko :"),
                   m_editPriezvisko = NewEdit("1019", {"Kontakt.Priezvisko"}));
    AddLabelledRow(g, 1, QStringLiteral("Odbornosť :"), m_cbOdbornost = NewDropList("1191"));
    AddLabelledRow(g, 2, QStringLiteral("Funkcia :"), m_cbFunkcia = NewDropList("1122"));
    QGroupBox* lower = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Dokument :"), m_editDokument = NewEdit("1177", {"Dokument.Nazov"}));
    AddLabelledRow(g, 1, QStringLiteral("Spis :"), m_editSpis = NewEdit("1149", {"Projekt.Nazov"}));

    auto* columns = new QGridLayout;
    columns->addWidget(left, 0, 0);
    columns->addWidget(banka, 1, 0);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(right);
    rightColumn->addWidget(kontakt);
    rightColumn->addWidget(lower);
    // The stretch takes up the spare height, so the three groups above it keep together at the
    // top.
    rightColumn->addStretch(1);
    // The right column spans rows 0 and 1, beside the client group and the bank group, which
    // leaves row 2 free for the buttons.
    columns->addLayout(rightColumn, 0, 1, 2, 1);
    AddButtonRow(columns, 2, 2, QStringLiteral("Režim :"));
    setLayout(columns);
}

CSelePartnerDlg::~CSelePartnerDlg() = default;

// Transfers the edits and the author box. The six drop lists are missing here because OnInitDialog
// ties them to their members through BindItemData.
void CSelePartnerDlg::DoDataExchange(CDataExchange* pDX)
{
    CSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_wndAutor);
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Text(pDX, m_editInterne, m_strInterneCislo);
    DDX_Text(pDX, m_editICO, m_strICO);
    DDX_Text(pDX, m_editDIC, m_strDIC);
    DDX_Text(pDX, m_editUlica, m_strUlica);
    DDX_Text(pDX, m_editMesto, m_strMesto);
    DDX_Text(pDX, m_editPSC, m_strPSC);
    DDX_Text(pDX, m_editStat, m_strStat);
    DDX_Text(pDX, m_editBanka, m_strBanka);
    DDX_Text(pDX, m_editKod, m_strKod);
    DDX_Text(pDX, m_editUcet, m_strUcet);
    DDX_Text(pDX, m_editIne, m_strIne);
    DDX_Text(pDX, m_editPriezvisko, m_strPriezvisko);
    DDX_Text(pDX, m_editDokument, m_strDokument);
    DDX_Text(pDX, m_editSpis, m_strSpis);
}

bool CSelePartnerDlg::OnInitDialog()
{
    CSearchDlg::OnInitDialog();
    // Forma and Funkcia get an extra entry ahead of their code list. They are also the two whose
    // members start at -1 instead of 0, so for them 0 counts as a choice.
    AddNoneItem(m_cbForma, QStringLiteral("--neuvedená--"));
    FillCodeList(m_cbForma, CFormaAccessor::GetDefaultCommand(), QStringLiteral("Forma"), __FILE__, __LINE__);
    FillCodeList(m_cbVztah, CVztahCiselnikAccessor::GetDefaultCommand(), QStringLiteral("Vztah_ciselnik"),
                 __FILE__, __LINE__);
    FillCodeList(m_cbZameranie, CZameranieCiselnikAccessor::GetDefaultCommand(),
                 QStringLiteral("Zameranie_ciselnik"), __FILE__, __LINE__);
    FillCodeList(m_cbZvlastnost, CZvlPartneraCiselnikAccessor::GetDefaultCommand(),
                 QStringLiteral("Zvlastnosti_partnera_ciselnik"), __FILE__, __LINE__);
    FillCodeList(m_cbOdbornost, COdbornostCiselnikAccessor::GetDefaultCommand(),
                 QStringLiteral("Odbornost_ciselnik"), __FILE__, __LINE__);
    AddNoneItem(m_cbFunkcia, QStringLiteral("--neuvedená--"));
    FillCodeList(m_cbFunkcia, CFunkciaAccessor::GetDefaultCommand(), QStringLiteral("Funkcia"), __FILE__,
                 __LINE__);
    // DoDataExchange does not carry these six numbers. A drop list left out here would leave its
    // member at the start value, and its condition would be missing from the search.
    BindItemData(m_cbForma, m_nForma);
    BindItemData(m_cbVztah, m_nVztah);
    BindItemData(m_cbZameranie, m_nZameranie);
    BindItemData(m_cbZvlastnost, m_nZvlastnost);
    BindItemData(m_cbOdbornost, m_nOdbornost);
    BindItemData(m_cbFunkcia, m_nFunkcia);
    AlignComboHeights(m_editNazov, {m_cbForma, &m_wndAutor, m_cbVztah, m_cbZameranie, m_cbZvlastnost,
                                    m_cbOdbornost, m_cbFunkcia, m_pModeList});
    return true;
}

// Returns one string for each criterion in use, or an empty list when nothing was entered. Columns
// of Partner are compared directly; what lies in other tables goes through a sub-select built by
// among.
QStringList CSelePartnerDlg::BuildConditions() const
{
    using namespace SearchCond;
    // Keeps the other tables inside the parentheses, so the outer query needs no join and a client
    // with several matching rows is not repeated. With m_nVztah = 7 the result is "Partner.ID IN
    // (SELECT Vztah.ID_Partner FROM Vztah WHERE Vztah.ID_VztahCis = 7) ". The pattern goes in as
    // it stands, so entered text must pass through PrefixPattern first. Both values are given to
    // one arg call: with two chained calls, a "%1" or "%2" inside the first value could be taken
    // for a place marker.
    const auto among = [](const char* subSelect, const QString& pattern) {
        return QStringLiteral("Partner.ID IN (%1%2) ").arg(QString::fromLatin1(subSelect), pattern);
    };
    QStringList c;
    if (!m_strNazov.isEmpty())
        c << Prefix("Partner.Nazov", m_strNazov);
    // No choice is -1 here, so an ID of 0 does produce a condition.
    if (m_nForma != -1)
        c << Id("Partner.ID_Forma", m_nForma);
    if (!m_strInterneCislo.isEmpty())
        c << Prefix("Partner.Interne_cislo", m_strInterneCislo);
    if (!m_strICO.isEmpty())
        c << Prefix("Partner.ICO", m_strICO);
    if (!m_strDIC.isEmpty())
        c << Prefix("Partner.DIC", m_strDIC);
    if (!m_strUlica.isEmpty())
        c << Prefix("Partner.Ulica", m_strUlica);
    if (!m_strMesto.isEmpty())
        c << Prefix("Partner.Mesto", m_strMesto);
    if (!m_strPSC.isEmpty())
        c << Prefix("Partner.PSC", m_strPSC);
    if (!m_strStat.isEmpty())
        c << Prefix("Partner.Stat", m_strStat);
    // Two sub-selects deep: bank, then account, then client. The string opens a second
    // parenthesis, which the one appended to the pattern closes; among closes the outer one.
    if (!m_strBanka.isEmpty())
        c << among("SELECT Bank_ucet.ID_Partner FROM Bank_ucet WHERE Bank_ucet.ID_Banka IN "
                   "(SELECT Banka.ID FROM Banka WHERE Banka.Nazov LIKE ",
                   PrefixPattern(m_strBanka) + QLatin1Char(')'));
    // Bank name, bank code and account number are tested by separate sub-selects, so one account
    // of the client may match the name and another the code.
    if (!m_strKod.isEmpty())
        c << among("SELECT Bank_ucet.ID_Partner FROM Bank_ucet WHERE Bank_ucet.ID_Banka IN "
                   "(SELECT Banka.ID FROM Banka WHERE Banka.Kod LIKE ",
                   PrefixPattern(m_strKod) + QLatin1Char(')'));
    if (!m_strUcet.isEmpty())
        c << among("SELECT Bank_ucet.ID_Partner FROM Bank_ucet WHERE Bank_ucet.Ucet LIKE ",
                   PrefixPattern(m_strUcet));
    if (m_wndAutor.m_nID != 0)
        c << Id("Partner.ID_Autor", m_wndAutor.m_nID);
    if (m_nVztah != 0)
        c << among("SELECT Vztah.ID_Partner FROM Vztah WHERE Vztah.ID_VztahCis = ",
                   QString::number(m_nVztah));
    if (m_nZameranie != 0)
        c << among("SELECT Zameranie.ID_Partner FROM Zameranie WHERE Zameranie.ID_ZamCis = ",
                   QString::number(m_nZameranie));
    if (m_nZvlastnost != 0)
        c << among("SELECT Zvlastnosti_partnera.ID_Partner FROM Zvlastnosti_partnera WHERE "
                   "Zvlastnosti_partnera.ID_ZvlParCis = ",
                   QString::number(m_nZvlastnost));
    // Surname, expertise and function likewise stand in separate sub-selects, so different contact
    // persons of one client may satisfy them.
    if (!m_strPriezvisko.isEmpty())
        c << among("SELECT Kontakt.ID_Partner FROM Kontakt WHERE Kontakt.Priezvisko LIKE ",
                   PrefixPattern(m_strPriezvisko));
    // Goes from the expertise rows to their contacts and from these to the client, hence the extra
    // closing parenthesis after the number.
    if (m_nOdbornost != 0)
        c << among(
            "SELECT Kontakt.ID_Partner FROM Kontakt WHERE Kontakt.ID IN (SELECT Odbornost.ID_Kontakt FROM "
            "Odbornost WHERE Odbornost.ID_OdborCis = ",
            QString::number(m_nOdbornost) + QLatin1Char(')'));
    if (m_nFunkcia != -1)
        c << among("SELECT Kontakt.ID_Partner FROM Kontakt WHERE Kontakt.ID_Funkcia = ",
                   QString::number(m_nFunkcia));
    if (!m_strDokument.isEmpty())
        c << among("SELECT Dokument.ID_Partner FROM Dokument WHERE Dokument.Nazov LIKE ",
                   PrefixPattern(m_strDokument));
    // Uses Contains where the other edits use a prefix.
    if (!m_strIne.isEmpty())
        c << Contains("Partner.Ine", m_strIne);
    if (!m_strSpis.isEmpty())
        c << among("SELECT Projekt.ID_Partner FROM Projekt WHERE Projekt.Nazov LIKE ",
                   PrefixPattern(m_strSpis));
    return c;
}
