#pragma once
#include "platform/automation/AutomationError.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// The two folders the program reads: received mail and the user's sent mail.
enum class MailFolder { Inbox, Sent };

struct CMailRecipient
{
    QString strAddress; // trimmed, lower-cased
    QString strName;    // display name, may be empty
};

// One mail as a listing shows it, read from its headers only.
struct CMailHeaderInfo
{
    QString strEntryID;
    QString strFormerEntryID; // the ID earlier versions gave it; empty when the same
    QString strSender; // the From address, trimmed and lower-cased
    std::vector<CMailRecipient> recipients; // To, then Cc
    QString strSubject;
    QDateTime received;
};

// An attachment of a mail being composed: its plain name and its bytes, read
// when it was added, so the caller may delete its own copy at once.
struct CMailAttachmentData
{
    QString strName;
    QByteArray data;
};

// The source every mail failure names.
inline QString MailErrorSource() { return QStringLiteral("Pošta"); }

// Raises a mail failure: never a database error code, so a catch meant for
// the data file does not take it.
[[noreturn]] void ThrowMailError(const QString& description, long code = AutomationError::kMailFailed);
