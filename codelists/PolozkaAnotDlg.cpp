/*
 * Builds the small form for a name and its annotation and moves both texts between the fields and
 * the public strings. Typing in either field leads to OnChangeText, which decides whether OK can
 * be pressed.
 */
#include "codelists/PolozkaAnotDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kMaxAnotacia = 1023;
} // namespace

CPolozkaAnotDlg::CPolozkaAnotDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Položka"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(50);
    m_editAnotacia = new QPlainTextEdit(this);
    m_editAnotacia->setObjectName(QStringLiteral("1193"));
    // Tab leaves the annotation for the next control instead of typing a tab character into it.
    m_editAnotacia->setTabChangesFocus(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Názov"), this), 0, 0);
    layout->addWidget(m_editNazov, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Anotácia"), this), 2, 0);
    layout->addWidget(m_editAnotacia, 3, 0);
    layout->addLayout(NewOkCancelRow(this, &m_btnOk), 4, 0);
    m_btnOk->setEnabled(false);
    resize(DialogUnits(this, 162, 135));

    connect(m_editNazov, &QLineEdit::textChanged, this, [this] { OnChangeText(); });
    connect(m_editAnotacia, &QPlainTextEdit::textChanged, this, [this] {
        // The annotation column holds 1023 characters.
        const QString text = m_editAnotacia->toPlainText();
        if (text.size() > kMaxAnotacia) {
            // Replacing the text raises textChanged again, but that inner call finds 1023
            // characters and does not cut. A text of 1030 loses its last 7, and the cursor, reset
            // by setPlainText, goes back to the end.
            m_editAnotacia->setPlainText(text.left(kMaxAnotacia));
            m_editAnotacia->moveCursor(QTextCursor::End);
        }
        OnChangeText();
    });
}

bool CPolozkaAnotDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An empty name raises no textChanged, so the state is set once here.
    OnChangeText();
    return true;
}

void CPolozkaAnotDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editAnotacia, m_strAnotacia);
    DDX_Text(pDX, m_editNazov, m_strNazov);
}

void CPolozkaAnotDlg::OnChangeText()
{
    m_btnOk->setEnabled(!TrimRight(m_editNazov->text()).isEmpty());
}
