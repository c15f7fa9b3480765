/*
 * Shows and edits a contact person's details at the employer, with work phones and e-mails handled
 * by an embedded panel. Function, department and description travel between controls and members
 * in DoDataExchange, and the owner reads and writes those members itself. Load and Save touch only
 * the phone and e-mail rows, under the contact's ID. The owner calls OnSaveCommitted once its save
 * has gone through.
 */
#include "clients/PartnerTDlg.h"

#include "clients/TelefonEmailPanel.h"
#include "codelists/FunkciaBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// Kontakt.Popis is read and written through a 1024-byte field.
constexpr int kMaxPopis = 1023;
// The work rows of a contact person.
constexpr int kSubjektKontaktZam = static_cast<int>(PageOwnerKind::KontaktPartner);

} // namespace

CPartnerTDlg::CPartnerTDlg(CTessaroDoc& doc, QWidget* parent) : CPageDlg(parent)
{
    m_boxFunkcia = new CFunkciaBox(this);
    m_boxFunkcia->setObjectName(QStringLiteral("1122"));
    m_editOddelenie = new QLineEdit(this);
    m_editOddelenie->setObjectName(QStringLiteral("1123"));
    m_editOddelenie->setMaxLength(50);
    m_boxPopis = new QPlainTextEdit(this);
    m_boxPopis->setObjectName(QStringLiteral("1124"));
    m_boxPopis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The adding of a phone leaves the other controls as they are.
    m_panel = new CTelefonEmailPanel(
        doc, {"PartnerTDlg", [this](bool save) { return UpdateData(save); }, false}, this);

    auto* employer = new QGroupBox(this);
    auto* grid = new QGridLayout(employer);
    AddLabelledRow(grid, 0, QStringLiteral("Funkcia :"), m_boxFunkcia);
    AddLabelledRow(grid, 1, QStringLiteral("Oddelenie :"), m_editOddelenie);
    grid->addWidget(new QLabel(QStringLiteral("Zamestnávateľ"), employer), 2, 0, 1, 2);
    grid->addWidget(m_boxPopis, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(employer, 0, 0);
    layout->addWidget(m_panel, 0, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // QPlainTextEdit has no length limit of its own, so longer text is cut here: pasting 1030
    // characters into an empty box keeps the first 1023. setPlainText emits textChanged again, but
    // the nested call finds 1023 characters and stops. It also puts the cursor at the start, hence
    // the move to the end.
    connect(m_boxPopis, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_boxPopis->toPlainText();
        if (text.size() > kMaxPopis) {
            m_boxPopis->setPlainText(text.left(kMaxPopis));
            m_boxPopis->moveCursor(QTextCursor::End);
        }
    });
}

bool CPartnerTDlg::OnInitDialog()
{
    // The panel is set up before the base call because, in the MFC scheme, that call runs the
    // first data exchange, which already reaches m_panel->Exchange.
    m_panel->Init();
    return CDialog::OnInitDialog();
}

void CPartnerTDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxFunkcia);
    // The functions first, then the phone and the e-mail lists (Exchange).
    if (!pDX->m_bSaveAndValidate)
        m_boxFunkcia->Fill();
    else
        m_boxFunkcia->m_nID = m_boxFunkcia->SelectedID(); // the owner reads it back
    DDX_Text(pDX, m_editOddelenie, m_strOddelenie);
    DDX_Text(pDX, m_boxPopis, m_strPopis);
    m_panel->Exchange(pDX);
}

// Copies members to controls, so the owner must have set the function ID and both texts
// beforehand.
void CPartnerTDlg::ShowValues()
{
    UpdateData(false);
}

// The owner's members are current only after this has run.
bool CPartnerTDlg::ReadControls()
{
    return UpdateData(true);
}

// E-mails are loaded even when the phones fail; if both fail, the phones' code is the one
// returned. 0 means both succeeded.
long CPartnerTDlg::Load(const PageOwner& owner)
{
    const long phones = m_panel->LoadPhones(kSubjektKontaktZam, owner.nID);
    const long emails = m_panel->LoadEmails(kSubjektKontaktZam, owner.nID);
    return phones != 0 ? phones : emails;
}

// Unlike Load, this stops at the first failure, so the e-mails are not attempted after a phone
// error.
long CPartnerTDlg::Save(const PageOwner& owner)
{
    const long hr = m_panel->SavePhones(kSubjektKontaktZam, owner.nID);
    if (hr != 0)
        return hr;
    return m_panel->SaveEmails(kSubjektKontaktZam, owner.nID);
}

void CPartnerTDlg::OnSaveCommitted()
{
    // The panel takes note of the commit first, so that the lists refilled below reflect its state
    // after the save.
    m_panel->OnSaveCommitted();
    m_panel->FillPhones();
    m_panel->FillEmails();
}
