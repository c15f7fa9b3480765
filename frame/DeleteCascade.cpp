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

// A column of rows that may outlive the rows it names, and what it holds for
// "none". The data file keeps no key on them (most hold 0 for "none").
struct Reference
{
    const char* table;  // the table whose rows are named
    const char* holder; // the table that names them
    const char* column;
    const char* none;
};

// Diar entries keep their own references clean: DeleteDiarTree takes the
// descendants along and unlinks the expenses.
constexpr Reference kReferences[] = {
    {"Dokument", "Posta_polozky", "ID_Dokument", "0"}, // an item of free text
    {"Dokument", "Vydavky", "ID_Dokument", "NULL"},
    {"Posta", "Vydavky", "ID_Posta", "NULL"},
    {"Posta", "Diar", "ID_Posta", "0"},
    {"Partner", "Posta", "ID_AdrPartner", "0"},
    {"Partner", "Projekt", "ID_Partner", "0"},
    {"Kontakt", "Posta", "ID_AdrKontakt", "0"},
    {"Kontakt", "Projekt", "ID_Kontakt", "0"},
};

void Execute(CSession& session, const QString& sql, long id)
{
    const int params = static_cast<int>(sql.count(QLatin1Char('?')));
    QList<QVariant> values;
    for (int i = 0; i < params; ++i)
        values << QVariant::fromValue<qlonglong>(id);
    ExecuteSql(session, sql, values);
}

// The rows of `table` matching `condition` go; the rows of other tables that
// name them stay and say "none" instead.
void DeleteRows(CSession& session, const char* table, const QString& condition, long id)
{
    const QString name = QString::fromUtf8(table);
    for (const Reference& r : kReferences)
        if (name == QLatin1String(r.table))
            Execute(session,
                    QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IN (SELECT ID FROM %4 WHERE %5)")
                        .arg(QLatin1String(r.holder), QLatin1String(r.column), QLatin1String(r.none), name,
                             condition),
                    id);
    Execute(session, QStringLiteral("DELETE FROM %1 WHERE %2").arg(name, condition), id);
}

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
            if (step.kind == DeleteCascadeStep::Kind::Rows) {
                DeleteRows(session, step.table, sql, id);
                continue;
            }
            Execute(session, sql, id);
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
