/*
 * Shows a message with a cancel button and polls a callback until it returns 0 or more or the user
 * gives up. Run stores the callback and its argument and opens the dialog modally, OnInitDialog
 * starts the timer, and OnTimer asks the callback. The callback runs on the window's own thread,
 * so a slow one blocks the window.
 */
#include "controls/WaitDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPollMs = 500;

} // namespace

CWaitDlg::CWaitDlg(QWidget* pParent) : CDialog(pParent)
{
    setWindowTitle(QStringLiteral("Čakajte prosím..."));
    setObjectName(QStringLiteral("195"));
    auto* layout = new QVBoxLayout(this);
    m_pText = new QLabel(this);
    m_pText->setObjectName(QStringLiteral("1244"));
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setWordWrap(true);
    const QFontMetrics fm(font());
    m_pText->setMinimumSize(fm.averageCharWidth() * 36, fm.lineSpacing() * 2);
    layout->addWidget(m_pText, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &CWaitDlg::reject);
    layout->addWidget(buttons);

    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kPollMs);
    connect(m_pTimer, &QTimer::timeout, this, &CWaitDlg::OnTimer);

    // Qt keeps override cursors on a stack, so this call needs exactly the one restore in the
    // destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitDlg::~CWaitDlg()
{
    QApplication::restoreOverrideCursor();
}

int CWaitDlg::Run(Callback pfnCallback, void* pArg)
{
    m_pfnCallback = pfnCallback;
    m_pArg = pArg;
    return DoModal();
}

void CWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_pText, m_strText);
}

bool CWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pTimer->start();
    return true;
}

void CWaitDlg::OnTimer()
{
    if (!m_pfnCallback || !isVisible()) {
        m_pTimer->stop();
        return;
    }
    // Not asked again while an answer is pending (the callback may show a box).
    m_pTimer->stop();
    if (m_pfnCallback(m_pArg) >= 0) {
        OnOK();
        return;
    }
    // The user may have cancelled while the callback ran; a closed box must not start polling
    // again.
    if (isVisible())
        m_pTimer->start();
}
