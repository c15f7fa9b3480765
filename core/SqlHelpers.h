#pragma once
// Free functions that run one statement on a session without a query object
// of their own. ExecuteSql, QueryScalar, QueryScalarDouble and
// CollectDiarDescendants raise CAppError; ExecuteSqlConfirm and the diary-tree
// deletions return a result code (0 success, 1 the question answered No,
// negative failure) and raise nothing.
#include "platform/db/AccessorRecord.h"

#include <QList>
#include <QString>
#include <QVariant>

class CDbPropSet;
class CSession;

// A record ID as a bound parameter.
inline QVariant IdParam(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// Runs one statement; parameters bind to its '?' in order.
void ExecuteSql(CSession& session, const QString& sql, const QList<QVariant>& params = {});

// Stores the first column of the first row into *value: type I4, I2 or UI1
// (counts; a real result is rounded to the nearest whole number), R8 or R4
// (sums, rounded likewise). An empty result raises CAppError::kDbNoRow; a NULL
// value leaves *value as it was. The query must not write.
void QueryScalar(DbType type, long* value, CSession& session, const QString& sql,
                 const QList<QVariant>& params = {});
// The same into a double: type R8 (a real) or Date (an OLE day number).
void QueryScalarDouble(DbType type, double* value, CSession& session, const QString& sql,
                       const QList<QVariant>& params = {});

// Asks `question` first (when not empty; Yes/No, No the default); No returns 1
// and runs nothing. Otherwise runs the statement and returns 0 or the failure
// code; the rows it changed go to *affected when given.
long ExecuteSqlConfirm(CSession& session, const QString& sql, const QString& question, long* affected = nullptr);
// The question is string resource `id` when `useResource` (and the table holds it), else none.
long ExecuteSqlConfirmRes(CSession& session, const QString& sql, long* affected, bool useResource, unsigned id);

// The comma-separated IDs of every descendant (children, then grandchildren,
// ...) of the listed Diar entries, without the listed ones; empty when none.
// A cycle in ID_Rodic is followed once. `ids` must be a list of whole numbers.
QString CollectDiarDescendants(CSession& session, const CDbPropSet* props, const QString& ids);

// Deletes the Diar entries matching `condition` (the text after WHERE, built
// from IDs) and all their descendants in one statement inside one
// transaction; the expenses booked on them stay, without the link (ID_Diar
// 0). The question is asked before the transaction starts, so no other
// workstation waits on it. A failure while collecting shows string 249 and
// returns the failure code.
long DeleteDiarTree(CSession& session, const CDbPropSet* props, const QString& condition, const QString& question,
                    long* affected = nullptr);
long DeleteDiarTreeRes(CSession& session, const CDbPropSet* props, const QString& condition, long* affected,
                       bool useResource, unsigned id);
// The same inside the caller's transaction, without a question or a message:
// raises CAppError; returns the number of entries deleted.
long DeleteDiarTreeRows(CSession& session, const CDbPropSet* props, const QString& condition);
