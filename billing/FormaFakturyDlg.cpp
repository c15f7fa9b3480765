/*
 * Runs the print dialog of one invoice: pick a template, pick what the lines show, then print,
 * preview or set up the page. Printing and previewing both pull the controls into the members with
 * UpdateData, then load the template into m_sections, and only then merge, because MergeInvoice
 * reads both. Printing merges inside the callback given to ExecPrint, after the optional
 * m_beforePrint hook; previewing does not call the hook. The invoice kind decides the settings key
 * and which check boxes are visible.
 */
#include "billing/FormaFakturyDlg.h"

#include "billing/FaktVzorBox.h"
#include "codelists/CodeListUi.h"
#include "controls/HtmlCtrl.h"
#include "core/ReportTemplate.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Fakturacia");

// What each invoice kind keeps and shows.
struct PrintKind
{
    int nDruh;
    const char* iniKey; // the remembered template position
    bool bLineOptions;  // the date and time options (an advance invoice has no acts)
};
// A kind not listed here has no settings key, so its template position is neither read nor
// written, and its four check boxes all stay visible.
constexpr PrintKind kKinds[] = {
    {1, "Faktura", true},
    {2, "ZalohovaFaktura", false},
    {3, "Trovy", true},
};

const PrintKind* FindKind(int nDruh)
{
    for (const PrintKind& kind : kKinds)
        if (kind.nDruh == nDruh)
            return &kind;
    return nullptr;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& text, int id)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::number(id));
    return check;
}

} // namespace

void RunInvoicePrintTask(CTessaroDoc& doc, long nFakturaId, int nDruh, std::function<bool()> beforePrint,
                         QWidget* parent)
{
    CFormaFakturyDlg dlg(doc, nDruh, nFakturaId, parent);
    // The hook has to be in place before DoModal, since the print button works only while that
    // call runs.
    dlg.m_beforePrint = std::move(beforePrint);
    dlg.DoModal();
}

CFormaFakturyDlg::CFormaFakturyDlg(CTessaroDoc& doc, int nDruh, long nFakturaId, QWidget* parent)
    : CDialog(parent), m_nDruh(nDruh), m_nFakturaId(nFakturaId), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Tlačová úloha"));
    setObjectName(QStringLiteral("297"));
    m_boxVzor = new CFaktVzorBox(nDruh, this);
    m_boxVzor->setObjectName(QStringLiteral("1595"));
    m_checkDatum = MakeCheck(this, QStringLiteral("Tlačiť dátum pri úkonoch a výdavkoch"), 1571);
    m_checkCas = MakeCheck(this, QStringLiteral("Tlačiť čas"), 1572);
    m_checkSucetCasu = MakeCheck(this, QStringLiteral("Tlačiť súčet času"), 1573);
    m_checkPrvyRiadok = MakeCheck(this, QStringLiteral("Tlačiť prvý riadok z popisu úkonu"), 1576);
    m_btnStranka = MakeButton(this, QStringLiteral("&Stránka"), 1596);
    m_btnTlac = MakeButton(this, QStringLiteral("&Tlač"), 1574);
    m_btnUkazka = MakeButton(this, QStringLiteral("&Ukážka"), 1558);
    m_btnOK = MakeButton(this, QStringLiteral("OK"), 2);
    m_btnOK->setDefault(true);
    connect(m_btnStranka, &QPushButton::clicked, this, &CFormaFakturyDlg::OnPageSetup);
    connect(m_btnTlac, &QPushButton::clicked, this, &CFormaFakturyDlg::OnPrint);
    connect(m_btnUkazka, &QPushButton::clicked, this, &CFormaFakturyDlg::OnPreview);
    // OK only closes: nothing of the dialog is kept but the template's position.
    connect(m_btnOK, &QPushButton::clicked, this, &CFormaFakturyDlg::reject);

    // An invisible label that only holds the place and id 1575; OnInitDialog creates the browser
    // control from it.
    auto* browserPlace = new QLabel(this);
    browserPlace->setObjectName(QStringLiteral("1575"));
    browserPlace->setVisible(false);

    auto* left = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Vzor:"), this);
    label->setBuddy(m_boxVzor);
    left->addWidget(label);
    left->addWidget(m_boxVzor);
    left->addSpacing(DialogUnits(this, 0, 4).height());
    for (QCheckBox* check : {m_checkDatum, m_checkCas, m_checkSucetCasu, m_checkPrvyRiadok})
        left->addWidget(check);
    left->addWidget(browserPlace);
    left->addStretch(1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_btnOK, m_btnTlac, m_btnUkazka, m_btnStranka})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    m_boxVzor->setMinimumWidth(DialogUnits(this, 150, 0).width());
}

