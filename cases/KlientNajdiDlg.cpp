/*
 * Lets the user pick or create the person to add to a case and keeps the choice in the dialog's
 * result members. Two pages, one for client subjects and one for contact persons, share a single
 * search field, and the current tab decides which page is queried and which type is returned. The
 * constructor builds and connects the controls, and OnInitDialog adds the pages and loads the
 * first list. OnOK copies the choice and closes the dialog.
 */
#include "cases/KlientNajdiDlg.h"

#include "cases/KlientPickPages.h"
#include "cases/SpisDlg.h"
#include "codelists/BoundComboBox.h"
#include "codelists/CodeListUi.h"
#include "codelists/KlientVztahBox.h"
#include "controls/OwnerDrawListCtrl.h"
#include "controls/PageTabCtrl.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CKlientNajdiDlg::CKlientNajdiDlg(CTessaroDoc& doc, int druh, QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Nájdi klienta"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_checkKlient = new QCheckBox(this);
    m_checkKlient->setObjectName(QStringLiteral("1094"));
    m_checkKlient->setLayoutDirection(Qt::RightToLeft);
    m_checkKlient->setText(QStringLiteral("Klient:"));
    m_boxVztah = new CKlientVztahBox(this);
    m_boxVztah->setObjectName(QStringLiteral("1096"));
    m_boxVztah->Refill(druh);
    m_pTabs = new CPageTabCtrl(this);
    m_pTabs->setObjectName(QStringLiteral("1125"));
    m_pFopo = new CKlientFopoPage(doc);
    m_pObcan = new CKlientObcanPage(doc);
    m_editSearch = new QLineEdit(this);
    m_editSearch->setObjectName(QStringLiteral("1203"));
    m_btnNew = new QPushButton(QStringLiteral("&Nový"), this);
    m_btnNew->setObjectName(QStringLiteral("1139"));
    // Otherwise Qt would treat this button as the default while it has the focus, and Enter would
    // press it in place of OK.
    m_btnNew->setAutoDefault(false);
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setObjectName(QStringLiteral("IDOK"));
    m_btnOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Zrušiť"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_checkKlient);
    top->addSpacing(12);
    auto* vztahLabel = new QLabel(QStringLiteral("Vzťah:"), this);
    vztahLabel->setBuddy(m_boxVztah);
    top->addWidget(vztahLabel);
    top->addWidget(m_boxVztah, 1);
    layout->addLayout(top);
    layout->addWidget(m_pTabs, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_editSearch, 1);
    bottom->addWidget(m_btnNew);
    bottom->addStretch(1);
    bottom->addWidget(m_btnOk);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    connect(m_btnOk, &QPushButton::clicked, this, &CKlientNajdiDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CKlientNajdiDlg::reject);
    connect(m_btnNew, &QPushButton::clicked, this, &CKlientNajdiDlg::OnNew);
    // Each change of the text requeries the shown page only; the other one is requeried when its
    // tab is selected.
    connect(m_editSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (CKlientPickPage* page = ShownPage())
            page->Requery(text);
    });
    connect(m_pTabs, &CPageTabCtrl::selChange, this, [this] { OnPageChange(); });
    // A choice confirmed in a list ends the dialog by the same path as OK, with the same check for
    // a selection.
    for (CKlientPickPage* page : std::initializer_list<CKlientPickPage*>{m_pFopo, m_pObcan})
        connect(page, &CKlientPickPage::confirmed, this, [this] { OnOK(); });
    resize(DialogUnits(this, 300, 200));
}

CKlientNajdiDlg::~CKlientNajdiDlg() = default;

// Read from the box itself, so the caller must ask while the dialog object still exists, even
// after it has closed.
long CKlientNajdiDlg::VztahId() const
{
    return m_boxVztah->m_nID;
}

// Tab 1 is the contact page; any other index, also that of no current tab, gives the client
// subjects, so the result is not null.
CKlientPickPage* CKlientNajdiDlg::ShownPage() const
{
    return m_pTabs->GetCurSel() == 1 ? static_cast<CKlientPickPage*>(m_pObcan) : m_pFopo;
}

void CKlientNajdiDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxVztah);
}

bool CKlientNajdiDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The order of these two calls fixes the tab indexes that ShownPage and OnOK test for.
    m_pTabs->AddPage(m_pFopo, 233, QStringLiteral("Klienti/Subjekty "));
    m_pTabs->AddPage(m_pObcan, 234, QStringLiteral("Kontakty/Klienti občania "));
    // An agenda that offers no relations leaves the box empty, and it is then disabled.
    m_boxVztah->setEnabled(m_boxVztah->count() > 0);
    OnPageChange();
    return true;
}

void CKlientNajdiDlg::OnPageChange()
{
    // An empty text requeries the shown page through the edit's notice; the
    // text may be empty already.
    if (m_editSearch->text().isEmpty())
        ShownPage()->Requery(QString());
    else
        m_editSearch->clear();
    // Counted after the requery: clearing the field has already run the textChanged handler by
    // this point.
    m_btnOk->setEnabled(ShownPage()->List()->GetItemCount() > 0);
}

void CKlientNajdiDlg::OnNew()
{
    CKlientPickPage* page = ShownPage();
    const QString name = page->OnNewRecord();
    // A null name means there is no new record; the search text and the list stay as they were.
    if (name.isNull())
        return;
    // The reload must come before the selection. It also clears the search text, which could keep
    // the new name out of the list.
    OnPageChange();
    page->SelectByName(name);
}

void CKlientNajdiDlg::OnOK()
{
    m_nTyp = m_pTabs->GetCurSel() == 1 ? KlientTypKontakt : KlientTypPartner;
    m_nID = ShownPage()->GetSelectedID();
    // The button's state is not updated while the user types, so OK can arrive with nothing
    // selected; the dialog then stays open.
    if (m_nID == 0)
        return;
    m_bKlient = m_checkKlient->isChecked() ? 1 : 0;
    UpdateData(true);
    EndDialog(mb::IDOK);
}
