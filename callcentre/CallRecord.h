#pragma once
#include <QDateTime>
#include <QString>

class CSession;

// One row of the incoming-call list: whom the number belongs to.
struct CHovorMatch
{
    long nPartnerID = 0; // the client, or a contact person's employer; 0 none
    long nKontaktID = 0; // 0 for a client
    int nSubjekt = 1;    // 1 client, 2 contact person's own phone, 3 at the employer
};

// The caller's number in a caller report (CCallerReports): the digit run (a
// leading "+" kept) at `clip1` of a text that (after leading white space)
// starts with `clip`, case-sensitive, and is longer than `clip1`; empty when
// no digit is there (a withheld number). False when the text is no
// caller-identification line; the number is then untouched.
bool CallerNumber(const QString& received, const QString& clip, int clip1, QString* number);

// The number of the next call record and the call-centre kind it belongs to
// (0 and an empty text without such a kind). Advances a numbered kind's
// counter: run it inside the record's transaction. Raises CAppError.
QString NextCallNumber(CSession& session, long* druhId);

// Writes the call record of `number` for `match`: the kind's counter, the
// `Posta` row and its `Diar` note, all or nothing. Raises CAppError.
void CreateCallRecord(CSession& session, const QString& number, const CHovorMatch& match, long userId,
                      const QDateTime& now);
