/*
 * Lets the user edit one counter's prefix, number, postfix and year. The constructor builds the
 * four edits and starts the year at the current one, OnInitDialog puts the caller's title on the
 * window, and DoDataExchange carries the values between the edits and the public members in both
 * directions. A caller therefore fills the members before the dialog opens and reads them after it
 * was accepted.
 */
#include "core/DokladDlg.h"

#include "core/Utilities.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The pattern also matches an empty text, so a cleared number reaches DoDataExchange and is
// handled there. The edit owns the validator, so the two are freed together.
QLineEdit* MakeEdit(QWidget* parent, const char* id, int maxLength, bool digitsOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setMaxLength(maxLength);
    if (digitsOnly)
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

} // namespace

CDokladDlg::CDokladDlg(const QString& title, QWidget* parent) : CDialog(parent), m_strTitle(title)
{
    setObjectName(QStringLiteral("IDD_DOKLAD"));
    m_nRok = QDate::currentDate().year();

    m_editPrefix = MakeEdit(this, "1146", 30, false);
    // Nine digits keep every number within the counter's 32 bits.
    m_editCislo = MakeEdit(this, "1117", 9, true);
    m_editPostfix = MakeEdit(this, "1202", 30, false);
    m_editRok = MakeEdit(this, "1046", 4, true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Prefix :"), m_editPrefix);
    form->addRow(QStringLiteral("Číslo :"), m_editCislo);
    form->addRow(QStringLiteral("Postfix :"), m_editPostfix);
    form->addRow(QStringLiteral("Rok :"), m_editRok);

    QDialogButtonBox* buttons = NewOkCancelBox(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

bool CDokladDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(m_strTitle);
    return true;
}

void CDokladDlg::DoDataExchange(CDataExchange* pDX)
{
    const QString notNumber = QStringLiteral("Prosím zadajte číslo.  ");
    DDX_Text(pDX, m_editPostfix, m_strPostfix);
    // After a save the member holds at most 30 characters, the same limit the edit has. The prefix
    // below keeps the same rule.
    if (pDX->m_bSaveAndValidate)
        m_strPostfix = m_strPostfix.left(30);
    DDX_Long(pDX, m_editCislo, m_strCisloText, m_nCislo, EmptyInt::Empty, notNumber);
    DDX_Text(pDX, m_editPrefix, m_strPrefix);
    if (pDX->m_bSaveAndValidate)
        m_strPrefix = m_strPrefix.left(30);
    DDX_Int(pDX, m_editRok, m_strRokText, m_nRok, EmptyInt::Empty, notNumber);
}
