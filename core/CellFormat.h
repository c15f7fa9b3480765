#pragma once
#include <QString>

struct DBDATE;
class COleDate;
class QDate;

// How the lists, their exports and their reports write a stored value: one
// form per kind of value; a NULL or invalid value writes nothing.
namespace CellFormat {

// "dd.mm.yyyy" of an OLE date, a stored date or a date of the document.
QString Date(double oleDate, bool isNull = false);
QString Date(const DBDATE& date, bool isNull = false);
QString Date(const COleDate& date);
// The same with the year always in four digits ("0999", not " 999"): the
// invoice's merge fields, a document's post items, the diary's days and
// reports, the payments, the deposits, the exchange rates and the receipt.
QString DateFourDigitYear(double oleDate, bool isNull = false);
QString DateFourDigitYear(const QDate& date);
// The year as its digits only ("999"): the case file report.
QString DatePlainYear(double oleDate, bool isNull = false);
QString DatePlainYear(const DBDATE& date, bool isNull = false);
// "dd.MM.yyyy HH:mm"; the planning lists set the time two blanks apart.
QString DateTime(double oleDate, bool isNull = false);
QString DateTimeWide(double oleDate, bool isNull = false);
// "dd.mm.yyyy HH:mm" with the year as in Date: the acts of a case and the
// printed diary.
QString DateTimeBlankYear(double oleDate, bool isNull = false);
// With the seconds, two blanks apart: "dd.MM.yyyy  HH:mm:ss" names an
// unnamed diary item; the record print keeps the year as in Date.
QString DateTimeSeconds(double oleDate, bool isNull = false);
QString DateTimeSecondsBlankYear(double oleDate, bool isNull = false);
// A text column as stored.
QString Text(const QString& value, bool isNull);
// A number within its year, "<prefix><number><postfix>/<year>": how case
// files and cash receipts are numbered.
QString CaseNumber(const QString& prefix, qint64 number, const QString& postfix, qint64 year);
// The same for column `col` of a row record.
template <class R> QString Text(const R& r, int col, const QString& value)
{
    return Text(value, r.IsNull(col));
}
// A multi-line text on one line of a list: carriage returns dropped, line
// feeds as blanks; for an export that keeps the line feeds (the cell wraps
// them), the carriage returns as blanks.
QString OneLine(const QString& value, bool isNull);
QString KeptLines(const QString& value, bool isNull);
// An amount with two decimals (AmountText).
QString Amount(double value, bool isNull = false);

} // namespace CellFormat
