/*
 * Shows one cash voucher in a dialog, lets the user complete it and prints it from a template.
 * NewReceipt fills the members, reserves a number for a new voucher and runs the dialog;
 * DoDataExchange moves the texts between members and controls. OK and print both go through Issue,
 * which spends the reserved number once, guarded by m_bIssued. A change of the VAT rate goes
 * through UpdateNet, whose text MergeReceipt later prints. LoadTemplate must succeed before
 * MergeReceipt, because it fills the three template parts joined there.
 */
#include "billing/PPDlg.h"

#include "billing/FaktVzorBox.h"
#include "codelists/AutorBox.h"
#include "codelists/CodeListUi.h"
#include "codelists/DphBox.h"
#include "controls/HtmlCtrl.h"
#include "core/CellFormat.h"
#include "core/ReportTemplate.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr const char* kSource = "PPDlg";
const QString kSection = QStringLiteral("Fakturacia");
const QString kIniKey = QStringLiteral("PokladnaPrijem");

QLineEdit* NewEdit(QWidget* parent, int id, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    return edit;
}

// QPlainTextEdit has no length limit of its own, so the text is measured after each change and cut
// back when too long.
QPlainTextEdit* NewTextEdit(QWidget* parent, int id, int maxLength)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setTabChangesFocus(true);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength] {
        const QString text = edit->toPlainText();
        if (text.size() > maxLength) {
            // setPlainText raises textChanged again, but the cut text fits, so the nested call
            // does nothing more. It also puts the cursor at the start, hence the move to the end.
            edit->setPlainText(text.left(maxLength));
            edit->moveCursor(QTextCursor::End);
        }
    });
    return edit;
}

QLabel* NewStatic(QWidget* parent, int id)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    return label;
}

// A group of a caption holding one control.
QGroupBox* Group(QWidget* parent, const char* title, QWidget* control)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(control);
    return box;
}

