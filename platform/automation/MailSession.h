#pragma once
#include "platform/automation/MailAccount.h"
#include "platform/automation/MailItem.h"

#include <functional>
#include <memory>

class IMailSender;
class IMailStore;
class QWidget;

// One use of the user's mail, from log-on to log-off: construct it before
// the first mail call and let it go after the last. Every failure raises a
// CAppError with an AutomationError mail code.
class CMailSession
{
public:
    enum class Use { Read, Send };
    // Loads the account; without one good enough for `use` (reading needs no
    // sending way), asks for it ("Nastavenie pošty"), unless the environment
    // gives the account. Cancelled or still not enough: kMailCannotStart with
    // what is missing and where to set it.
    explicit CMailSession(QWidget* parent = nullptr, Use use = Use::Send);
    ~CMailSession();
    CMailSession(const CMailSession&) = delete;
    CMailSession& operator=(const CMailSession&) = delete;

    const CMailAccount& Account() const { return m_account; }

    std::vector<CMailHeaderInfo> Items(MailFolder folder);
    // kMailNoItem when no mail has that entry ID.
    CMailItem GetItemFromID(const QString& entryId);

    // A new mail in the composer, with To, Subject and attachments filled in;
    // true when the user sent it, the sent mail then in `sent`.
    bool Compose(const CMailDraft& draft, QWidget* parent, CMailItem* sent);
    // A stored mail in the composer, read only.
    void Display(const CMailItem& item, QWidget* parent);

    // Sends a finished mail and files a copy among the sent mail. Accepted by
    // the server counts as sent; a copy that cannot be filed gives a warning.
    // Returns the sent mail.
    CMailItem Send(const QByteArray& raw, const std::vector<CMailRecipient>& to, QWidget* parent);

private:
    IMailStore& Store();

    CMailAccount m_account;
    std::unique_ptr<IMailStore> m_store;
};

// Reads a file to attach, at once: the caller may delete its copy right after.
// A file that cannot be read raises a mail error naming it.
CMailAttachmentData ReadMailAttachment(const QString& path, const QString& displayName);
// The same for a file of the office, never read through a symbolic link in
// its place (OfficeLinkText): a document is never mailed from another
// account's own file.
CMailAttachmentData ReadOfficeMailAttachment(const QString& path, const QString& displayName);

// Asks for the account when a mail call finds none (the settings dialog by
// default); true when one was saved. Tests install their own; returns the previous.
using MailAccountPrompt = std::function<bool(QWidget* parent)>;
MailAccountPrompt SetMailAccountPrompt(MailAccountPrompt prompt);

// The composer the session shows; tests install their own (nullptr: the
// dialog). Returns the previous one.
class IMailComposer
{
public:
    virtual ~IMailComposer() = default;
    virtual bool Compose(CMailSession& session, const CMailDraft& draft, QWidget* parent, CMailItem* sent) = 0;
    virtual void Display(const CMailItem& item, QWidget* parent) = 0;
};
IMailComposer* SetMailComposer(IMailComposer* composer);
