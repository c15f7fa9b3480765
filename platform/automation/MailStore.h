#pragma once
#include "platform/automation/MailTypes.h"

// Where the user's mail is: the Inbox to read, the Sent folder to read and
// to file sent mail into. Reading never changes the user's mail. A failure
// raises a mail error (AutomationError codes).
class IMailStore
{
public:
    virtual ~IMailStore() = default;
    // Every mail of the folder, from its headers only.
    virtual std::vector<CMailHeaderInfo> List(MailFolder folder) = 0;
    // The whole mail with that entry ID; kMailNoItem when no mail has it.
    virtual QByteArray Fetch(const QString& entryId, QDateTime* received) = 0;
    // Files a sent mail into the Sent folder, marked read.
    virtual void FileSent(const QByteArray& raw) = 0;
};
