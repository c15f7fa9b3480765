/*
 * Implements the address page shared by the owner dialogs: address edits on the left, a phone and
 * e-mail panel on the right. The address texts move between members and edits through
 * DoDataExchange, and the owner stores them using the fields from AddFields. Phones and e-mails
 * are loaded and saved by the panel under the owner's kind and id. After a successful save the
 * owner calls OnSaveCommitted, which refreshes the panel's lists.
 */
#include "clients/AdresaTDlg.h"

#include "clients/TelefonEmailPanel.h"
#include "core/TessaroDoc.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace {

// The id becomes the object name, which is how Edit finds the control again.
QLineEdit* NewEdit(int id, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

CAdresaTDlg::CAdresaTDlg(CTessaroDoc& doc, QWidget* parent) : CPageDlg(parent)
{
    // The panel gets a callback to this page's UpdateData, so an exchange it starts covers the
    // address edits as well as its own controls.
    m_panel = new CTelefonEmailPanel(
        doc, {"AdresaTDlg", [this](bool save) { return UpdateData(save); }, true}, this);

    auto* address = new QGroupBox(QStringLiteral("Adresa"), this);
    auto* grid = new QGridLayout(address);
    AddLabelledRow(grid, 0, QStringLiteral("Ulica :"), NewEdit(1072, 50, address));
    AddLabelledRow(grid, 1, QStringLiteral("Mesto :"), NewEdit(1074, 50, address));
    AddLabelledRow(grid, 2, QStringLiteral("PSČ :"), NewEdit(1075, 10, address));
    AddLabelledRow(grid, 3, QStringLiteral("Okres :"), NewEdit(1076, 50, address));
    AddLabelledRow(grid, 4, QStringLiteral("Štát :"), NewEdit(1078, 50, address));
    grid->setRowStretch(5, 1);

    auto* web = new QGroupBox(QStringLiteral("Adresa WWW stránky"), this);
    auto* webGrid = new QGridLayout(web);
    AddLabelledRow(webGrid, 0, QStringLiteral("http://"), NewEdit(1083, 250, web));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(address, 0, 0);
    layout->addWidget(web, 1, 0);
    // Spans both rows, beside the address and the web address.
    layout->addWidget(m_panel, 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void CAdresaTDlg::AddFields(std::vector<RecordField>& fields)
{
    const std::tuple<const char*, QString*, int> columns[] = {
        {"Ulica", &m_strUlica, 1072}, {"Mesto", &m_strMesto, 1074}, {"PSC", &m_strPSC, 1075},
        {"Okres", &m_strOkres, 1076}, {"Stat", &m_strStat, 1078},
    };
    // Each column is bound to its member and its edit, so the ids here must match those given to
    // NewEdit in the constructor.
    for (const auto& [column, member, id] : columns)
        fields.push_back(
            {.column = column, .member = BufferTextRef(*member, kKontaktTable, column), .control = Edit(id)});
    // Its edit's label is the "http://" before the address.
    fields.push_back({.column = "www",
                      .member = BufferTextRef(m_strWWW, kKontaktTable, "www"),
                      .caption = "Adresa WWW stránky"});
}

QLineEdit* CAdresaTDlg::Edit(int id) const
{
    // The search goes through all nested children, the panel's included, so an id must be unique
    // on the whole page. An unknown id gives null.
    return findChild<QLineEdit*>(QString::number(id));
}

bool CAdresaTDlg::OnInitDialog()
{
    // An exchange started by the base call would reach the panel through DoDataExchange, so the
    // panel is initialised first.
    m_panel->Init();
    return CDialog::OnInitDialog();
}

void CAdresaTDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, Edit(1072), m_strUlica);
    DDX_Text(pDX, Edit(1074), m_strMesto);
    DDX_Text(pDX, Edit(1075), m_strPSC);
    DDX_Text(pDX, Edit(1076), m_strOkres);
    DDX_Text(pDX, Edit(1078), m_strStat);
    DDX_Text(pDX, Edit(1083), m_strWWW);
    m_panel->Exchange(pDX);
}

void CAdresaTDlg::ShowValues()
{
    UpdateData(false);
}

bool CAdresaTDlg::ReadControls()
{
    return UpdateData(true);
}

long CAdresaTDlg::Load(const PageOwner& owner)
{
    const int subjekt = static_cast<int>(owner.kind);
    const long phones = m_panel->LoadPhones(subjekt, owner.nID);
    const long emails = m_panel->LoadEmails(subjekt, owner.nID);
    // E-mails are loaded even when the phones failed. Zero means success, and if both fail the
    // phones' code is returned.
    return phones != 0 ? phones : emails;
}

long CAdresaTDlg::Save(const PageOwner& owner)
{
    const int subjekt = static_cast<int>(owner.kind);
    const long hr = m_panel->SavePhones(subjekt, owner.nID);
    // Unlike in Load, the first failure stops the work: the e-mails are not tried and the owner
    // gets the code.
    if (hr != 0)
        return hr;
    return m_panel->SaveEmails(subjekt, owner.nID);
}

void CAdresaTDlg::OnSaveCommitted()
{
    // The panel is told of the commit before its two lists are filled again.
    m_panel->OnSaveCommitted();
    m_panel->FillPhones();
    m_panel->FillEmails();
}
