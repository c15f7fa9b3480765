#include "frame/DeleteCascade.h"

#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

namespace {

// A failed step whose message has been shown.
struct CascadeFailed
{
};

std::vector<long> SelectIds(CSession& session, const QString& sql, long id)
{
    CCommand select(session);
    select.Prepare(sql, CCommand::kReadOnly);
    for (int i = 1; i <= select.ParameterCount(); ++i)
        select.Bind(i, QVariant::fromValue<qlonglong>(id));
    std::vector<long> ids;
    while (select.Step())
        if (!select.IsNull(0))
            ids.push_back(static_cast<long>(select.Value(0).toLongLong()));
    return ids;
}

void Run(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id)
{
    const QByteArray source(cascade.source);
    for (const DeleteCascadeStep& step : cascade.steps) {
        const QString sql = QString::fromUtf8(step.sql);
        if (step.kind == DeleteCascadeStep::Kind::DiaryTree) {
            // The condition is built from the numeric ID alone.
            if (DeleteDiarTree(session, props, sql.arg(id), QString()) < 0) {
                ShowErrorBox(nullptr, QString::fromUtf8(cascade.diaryMessage), source.constData(), __LINE__);
                throw CascadeFailed{};
            }
            continue;
        }
        try {
            if (step.kind == DeleteCascadeStep::Kind::Guard) {
                if (!step.guard(session, id))
                    throw CascadeFailed{};
                continue;
            }
            if (step.kind == DeleteCascadeStep::Kind::Children) {
                // Every child ID is read before the first child goes.
                for (long child : SelectIds(session, sql, id))
                    Run(session, props, *step.child, child);
                continue;
            }
            const int params = static_cast<int>(sql.count(QLatin1Char('?')));
            QList<QVariant> values;
            for (int i = 0; i < params; ++i)
                values << QVariant::fromValue<qlonglong>(id);
            ExecuteSql(session, sql, values);
        } catch (const CAppError&) {
            ShowErrorBox(nullptr, QString::fromUtf8(cascade.message), source.constData(), __LINE__);
            throw CascadeFailed{};
        }
    }
}

} // namespace

bool RunDeleteCascade(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id)
{
    try {
        CTransaction transaction(session);
        try {
            Run(session, props, cascade, id);
        } catch (const CascadeFailed&) {
            transaction.Rollback();
            return false;
        }
        transaction.Commit();
        return true;
    } catch (const CAppError&) {
        // The transaction could not start or commit.
        ShowErrorBox(nullptr, QString::fromUtf8(cascade.message), cascade.source, __LINE__);
        return false;
    }
}
