/*
 * Saves the edited fields of one row without overwriting what another workstation changed in the
 * meantime. A snapshot keeps two values per field: the one read from the database and the one the
 * bound member gave back after loading. The second shows what the user changed, the first what
 * others changed. A save first checks and asks about conflicts, then writes the changed fields in
 * a transaction, and repeats the check if a new conflict turned up in between. The snapshot takes
 * over the written values only in Committed, which must follow a successful commit.
 */
#include "core/RecordFields.h"

#include "core/CellFormat.h"
#include "core/GoneRows.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageService.h"

#include <QStringList>

#include <cmath>

namespace FieldStore {

// Leading spaces stay, and the result is text whatever type came in.
QVariant TrimRight(const QVariant& value)
{
    QString text = value.toString();
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    text.truncate(n);
    return text;
}

// Spaces count as content here: "  " is kept, while BlankAsNull turns it into NULL.
QVariant EmptyAsNull(const QVariant& value)
{
    return value.toString().isEmpty() ? QVariant() : value;
}

// The trimmed text is only for the test; " a " is returned with its spaces.
QVariant BlankAsNull(const QVariant& value)
{
    return value.toString().trimmed().isEmpty() ? QVariant() : value;
}

// Text that is not a number converts to 0 and so becomes NULL as well.
QVariant ZeroAsNull(const QVariant& value)
{
    return value.isNull() || value.toDouble() == 0 ? QVariant() : value;
}

QVariant NanAsNull(const QVariant& value)
{
    return value.isNull() || std::isnan(value.toDouble()) ? QVariant() : value;
}

} // namespace FieldStore

namespace FieldShown {

// NULL converts to 0 and shows as "nie"; a stored -1 shows as "áno".
QString YesNo(const QVariant& stored)
{
    return stored.toDouble() != 0 ? QStringLiteral("áno") : QStringLiteral("nie");
}

// NULL would convert to 0, so the null flag is passed along to tell it from a stored 0.
QString Day(const QVariant& stored)
{
    return CellFormat::Date(stored.toDouble(), stored.isNull());
}

QString Moment(const QVariant& stored)
{
    return CellFormat::DateTime(stored.toDouble(), stored.isNull());
}

} // namespace FieldShown

// Translates between a 0/1 member and a stored 0/-1: member 1 is stored as -1, and a stored -1 is
// set as 1. The member is captured by reference and must outlive the returned object.
CFieldRef FlagRef(int& member)
{
    return CFieldRef([&member] { return QVariant::fromValue<qlonglong>(member != 0 ? -1 : 0); },
                     [&member](const QVariant& v) { member = v.toLongLong() != 0 ? 1 : 0; });
}

