#include "frame/DeleteCascade.h"

#include "core/GoneRows.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A failed step whose message has been shown.
struct CascadeFailed
{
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
    // Diar entries keep their own references clean: DeleteDiarTree takes the
    // descendants along and unlinks the expenses.
    for (const RowReference& r : RowReferences())
        if (r.onDelete == OnDelete::Resets && r.holder && name == QLatin1String(r.table))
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

// The table a "DELETE FROM T ..." or "SELECT ID FROM T ..." statement works on.
QString TableOf(const QString& sql)
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = from.match(sql);
    return match.hasMatch() ? match.captured(1) : QString();
}

void Collect(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id,
             CascadeRows& rows)
{
    using K = DeleteCascadeStep::Kind;
    const auto add = [&rows](const QString& table, const std::vector<long>& ids) {
        for (long row : ids)
            rows.emplace(table, row);
    };
    static const QLatin1String kDelete("DELETE FROM ");
    static const QLatin1String kItself(" WHERE ID = ?");
    for (const DeleteCascadeStep& step : cascade.steps) {
        const QString sql = QString::fromUtf8(step.sql);
        switch (step.kind) {
        case K::Guard:
            break;
        case K::Statement:
            // "DELETE FROM T WHERE c": the rows of T where c; "WHERE ID = ?"
            // is the record itself.
            if (sql.startsWith(kDelete, Qt::CaseInsensitive) && !sql.endsWith(kItself))
                add(TableOf(sql),
                    SelectIds(session, QStringLiteral("SELECT ID FROM ") + sql.mid(kDelete.size()), id));
            break;
        case K::Rows:
            // "ID = ?" is the record itself.
            if (sql != QLatin1String("ID = ?"))
                add(QString::fromUtf8(step.table),
                    SelectIds(
                        session,
                        QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(QString::fromUtf8(step.table), sql),
                        id));
            break;
        case K::Children: {
            const std::vector<long> children = SelectIds(session, sql, id);
            add(TableOf(sql), children);
            for (long child : children)
                Collect(session, props, *step.child, child, rows);
            break;
        }
        case K::DiaryTree: {
            std::vector<long> items =
                SelectIds(session, QStringLiteral("SELECT ID FROM Diar WHERE ") + sql.arg(id), id);
            QStringList top;
            for (long item : items)
                top << QString::number(item);
            const QString below = CollectDiarDescendants(session, props, top.join(QLatin1Char(',')));
            // "ID = %1": the record is the item itself, its descendants hang on it.
            if (sql == QLatin1String("ID = %1"))
                items.clear();
            for (const QString& item : below.split(QLatin1Char(','), Qt::SkipEmptyParts))
                items.push_back(item.toLong());
            add(QStringLiteral("Diar"), items);
            break;
        }
        }
    }
}

// How the question names a row that came to hang on the record.
struct RowKind
{
    const char* table;
    const char* noun;
    const char* name; // the expression of its name; null: none
};
constexpr RowKind kRowKinds[] = {
    {"Dokument", "dokument", "Nazov"},
    {"Vydavky", "výdavok", "Nazov"},
    {"Posta", "komunikácia", "Nazov"},
    {"Diar", "položka plánovania", "Nazov"},
    {"Kontakt", "kontaktná osoba", "trim(ifnull(Meno, '') || ' ' || ifnull(Priezvisko, ''))"},
    {"Telefon", "telefón", "Cislo"},
    {"Email", "e-mailová adresa", "email"},
    {"Spisy2Klient", "účasť v spise", nullptr},
    {"Faktura", "faktúra", nullptr},
    {"Faktura_uhrada", "úhrada faktúry", nullptr},
};

QString RowText(CSession& session, const QString& table, long id)
{
    for (const RowKind& kind : kRowKinds) {
        if (table != QLatin1String(kind.table))
            continue;
        const QString noun = QString::fromUtf8(kind.noun);
        if (!kind.name)
            return noun;
        CCommand read(session);
        read.Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QLatin1String(kind.name), table),
                     CCommand::kNative | CCommand::kReadOnly);
        read.Bind(1, QVariant::fromValue<qlonglong>(id));
        const QString name = read.Step() ? read.Value(0).toString().simplified() : QString();
        return name.isEmpty() ? noun : QStringLiteral("%1 „%2“").arg(noun, name);
    }
    return table;
}

// The rows of `now` the user was not told of, named.
QStringList AddedRows(CSession& session, const CascadeRows& now, const CascadeRows& told)
{
    QStringList added;
    for (const auto& [table, id] : now)
        if (!told.count({table, id}))
            added << RowText(session, table, id);
    return added;
}

// The question again, naming what came to hang on the record since it was asked.
bool AskAgain(const QStringList& added)
{
    constexpr int kShown = 10;
    QStringList lines = added.mid(0, kShown);
    if (added.size() > kShown)
        lines << QStringLiteral("a ďalšie (%1)").arg(added.size() - kShown);
    const QString text =
        QStringLiteral("Medzitým k nemu pribudli záznamy, ktoré by sa vymazali spolu s ním:\n%1"
                       "\n\nNaozaj vymazať?  ")
            .arg(lines.join(QLatin1Char('\n')));
    return Messages().Show(nullptr, text, AppTitle(), mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) ==
           mb::IDYES;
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
            ShowErrorBox(nullptr, QString::fromUtf8(step.message ? step.message : cascade.message),
                         source.constData(), __LINE__);
            throw CascadeFailed{};
        }
    }
}

} // namespace

CascadeRows DependentRows(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id)
{
    CascadeRows rows;
    Collect(session, props, cascade, id, rows);
    return rows;
}

bool RunDeleteCascade(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id,
                      CascadeRows* told)
{
    for (;;) {
        QStringList added;
        CascadeRows now;
        try {
            CTransaction transaction(session);
            if (told) {
                now = DependentRows(session, props, cascade, id);
                added = AddedRows(session, now, *told);
            }
            if (added.isEmpty()) {
                try {
                    Run(session, props, cascade, id);
                } catch (const CascadeFailed&) {
                    transaction.Rollback();
                    return false;
                }
                transaction.Commit();
                return true;
            }
            // Nothing is held while the user answers.
            transaction.Rollback();
        } catch (const CAppError&) {
            // The transaction could not start or commit, or the rows not be counted.
            ShowErrorBox(nullptr, QString::fromUtf8(cascade.message), cascade.source, __LINE__);
            return false;
        }
        if (!AskAgain(added))
            return false;
        *told = std::move(now);
    }
}
