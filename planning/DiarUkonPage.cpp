/*
 * Edits one act, its name, place, description, flags and money, and computes its length and hourly
 * fee. Setup fills the boxes and puts the case's default fees into the value members; Exchange
 * then moves members to controls or back, so Setup has to come before the values are shown.
 * Nothing reads the VAT rate back there, since the box's signals keep m_dDph current. AgreeFee
 * stores a fee text and a length, by which RecomputeFee chooses between that text and the terms'
 * price.
 */
#include "planning/DiarUkonPage.h"

#include "cases/CaseFeeTerms.h"
#include "codelists/DphBox.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "planning/ActSpan.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cmath>

namespace {

constexpr const char* kSource = "DiarUkonPage";
constexpr int kMaxName = 100;
constexpr int kMaxPopis = 1022;
constexpr int kMaxPodla = 50; // the width of its column
const char* const kNotNumber = "Prosím zadajte číslo.  ";

QLineEdit* NewEdit(int id, QWidget* parent, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLabel* NewLabel(int id, const char* text, QWidget* parent, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    if (id)
        label->setObjectName(QString::number(id));
    return label;
}

} // namespace

long ActDurationMinutes(double start, double end)
{
    if (std::isnan(start) || std::isnan(end))
        return 0;
    // Half a second up keeps a whole minute from losing itself in the day fraction.
    return static_cast<long>((ActSpan(start, end) + 0.5 / 86400.0) * 1440.0);
}

double HourlyFee(const CaseFeeTerms& terms, long minutes)
{
    const int step = terms.nMinutes;
    // Rounds up to whole steps in integer arithmetic. With a step of 15 and an hourly amount of
    // 100, 50 minutes give (50 + 14) / 15 = 4 steps, and 4 * 15 * 100 / 60 = 100. Zero minutes
    // give no step, and a step of zero or less never reaches the division.
    const long units = step > 0 ? (minutes + step - 1) / step : 0;
    return RoundTo(static_cast<double>(units) * step * terms.dAmount / 60.0, 2);
}

QString FormatVatRate(double rate)
{
    return rate == 0 ? QString() : FormatAmount(rate);
}

CDiarUkonPage::CDiarUkonPage(QWidget* parent) : CPageDlg(parent)
{
    KeepKeys(KeepEnter);
    m_boxNazov = new QComboBox(this);
    m_boxNazov->setObjectName(QStringLiteral("1194"));
    m_boxNazov->setEditable(true);
    // Enter in the editable box must not add the typed name to the list, which holds the names of
    // Diar_nazov.
    m_boxNazov->setInsertPolicy(QComboBox::NoInsert);
    m_boxNazov->lineEdit()->setMaxLength(kMaxName);
    m_editMiesto = NewEdit(1195, this, kMaxName);
    m_editPopis = new QPlainTextEdit(this);
    m_editPopis->setObjectName(QStringLiteral("1442"));
    m_editPopis->setTabChangesFocus(true);
    // A plain text edit has no length limit of its own, so longer text is cut here. Setting the
    // cut text raises textChanged again, but the nested call finds it within the limit and stops.
    // The cursor is moved because setPlainText leaves it at the start.
    connect(m_editPopis, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editPopis->toPlainText();
        if (text.size() > kMaxPopis) {
            m_editPopis->setPlainText(text.left(kMaxPopis));
            m_editPopis->moveCursor(QTextCursor::End);
        }
    });
    m_chkFakturovat = new QCheckBox(QStringLiteral("Faktúrovať"), this);
    m_chkFakturovat->setObjectName(QStringLiteral("1469"));
    m_chkDolezite = new QCheckBox(QStringLiteral("Dôležité"), this);
    m_chkDolezite->setObjectName(QStringLiteral("1196"));
    m_editOdmena = NewEdit(1470, this, 20);
    m_editPodla = NewEdit(1471, this, kMaxPodla);
    m_editRezia = NewEdit(1475, this, 20);
    m_boxDph = new CDphBox(this);
    m_boxDph->setObjectName(QStringLiteral("1401"));
    m_boxDph->setEditable(true);
    m_boxDph->setInsertPolicy(QComboBox::NoInsert);
    m_boxDph->view()->setMinimumWidth(110);