// A party: its text over its IČO, DIČ and IČ DPH.
QGroupBox* PartyGroup(QWidget* parent, const char* title, QPlainTextEdit* text,
                      const std::array<QLineEdit*, 3>& ids)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* grid = new QGridLayout(box);
    // The text spans both columns; each id below it has its own row. The ids must come in the
    // order of the labels.
    grid->addWidget(text, 0, 0, 1, 2);
    const char* const labels[] = {"IČO:", "DIČ:", "IČ DPH:"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), box);
        label->setBuddy(ids[static_cast<size_t>(i)]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(ids[static_cast<size_t>(i)], i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

// The number a text starts with (a sign allowed); 0 when it has none.
double LeadingNumber(const QString& text)
{
    // Takes a comma or a point and ignores whatever follows the number: "19,5 %" gives 19.5, ",5"
    // gives 0.5 and "abc" gives 0.
    static const QRegularExpression lead(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)"));
    const QRegularExpressionMatch match = lead.match(text);
    if (!match.hasMatch())
        return 0;
    QString number = match.captured(0).trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return AtofC(number);
}

} // namespace

CPPDlg::CPPDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Príjmový doklad"));
    setObjectName(QStringLiteral("30735"));

    m_lblCislo = NewStatic(this, 1547);
    m_lblDatum = NewStatic(this, 1629);
    m_cbVyhotovil = new CAutorBox(this);
    m_cbVyhotovil->setObjectName(QStringLiteral("1070"));
    m_editPrijate = NewTextEdit(this, 1187, 1023);
    m_editPrijateIco = NewEdit(this, 1556, 20);
    m_editPrijateDic = NewEdit(this, 1557, 20);
    m_editPrijateIcdph = NewEdit(this, 1559, 20);
    m_editKancelaria = NewTextEdit(this, 1579, 1024);
    m_editKancelariaIco = NewEdit(this, 1583, 20);
    m_editKancelariaDic = NewEdit(this, 1584, 20);
    m_editKancelariaIcdph = NewEdit(this, 1588, 20);
    m_lblBezDph = NewStatic(this, 1630);
    m_lblSDph = NewStatic(this, 1551);
    for (QLabel* amount : {m_lblBezDph, m_lblSDph})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cbDph = new CDphBox(this);
    m_cbDph->setObjectName(QStringLiteral("1401"));
    // Editable so that a rate missing from the list can be typed; NoInsert keeps such a rate out
    // of the list. The lineEdit() connected at the end exists only for an editable box, so this
    // has to come first.
    m_cbDph->setEditable(true);
    m_cbDph->setInsertPolicy(QComboBox::NoInsert);
    m_cbDph->SetShowPickedRate(true);
    m_editSlovom = NewEdit(this, 1625, 250);
    m_editUcel = NewEdit(this, 1626, 250);
    m_cbVzor = new CFaktVzorBox(4, this);
    m_cbVzor->setObjectName(QStringLiteral("1595"));
    m_btnStranka = MakeButton(this, QStringLiteral("&Stránka"), 1596);
    m_btnTlac = MakeButton(this, QStringLiteral("&Tlač"), 1574);
    m_btnUkazka = MakeButton(this, QStringLiteral("&Ukážka"), 1558);
    QPushButton* ok = MakeButton(this, QStringLiteral("OK"), 1);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    QPushButton* cancel = MakeButton(this, QStringLiteral("Zrušiť"), 2);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    // A hidden placeholder: OnInitDialog passes its id 1575 to CreateFromStatic for the HTML
    // control used in printing.
    auto* browserPlace = NewStatic(this, 1575);
    browserPlace->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Group(this, "Číslo", m_lblCislo), 1);
    top->addWidget(Group(this, "Vystavené", m_lblDatum), 1);
    top->addWidget(Group(this, "Vyhotovil", m_cbVyhotovil), 2);
    auto* parties = new QHBoxLayout;
    parties->addWidget(PartyGroup(this, "Prijaté od", m_editPrijate,
                                  {m_editPrijateIco, m_editPrijateDic, m_editPrijateIcdph}));
    parties->addWidget(PartyGroup(this, "Kancelária", m_editKancelaria,
                                  {m_editKancelariaIco, m_editKancelariaDic, m_editKancelariaIcdph}));
    auto* amounts = new QGroupBox(QStringLiteral("Suna - Sk"), this);
    auto* amountGrid = new QGridLayout(amounts);
    const std::pair<const char*, QWidget*> amountRows[] = {
        {"Bez DPH:", m_lblBezDph}, {"DPH [%]:", m_cbDph}, {"S DPH:", m_lblSDph}};
    // The amounts share one row: pair i takes columns 2i and 2i + 1, so the rate (i = 1) sits in
    // columns 2 and 3.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(amountRows[i].first), amounts);
        label->setBuddy(amountRows[i].second);
        amountGrid->addWidget(label, 0, i * 2);
        amountGrid->addWidget(amountRows[i].second, 0, i * 2 + 1);
        amountGrid->setColumnStretch(i * 2 + 1, 1);
    }
    auto* texts = new QGridLayout;
    const std::pair<const char*, QWidget*> textRows[] = {{"Slovom:", m_editSlovom}, {"Účel:", m_editUcel}};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(textRows[i].first), this);
        label->setBuddy(textRows[i].second);
        texts->addWidget(label, i, 0);
        texts->addWidget(textRows[i].second, i, 1);
    }
    // The template with the print buttons under the voucher.
    auto* print = new QHBoxLayout;
    auto* vzorLabel = new QLabel(QStringLiteral("&Vzor:"), this);
    vzorLabel->setBuddy(m_cbVzor);
    print->addWidget(vzorLabel);
    print->addWidget(m_cbVzor, 1);
    for (QPushButton* button : {m_btnTlac, m_btnUkazka, m_btnStranka})
        print->addWidget(button);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addLayout(parties);
    left->addWidget(amounts);
    left->addLayout(texts);
    left->addLayout(print);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The shipped template's name shows whole.
    m_cbVzor->setMinimumWidth(
        m_cbVzor->fontMetrics().horizontalAdvance(QStringLiteral("Príjmový pokladničný doklad")) +
        DialogUnits(this, 24, 0).width());
    m_editPrijate->setMinimumWidth(DialogUnits(this, 140, 0).width());
    m_editKancelaria->setMinimumWidth(DialogUnits(this, 140, 0).width());
    for (QPlainTextEdit* edit : {m_editPrijate, m_editKancelaria})
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);

    connect(ok, &QPushButton::clicked, this, &CPPDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CPPDlg::reject);
    connect(m_btnTlac, &QPushButton::clicked, this, &CPPDlg::OnPrint);
    connect(m_btnUkazka, &QPushButton::clicked, this, &CPPDlg::OnPreview);
    connect(m_btnStranka, &QPushButton::clicked, this, &CPPDlg::OnPageSetup);
    // Both signals come from the user only, so text that the program puts into the box does not
    // recalculate the net amount.
    connect(m_cbDph, &QComboBox::activated, this, &CPPDlg::OnVatPicked);
    connect(m_cbDph->lineEdit(), &QLineEdit::textEdited, this, &CPPDlg::OnVatTyped);
}

