#include "frame/DeleteCascade.h"

#include "core/GoneRows.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/db/RowLock.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <map>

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

QString JoinIds(const std::vector<long>& ids)
{
    QStringList list;
    for (long id : ids)
        list << QString::number(id);
    return list.join(QLatin1Char(','));
}

// The table of the record a cascade deletes: its step "DELETE FROM T WHERE
// ID = ?", its rows step "ID = ?", or its diary step "ID = %1".
QString RecordTable(const DeleteCascade& cascade)
{
    using K = DeleteCascadeStep::Kind;
    for (const DeleteCascadeStep& step : cascade.steps) {
        const QString sql = QString::fromUtf8(step.sql);
        if (step.kind == K::Rows && sql == QLatin1String("ID = ?"))
            return QString::fromUtf8(step.table);
        if (step.kind == K::Statement && sql.endsWith(QLatin1String(" WHERE ID = ?")))
            return TableOf(sql);
        if (step.kind == K::DiaryTree && sql == QLatin1String("ID = %1"))
            return QStringLiteral("Diar");
    }
    return QString();
}

// The tables whose rows go with a row of `table` by the data file's own keys
// (ON DELETE CASCADE), each with its column naming that row: read from the
// data file itself, so a key added later is counted too.
using KeyCascades = std::map<QString, std::vector<std::pair<QString, QString>>>;
const std::vector<std::pair<QString, QString>>& KeyCascadesOf(CSession& session, const QString& table,
                                                              KeyCascades& known)
{
    const auto found = known.find(table);
    if (found != known.end())
        return found->second;
    std::vector<std::pair<QString, QString>>& children = known[table];
    CCommand read(session);
    read.Prepare(QStringLiteral("SELECT m.name, k.\"from\" FROM sqlite_master AS m, "
                                "pragma_foreign_key_list(m.name) AS k WHERE m.type = 'table' AND "
                                "k.\"table\" = ? COLLATE NOCASE AND upper(k.on_delete) = 'CASCADE'"),
                 CCommand::kNative | CCommand::kReadOnly);
    read.Bind(1, table);
    while (read.Step())
        children.emplace_back(read.Value(0).toString(), read.Value(1).toString());
    return children;
}

