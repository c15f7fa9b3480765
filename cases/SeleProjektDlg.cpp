/*
 * Collects the criteria for a search of case files and turns those filled in into a list of SQL
 * conditions. Data exchange moves the edits' text into the string members, the combo boxes keep
 * the chosen ID, and BuildConditions reads both together with the date pickers. The party is given
 * either as a chosen record, held by its ID, or as a typed name, and an ID takes precedence. Any
 * change of the name clears the IDs, so OnSuvis has to set them last.
 */
#include "cases/SeleProjektDlg.h"

#include "controls/DateCtrl.h"
#include "frame/LinkChooser.h"
#include "platform/db/SqlLiteral.h"
#include "platform/ui/DataExchange.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CSeleProjektDlg::CSeleProjektDlg(CTessaroDoc& doc, QWidget* parent)
    : CSearchDlg(doc, parent), m_wndDruh(true, this), m_wndAutor(this), m_wndVybavuje(this)
{
    setWindowTitle(QStringLiteral("Spisy - vyhľadať"));
    m_wndDruh.setObjectName(QStringLiteral("1004"));
    m_wndAutor.setObjectName(QStringLiteral("1407"));
    m_wndVybavuje.setObjectName(QStringLiteral("1070"));

    QGridLayout* g = nullptr;
    // NewGroup hands the new group's grid back through g. The rows that follow go into this frame
    // until the second NewGroup call points g at the party group.
    QGroupBox* frame = NewGroup(QString(), g);
    AddLabelledRow(g, 0, QStringLiteral("Druh agendy:"), &m_wndDruh, 0, 2);
    // The labelled picker is the lower limit and the one beside it in column 2 the upper;
    // BuildConditions turns them into >= and <= on the same column.
    AddLabelledRow(g, 1, QStringLiteral("Prevzaté:"), m_dtPrevzateOd = NewDate("1114"));
    g->addWidget(m_dtPrevzateDo = NewDate("1021"), 1, 2);
    AddLabelledRow(g, 2, QStringLiteral("Ukončené:"), m_dtUkonceneOd = NewDate("1116"));
    g->addWidget(m_dtUkonceneDo = NewDate("1033"), 2, 2);
    AddLabelledRow(g, 3, QStringLiteral("Autor :"), &m_wndAutor, 0, 2);
    AddLabelledRow(g, 4, QStringLiteral("Vybavyje:"), &m_wndVybavuje, 0, 2);
    AddLabelledRow(g, 5, QStringLiteral("Značka:"), m_editZnacka = NewEdit("1037", {"Spisy.Znacka"}), 0, 2);
    AddLabelledRow(g, 6, QStringLiteral("Vec:"), m_editVec = NewEdit("1186", {"Spisy.Vec"}), 0, 2);
    AddLabelledRow(g, 7, QStringLiteral("Poznámka:"), m_editPoznamka = NewEdit("1184", {"Spisy.Poznamka"}), 0,
                   2);
    // One edit serves ten columns, five in each detail table. They are the columns BuildConditions
    // compares with the text, so the two lists should change together.
    AddLabelledRow(g, 8, QStringLiteral("ČK:"),
                   m_editCK = NewEdit("1185", {"Spisy_trestne.CK1", "Spisy_trestne.CK2", "Spisy_trestne.CK3",
                                               "Spisy_trestne.CK4", "Spisy_trestne.E", "Spisy_sporova.CK1",
                                               "Spisy_sporova.CK2", "Spisy_sporova.CK3", "Spisy_sporova.CK4",
                                               "Spisy_sporova.E"}),
                   0, 2);

    QGroupBox* suvis = NewGroup(QStringLiteral("Súvis s účastníkom"), g);
    m_editKlient = NewEdit("1411", {"Partner.Nazov", "Kontakt.Priezvisko"});
    m_btnSuvis = NewEllipsisButton("1412");
    g->addWidget(m_editKlient, 0, 0);
    g->addWidget(m_btnSuvis, 0, 1);
    connect(m_btnSuvis, &QPushButton::clicked, this, &CSeleProjektDlg::OnSuvis);
    // A typed or edited name searches by the name, not by the chosen record.
    connect(m_editKlient, &QLineEdit::textChanged, this, [this] {
        m_nPartnerId = 0;
        m_nKontaktId = 0;
    });

    auto* layout = new QGridLayout;
    layout->addWidget(frame, 0, 0);
    layout->addWidget(suvis, 1, 0);
    AddButtonRow(layout, 2, 1, QStringLiteral("Režim :"));
    setLayout(layout);
}

CSeleProjektDlg::~CSeleProjektDlg() = default;

void CSeleProjektDlg::DoDataExchange(CDataExchange* pDX)
{
    // The date pickers have no exchange here; BuildConditions asks them for their dates directly.
    CSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_wndDruh);
    DDX_Control(pDX, m_wndAutor);
    DDX_Control(pDX, m_wndVybavuje);
    DDX_Text(pDX, m_editZnacka, m_strZnacka);
    DDX_Text(pDX, m_editVec, m_strVec);
    DDX_Text(pDX, m_editPoznamka, m_strPoznamka);
    DDX_Text(pDX, m_editCK, m_strCK);
    DDX_Text(pDX, m_editKlient, m_strKlient);
}