CPPDlg::~CPPDlg() = default;

// ---- numbering ----

QString CPPDlg::NewReceipt(const ReceiptRequest& receipt, bool bNew)
{
    // Set anew for each run: an m_bIssued left from an earlier voucher would let the next new
    // number pass without moving the counter.
    m_bNew = bNew;
    m_bIssued = false;
    if (bNew) {
        try {
            m_numbering.Open(m_doc.m_dataSource);
        } catch (const CAppError& e) {
            ShowErrorBox(parentWidget(), e.Description(), kSource, __LINE__);
            return QString();
        }
        // The number is reserved before the dialog is shown, so messages go over the parent, and
        // without a number the dialog does not open.
        if (!ReserveNumber(parentWidget()))
            return QString();
        m_strCislo = m_numbering.Number();
    } else {
        m_strCislo = receipt.strCislo;
    }
    m_strDatum = CellFormat::DateFourDigitYear(receipt.dtDatum, !receipt.bDatumValid);
    // texts has a fixed order: entries 0 to 3 are the payer's text, IČO, DIČ and IČ DPH, entries 4
    // to 7 the same for the office.
    m_strPrijate = receipt.texts[0];
    m_strPrijateIco = receipt.texts[1];
    m_strPrijateDic = receipt.texts[2];
    m_strPrijateIcdph = receipt.texts[3];
    m_strKancelaria = receipt.texts[4];
    m_strKancelariaIco = receipt.texts[5];
    m_strKancelariaDic = receipt.texts[6];
    m_strKancelariaIcdph = receipt.texts[7];
    m_nVyhotovil = receipt.nSelection;
    m_dSuma = receipt.dSuma;
    // With the rate at 0 the net text starts as a copy of the total. The trailing space keeps the
    // right-aligned figure off the edge; MergeReceipt trims it before reading the number.
    m_dSadzba = 0;
    m_strSDph = AmountText(m_dSuma) + QLatin1Char(' ');
    m_strBezDph = m_strSDph;
    DoModal();
    // The series is free again whatever the end.
    m_numbering.Release();
    if (!bNew)
        return m_strCislo;
    // A voucher issued by a print counts even when the dialog was then cancelled, because its
    // number is spent. So m_bIssued decides, not the result of DoModal.
    return m_bIssued ? m_strCislo : QString();
}

