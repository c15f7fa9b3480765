/*
 * Generates SQLite triggers from the declared row references and installs them as one script.
 * Installing first drops the earlier set, then walks every table and column and adds a pair of
 * triggers per matching reference. The name prefix is all that ties a trigger to this code, so
 * removal finds old ones by it alone.
 */
#include "core/RowReferenceChecks.h"

#include "core/GoneRows.h"
#include "platform/db/Command.h"
#include "platform/db/Session.h"

#include <QStringList>

namespace {

// The LIKE pattern in RemoveRowReferenceChecks spells this prefix out again; the two must change
// together.
const QString kPrefix = QStringLiteral("Odkaz_");

// Collects all names and closes the read before returning, so it is no longer open when the
// caller's script changes the schema.
QStringList Names(CSession& session, const QString& sql)
{
    QStringList names;
    CCommand read(session);
    read.Prepare(sql, CCommand::kNative | CCommand::kReadOnly);
    while (read.Step())
        names << read.Value(0).toString();
    read.Close();
    return names;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The two triggers of `r` on `holder`: an insert, and a change of the column
// (or of the kind that says which table it names).
QString Triggers(const QString& holder, const RowReference& r)
{
    const QString column = QString::fromUtf8(r.column);
    const QString named = QString::fromUtf8(r.table);
    const QString kind = r.kindColumn ? QString::fromUtf8(r.kindColumn) : QString();
    // A number of no row: not "none" (NULL, 0 and less, as the saves' checks
    // pass them), of this entry's kind, and no row of the named table.
    QString gone = QStringLiteral("ifnull(CAST(NEW.%1 AS INTEGER), 0) > 0").arg(column);
    if (!kind.isEmpty())
        gone += QStringLiteral(" AND NEW.%1 IN (%2)").arg(kind, QString::fromUtf8(r.kinds));
    gone += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE ID = NEW.%2)").arg(named, column);
    // IS NOT also compares NULL: going from NULL to 5 counts as a change, where <> would yield
    // NULL and the trigger would stay silent.
    QString changed = QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(column);
    QString columns = column;
    if (!kind.isEmpty()) {
        changed = QStringLiteral("(%1 OR NEW.%2 IS NOT OLD.%2)").arg(changed, kind);
        // The kind must be listed too, since changing it alone points the same number at another
        // table.
        columns += QStringLiteral(", ") + kind;
    }
    // The named table is part of the name, so one column referring to different tables by kind
    // gets distinct triggers.
    const QString name = kPrefix + QStringLiteral("%1_%2_%3").arg(holder, column, named);
    const QString raise = QStringLiteral("BEGIN SELECT RAISE(ABORT, %1); END;").arg(Quoted(GoneRowText(r)));
    return QStringLiteral("CREATE TRIGGER %1_vlozenie BEFORE INSERT ON %2 WHEN %3 %4"
                          "CREATE TRIGGER %1_zmena BEFORE UPDATE OF %5 ON %2 WHEN %6 AND %3 %4")
        .arg(name, holder, gone, raise, columns, changed);
}

} // namespace

void RemoveRowReferenceChecks(CSession& session)
{
    QString script;
    // The underscore is escaped because a bare one matches any character in LIKE.
    for (const QString& old :
         Names(session, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'trigger' AND name LIKE "
                                       "'Odkaz\\_%' ESCAPE '\\'")))
        script += QStringLiteral("DROP TRIGGER %1;").arg(old);
    if (!script.isEmpty())
        session.ExecuteScript(script);
}

void InstallRowReferenceChecks(CSession& session)
{
    // CREATE TRIGGER fails on a name already in use, so the old set must go first.
    RemoveRowReferenceChecks(session);
    QString script;
    const QStringList tables = Names(
        session,
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                       "ESCAPE '\\' ORDER BY name"));
    // References to a table this file lacks are skipped; their triggers would query a missing
    // table and make writes fail.
    for (const QString& holder : tables)
        for (const QString& column :
             Names(session, QStringLiteral("SELECT name FROM pragma_table_info(%1)").arg(Quoted(holder))))
            for (const RowReference* r : ReferencesOf(holder, column))
                if (tables.contains(QString::fromUtf8(r->table)))
                    script += Triggers(holder, *r);
    session.ExecuteScript(script);
}