namespace {

// Booleans count as numbers, so SameFieldValue finds true equal to 1.
bool IsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

QString ColumnList(const std::vector<const RecordField*>& fields)
{
    QStringList names;
    for (const RecordField* f : fields)
        names << QString::fromUtf8(f->column);
    return names.join(QStringLiteral(", "));
}

// The current values of `fields` in the row; false when the row is gone.
bool ReadRow(CSession& session, const QString& table, long id, const std::vector<const RecordField*>& fields,
             std::vector<QVariant>& values)
{
    // ID is always selected first. That keeps the statement valid with no fields, when it only
    // tests that the row exists, and it is why the field values start at column 1. If the row is
    // gone, `values` is left as it was.
    CCommand read(session);
    read.Prepare(QStringLiteral("SELECT ID%1%2 FROM %3 WHERE ID = ?")
                     .arg(fields.empty() ? QString() : QStringLiteral(", "), ColumnList(fields), table),
                 CCommand::kNative | CCommand::kReadOnly);
    read.Bind(1, IdParam(id));
    if (!read.Step())
        return false;
    values.clear();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
        values.push_back(read.Value(i + 1));
    read.Reset();
    return true;
}

// Writes the fields' stored values into the row; the rows changed.
long UpdateRow(CSession& session, const QString& table, long id,
               const std::vector<const RecordField*>& fields, const std::vector<QVariant>& values)
{
    // `fields` must not be empty, or the SET list would be, and `values` must run in the same
    // order. The parameters are numbered to match the text: with two fields they are 1 and 2, and
    // the ID is 3.
    QStringList sets;
    for (const RecordField* f : fields)
        sets << QString::fromUtf8(f->column) + QStringLiteral(" = ?");
    CCommand update(session);
    update.Prepare(
        QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(table, sets.join(QStringLiteral(", "))),
        CCommand::kNative);
    int index = 1;
    for (const QVariant& v : values)
        update.Bind(index++, v);
    update.Bind(index, IdParam(id));
    return update.Execute();
}

void ReportDeleted(QWidget* owner)
{
    ShowAppMessage(QStringLiteral("Záznam medzitým zmazal iný používateľ. Zmeny sa nezapísali."),
                   mb::OK | mb::ICONWARNING, owner);
}

// Returns the button pressed. The three texts go into one arg() call, so a "%1" inside a user's
// value is not taken for a placeholder.
int AskConflict(QWidget* owner, const IFieldWording& wording, const RecordField& field, const QVariant& mine,
                const QVariant& other)
{
    const auto shown = [&](const QVariant& v) {
        const QString text = wording.Value(field, v);
        return text.trimmed().isEmpty() ? QStringLiteral("(prázdne)") : text;
    };
    return Messages().Show(owner,
                           QStringLiteral("Pole „%1“ medzitým zmenil iný užívateľ.\n\n"
                                          "Vaša hodnota: %2\nHodnota iného užívateľa: %3\n\n"
                                          "Áno – ponechať Vašu hodnotu\n"
                                          "Nie – prevziať hodnotu iného užívateľa\n"
                                          "Zrušiť – vrátiť sa do dialógu")
                               .arg(wording.Caption(field), shown(mine), shown(other)),
                           AppTitle(), mb::YESNOCANCEL | mb::ICONQUESTION);
}

} // namespace

QString IFieldWording::Caption(const RecordField& field) const
{
    return QString::fromUtf8(field.caption ? field.caption : field.column);
}

// The field's own formatter comes first and gets NULL too. Otherwise a double is shown with 15
// significant digits, which hides binary rounding: 0.1 + 0.2 reads 0.3.
QString IFieldWording::Value(const RecordField& field, const QVariant& stored) const
{
    if (field.shown)
        return field.shown(stored);
    if (stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::Double)
        return QString::number(stored.toDouble(), 'g', 15);
    return stored.toString();
}

// NULL equals only NULL, not an empty text. Numbers may differ by less than 1e-9. A number and a
// text are compared as numbers if both convert, so 5 equals "5.0", but two texts must match
// exactly, so "5" and "5.0" differ.
bool SameFieldValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (IsNumber(a) && IsNumber(b))
        return std::fabs(a.toDouble() - b.toDouble()) < 1e-9;
    if (IsNumber(a) != IsNumber(b)) {
        // A number kept in a text column, or a text typed into a number column.
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return std::fabs(x - y) < 1e-9;
    }
    return a.toString() == b.toString();
}

// The read-back maps are not emptied; m_bReadBack = false is what keeps Committed from using them.
void CRecordSnapshot::Clear()
{
    m_bTaken = false;
    m_stored.clear();
    m_mine.clear();
    m_written.clear();
    m_bReadBack = false;
}

// For members that are already loaded: their present values become the base for finding the user's
// changes. Since Read clears first, a missing row leaves the snapshot untaken, and a later write
// then treats each writable field as changed.
void CRecordSnapshot::Take(CSession& session, const RecordRow& row, long id)
{
    if (!Read(session, row, id))
        return;
    for (const RecordField& f : row.fields)
        m_mine.insert(QString::fromUtf8(f.column), f.Stored());
    m_bTaken = true;
}

// Fills only the database side. The snapshot does not count as taken until Apply has run.
bool CRecordSnapshot::Read(CSession& session, const RecordRow& row, long id)
{
    Clear();
    std::vector<const RecordField*> all;
    for (const RecordField& f : row.fields)
        all.push_back(&f);
    std::vector<QVariant> values;
    if (row.table.isEmpty() || !ReadRow(session, row.table, id, all, values))
        return false;
    for (size_t i = 0; i < all.size(); ++i)
        m_stored.insert(QString::fromUtf8(all[i]->column), values[i]);
    return true;
}

