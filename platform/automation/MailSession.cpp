/*
 * Carries one use of the mail. The constructor loads the account and, if it falls short, asks for
 * it once; reading then goes through a store opened on first need, and sending through a sender
 * built for that one mail. Sent mails are also kept in a process-wide list, which GetItemFromID
 * searches before it asks the store, so Compose can hand back a mail the folder does not show yet.
 * The prompt, the composer and that list outlive a single session.
 */
#include "platform/automation/MailSession.h"

#include "platform/automation/MailComposeDlg.h"
#include "platform/automation/MailId.h"
#include "platform/automation/MailImapStore.h"
#include "platform/automation/MailMaildirStore.h"
#include "platform/automation/MailSender.h"
#include "platform/automation/MailSettingsDlg.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <deque>

namespace {

bool PromptWithDialog(QWidget* parent)
{
    CMailSettingsDlg dlg(parent);
    return dlg.DoModal() == mb::IDOK;
}

// The static is set up on first use, so a prompt can be installed at any point of start-up. It
// does not stay empty: SetMailAccountPrompt puts the dialog back when given an empty one.
MailAccountPrompt& Prompt()
{
    static MailAccountPrompt prompt = PromptWithDialog;
    return prompt;
}

// Not owned: whoever installs a composer keeps it alive until another one, or nullptr, replaces
// it.
IMailComposer* g_composer = nullptr;

// The bytes of the mails sent in this run: a mail just sent can be stored
// before the server's own copy shows up in its Sent folder.
std::deque<std::pair<QString, QByteArray>>& SentThisRun()
{
    static std::deque<std::pair<QString, QByteArray>> sent;
    return sent;
}
// With 16 kept, the 17th mail sent drops the first, whose ID is then looked up in the store.
constexpr size_t kSentKept = 16;

} // namespace

MailAccountPrompt SetMailAccountPrompt(MailAccountPrompt prompt)
{
    MailAccountPrompt previous = std::move(Prompt());
    Prompt() = prompt ? std::move(prompt) : MailAccountPrompt(PromptWithDialog);
    return previous;
}

IMailComposer* SetMailComposer(IMailComposer* composer)
{
    return std::exchange(g_composer, composer);
}

// Missing returns the text of what is lacking, empty when the account will do. A cancelled prompt
// leaves m_account as it was, so the second check throws with the same text; a saved account is
// loaded and judged anew.
CMailSession::CMailSession(QWidget* parent, Use use) : m_account(CMailAccount::Load())
{
    const bool send = use == Use::Send;
    if (m_account.Missing(send).isEmpty())
        return;
    // What the environment gives the settings dialog cannot change.
    if (!CMailAccount::FromEnvironment() && Prompt()(parent))
        m_account = CMailAccount::Load();
    if (const QString missing = m_account.Missing(send); !missing.isEmpty())
        ThrowMailError(missing, AutomationError::kMailCannotStart);
}

// Defined here because the header only forward-declares IMailStore, and unique_ptr needs the
// complete type to delete it.
CMailSession::~CMailSession() = default;

IMailStore& CMailSession::Store()
{
    if (!m_store) {
        if (m_account.store == CMailAccount::Store::Maildir)
            m_store = std::make_unique<CMailMaildirStore>(m_account.strMaildirInbox, m_account.MaildirSentPath());
        else
            m_store = std::make_unique<CMailImapStore>(m_account);
    }
    return *m_store;
}

std::vector<CMailHeaderInfo> CMailSession::Items(MailFolder folder)
{
    return Store().List(folder);
}

// A mail found in this run's list carries a null received time; for the others Fetch supplies it.
CMailItem CMailSession::GetItemFromID(const QString& entryId)
{
    for (const auto& [id, raw] : SentThisRun())
        if (id == entryId)
            return CMailItem(id, raw, QDateTime());
    QDateTime received;
    const QByteArray raw = Store().Fetch(entryId, &received);
    return CMailItem(entryId, raw, received);
}

bool CMailSession::Compose(const CMailDraft& draft, QWidget* parent, CMailItem* sent)
{
    if (g_composer)
        return g_composer->Compose(*this, draft, parent, sent);
    CMailComposeDlg dlg(*this, draft, parent);
    if (dlg.DoModal() != mb::IDOK)
        return false;
    if (sent)
        *sent = GetItemFromID(dlg.SentEntryID());
    return true;
}

void CMailSession::Display(const CMailItem& item, QWidget* parent)
{
    if (g_composer) {
        g_composer->Display(item, parent);
        return;
    }
    CMailComposeDlg dlg(item, parent);
    dlg.DoModal();
}

CMailItem CMailSession::Send(const QByteArray& raw, const std::vector<CMailRecipient>& to, QWidget* parent)
{
    // Checked again, because a session opened with Use::Read may hold an account with no sending
    // way.
    if (const QString missing = m_account.Missing(true); !missing.isEmpty())
        ThrowMailError(missing, AutomationError::kMailCannotStart);
    NewMailSender(m_account)->Send(raw, m_account.strFromAddress, to);
    // Reached only when the sender did not raise, so a refused mail never enters the list.
    const QString entryId = MakeMailId(MailFolder::Sent, CMailMessage::Parse(raw), raw);
    auto& kept = SentThisRun();
    kept.emplace_back(entryId, raw);
    while (kept.size() > kSentKept)
        kept.pop_front();
    // From here on the mail is out. Raising for a failed copy would look like a failed send and
    // invite sending it twice, so a CAppError becomes a warning.
    if (!m_account.bServerFilesSent) {
        try {
            Store().FileSent(raw);
        } catch (const CAppError& e) {
            Messages().Show(parent,
                            QStringLiteral("Správa bola odoslaná, ale nepodarilo sa ju uložiť medzi odoslanú poštu.\n\n%1")
                                .arg(e.Description()),
                            AppTitle(), mb::OK | mb::ICONWARNING);
        }
    }
    return CMailItem(entryId, raw, QDateTime::currentDateTime());
}

namespace {

// The attachment read from `file`, open on the file at `path`.
CMailAttachmentData Attachment(QFile& file, const QString& path, const QString& displayName)
{
    CMailAttachmentData attachment;
    // With no display name, "/tmp/x/ponuka.pdf" passes "ponuka.pdf" to PlainAttachmentName.
    attachment.strName = PlainAttachmentName(displayName.isEmpty() ? QFileInfo(path).fileName() : displayName);
    attachment.data = file.readAll();
    return attachment;
}

[[noreturn]] void Unreadable(const QString& path, const QString& why)
{
    ThrowMailError(QStringLiteral("Súbor \"%1\" sa nedá prečítať: %2").arg(QDir::toNativeSeparators(path), why));
}

} // namespace

CMailAttachmentData ReadMailAttachment(const QString& path, const QString& displayName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Unreadable(path, SystemCauseText(file.errorString()));
    return Attachment(file, path, displayName);
}

CMailAttachmentData ReadOfficeMailAttachment(const QString& path, const QString& displayName)
{
    QFile file;
    // Link and Missing end in calls that do not return, so they cannot run on into the next case;
    // Other leaves the switch for the message below it.
    switch (OpenOfficeFile(file, path)) {
    case OfficeFileOpen::Opened:
        return Attachment(file, path, displayName);
    case OfficeFileOpen::Link:
        ThrowMailError(OfficeLinkText(path));
    case OfficeFileOpen::Missing:
        Unreadable(path, QStringLiteral("súbor neexistuje"));
    case OfficeFileOpen::Other:
        break;
    }
    Unreadable(path, QStringLiteral("nie je to obyčajný súbor, ktorý možno čítať"));
}