// Adds to `rows` what the data file's own keys take with the rows of `table`
// in `ids`, and with those, and so on.
void AddKeyCascades(CSession& session, const QString& table, const std::vector<long>& ids, CascadeRows& rows,
                    KeyCascades& known)
{
    if (ids.empty())
        return;
    for (const auto& [child, column] : KeyCascadesOf(session, table, known)) {
        // The IDs are whole numbers the data file gave: nothing typed reaches the text.
        std::vector<long> taken;
        for (long row : SelectIds(
                 session,
                 QStringLiteral("SELECT ID FROM %1 WHERE %2 IN (%3)").arg(child, column, JoinIds(ids)), 0))
            if (rows.emplace(child, row).second)
                taken.push_back(row);
        AddKeyCascades(session, child, taken, rows, known);
    }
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

// How the question names a row that came to hang on the record, and the
// refusal the record itself.
struct RowKind
{
    const char* table;
    const char* noun;
    const char* name = nullptr; // the expression of its name; null: none
    const char* to = "k nemu";  // the record named in a refusal: what is made "k nemu"
};
constexpr RowKind kRowKinds[] = {
    {.table = "Partner", .noun = "klient", .name = "Nazov"},
    {.table = "Spisy",
     .noun = "spis",
     .name = "ifnull(Prefix, '') || ifnull(Cislo, '') || ifnull(Postfix, '') || '/' || ifnull(Rok, '')"},
    {.table = "Dokument", .noun = "dokument", .name = "Nazov"},
    {.table = "Vydavky", .noun = "výdavok", .name = "Nazov"},
    {.table = "Posta", .noun = "komunikácia", .name = "Nazov", .to = "k nej"},
    // A line of text, or a document by its name.
    {.table = "Posta_polozky",
     .noun = "príloha",
     .name = "ifnull(nullif(Nazov, ''), (SELECT Dokument.Nazov FROM Dokument WHERE Dokument.ID = "
             "Posta_polozky.ID_Dokument))"},
    {.table = "Diar", .noun = "položka plánovania", .name = "Nazov", .to = "k nej"},
    {.table = "Kontakt",
     .noun = "kontaktná osoba",
     .name = "trim(ifnull(Meno, '') || ' ' || ifnull(Priezvisko, ''))",
     .to = "k nej"},
    {.table = "Telefon", .noun = "telefón", .name = "Cislo"},
    {.table = "Email", .noun = "e-mailová adresa", .name = "email"},
    {.table = "Bank_ucet", .noun = "bankový účet", .name = "Ucet"},
    {.table = "Vztah", .noun = "vzťah", .name = "Popis"},
    {.table = "Zameranie", .noun = "zameranie", .name = "Popis"},
    {.table = "Zvlastnosti_partnera", .noun = "zvláštnosť", .name = "Popis"},
    {.table = "Styky", .noun = "styk", .name = "Popis"},
    {.table = "Odbornost", .noun = "odbornosť", .name = "Popis"},
    {.table = "Zvlastnosti_kontaktu", .noun = "zvláštnosť", .name = "Popis"},
    {.table = "Spisy2Klient", .noun = "účasť v spise"},
    {.table = "Spisy_trestne", .noun = "údaje trestného spisu"},
    {.table = "Spisy_sporova", .noun = "údaje sporového spisu"},
    {.table = "Spisy_suvis", .noun = "súvis s iným spisom"},
    {.table = "Faktura", .noun = "faktúra"},
    {.table = "Faktura_body", .noun = "položka faktúry", .name = "Nazov"},
    {.table = "Faktura_uhrada", .noun = "úhrada faktúry"},
};

const RowKind* RowKindOf(const QString& table)
{
    for (const RowKind& kind : kRowKinds)
        if (table == QLatin1String(kind.table))
            return &kind;
    return nullptr;
}

// The row's name as its kind reads it; empty when it has none.
QString RowName(CSession& session, const RowKind& kind, const QString& table, long id)
{
    if (!kind.name)
        return QString();
    CCommand read(session);
    read.Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QString::fromUtf8(kind.name), table),
                 CCommand::kNative | CCommand::kReadOnly);
    read.Bind(1, QVariant::fromValue<qlonglong>(id));
    return read.Step() ? read.Value(0).toString().simplified() : QString();
}

QString RowText(CSession& session, const QString& table, long id)
{
    const RowKind* kind = RowKindOf(table);
    return kind ? NamedRow(QString::fromUtf8(kind->noun), RowName(session, *kind, table, id)) : table;
}

// The record a refusal names as its object ("klienta „Alfa“"): in the
// accusative the references give the rows of its table.
QString RecordObject(CSession& session, const QString& table, long id)
{
    const RowKind* kind = RowKindOf(table);
    for (const RowReference& r : RowReferences())
        if (kind && !r.holder && r.noun && table == QLatin1String(r.table))
            return NamedRow(QString::fromUtf8(r.noun), RowName(session, *kind, table, id));
    return RowText(session, table, id);
}

// Whether new-record mark `mark` is held by a dialog on another workstation;
// a mark nobody holds is a dialog that died, its row one as any other.
bool HeldElsewhere(CSession& session, long mark)
{
    return CRowLock::IsLockedElsewhere(session.Path(), CNewRow::Table(), mark);
}

