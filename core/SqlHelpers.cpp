/*
 * Runs SQL given as text, reads single values, and deletes diary entries together with everything
 * below them. Errors travel in two ways: the plain helpers let CAppError through, while the
 * confirming ones catch it from their database work and return its result code. The tree delete
 * first collects the IDs level by level, then unlinks the expenses, and only then deletes, so its
 * steps belong in one transaction.
 */
#include "core/SqlHelpers.h"

#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"

#include <cmath>
#include <set>

namespace {

void BindAll(CCommand& cmd, const QList<QVariant>& params)
{
    // A wrong count raises before the first value is bound, so a statement never runs with some
    // parameters unset.
    if (cmd.ParameterCount() != params.size())
        throw CAppError(CAppError::kDbError,
                        QStringLiteral("Príkaz má %1 parametrov, zadaných je %2.").arg(cmd.ParameterCount()).arg(params.size()),
                        QStringLiteral("SQLite"));
    // SQL parameters count from 1 and the list from 0: params[0] goes to parameter 1.
    for (int i = 0; i < params.size(); ++i)
        cmd.Bind(i + 1, params[i]);
}

// The first value of the first row; a null QVariant for NULL. Raises for an empty result.
QVariant FirstValue(CSession& session, const QString& sql, const QList<QVariant>& params)
{
    CCommand cmd(session);
    cmd.Prepare(sql, CCommand::kReadOnly);
    BindAll(cmd, params);
    // No row is an error here, while a NULL in the row is returned; the scalar queries rely on the
    // difference.
    if (!cmd.Step())
        throw CAppError(CAppError::kDbNoRow, QStringLiteral("Dotaz nevrátil žiadny riadok."), QStringLiteral("SQLite"));
    QVariant v = cmd.Value(0);
    cmd.Reset();
    return v;
}

// The IDs of a list "1,2,3"; anything else raises (the list is pasted into SQL).
std::vector<long> ParseIdList(const QString& ids)
{
    std::vector<long> out;
    // Empty parts are skipped, so "1,,2," gives 1 and 2 and an empty text gives no IDs. A part of
    // blanks only is not empty and raises, as "3x" does.
    for (const QString& part : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = part.trimmed().toLong(&ok);
        if (!ok)
            throw CAppError(CAppError::kInvalidArg, QStringLiteral("Zoznam ID obsahuje \"%1\".").arg(part),
                            QStringLiteral("SqlHelpers"));
        out.push_back(id);
    }
    return out;
}

// An empty list gives an empty text, which ParseIdList reads back as no IDs.
QString JoinIds(const std::vector<long>& ids)
{
    QStringList parts;
    for (long id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

std::vector<long> SelectIds(CSession& session, const QString& sql)
{
    CCommand cmd(session);
    cmd.Prepare(sql, CCommand::kReadOnly);
    std::vector<long> ids;
    while (cmd.Step())
        if (!cmd.IsNull(0))
            ids.push_back(static_cast<long>(cmd.Value(0).toLongLong()));
    return ids;
}

} // namespace

void ExecuteSql(CSession& session, const QString& sql, const QList<QVariant>& params)
{
    CCommand cmd(session);
    cmd.Prepare(sql);
    BindAll(cmd, params);
    cmd.Execute();
}

void QueryScalar(DbType type, long* value, CSession& session, const QString& sql, const QList<QVariant>& params)
{
    const QVariant v = FirstValue(session, sql, params);
    // NULL leaves *value untouched, so the caller sets its default before the call.
    if (v.isNull())
        return;
    const double d = v.toDouble();
    // Reals are rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    long result = v.typeId() == QMetaType::Double ? static_cast<long>(std::llround(d)) : static_cast<long>(v.toLongLong());
    // Narrows to the width of the column type. A value that does not fit wraps: 70000 as I2
    // becomes 4464, 300 as UI1 becomes 44.
    switch (type) {
    case DbType::I2: result = static_cast<short>(result); break;
    case DbType::UI1: result = static_cast<unsigned char>(result); break;
    default: result = static_cast<std::int32_t>(result); break;
    }
    *value = result;
}

void QueryScalarDouble(DbType, double* value, CSession& session, const QString& sql, const QList<QVariant>& params)
{
    const QVariant v = FirstValue(session, sql, params);
    // As in QueryScalar, NULL keeps the caller's value.
    if (!v.isNull())
        *value = v.toDouble();
}

// Returns 0 when the statement ran, 1 when the user answered No, otherwise the code of the error.
// An empty question runs the statement at once; *affected is written only on success.
long ExecuteSqlConfirm(CSession& session, const QString& sql, const QString& question, long* affected)
{
    if (!question.isEmpty() &&
        AppMessageBox(nullptr, question, AppTitle(), mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) == mb::IDNO)
        return 1;
    try {
        CCommand cmd(session);
        cmd.Prepare(sql);
        const long changed = cmd.Execute();
        if (affected)
            *affected = changed;
        return 0;
    } catch (const CAppError& e) {
        return e.Result();
    }
}

long ExecuteSqlConfirmRes(CSession& session, const QString& sql, long* affected, bool useResource, unsigned id)
{
    // With useResource off, or no string under id, the question is empty and nothing is asked.
    const QString question = useResource && HasAppString(id) ? LoadAppString(id) : QString();
    return ExecuteSqlConfirm(session, sql, question, affected);
}

// Returns the entries below the given ones, without the given ones themselves. If 5 has children 7
// and 8, and 7 has child 9, "5" goes through the levels 7,8 and 9 and gives "7,8,9".
QString CollectDiarDescendants(CSession& session, const CDbPropSet*, const QString& ids)
{
    std::vector<long> level = ParseIdList(ids);
    std::set<long> visited(level.begin(), level.end());
    std::vector<long> all;
    // An ID joins the next level only when first seen, so the loop ends even if the parent links
    // form a circle.
    while (!level.empty()) {
        std::vector<long> next;
        for (long id : SelectIds(session, QStringLiteral("SELECT ID FROM Diar WHERE ID_Rodic IN (%1)").arg(JoinIds(level))))
            if (visited.insert(id).second)
                next.push_back(id);
        all.insert(all.end(), next.begin(), next.end());
        level = std::move(next);
    }
    return JoinIds(all);
}

namespace {

// The statement that deletes the Diar entries matching `condition` with all
// their descendants, after the expenses booked on them lost the link. Raises
// CAppError.
QString PrepareDiarTreeDelete(CSession& session, const CDbPropSet* props, const QString& condition)
{
    const std::vector<long> matched =
        SelectIds(session, QStringLiteral("SELECT ID FROM Diar WHERE %1").arg(condition));
    const QString descendants = CollectDiarDescendants(session, props, JoinIds(matched));
    // The statement is still returned so that the caller has something to run; there are no
    // expenses to unlink.
    if (matched.empty())
        return QStringLiteral("DELETE FROM DIAR WHERE %1").arg(condition);
    const QString ids = descendants.isEmpty() ? JoinIds(matched) : JoinIds(matched) + ',' + descendants;
    // Expenses outlive the diary rows they were booked on: they lose the link only.
    ExecuteSql(session, QStringLiteral("UPDATE Vydavky SET ID_Diar = 0 WHERE ID_Diar IN(%1)").arg(ids));
    // With descendants the delete must go by ID, since they need not match the condition
    // themselves.
    return descendants.isEmpty() ? QStringLiteral("DELETE FROM DIAR WHERE %1").arg(condition)
                                 : QStringLiteral("DELETE FROM DIAR WHERE ID IN(%1)").arg(ids);
}

} // namespace

// Opens no transaction and shows no message. The expenses are unlinked while the statement is
// being prepared, so the caller's transaction has to cover the whole call for both changes to
// stand or fall together.
long DeleteDiarTreeRows(CSession& session, const CDbPropSet* props, const QString& condition)
{
    CCommand cmd(session);
    cmd.Prepare(PrepareDiarTreeDelete(session, props, condition));
    return cmd.Execute();
}

long DeleteDiarTree(CSession& session, const CDbPropSet* props, const QString& condition, const QString& question,
                    long* affected)
{
    // Asked before the transaction starts, so none is held open while the user decides.
    if (!question.isEmpty() &&
        AppMessageBox(nullptr, question, AppTitle(), mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) == mb::IDNO)
        return 1;
    try {
        CTransaction transaction(session);
        QString sql;
        try {
            sql = PrepareDiarTreeDelete(session, props, condition);
        } catch (const CAppError& e) {
            // Rolled back before the message, which waits for the user.
            transaction.Rollback();
            ShowAppMessage(LoadAppString(249), mb::OK | mb::ICONERROR);
            return e.Result();
        }
        // The question is empty because it was already answered above. Errors come back as a code
        // here, not as an exception, so the rollback depends on the check that follows.
        const long result = ExecuteSqlConfirm(session, sql, QString(), affected);
        if (Failed(result)) {
            transaction.Rollback();
            return result;
        }
        transaction.Commit();
        return result;
    } catch (const CAppError& e) {
        // The transaction could not start or commit (another workstation writes).
        ShowAppMessage(LoadAppString(249), mb::OK | mb::ICONERROR);
        return e.Result();
    }
}

long DeleteDiarTreeRes(CSession& session, const CDbPropSet* props, const QString& condition, long* affected,
                       bool useResource, unsigned id)
{
    const QString question = useResource && HasAppString(id) ? LoadAppString(id) : QString();
    return DeleteDiarTree(session, props, condition, question, affected);
}