// Tries until the row is reserved or the user gives up. Only a lock conflict is offered for
// another try, since the other holder may let go; a missing row or another error ends with a
// message and false.
bool CPPDlg::ReserveNumber(QWidget* owner)
{
    for (;;) {
        try {
            if (m_numbering.Reserve())
                return true;
            Messages().Show(owner,
                            FormatC(QStringLiteral("Problém s číslovaním príjmových pokladničných dokladov  "
                                                   "\n\nSúbor: (%s / %d)  "),
                                    {QString::fromLatin1(kSource), __LINE__}),
                            AppTitle(), mb::OK | mb::ICONERROR);
            return false;
        } catch (const CAppError& e) {
            if (!e.IsLockConflict()) {
                ShowErrorBox(owner, e.Description(), kSource, __LINE__);
                return false;
            }
            // No is the default button, so a hasty Enter does not retry. After Yes the loop simply
            // calls Reserve again.
            if (AppMessageBox(owner,
                              QStringLiteral("Zápis nového príjmového pokladničného dokladu je uzamknutý.  "
                                             "\r\n\r\nOpakovať pokus o zápis?  "),
                              AppTitle(), mb::YESNO | mb::DEFBUTTON2) != mb::IDYES)
                return false;
        }
    }
}

bool CPPDlg::Issue()
{
    // An existing block's number moves no counter, and a print followed by OK, or a second print,
    // must not spend a second number.
    if (!m_bNew || m_bIssued)
        return true;
    // When nothing is held, for instance after a Renumber that got no number, there is nothing to
    // issue and a new reservation follows directly.
    if (m_numbering.IsHeld()) {
        try {
            m_numbering.Issue();
            m_bIssued = true;
            return true;
        } catch (const CAppError& e) {
            // Still held (the data file busy, say): the same number next time.
            if (m_numbering.IsHeld()) {
                ShowErrorBox(this, e.Description(), kSource, __LINE__);
                return false;
            }
            // The series lost (another program took it, or issued the number):
            // no fault of the program, and what was typed stays for the new number.
            ShowAppMessage(e.Description() +
                               QStringLiteral("  \r\n\r\nDialóg teraz ukáže ďalšie voľné číslo dokladu; "
                                              "skontrolujte ho a potvrďte tlačidlom OK.  "),
                           mb::OK | mb::ICONWARNING, this);
        }
    }
    // What the next OK issues is shown first, never issued unseen.
    Renumber();
    // False even when a new number was found, so OK leaves the dialog open and the user sees the
    // number before it is spent.
    return false;
}

void CPPDlg::Renumber()
{
    // The member changes together with the label, because MergeReceipt prints the member and
    // NewReceipt returns it.
    m_strCislo = ReserveNumber(this) ? m_numbering.Number() : QString();
    m_lblCislo->setText(m_strCislo);
}

// ---- the dialog ----

bool CPPDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cbDph->view()->setMinimumWidth(110);
    // The empty box stands for the rate 0 set by NewReceipt. With m_bDph zero the box is disabled,
    // so net and total stay equal.
    m_cbDph->setEditText(QString());
    m_cbDph->setEnabled(m_doc.m_bDph != 0);
    m_boldFont = m_lblCislo->font();
    m_boldFont.setBold(true);
    for (QLabel* label : {m_lblCislo, m_lblDatum, m_lblBezDph, m_lblSDph})
        label->setFont(m_boldFont);
    m_cbVyhotovil->SelectID(m_nVyhotovil);
    // OnOK stores -1 when no template was chosen; that fails the range test and leaves the box
    // without a selection.
    const int remembered = ReadIniInt(kSection, kIniKey, 0, m_doc.IniPath());
    // A position beyond the list leaves the choice to the user.
    if (remembered >= 0 && remembered < m_cbVzor->count())
        m_cbVzor->SetCurSel(remembered);
    else
        m_cbVzor->setCurrentIndex(-1);
    // m_html is null until this point, so printing and page setup need the opened dialog.
    m_html = new CHtmlCtrl(this);
    m_html->CreateFromStatic(1575, this, false);
    m_html->WriteHtml(QStringLiteral("<html><body></body></html>"));
    adjustSize();
    return true;
}