// How a refusal names a record another workstation is making under the one
// to be deleted (in the accusative), what it does, and the record again.
struct MadeKind
{
    const char* table;
    const char* noun;
    const char* doing;
    const char* it;
};
constexpr MadeKind kMadeKinds[] = {
    {"Faktura", "faktúru", "vystavuje", "ju"},
    {"Dokument", "dokument", "vytvára", "ho"},
    {"Vydavky", "výdavok", "zapisuje", "ho"},
    {"Posta", "komunikáciu", "zapisuje", "ju"},
    {"Diar", "položku plánovania", "zapisuje", "ju"},
    {"Kontakt", "kontaktnú osobu", "zapisuje", "ju"},
    {"Partner", "klienta", "zapisuje", "ho"},
    {"Spisy", "spis", "zakladá", "ho"},
};

// The refusal of a delete that would take a row whose new-record dialog is
// open on another workstation (marked, its mark held), or the record such a
// dialog makes a record under, or a row the delete takes that it makes one
// under; empty when none is.
QString MadeElsewhere(CSession& session, const QString& table, long id, const CascadeRows& rows)
{
    const auto taken = [&](const QString& rowTable, long row) {
        return rows.count({rowTable, row}) != 0 || (row == id && rowTable == table);
    };
    std::vector<std::pair<long, QString>> made;
    for (const NewRowMark& m : NewRowMarks(session))
        if (rows.count({m.table, m.row}) ||
            std::any_of(m.owners.begin(), m.owners.end(), [&](const std::pair<QString, long>& owner) {
                return taken(owner.first, owner.second);
            }))
            made.emplace_back(m.id, m.table);
    for (const auto& [mark, madeTable] : made) {
        if (!HeldElsewhere(session, mark))
            continue;
        MadeKind kind{"", "záznam", "vytvára", "ho"};
        for (const MadeKind& k : kMadeKinds)
            if (madeTable == QLatin1String(k.table))
                kind = k;
        QString record = table.isEmpty() ? QStringLiteral("záznam") : RecordObject(session, table, id);
        record[0] = record[0].toUpper();
        const RowKind* recordKind = RowKindOf(table);
        return QStringLiteral("%1 nie je možné vymazať: %2 %3 práve %4 iný používateľ.\n\n"
                              "Skúste to znova, keď %5 uloží alebo zruší.")
            .arg(record, QString::fromUtf8(kind.noun),
                 QString::fromUtf8(recordKind ? recordKind->to : "k nemu"), QString::fromUtf8(kind.doing),
                 QString::fromUtf8(kind.it));
    }
    return QString();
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
    // What the data file's keys take along: with the record (a communication
    // item's lines) and with every row the steps take (an invoice's lines).
    std::map<QString, std::vector<long>> byTable;
    for (const auto& [table, row] : rows)
        byTable[table].push_back(row);
    if (const QString table = RecordTable(cascade); !table.isEmpty())
        byTable[table].push_back(id);
    KeyCascades known;
    for (const auto& [table, ids] : byTable)
        AddKeyCascades(session, table, ids, rows, known);
    return rows;
}

CascadeRows ShownRows(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id)
{
    CascadeRows rows = DependentRows(session, props, cascade, id);
    for (const NewRowMark& m : NewRowMarks(session))
        if (rows.count({m.table, m.row}) && HeldElsewhere(session, m.id))
            rows.erase({m.table, m.row});
    return rows;
}

QString DeleteRefusal(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id)
{
    return MadeElsewhere(session, RecordTable(cascade), id, DependentRows(session, props, cascade, id));
}

bool RunDeleteCascade(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id,
                      CascadeRows* told)
{
    for (;;) {
        QStringList added;
        CascadeRows now;
        QString refusal;
        try {
            CTransaction transaction(session);
            now = DependentRows(session, props, cascade, id);
            refusal = MadeElsewhere(session, RecordTable(cascade), id, now);
            if (told && refusal.isEmpty())
                added = AddedRows(session, now, *told);
            if (added.isEmpty() && refusal.isEmpty()) {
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
        if (!refusal.isEmpty()) {
            ShowAppMessage(refusal, mb::OK | mb::ICONWARNING);
            return false;
        }
        if (!AskAgain(added))
            return false;
        *told = std::move(now);
    }
}
