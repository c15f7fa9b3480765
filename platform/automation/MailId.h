#pragma once
#include "platform/automation/MailTypes.h"

class CMailMessage;

// The entry ID of a mail: the same for every copy of one mail in one folder,
// whichever store holds it and however often it is synced or renamed, and
// never longer than the `Posta.EntryID` column (255). "I:" (Inbox) or "S:"
// (Sent), the Message-ID without brackets (at most 200 characters), "|" and
// 12 hex digits of a SHA-256: over the raw Date, From, Subject and Message-ID
// of a mail with a Message-ID; over the whole mail (line ends as LF) of one
// without, so two different mails with the same headers never share an ID.
// `whole` is the whole mail; only the header block is needed when
// MailIdNeedsWholeMail says no.
QString MakeMailId(MailFolder folder, const CMailMessage& message, const QByteArray& whole);
bool MailIdNeedsWholeMail(const CMailMessage& headers);
// The ID earlier versions gave the same mail, under which it may already be
// recorded: for a mail without a Message-ID the digest was over its headers
// only. Empty when it is the current ID.
QString FormerMailId(MailFolder folder, const CMailMessage& message);

// The folder an entry ID belongs to; false for a text that is no entry ID.
bool MailIdFolder(const QString& entryId, MailFolder* folder);
// The Message-ID part of an entry ID (empty for a mail without one).
QString MailIdMessageId(const QString& entryId);

constexpr int kMailIdMaxLength = 255;