bool CSeleProjektDlg::OnInitDialog()
{
    CSearchDlg::OnInitDialog();
    AlignComboHeights(m_editZnacka, {&m_wndDruh, &m_wndAutor, &m_wndVybavuje, m_pModeList});
    return true;
}

void CSeleProjektDlg::OnSuvis()
{
    CLinkChooser chooser(m_doc, CLinkChooser::KindPartner | CLinkChooser::KindKontakt);
    long id = 0;
    QString description;
    const int kind = chooser.ChooseLink(id, description);
    // Cleared by hand as well, because QLineEdit does not emit textChanged when the new text
    // equals the old. Choosing a person with the same name as the company chosen before would
    // otherwise leave both IDs set.
    m_nPartnerId = 0;
    m_nKontaktId = 0;
    // The chosen record's name, not its description; setting it clears the IDs.
    m_editKlient->setText(chooser.m_strName);
    m_strKlient = chooser.m_strName;
    // Has to follow setText, whose signal would wipe the ID again. Kind 1 is a client and 2 a
    // contact person; with any other value both IDs stay 0 and the search goes by the name, if
    // there is one.
    if (kind == 1)
        m_nPartnerId = id;
    else if (kind == 2)
        m_nKontaktId = id;
}

// Works on the members as the last data exchange left them. A criterion left empty adds nothing,
// so an untouched dialog gives an empty list.
QStringList CSeleProjektDlg::BuildConditions() const
{
    using namespace SearchCond;
    QStringList c;
    // ID_Klient holds a Partner or a Kontakt ID depending on Typ. Without the type, client 12
    // would also find the cases of contact person 12.
    if (m_nPartnerId != 0)
        c << QStringLiteral("Spisy2Klient.ID_Klient = %1 AND Typ = 1 ").arg(m_nPartnerId);
    if (m_nKontaktId != 0)
        c << QStringLiteral("Spisy2Klient.ID_Klient = %1 AND Typ = 2 ").arg(m_nKontaktId);
    // The name counts only while no record is chosen. arg() replaces both occurrences of %1, so
    // the one pattern serves the company name and the surname alike.
    if (m_nPartnerId == 0 && m_nKontaktId == 0 && !m_strKlient.isEmpty())
        c << QStringLiteral(
                 "((Typ = 1 AND Partner.Nazov LIKE %1) OR (Typ = 2 AND Kontakt.Priezvisko LIKE %1)) ")
                 .arg(ContainsPattern(m_strKlient));
    if (m_wndDruh.m_nID != 0)
        c << Id("Spisy.ID_Druh", m_wndDruh.m_nID);
    // Each limit is a picker, a column and an operator, so one loop handles all four. A picker
    // without a valid date adds no condition, which leaves that end of the range open.
    const struct
    {
        const CDateCtrl* ctrl;
        const char* column;
        const char* op;
    } dates[] = {{m_dtPrevzateOd, "Spisy.Prevzate", ">="},
                 {m_dtPrevzateDo, "Spisy.Prevzate", "<="},
                 {m_dtUkonceneOd, "Spisy.Ukoncene", ">="},
                 {m_dtUkonceneDo, "Spisy.Ukoncene", "<="}};
    for (const auto& d : dates)
        if (DateOf(d.ctrl).IsValid())
            c << Date(QString::fromLatin1(d.column), QString::fromLatin1(d.op), DateOf(d.ctrl));
    if (m_wndAutor.m_nID != 0)
        c << Id("Spisy.ID_Autor", m_wndAutor.m_nID);
    if (m_wndVybavuje.m_nID != 0)
        c << Id("Spisy.ID_Vybavuje", m_wndVybavuje.m_nID);
    if (!m_strZnacka.isEmpty())
        c << Contains("Spisy.Znacka", m_strZnacka);
    if (!m_strVec.isEmpty())
        c << Contains("Spisy.Vec", m_strVec);
    if (!m_strPoznamka.isEmpty())
        c << Contains("Spisy.Poznamka", m_strPoznamka);
    // Unlike the texts above, the mark has to match a column whole. Each agenda has its own detail
    // table, so the agenda test decides which columns count: 1 looks into Spisy_trestne, 2 into
    // Spisy_sporova.
    if (!m_strCK.isEmpty()) {
        const QString value = SqlText(m_strCK);
        const auto numbers = [&value](const char* table) {
            QStringList any;
            // The three values are filled in by a single arg() call. With chained calls, a typed
            // "%1" would itself be taken for a place to fill.
            for (const char* column : {"CK1", "CK2", "CK3", "CK4", "E"})
                any << QStringLiteral("%1.%2 = %3").arg(QLatin1String(table), QLatin1String(column), value);
            return any.join(QStringLiteral(" OR "));
        };
        c << QStringLiteral("((Spisy.ID_Druh = 1 AND (%1)) OR (Spisy.ID_Druh = 2 AND (%2))) ")
                 .arg(numbers("Spisy_trestne"), numbers("Spisy_sporova"));
    }
    return c;
}
