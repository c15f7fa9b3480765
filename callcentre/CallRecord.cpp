/*
 * Reads a caller's number out of a modem line and records an incoming call in the database.
 * CallerNumber works on text alone and touches no data. CreateCallRecord draws a number through
 * NextCallNumber, then writes the Posta row and a Diar row that points to it, all inside one
 * transaction.
 */
#include "callcentre/CallRecord.h"

#include "communication/PostaRecord.h"
#include "core/SqlHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"

#include <QList>
#include <QVariant>

namespace {

// QVariant has no constructor for long, whose width differs between platforms; qint64 binds the
// same on each.
QVariant Int(long v)
{
    return QVariant::fromValue<qint64>(v);
}

} // namespace

bool CallerNumber(const QString& received, const QString& clip, int clip1, QString* number)
{
    int start = 0;
    while (start < received.size() && received.at(start).isSpace())
        ++start;
    const QString line = received.mid(start);
    // `clip1` counts from the first non-blank character. CCallerReports::Take passes the line end
    // along, so a line that stops exactly at `clip1` is still long enough and counts as a withheld
    // number.
    if (clip.isEmpty() || clip1 < 0 || !line.startsWith(clip, Qt::CaseSensitive) || line.size() <= clip1)
        return false;
    const auto isDigit = [&line](int i) {
        return i < line.size() && line.at(i) >= QLatin1Char('0') && line.at(i) <= QLatin1Char('9');
    };
    // A number with its country code comes with a plus; a withheld one ("P",
    // "O") with no digits: an unknown caller.
    int end = line.at(clip1) == QLatin1Char('+') && isDigit(clip1 + 1) ? clip1 + 1 : clip1;
    // With clip "NMBR=" and clip1 5, "NMBR=+4219 x" starts the scan at 6 and stops at the blank at
    // 10, which gives "+4219". A plus without a digit after it gives an empty number.
    while (isDigit(end))
        ++end;
    *number = end == clip1 ? QString() : line.mid(clip1, end - clip1);
    return true;
}

QString NextCallNumber(CSession& session, long* druhId)
{
    *druhId = 0;
    try {
        // With several matching kinds the lowest ID wins.
        QueryScalar(DbType::I4, druhId, session,
                    QStringLiteral("SELECT ID FROM Posta_druh WHERE Typ = 1 AND Akcia = 2 ORDER BY ID LIMIT 1"));
    } catch (const CAppError& e) {
        // Only a missing kind counts as "no number"; other database errors go on to the caller.
        if (e.Result() != CAppError::kDbNoRow)
            throw;
        *druhId = 0;
        return {};
    }
    return TakePostaNumber(session, *druhId).strText;
}

void CreateCallRecord(CSession& session, const QString& number, const CHovorMatch& match, long userId,
                      const QDateTime& now)
{
    const QString nazov = QStringLiteral("Telefonický hovor prichádzajúci z čísla ") + number;
    const double today = COleDate::FromDate(now.date()).m_dt;
    // Seconds are dropped: a call at 14:35:50 starts at 14:35.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    const double zaciatok = COleDate::FromDateTime(minute).m_dt;

    CTransaction transaction(session);
    long druhId = 0;
    const QString cislo = NextCallNumber(session, &druhId).left(50);
    // Values bind by position. Partner and contact stand twice, for the record and its address;
    // SID takes the caller's number, and Privat is -1 only for a contact person's own phone
    // (nSubjekt 2).
    ExecuteSql(session,
               QStringLiteral("INSERT INTO Posta (Cislo, EntryID, Nazov, Datum, ID_Partner, ID_Kontakt, "
                              "ID_Projekt, ID_Rozl, ID_Druh, ID_Autor, ID_AdrPartner, ID_AdrKontakt, Privat, "
                              "ID_Doruc, Dorucene, Postovne, SID, Poznamka, Nova, ID_Vybavuje, Adresa, Obsah) "
                              "VALUES (?, '', ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, 0, 0, 0, ?, '', 0, ?, '', '')"),
               {cislo, nazov.left(150), today, Int(match.nPartnerID), Int(match.nKontaktID), Int(druhId),
                Int(userId), Int(match.nPartnerID), Int(match.nKontaktID), Int(match.nSubjekt == 2 ? -1 : 0),
                number.left(50), Int(userId)});
    long postaId = 0;
    // Must run before the Diar insert, which would replace the ID that last_insert_rowid returns.
    QueryScalar(DbType::I4, &postaId, session, QStringLiteral("SELECT last_insert_rowid()"));
    ExecuteSql(session,
               QStringLiteral("INSERT INTO Diar (ID_UdalostTyp, ID_Partner, ID_Kontakt, ID_Autor, ID_Vybavuje, "
                              "Zaciatok, Nazov, ID_Posta, Kluc) VALUES (3, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {Int(match.nPartnerID), Int(match.nKontaktID), Int(userId), Int(userId), zaciatok,
                nazov.left(100), Int(postaId), today});
    transaction.Commit();
}