void CPPDlg::DoDataExchange(CDataExchange* pDX)
{
    // Number, date and amounts only go out to their labels and are not read back; code that
    // changes these members later must set the label itself, as Renumber and UpdateNet do.
    const bool save = pDX->m_bSaveAndValidate;
    if (!save) {
        m_lblCislo->setText(m_strCislo);
        m_lblDatum->setText(m_strDatum);
        m_lblBezDph->setText(m_strBezDph);
        m_lblSDph->setText(m_strSDph);
    }
    DDX_Control(pDX, *m_cbVyhotovil);
    DDX_Control(pDX, *m_cbDph);
    DDX_Control(pDX, *m_cbVzor);
    const std::pair<QWidget*, QString*> texts[] = {
        {m_editPrijate, &m_strPrijate},
        {m_editPrijateIco, &m_strPrijateIco},
        {m_editPrijateDic, &m_strPrijateDic},
        {m_editPrijateIcdph, &m_strPrijateIcdph},
        {m_editKancelaria, &m_strKancelaria},
        {m_editKancelariaIco, &m_strKancelariaIco},
        {m_editKancelariaDic, &m_strKancelariaDic},
        {m_editKancelariaIcdph, &m_strKancelariaIcdph},
        {m_editSlovom, &m_strSlovom},
        {m_editUcel, &m_strUcel},
    };
    for (const auto& [control, value] : texts)
        DDX_Text(pDX, control, *value);
    if (save)
        m_nVyhotovil = static_cast<int>(m_cbVyhotovil->m_nID);
}

void CPPDlg::OnOK()
{
    // The order matters: the fields are read and checked before a number is spent, and the
    // template choice is stored only once the voucher is issued. It is stored as m_nID, which
    // LoadTemplate also uses as a position.
    if (!UpdateData(true))
        return;
    // A voucher not yet issued by a print is issued now; a failure keeps the dialog open.
    if (!Issue())
        return;
    WriteIniInt(kSection, kIniKey, m_cbVzor->currentIndex() >= 0 ? int(m_cbVzor->m_nID) : -1,
                m_doc.IniPath());
    EndDialog(mb::IDOK);
}

// ---- the VAT rate ----

void CPPDlg::UpdateNet()
{
    // The net is total * 100 / (rate + 100): a total of 119 at 19 % gives 11900 / 119 = 100. A
    // typed rate of -100 would divide by zero, so question marks are shown instead.
    if (m_dSadzba + 100 == 0)
        m_strBezDph = QStringLiteral("??? ");
    else
        m_strBezDph = AmountText(RoundTo(m_dSuma * 100 / (m_dSadzba + 100), 1)) + QLatin1Char(' ');
    m_lblBezDph->setText(m_strBezDph);
}

void CPPDlg::OnVatPicked(int index)
{
    if (index < 0)
        return;
    // The box then writes the rate itself into its edit part.
    m_dSadzba = m_cbDph->RateAt(index);
    UpdateNet();
}

void CPPDlg::OnVatTyped(const QString& text)
{
    // Runs at each keystroke: typing 19 calculates first with 1, then with 19. A cleared box
    // counts as 0, which brings the net back to the total.
    m_dSadzba = LeadingNumber(text);
    UpdateNet();
}

// ---- template and print ----

bool CPPDlg::LoadTemplate()
{
    // m_nID serves as the index into m_entries, so it is checked against the size of that list and
    // not only for a selection.
    const long index = m_cbVzor->m_nID;
    if (m_cbVzor->currentIndex() < 0 || index < 0 || index >= long(m_cbVzor->m_entries.size()))
        return false;
    const QString file = m_cbVzor->m_entries[size_t(index)].strSubor;
    const std::optional<QString> text = ReadReportTemplate(this, m_doc.m_strAppDir, file);
    if (!text)
        return false;
    // The same marker stands before and after the block, so it is listed twice; two cuts give
    // three parts. The members change only after the whole cut has succeeded.
    const QString markers[] = {ReportBlockMarker(1), ReportBlockMarker(1)};
    const std::optional<QStringList> parts = CutReportTemplate(this, file, *text, markers);
    if (!parts)
        return false;
    m_strHead = parts->at(0);
    m_strBlock = parts->at(1);
    m_strTail = parts->at(2);
    return true;
}

