/*
 * Edits three basic invoicing settings: the VAT tick, the days to the due date and the minutes of
 * a billing unit. DoDataExchange moves them between the controls and the public members and checks
 * their ranges; OnOK runs it first, then offers the checked values to m_onSave, and closes the
 * dialog only when both succeed.
 */
#include "core/HodIntervalDlg.h"

#include "core/Utilities.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <climits>

namespace {

// A whole number in an edit: blanks around it and a sign are allowed, nothing
// else; anything that is not one keeps the dialog open.
void DDX_TextInt(CDataExchange* pDX, QLineEdit* edit, int& value)
{
    // When loading, this text fills the edit; when saving, the edit's content replaces it.
    QString text = QString::number(value);
    DDX_Text(pDX, edit, text);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Parsing in 64 bits first lets a number such as 3000000000 be refused instead of wrapping
    // into an int. An empty edit is no number either and gets the same message.
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < INT_MIN || n > INT_MAX) {
        Messages().Show(pDX->m_pDlgWnd, QStringLiteral("Please enter an integer."), AppTitle(),
                        mb::OK | mb::ICONWARNING);
        pDX->Fail();
    }
    value = static_cast<int>(n);
}

QLineEdit* DigitsEdit(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // Nine digits reach exactly the upper end of kSplatnost, 999999999.
    edit->setMaxLength(9);
    edit->setMaximumWidth(70);
    return edit;
}

} // namespace

CHodIntervalDlg::CHodIntervalDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Základné nastavenie"));
    setObjectName(QStringLiteral("IDD_HODINTERVAL"));

    // The tick stands to the right of its text.
    m_checkDph = new QCheckBox(QStringLiteral("Plátca DPH:"), this);
    m_checkDph->setObjectName(QStringLiteral("1543"));
    m_checkDph->setLayoutDirection(Qt::RightToLeft);
    m_editSplatnost = DigitsEdit(this, "1559");
    m_editDelenie = DigitsEdit(this, "1529");

    auto* grid = new QGridLayout;
    // The box runs right to left, which would mirror AlignLeft to the right edge; AlignAbsolute
    // keeps it at the left.
    grid->addWidget(m_checkDph, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignAbsolute);
    AddLabelledRow(grid, 1, QStringLiteral("Splatnosť faktúr:"), m_editSplatnost);
    AddLabelledRow(grid, 2, QStringLiteral("Časový interval pre výpočet\nhodinovej odmeny:"), m_editDelenie);
    grid->addWidget(new QLabel(QStringLiteral("min."), this), 2, 2);
    // An empty column takes the spare width, so the fields stay beside their labels.
    grid->setColumnStretch(3, 1);

    QDialogButtonBox* buttons = NewOkCancelBox(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void CHodIntervalDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, m_checkDph, m_bPlatcaDph);
    DDX_TextInt(pDX, m_editSplatnost, m_nSplatnost);
    DDV_IntRange(pDX, m_nSplatnost, kSplatnost.nMin, kSplatnost.nMax, QString());
    DDX_TextInt(pDX, m_editDelenie, m_nDelenieHodiny);
    // The edit admits digits only, yet 0 or 61 can still be typed; the range 1 to 60 refuses them.
    DDV_IntRange(pDX, m_nDelenieHodiny, kDelenieHodiny.nMin, kDelenieHodiny.nMax, QString());
}

void CHodIntervalDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // The callback reads the members, so it must come after UpdateData has filled them. Without a
    // callback the dialog simply closes.
    if (m_onSave && !m_onSave(*this))
        return;
    EndDialog(mb::IDOK);
}
