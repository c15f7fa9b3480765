/*
 * Builds the password prompt in code and hands the entry to its caller. The constructor lays out
 * the widgets with the message line hidden; OnInitDialog fills that line from m_strHlasenie, so
 * the caller sets it before the dialog starts. DoDataExchange moves the password between the field
 * and m_strHeslo; nothing here compares it with a stored one.
 */
#include "core/LoginDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Every typed letter becomes lower case, as stored passwords are.
class CLowerCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // The line edit takes over what is written back to `input`, so the field itself holds the
    // lower-case text: "AbC1" becomes "abc1". Acceptable for every input means that no key is
    // refused and an empty password does not block OK.
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

} // namespace

CLoginDlg::CLoginDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Vestoria"));
    setObjectName(QStringLiteral("IDD_LOGIN"));

    m_title = new QLabel(QStringLiteral("Program Vestoria"), this);
    m_title->setObjectName(QStringLiteral("1003"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(27);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_title->setPalette(pal);
    m_title->setAlignment(Qt::AlignCenter);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* group = new QGroupBox(QStringLiteral("Prihlásenie"), this);
    auto* icon = new QLabel(group);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* label = new QLabel(QStringLiteral("Heslo"), group);
    m_editHeslo = new QLineEdit(group);
    m_editHeslo->setObjectName(QStringLiteral("1001"));
    m_editHeslo->setEchoMode(QLineEdit::Password);
    m_editHeslo->setMaxLength(20);
    // setValidator takes no ownership; the field is passed as parent so that the validator is
    // deleted with it.
    m_editHeslo->setValidator(new CLowerCaseValidator(m_editHeslo));
    QPalette editPal = m_editHeslo->palette();
    editPal.setColor(QPalette::Base, QColor(255, 255, 0));
    m_editHeslo->setPalette(editPal);
    label->setBuddy(m_editHeslo);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(label);
    row->addWidget(m_editHeslo, 1);
    m_message = new QLabel(group);
    m_message->setObjectName(QStringLiteral("Hlasenie"));
    m_message->setAlignment(Qt::AlignCenter);
    QPalette messagePal = m_message->palette();
    messagePal.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_message->setPalette(messagePal);
    m_message->hide();
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(row);
    groupLayout->addWidget(m_message);

    QDialogButtonBox* buttons = NewOkCancelBox(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(line);
    layout->addWidget(group);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

bool CLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_message->setText(m_strHlasenie);
    // A hidden label takes no room in the layout, so a prompt without a message shows no gap under
    // the field.
    m_message->setVisible(!m_strHlasenie.isEmpty());
    m_editHeslo->setFocus();
    return true;
}

void CLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    // On the save pass the text is also cut to 20 characters, the limit setMaxLength puts on the
    // field. The two go together: with only the field raised to 25, a 25-character entry would
    // lose its last five without a word.
    DDX_Text(pDX, m_editHeslo, m_strHeslo);
    if (pDX->m_bSaveAndValidate)
        m_strHeslo = m_strHeslo.left(20);
}