// Loads the members from a preceding Read. Fields with ownLoad are not set here, so they must be
// filled beforehand; otherwise their later loading would look like a change by the user.
void CRecordSnapshot::Apply(const RecordRow& row)
{
    for (const RecordField& f : row.fields) {
        const QString column = QString::fromUtf8(f.column);
        if (!f.ownLoad)
            f.member.Set(m_stored.value(column));
    }
    // A second pass, so each value is taken with all members already set. It may differ in form
    // from the database value, which is why both are kept.
    for (const RecordField& f : row.fields)
        m_mine.insert(QString::fromUtf8(f.column), f.Stored());
    m_bTaken = true;
}

// Finds the changed fields and settles conflicts, but writes nothing: Result::Written here means
// that nothing stands in the way of writing. `changed` and `values` are appended to in step and
// must come in empty. Without a taken snapshot, all fields except shownOnly ones count as changed
// and no conflict is looked for.
CRecordSnapshot::Result CRecordSnapshot::Resolve(CSession& session, const RecordRow& row, long id,
                                                 QWidget* owner, const IFieldWording* wording, bool ask,
                                                 std::vector<const RecordField*>& changed,
                                                 std::vector<QVariant>& values)
{
    static const IFieldWording kAsStored;
    for (const RecordField& f : row.fields)
        if (!f.shownOnly && (!m_bTaken || !SameFieldValue(f.Stored(), m_mine.value(QString::fromUtf8(f.column)))))
            changed.push_back(&f);

    std::vector<QVariant> current;
    // Without a snapshot there is nothing to compare with, so the row is only tested for existence
    // and `current` stays empty.
    if (!ReadRow(session, row.table, id, m_bTaken ? changed : std::vector<const RecordField*>{}, current)) {
        ReportDeleted(owner);
        return Result::Deleted;
    }
    if (!FieldRowsThere(session, row.table, changed, owner, wording ? *wording : kAsStored))
        return Result::Back;

    // Where both sides changed a field, the user says which value stays.
    std::vector<std::pair<const RecordField*, QVariant>> kept, taken;
    for (size_t i = 0; i < changed.size(); ++i) {
        const RecordField& f = *changed[i];
        const QVariant mine = f.Stored();
        values.push_back(mine);
        // Must come before current[i], which is empty without a snapshot. Derived fields are
        // written without a question.
        if (!m_bTaken || f.derived)
            continue;
        const QString column = QString::fromUtf8(f.column);
        const QVariant& now = current[i];
        // A conflict needs a database value that is neither the one read nor ours. With 10 read
        // and 12 typed, finding 10 or 12 is no conflict, but finding 15 is.
        if (SameFieldValue(now, m_stored.value(column)) || SameFieldValue(now, mine))
            continue;
        // Changed again since the question: asked again, never overwritten unasked.
        if (!ask)
            return Result::Again;
        // Answers are only collected here, so cancelling at a later field leaves the snapshot and
        // the members untouched by the earlier answers.
        switch (AskConflict(owner, wording ? *wording : kAsStored, f, mine, now)) {
        case mb::IDYES:
            kept.emplace_back(&f, now);
            break;
        case mb::IDNO:
            taken.emplace_back(&f, now);
            break;
        default:
            return Result::Back;
        }
    }
    // What the user decided on stays decided: the fields are asked about
    // again only when the other workstation changes them once more.
    for (const auto& [f, now] : kept)
        m_stored.insert(QString::fromUtf8(f->column), now);
    // For kept fields m_mine did not move, so they still count as changed and will be written.
    if (taken.empty())
        return Result::Written;
    // The member takes the other value and both sides of the snapshot follow, so the field no
    // longer counts as changed. The result tells the caller that its members are different now;
    // nothing has been written.
    for (const auto& [f, now] : taken) {
        const QString column = QString::fromUtf8(f->column);
        f->member.Set(now);
        m_stored.insert(column, now);
        m_mine.insert(column, f->Stored());
    }
    return Result::TookOther;
}

