/*
 * Runs the link chooser dialog: tabs of record lists, a shared filter box and a button that
 * creates a new record. Tab changes and typed text are routed to the active page, which does the
 * querying. On OK the pages are asked in turn and the active one writes the result IDs into the
 * sheet's public fields; a newly created record is written there by the sheet itself. Pages have
 * to be added before the dialog is initialised, as the start page is chosen from them then.
 */
#include "frame/SuvisSheet.h"

#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/SuvisFilterEdit.h"
#include "frame/SuvisPage.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

CSuvisSheet::CSuvisSheet(const QString& strCaption, bool bAllowAdd, QWidget* parent, int nStartPage)
    : CDialog(parent), m_bAllowAdd(bAllowAdd), m_nStartPage(nStartPage)
{
    setWindowTitle(strCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    layout->addWidget(m_pTabs, 1);

    auto* buttons = new QHBoxLayout;
    m_wndFilter = new CSuvisFilterEdit(this);
    m_btnAdd = new QPushButton(QStringLiteral("Pridaj"), this);
    m_btnAdd->setObjectName(QStringLiteral("1001"));
    m_btnAdd->setAutoDefault(false);
    QPushButton* ok = nullptr;
    QDialogButtonBox* box = NewOkCancelBox(this, &ok);
    // The filter box spans about two buttons, less its own height.
    const int w = ok->sizeHint().width();
    // With a button width of 80 and an edit height of 24 this is 176 - 19 - 12 = 145 pixels.
    m_wndFilter->setFixedWidth(static_cast<int>(w * 2.2) - 19 - m_wndFilter->sizeHint().height() / 2);
    buttons->addWidget(m_wndFilter);
    buttons->addStretch(1);
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(box);
    layout->addLayout(buttons);

    connect(m_wndFilter, &QLineEdit::textChanged, this, &CSuvisSheet::OnChangeFilter);
    connect(m_btnAdd, &QPushButton::clicked, this, &CSuvisSheet::OnAdd);
}

CSuvisSheet::~CSuvisSheet() = default;

void CSuvisSheet::AddPage(CSuvisPage* page)
{
    // The back pointer lets the page report its kind and store results; without it the page's OnOK
    // writes no IDs.
    page->m_pSheet = this;
    m_pages.push_back(page);
    m_pTabs->addTab(page, page->Caption());
    connect(page, &CSuvisPage::chooseRow, this, &CSuvisSheet::accept);
}

void CSuvisSheet::SetActivePage(int n)
{
    m_pTabs->setCurrentIndex(n);
}

std::array<int, OwnerLinkIds::Count> CSuvisSheet::ResultIds() const
{
    return {m_nPartnerId, m_nKontaktId, m_nSpisId, m_nDokumentId, m_nDiarId, m_nPostaId};
}

bool CSuvisSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pages.empty()) {
        // A start page outside the added ones falls back to the first. The tab is set before
        // currentChanged is connected, so the page is activated directly here and just once.
        const int start = m_nStartPage >= 0 && m_nStartPage < GetPageCount() ? m_nStartPage : 0;
        m_pTabs->setCurrentIndex(start);
        ActivatePage(m_pages[static_cast<size_t>(start)]);
    }
    // Switching pages empties the filter box first, while the page being left
    // is still the active one, so it goes back to its whole list.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CSuvisSheet::OnTabChanged);
    const CSubsystemRegistry& registry = CSubsystemRegistry::Instance();
    m_btnAdd->setVisible(m_bAllowAdd &&
                         (registry.NewPartnerFromChooser() || registry.NewKontaktFromChooser()));
    m_wndFilter->setFocus();
    return false;
}

void CSuvisSheet::OnTabChanged(int index)
{
    // Clearing sends textChanged, which reaches the old page through OnChangeFilter. An already
    // empty box sends nothing, so the old page is not queried again.
    m_wndFilter->clear();
    if (index >= 0 && index < GetPageCount())
        ActivatePage(m_pages[static_cast<size_t>(index)]);
}

void CSuvisSheet::ActivatePage(CSuvisPage* page)
{
    m_pActivePage = page;
    page->OnSetActive();
}

void CSuvisSheet::OnChangeFilter()
{
    // Text can change before a page has been activated; there is nothing to filter then.
    if (m_pActivePage)
        m_pActivePage->ApplyFilter(m_wndFilter->text());
}

void CSuvisSheet::OnOK()
{
    // A choice that could not be read keeps the sheet open.
    for (CSuvisPage* page : m_pages)
        if (!page->OnOK())
            return;
    done(mb::IDOK);
}

void CSuvisSheet::OnAdd()
{
    CTessaroDoc* doc = CTessaroDoc::Get();
    if (!doc)
        return;
    const CSubsystemRegistry& registry = CSubsystemRegistry::Instance();
    // A client or person added here is made under no current record (a
    // person would take the client as her employer); the links come back after.
    std::optional<CContextScope> none(std::in_place, *doc, true);
    bool created = false;
    long newPartner = 0, newKontakt = 0;
    const auto* addPartner = registry.NewPartnerFromChooser();
    const auto* addKontakt = registry.NewKontaktFromChooser();
    // The active tab decides what is created; on tabs other than clients and contacts the button
    // does nothing. When the dialog function returns false, the result IDs stay untouched.
    if (m_nActiveKind == 0 && addPartner) {
        if ((*addPartner)(*doc, newPartner, newKontakt)) {
            m_nPartnerId = static_cast<int>(newPartner);
            m_nKontaktId = 0;
            m_nSpisId = 0;
            created = true;
        }
    } else if (m_nActiveKind == 1 && addKontakt) {
        if ((*addKontakt)(*doc, newPartner, newKontakt)) {
            m_nPartnerId = static_cast<int>(newPartner);
            m_nKontaktId = static_cast<int>(newKontakt);
            m_nSpisId = 0;
            created = true;
        }
    }
    // Ends the scope explicitly, so the document's links are back before done() closes the sheet
    // and the caller goes on.
    none.reset();
    // The new record is the choice; the pages store nothing.
    if (created)
        done(mb::IDOK);
}
