/*
 * Shows one mail in a window, either a draft to finish and send or a stored mail to look at. Each
 * constructor first calls Build, which creates the widgets and wires the buttons the mode needs,
 * and then fills them. OnAdd and OnRemove keep the draft's attachments and the list rows in step,
 * while the typed fields are copied into the draft only by OnOK. OnOK checks the recipients, sends
 * through the session and closes on success; while m_bSending is set, neither it nor OnCancel does
 * anything.
 */
#include "platform/automation/MailComposeDlg.h"

#include "platform/automation/MailSession.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The draft is copied, so the caller's own stays as it was. The session is only pointed to and
// must outlive the dialog.
CMailComposeDlg::CMailComposeDlg(CMailSession& session, const CMailDraft& draft, QWidget* parent)
    : CDialog(parent), m_pSession(&session), m_draft(draft)
{
    Build(false);
    setWindowTitle(QStringLiteral("Nová správa"));
    m_editTo->setText(FormatMailRecipients(m_draft.to));
    m_editSubject->setText(m_draft.strSubject);
    m_editBody->setPlainText(m_draft.strBody);
    for (const CMailAttachmentData& a : m_draft.attachments)
        AddAttachmentRow(a.strName);
}

// m_pSession stays null here, and that is what makes OnOK return at once for a stored mail. The
// item is read only during construction and not kept.
CMailComposeDlg::CMailComposeDlg(const CMailItem& item, QWidget* parent) : CDialog(parent)
{
    Build(true);
    setWindowTitle(item.Subject().isEmpty() ? QStringLiteral("Správa") : item.Subject());
    m_editTo->setText(FormatMailRecipients(item.Recipients()));
    m_editSubject->setText(item.Subject());
    m_editBody->setPlainText(item.Body());
    // Only the names are listed; m_draft.attachments stays empty, as nothing can be removed or
    // sent in this mode.
    for (int i = 0; i < item.AttachmentCount(); ++i)
        AddAttachmentRow(item.AttachmentName(i));
}

void CMailComposeDlg::Build(bool readOnly)
{
    setObjectName(QStringLiteral("MailComposeDlg"));
    auto* grid = new QGridLayout;
    m_editTo = new QLineEdit(this);
    m_editTo->setObjectName(QStringLiteral("To"));
    m_editSubject = new QLineEdit(this);
    m_editSubject->setObjectName(QStringLiteral("Subject"));
    AddLabelledRow(grid, 0, QStringLiteral("&Komu:"), m_editTo);
    AddLabelledRow(grid, 1, QStringLiteral("&Predmet:"), m_editSubject);

    m_editBody = new QPlainTextEdit(this);
    m_editBody->setObjectName(QStringLiteral("Body"));
    m_editBody->setMinimumSize(480, 220);

    m_listAttachments = new QListWidget(this);
    m_listAttachments->setObjectName(QStringLiteral("Attachments"));
    m_listAttachments->setMaximumHeight(90);
    m_btnAdd = new QPushButton(QStringLiteral("Prid&ať..."), this);
    m_btnAdd->setObjectName(QStringLiteral("Add"));
    m_btnRemove = new QPushButton(QStringLiteral("&Odobrať"), this);
    m_btnRemove->setObjectName(QStringLiteral("Remove"));
    auto* attachmentButtons = new QVBoxLayout;
    attachmentButtons->addWidget(m_btnAdd);
    attachmentButtons->addWidget(m_btnRemove);
    attachmentButtons->addStretch();
    auto* attachmentRow = new QHBoxLayout;
    attachmentRow->addWidget(m_listAttachments, 1);
    attachmentRow->addLayout(attachmentButtons);
    auto* attachmentLabel = new QLabel(QStringLiteral("P&rílohy:"), this);
    // A label's mnemonic works only through a buddy: Alt+R moves the focus to the list.
    attachmentLabel->setBuddy(m_listAttachments);

    m_btnSend = new QPushButton(QStringLiteral("Odo&slať"), this);
    m_btnSend->setObjectName(QStringLiteral("Send"));
    m_btnCancel = new QPushButton(readOnly ? QStringLiteral("Zavrieť") : QStringLiteral("Zrušiť"), this);
    m_btnCancel->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSend);
    buttons->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_editBody, 1);
    layout->addWidget(attachmentLabel);
    layout->addLayout(attachmentRow);
    layout->addLayout(buttons);

    connect(m_btnCancel, &QPushButton::clicked, this, &CMailComposeDlg::reject);
    // The early return leaves the hidden buttons unconnected. Closing is wired above because both
    // modes need it, and it becomes the default so that Enter closes the window.
    if (readOnly) {
        m_editTo->setReadOnly(true);
        m_editSubject->setReadOnly(true);
        m_editBody->setReadOnly(true);
        m_btnAdd->hide();
        m_btnRemove->hide();
        m_btnSend->hide();
        m_btnCancel->setDefault(true);
        return;
    }
    m_btnSend->setDefault(true);
    connect(m_btnSend, &QPushButton::clicked, this, &CMailComposeDlg::accept);
    connect(m_btnAdd, &QPushButton::clicked, this, &CMailComposeDlg::OnAdd);
    connect(m_btnRemove, &QPushButton::clicked, this, &CMailComposeDlg::OnRemove);
}