// The part that may wait for the user, meant to run before the transaction. Its lists are dropped,
// because Write works them out again from the row as it is then.
CRecordSnapshot::Result CRecordSnapshot::Check(CSession& session, const RecordRow& row, long id,
                                               QWidget* owner, const IFieldWording* wording)
{
    std::vector<const RecordField*> changed;
    std::vector<QVariant> values;
    return Resolve(session, row, id, owner, wording, true, changed, values);
}

// Runs inside the caller's transaction and asks no conflict question: a new conflict gives Again.
// The written values are only set aside in m_written, since the transaction can still fail and the
// snapshot must then keep its old base.
CRecordSnapshot::Result CRecordSnapshot::Write(CSession& session, const RecordRow& row, long id,
                                               QWidget* owner, const IFieldWording* wording)
{
    m_written.clear();
    m_bReadBack = false;
    std::vector<const RecordField*> changed;
    std::vector<QVariant> values;
    const Result result = Resolve(session, row, id, owner, wording, false, changed, values);
    if (result != Result::Written)
        return result;
    // No row updated means that the row has gone. With no changed field the update is skipped and
    // the result is still Written.
    if (!changed.empty() && UpdateRow(session, row.table, id, changed, values) == 0) {
        ReportDeleted(owner);
        return Result::Deleted;
    }
    for (size_t i = 0; i < changed.size(); ++i)
        m_written.insert(QString::fromUtf8(changed[i]->column), values[i]);
    if (!m_bTaken) {
        // Read back now: after the commit another workstation may hold the file.
        CRecordSnapshot written;
        // Read into a separate snapshot, so this one stays untaken until Committed. If the read
        // fails, m_bReadBack stays false and Committed reads the row itself.
        written.Take(session, row, id);
        m_bReadBack = written.m_bTaken;
        m_readStored = std::move(written.m_stored);
        m_readMine = std::move(written.m_mine);
    }
    return Result::Written;
}

// The transaction begins only after the questions are answered, and it is committed only for
// Written. Calling Committed afterwards is left to the caller.
CRecordSnapshot::Result CRecordSnapshot::Save(CSession& session, const RecordRow& row, long id,
                                              QWidget* owner, const IFieldWording* wording)
{
    return AskThenWrite([&] { return Check(session, row, id, owner, wording); },
                        [&] {
                            CTransaction transaction(session);
                            const Result result = Write(session, row, id, owner, wording);
                            if (result == Result::Written)
                                transaction.Commit();
                            return result;
                        });
}

// Call only after the commit has succeeded. A first write takes over the values read back, or
// reads the row now if there are none. Otherwise only the written fields move on.
void CRecordSnapshot::Committed(CSession& session, const RecordRow& row, long id)
{
    if (!m_bTaken && m_bReadBack) {
        m_stored = std::move(m_readStored);
        m_mine = std::move(m_readMine);
        m_written.clear();
        m_bReadBack = false;
        m_bTaken = true;
        return;
    }
    if (!m_bTaken) {
        Take(session, row, id);
        return;
    }
    // The written values are used, not the members' present ones, so an edit made since the write
    // still counts as a change.
    for (auto it = m_written.cbegin(); it != m_written.cend(); ++it) {
        m_stored.insert(it.key(), it.value());
        m_mine.insert(it.key(), it.value());
    }
    m_written.clear();
}

// Written from `check` means go ahead. Only Again from `write` starts another round, so the user
// is asked about the new conflict outside the write step; any other result ends the loop and goes
// to the caller.
CRecordSnapshot::Result AskThenWrite(const std::function<CRecordSnapshot::Result()>& check,
                                     const std::function<CRecordSnapshot::Result()>& write)
{
    for (;;) {
        const CRecordSnapshot::Result asked = check();
        if (asked != CRecordSnapshot::Result::Written)
            return asked;
        const CRecordSnapshot::Result written = write();
        if (written != CRecordSnapshot::Result::Again)
            return written;
    }
}
