#pragma once
#include "platform/automation/MailTypes.h"

class CMailMessage;

// The entry ID of a mail: the same for every copy of one mail in one folder,
// whichever store holds it and however often it is synced or renamed, and
// never longer than the `Posta.EntryID` column (255). "I:" (Inbox) or "S:"
// (Sent), the Message-ID without brackets (at most 200 characters), "|" and
// 12 hex digits of a SHA-256 over the raw Date, From, Subject and Message-ID.
QString MakeMailId(MailFolder folder, const CMailMessage& message);

// The folder an entry ID belongs to; false for a text that is no entry ID.
bool MailIdFolder(const QString& entryId, MailFolder* folder);
// The Message-ID part of an entry ID (empty for a mail without one).
QString MailIdMessageId(const QString& entryId);

constexpr int kMailIdMaxLength = 255;