// The row number serves as the index into m_draft.attachments, so rows must be added in the order
// of that vector.
void CMailComposeDlg::AddAttachmentRow(const QString& name)
{
    m_listAttachments->addItem(name);
}

void CMailComposeDlg::OnAdd()
{
    const QString path = Messages().AskOpenFileName(this, QStringLiteral("Pridať prílohu"), QDir::homePath(),
                                                    QStringLiteral("Všetky súbory (*)"));
    // An empty path means the user cancelled the file choice.
    if (path.isEmpty())
        return;
    try {
        // The file is read before anything is changed: if that throws, neither the vector nor the
        // list has gained an entry.
        m_draft.attachments.push_back(ReadMailAttachment(path, QString()));
        AddAttachmentRow(m_draft.attachments.back().strName);
    } catch (const CAppError& e) {
        Messages().Show(this, e.Description(), AppTitle(), mb::OK | mb::ICONERROR);
    }
}

void CMailComposeDlg::OnRemove()
{
    const int row = m_listAttachments->currentRow();
    // currentRow is -1 when no row is chosen.
    if (row < 0 || row >= static_cast<int>(m_draft.attachments.size()))
        return;
    // The same position leaves both sides: removing row 1 of three moves the third attachment to
    // index 1 in the vector and in the list.
    m_draft.attachments.erase(m_draft.attachments.begin() + row);
    // takeItem only detaches the row and hands its ownership to the caller, hence the delete.
    delete m_listAttachments->takeItem(row);
}

void CMailComposeDlg::OnOK()
{
    if (!m_pSession || m_bSending)
        return; // a stored mail is only shown
    std::vector<CMailRecipient> to;
    QString bad;
    // A parse that succeeds with no recipient is refused as well. With nothing found and no bad
    // text the message asks for an address; otherwise it quotes the text that was not accepted.
    if (!ParseMailRecipients(m_editTo->text(), &to, &bad) || to.empty()) {
        Messages().Show(this,
                        to.empty() && bad.isEmpty()
                            ? QStringLiteral("Zadajte adresu príjemcu.")
                            : QStringLiteral("Adresa príjemcu \"%1\" nie je platná.").arg(bad),
                        AppTitle(), mb::OK | mb::ICONWARNING);
        m_editTo->setFocus();
        return;
    }
    // The draft takes the fields only once the recipients are valid. Attachments are not copied
    // here, since OnAdd and OnRemove keep them current.
    m_draft.to = to;
    m_draft.strSubject = m_editSubject->text();
    m_draft.strBody = m_editBody->toPlainText();
    // The sender comes from the session's account at the time of sending and replaces whatever the
    // draft carried.
    m_draft.strFromName = m_pSession->Account().strFromName;
    m_draft.strFromAddress = m_pSession->Account().strFromAddress;
    // While the server is busy the window stays live: no second send, and no
    // closing that would report a mail on its way as not sent.
    m_bSending = true;
    m_btnSend->setEnabled(false);
    m_btnCancel->setEnabled(false);
    bool sent = false;
    try {
        // If composing or sending throws, the assignment is skipped and SentEntryID stays empty.
        m_strSentEntryID = m_pSession->Send(ComposeMail(m_draft), to, this).EntryID();
        sent = true;
    } catch (const CAppError& e) {
        Messages().Show(this, e.Description(), AppTitle(), mb::OK | mb::ICONERROR);
    }
    // Reached after success and after a reported error alike, so the user can correct the mail and
    // try again.
    m_bSending = false;
    m_btnSend->setEnabled(true);
    m_btnCancel->setEnabled(true);
    if (sent)
        EndDialog(mb::IDOK);
}

void CMailComposeDlg::OnCancel()
{
    // A close request during sending is dropped, not postponed; the user has to ask again
    // afterwards.
    if (!m_bSending)
        CDialog::OnCancel();
}