    m_labels[0] = NewLabel(1474, "Odmena:", this);
    m_labels[1] = NewLabel(1473, "Podľa:", this);
    m_labels[2] = NewLabel(1472, "Rež. p.[Sk]:", this);
    m_labels[3] = NewLabel(1476, "Sadzba DPH [%]:", this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(NewLabel(0, "&Názov:", this, m_boxNazov), 0, 0);
    grid->addWidget(m_boxNazov, 0, 1, 1, 3);
    grid->addWidget(NewLabel(0, "Miesto:", this, m_editMiesto), 1, 0);
    grid->addWidget(m_editMiesto, 1, 1, 1, 3);
    grid->addWidget(NewLabel(0, "&Popis:", this, m_editPopis), 2, 0, Qt::AlignTop);
    grid->addWidget(m_editPopis, 2, 1, 1, 3);
    grid->addWidget(m_labels[0], 3, 0);
    grid->addWidget(m_editOdmena, 3, 1);
    grid->addWidget(m_labels[1], 3, 2);
    grid->addWidget(m_editPodla, 3, 3);
    grid->addWidget(m_labels[2], 4, 0);
    grid->addWidget(m_editRezia, 4, 1);
    grid->addWidget(m_labels[3], 4, 2);
    grid->addWidget(m_boxDph, 4, 3);
    grid->addWidget(m_chkFakturovat, 5, 1);
    grid->addWidget(m_chkDolezite, 5, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The callback and its owner are looked up at each change, so the owner may set them after
    // construction; until then changes go nowhere.
    auto nameChanged = [this](const QString& text) {
        if (m_pfnNameChanged)
            m_pfnNameChanged(m_pOwner, text);
    };
    connect(m_boxNazov, &QComboBox::editTextChanged, this, nameChanged);
    connect(m_boxDph, &QComboBox::activated, this, [this](int index) {
        m_dDph = m_boxDph->RateAt(index);
        // The box finishes its own text first; the rate is written after it.
        QMetaObject::invokeMethod(
            this, [this] { ShowVat(); }, Qt::QueuedConnection);
    });
    connect(m_boxDph, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // The number at the start of the text, 0 when there is none.
        QString number;
        for (QChar c : text.trimmed()) {
            if (!c.isDigit() && c != u'.' && c != u',')
                break;
            number += c == u',' ? u'.' : c;
        }
        bool ok = false;
        const double rate = number.toDouble(&ok);
        m_dDph = ok ? rate : 0;
    });
}

QString CDiarUkonPage::CurrentName() const
{
    return m_boxNazov->currentText();
}

void CDiarUkonPage::LockLinked()
{
    // An empty name stays editable, so an unnamed linked item can still be given one. This looks
    // at the text in the box, so the values must be shown before the lock.
    if (!CurrentName().isEmpty())
        m_boxNazov->setEnabled(false);
    m_editMiesto->setEnabled(false);
    m_editPopis->setEnabled(false);
    m_chkDolezite->setEnabled(false);
}

void CDiarUkonPage::ShowVat()
{
    // Without the blocker the new text would go through the editTextChanged handler, and the rate
    // parsed from the formatted text would replace the exact one in m_dDph.
    const QSignalBlocker block(m_boxDph);
    m_boxDph->setEditText(FormatVatRate(m_dDph));
}

void CDiarUkonPage::Setup(CTessaroDoc& doc, bool feeRight, const CaseFeeTerms* feeDefaults)
{
    const bool vatPayer = doc.m_bDph != 0;
    CDataExchange dx(this, false);
    DDX_Control(&dx, *m_boxDph);
    // setCurrentIndex does not raise activated, so the rate has to be fetched here as well. The
    // count is tested because entry 1 is the one chosen.
    if (vatPayer && m_bFeeDefaults && m_boxDph->count() > 1) {
        m_boxDph->setCurrentIndex(1);
        m_dDph = m_boxDph->RateAt(1);
    }
    m_boxDph->setEnabled(vatPayer);

    {
        // Clearing the box also clears its edit text, so the name is kept aside and put back after
        // the fill. The blocker hides both changes from the owner's name callback. If the query
        // fails, the user sees the error, and the entries read so far and the name stay.
        const QSignalBlocker block(m_boxNazov);
        const QString name = m_boxNazov->currentText();
        m_boxNazov->clear();
        {
            try {
                CCommand cmd(doc.m_session);
                cmd.Prepare(QStringLiteral("SELECT ID, Nazov FROM Diar_nazov ORDER BY Nazov"),
                            CCommand::kReadOnly);
                while (cmd.Step())
                    m_boxNazov->addItem(cmd.Value(1).toString());
            } catch (const CAppError& e) {
                ShowErrorBox(this, e.Description(), kSource, __LINE__);
            }
        }
        m_boxNazov->setEditText(name);
    }

    // Only the members change here; the edits show them at the next exchange. With a kind other
    // than 0 the basis takes the terms' text and the fee is left as it was; kind 0 brings both the
    // tariff's text and its amount.
    if (feeDefaults && m_bCaseOwner && m_bFeeDefaults) {
        m_dRezia = feeDefaults->dOverhead;
        if (feeDefaults->nKind != 0) {
            m_strPodla = feeDefaults->strText;
        } else {
            m_strPodla = feeDefaults->strTariffText;
            m_dOdmena = feeDefaults->dTariff;
        }
    }
    m_dOdmena = RoundTo(m_dOdmena, 2);

    // Hidden fields still take part in Exchange, so the money of an act survives a save by a user
    // without the fee right.
    for (QWidget* w : std::initializer_list<QWidget*>{m_labels[0], m_labels[1], m_labels[2], m_labels[3],
                                                      m_editOdmena, m_editPodla, m_editRezia, m_boxDph})
        w->setVisible(feeRight);
    m_chkFakturovat->setVisible(m_bCaseOwner);
}

bool PricesByTheHour(const CaseFeeTerms& terms, long spisId)
{
    // Zero means no case. It is excluded first, since terms that carry no case id either would
    // otherwise match it.
    return terms.nKind == 1 && spisId != 0 && spisId == terms.nSpisId;
}

void CDiarUkonPage::AgreeFee(long minutes)
{
    // The text is taken from the edit, not from m_dOdmena, so the fee must already be shown when
    // this is called.
    m_strAgreedFee = m_editOdmena->text();
    m_nAgreedMinutes = minutes;
}

void CDiarUkonPage::RecomputeFee(const CaseFeeTerms& terms, long minutes, long spisId)
{
    if (!PricesByTheHour(terms, spisId))
        return;
    // Compared with the agreed length, not the last one shown: an act moved
    // a day by its start and then its end, or lengthened and shortened again,
    // keeps what was agreed for it.
    m_strOdmena = minutes == m_nAgreedMinutes ? m_strAgreedFee : FormatAmount(HourlyFee(terms, minutes));
    // An unchanged fee is not written again, because setText moves the cursor to the end and drops
    // the undo history.
    if (m_editOdmena->text() != m_strOdmena)
        m_editOdmena->setText(m_strOdmena);
}

void CDiarUkonPage::Exchange(CDataExchange* pDX)
{
    // True means from the controls to the members. The other way, the amounts are formatted into
    // their text members first, because the text exchange below works on those and not on the
    // numbers. Showing the name is no change by the user, hence the blocker.
    if (pDX->m_bSaveAndValidate) {
        m_strNazov = m_boxNazov->currentText();
    } else {
        const QSignalBlocker block(m_boxNazov);
        m_boxNazov->setEditText(m_strNazov);
        m_strOdmena = FormatAmount(m_dOdmena);
        m_strRezia = FormatAmount(m_dRezia);
        ShowVat();
    }
    DDX_Text(pDX, m_editMiesto, m_strMiesto);
    DDX_Text(pDX, m_editPopis, m_strPopis);
    DDX_Check(pDX, m_chkFakturovat, m_bFakturovat);
    DDX_Check(pDX, m_chkDolezite, m_bDolezite);
    DDX_Text(pDX, m_editPodla, m_strPodla);
    DDX_Text(pDX, m_editOdmena, m_strOdmena);
    DDX_Text(pDX, m_editRezia, m_strRezia);
    // The numbers are parsed only after the texts have been read. Each edit is prepared just
    // before its own parse, so that a failure concerns the right field.
    if (pDX->m_bSaveAndValidate) {
        pDX->PrepareCtrl(m_editOdmena);
        ParseDoubleField(pDX, m_strOdmena, m_dOdmena, QString::fromUtf8(kNotNumber));
        pDX->PrepareCtrl(m_editRezia);
        ParseDoubleField(pDX, m_strRezia, m_dRezia, QString::fromUtf8(kNotNumber));
    }
}

void CDiarUkonPage::ShowValues()
{
    CDataExchange dx(this, false);
    Exchange(&dx);
}

// ShowValues would format the fee and overhead again from their numeric members and so overwrite
// typed text that has not been read back yet. For that reason only the calendar's fields are
// written, and the name goes in without telling the owner.
void CDiarUkonPage::ShowCalendarValues()
{
    {
        const QSignalBlocker block(m_boxNazov);
        m_boxNazov->setEditText(m_strNazov);
    }
    m_editMiesto->setText(m_strMiesto);
    m_editPopis->setPlainText(m_strPopis);
    m_chkDolezite->setChecked(m_bDolezite != 0);
}