QString CPPDlg::MergeReceipt()
{
    // Print and preview run without OK, so what is typed at the moment is fetched first.
    UpdateData(true);
    // The VAT is the difference of the two amounts as shown, so the printed figures agree: 119
    // with VAT and 100 without it give 19.
    const double withVat = AtofC(m_strSDph.trimmed());
    const double withoutVat = AtofC(m_strBezDph.trimmed());
    const QString vyhotovil = m_cbVyhotovil->m_nID != 0 ? m_cbVyhotovil->m_strText : QString();
    // #SUMA# takes the amount without VAT, #SUMA_S_DPH# the total, #SDPH# the rate with a percent
    // sign and #DPH# the VAT amount. The # at both ends keeps a short name from matching inside a
    // longer one.
    const ReportValue values[] = {
        {QStringLiteral("#KANCELARIA_ICDPH#"), ReportText(m_strKancelariaIcdph, false)},
        {QStringLiteral("#KANCELARIA_ICO#"), ReportText(m_strKancelariaIco, false)},
        {QStringLiteral("#KANCELARIA_DIC#"), ReportText(m_strKancelariaDic, false)},
        {QStringLiteral("#KANCELARIA#"), ReportText(m_strKancelaria)},
        {QStringLiteral("#CISLO#"), ReportText(m_strCislo, false)},
        {QStringLiteral("#DATUM#"), ReportText(m_strDatum, false)},
        {QStringLiteral("#PRIJATE_ICDPH#"), ReportText(m_strPrijateIcdph, false)},
        {QStringLiteral("#PRIJATE_ICO#"), ReportText(m_strPrijateIco, false)},
        {QStringLiteral("#PRIJATE_DIC#"), ReportText(m_strPrijateDic, false)},
        {QStringLiteral("#PRIJATE#"), ReportText(m_strPrijate)},
        {QStringLiteral("#SUMA_S_DPH#"), ReportText(m_strSDph, false)},
        {QStringLiteral("#SUMA#"), ReportText(m_strBezDph, false)},
        {QStringLiteral("#SDPH#"), ReportText(FormatAmount(m_dSadzba) + QLatin1Char('%'), false)},
        {QStringLiteral("#DPH#"), AmountText(withVat - withoutVat)},
        {QStringLiteral("#SLOVOM#"), ReportText(m_strSlovom, false)},
        {QStringLiteral("#UCEL#"), ReportText(m_strUcel, false)},
        {QStringLiteral("#VYHOTOVIL#"), ReportText(vyhotovil, false)},
    };
    const QString block = FillPlaceholders(m_strBlock, values);
    return m_strHead + block + block + m_strTail;
}

void CPPDlg::OnPrint()
{
    // The template is loaded before the print dialog opens, so an unusable one costs no number.
    if (!LoadTemplate())
        return;
    // A new voucher is issued once the print dialog was confirmed.
    m_html->ExecPrint([this] {
        // Issue comes before the merge, so the page carries a number already spent; when it fails,
        // no page is written.
        if (!Issue())
            return false;
        m_html->WriteHtml(MergeReceipt());
        return true;
    });
}

void CPPDlg::OnPreview()
{
    // The preview does not call Issue: it may show a number that is only reserved, and cancelling
    // afterwards leaves the counter where it was.
    if (!LoadTemplate())
        return;
    OpenReport(this, MergeReceipt());
}

void CPPDlg::OnPageSetup()
{
    m_html->ExecPageSetup();
}