QString CFormaFakturyDlg::IniKey() const
{
    const PrintKind* kind = FindKind(m_nDruh);
    return kind ? QString::fromLatin1(kind->iniKey) : QString();
}

bool CFormaFakturyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // With 3 templates a stored 4 falls back to 0, the first one, which is also the default when
    // nothing was stored. An empty list has no position to select and is skipped.
    if (const QString key = IniKey(); !key.isEmpty() && m_boxVzor->count() > 0) {
        const int remembered = ReadIniInt(kSection, key, 0, m_doc.IniPath());
        // A template deleted since leaves the position beyond the list.
        m_boxVzor->SetCurSel(remembered >= 0 && remembered < m_boxVzor->count() ? remembered : 0);
    }
    // The boxes are only hidden: their states still pass through DoDataExchange into the merge
    // options.
    if (const PrintKind* kind = FindKind(m_nDruh); kind && !kind->bLineOptions)
        for (QCheckBox* check : {m_checkDatum, m_checkCas, m_checkSucetCasu})
            check->setVisible(false);
    adjustSize();
    // m_html is null until here, and OnPrint and OnPageSetup use it without a test, so they may
    // run only once the dialog is initialized.
    m_html = new CHtmlCtrl(this);
    m_html->CreateFromStatic(1575, this, false);
    m_html->WriteHtml(QStringLiteral("<html><body></body></html>"));
    return true;
}

void CFormaFakturyDlg::DoDataExchange(CDataExchange* pDX)
{
    // The m_bTlac members hold what the user ticked only after UpdateData(true), which is why
    // OnPrint and OnPreview start with it.
    DDX_Control(pDX, *m_boxVzor);
    DDX_Check(pDX, m_checkDatum, m_bTlacDatum);
    DDX_Check(pDX, m_checkCas, m_bTlacCas);
    DDX_Check(pDX, m_checkSucetCasu, m_bTlacSucetCasu);
    DDX_Check(pDX, m_checkPrvyRiadok, m_bTlacPrvyRiadok);
}

void CFormaFakturyDlg::OnCancel()
{
    // What is stored is the position in the list, not the template's name, so a changed list can
    // make the same number mean another template.
    if (const QString key = IniKey(); !key.isEmpty())
        WriteIniInt(kSection, key, int(m_boxVzor->m_nID), m_doc.IniPath());
    CDialog::OnCancel();
}

bool CFormaFakturyDlg::LoadTemplate()
{
    // m_nID serves as the index into m_entries. No selection, or an index outside the entries,
    // means there is nothing to print.
    const long index = m_boxVzor->m_nID;
    if (m_boxVzor->currentIndex() < 0 || index < 0 || index >= long(m_boxVzor->m_entries.size()))
        return false;
    std::optional<QStringList> sections =
        LoadInvoiceTemplate(this, m_doc.m_strAppDir, m_boxVzor->m_entries[size_t(index)].strSubor);
    if (!sections)
        return false;
    // Replaced only after a successful load. A failed one leaves the earlier sections in place, so
    // callers must stop on false.
    m_sections = std::move(*sections);
    return true;
}

std::optional<QString> CFormaFakturyDlg::MergeInvoice()
{
    const InvoicePrintOptions options{m_bTlacDatum != 0, m_bTlacCas != 0, m_bTlacSucetCasu != 0,
                                      m_bTlacPrvyRiadok != 0};
    // The leading :: is needed: without it the name would find this member function instead of the
    // free one.
    return ::MergeInvoice(m_doc, m_nFakturaId, m_sections, options, this);
}

void CFormaFakturyDlg::OnPrint()
{
    // The template is loaded before the print dialog opens, so a missing one stops the job before
    // the hook can change the invoice.
    if (!UpdateData(true) || !LoadTemplate())
        return;
    // The hook may issue the invoice (number it), so the merge follows it.
    m_html->ExecPrint([this] {
        if (m_beforePrint && !m_beforePrint())
            return false;
        const std::optional<QString> text = MergeInvoice();
        if (!text)
            return false;
        m_html->WriteHtml(*text);
        return true;
    });
}

void CFormaFakturyDlg::OnPreview()
{
    if (!UpdateData(true) || !LoadTemplate())
        return;
    // No hook runs here, so the preview shows the invoice as it is stored.
    if (const std::optional<QString> text = MergeInvoice())
        OpenReport(this, *text);
}

void CFormaFakturyDlg::OnPageSetup()
{
    m_html->ExecPageSetup();
}
