#pragma once
// A record's own columns as one table: each column named once beside the
// member that holds its value while a dialog edits the row. From the table
// a save finds what the user changed since the row was loaded, checks those
// columns in the row as it stands now and writes just them, so a field that
// another workstation saved meanwhile is never put back to its old value.
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <vector>

class CSession;
class QWidget;

// The member that holds a column's value, read and set as a variant.
class CFieldRef
{
public:
    template <class T>
    requires std::is_same_v<T, QString> || std::is_arithmetic_v<T>
    CFieldRef(T& member) // NOLINT: a table row names its member plainly
        : m_get([&member] { return ToVariant(member); }), m_set([&member](const QVariant& v) {
              if constexpr (std::is_same_v<T, QString>)
                  member = v.toString();
              else if constexpr (std::is_same_v<T, bool>)
                  member = v.toLongLong() != 0;
              else if constexpr (std::is_floating_point_v<T>)
                  member = static_cast<T>(v.toDouble());
              else
                  member = static_cast<T>(v.toLongLong());
          })
    {
    }
    // A value the dialog keeps in another form (a date, a value computed
    // from two members); `set` null: the column cannot be taken over.
    // `control`: the control that holds the value, where it is one.
    CFieldRef(std::function<QVariant()> get, std::function<void(const QVariant&)> set,
              QWidget* control = nullptr)
        : m_get(std::move(get)), m_set(std::move(set)), m_pControl(control)
    {
    }

    QVariant Get() const { return m_get(); }
    QWidget* Control() const { return m_pControl; }
    void Set(const QVariant& value) const
    {
        if (m_set)
            m_set(value);
    }

private:
    template <class T> static QVariant ToVariant(const T& value)
    {
        if constexpr (std::is_same_v<T, QString> || std::is_floating_point_v<T>)
            return QVariant(value);
        else if constexpr (std::is_same_v<T, bool>)
            return QVariant::fromValue<qlonglong>(value ? -1 : 0);
        else
            return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(value));
    }

    std::function<QVariant()> m_get;
    std::function<void(const QVariant&)> m_set;
    QWidget* m_pControl = nullptr;
};

// How a member's value is stored.
namespace FieldStore {
QVariant TrimRight(const QVariant& value);   // a text without its trailing blanks
QVariant EmptyAsNull(const QVariant& value); // an empty text is NULL
QVariant BlankAsNull(const QVariant& value); // a text of blanks is NULL
QVariant ZeroAsNull(const QVariant& value);  // a number 0 is NULL
QVariant NanAsNull(const QVariant& value);   // a date of none (NaN) is NULL
// A text of at most N - 1 characters (a column's buffer of N), NULL when empty.
template <int N> QVariant Text(const QVariant& value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QVariant() : QVariant(text.left(N - 1));
}
// A text of at most N characters.
template <int N> QVariant Left(const QVariant& value)
{
    return value.toString().left(N);
}
} // namespace FieldStore

// A flag kept as 0/1 in an int, stored -1/0.
CFieldRef FlagRef(int& member);

// How a stored value reads where the dialog shows it (RecordField::shown).
namespace FieldShown {
QString YesNo(const QVariant& stored);  // a flag: "áno" or "nie" (NULL: "nie", as unticked)
QString Day(const QVariant& stored);    // an OLE date: "dd.MM.yyyy"; NULL: empty
QString Moment(const QVariant& stored); // an OLE date and time: "dd.MM.yyyy HH:mm"; NULL: empty
} // namespace FieldShown

struct RecordField
{
    const char* column;
    CFieldRef member;
    // The stored form of the member's value; null: as it is.
    QVariant (*store)(const QVariant&) = nullptr;
    // How the question about a field changed on both sides names it where
    // no control shows it (or no wording reads the control); null: the column.
    const char* caption = nullptr;
    // The control that shows the value, where the member is not the control
    // itself: the question names the field and writes its values as it does.
    QWidget* control = nullptr;
    // How the question writes a stored value; null: as its control writes
    // it, else as stored.
    std::function<QString(const QVariant&)> shown = nullptr;
    // The column follows another one (a number kept from a text): written
    // with it, never asked about.
    bool derived = false;
    // The dialog loads the member itself (from another form than the
    // column's); the host's load leaves it alone.
    bool ownLoad = false;
    // Loaded to be shown, never written (a column the dialog does not edit).
    bool shownOnly = false;

    QVariant Stored() const { return store ? store(member.Get()) : member.Get(); }
    // The control that shows the value; null: none.
    QWidget* Control() const { return control ? control : member.Control(); }
};

// A row of a table and the fields a dialog edits in it.
struct RecordRow
{
    QString table;
    std::vector<RecordField> fields;
};

// How the question about a field changed on both sides names the field and
// writes its values. This one: by the field's caption (else its column), the
// values by its `shown` (else as stored); the record-dialog host words them
// as the dialog's controls show them.
class IFieldWording
{
public:
    virtual ~IFieldWording() = default;
    virtual QString Caption(const RecordField& field) const;
    // What this gives empty is written "(prázdne)".
    virtual QString Value(const RecordField& field, const QVariant& stored) const;
    // The name of record `id` of `table` as the dialog knew it (a link named
    // a row that is gone); empty when unknown.
    virtual QString RecordName(const QString& /*table*/, long /*id*/) const { return {}; }
};

// Two stored values mean the same (a number read as an integer or a real,
// an empty text and NULL differ).
bool SameFieldValue(const QVariant& a, const QVariant& b);

// The row's values as the dialog loaded them, and the save that writes only
// what the user changed since.
class CRecordSnapshot
{
public:
    enum class Result
    {
        Written,   // the changed fields are written (inside the caller's transaction)
        Deleted,   // the row is gone: reported, nothing written
        Back,      // the user went back to the dialog (or a row a field names is gone,
                   // which was said): nothing written
        TookOther, // the user took another workstation's value: the members hold it, nothing written
        Again,     // Write: a field was changed elsewhere again since Check asked; nothing written,
                   // the caller rolls back and runs Check again
    };

    // The row's stored values and the members' values now (after a load).
    // Raises CAppError; a row that is not there leaves nothing taken.
    void Take(CSession& session, const RecordRow& row, long id);
    // A load in two steps: Read reads the row's stored values (false: the
    // row is not there, nothing taken); Apply puts them into the members
    // (but those the dialog loads itself) and takes the members' values.
    // Raises CAppError.
    bool Read(CSession& session, const RecordRow& row, long id);
    void Apply(const RecordRow& row);
    void Clear();
    bool IsTaken() const { return m_bTaken; }

    // Before the caller's transaction: reads the row's current values of the
    // fields the user changed; a field that names a row (ReferenceOf) that
    // another workstation deleted is refused with a message naming it; where
    // another workstation changed one of them too, asks which value stays.
    // Written when nothing stands in the way (where asked, the user kept
    // their values, and Write takes those as decided). Raises CAppError.
    Result Check(CSession& session, const RecordRow& row, long id, QWidget* owner = nullptr,
                 const IFieldWording* wording = nullptr);
    // Inside the caller's transaction, after Check: checks again and writes
    // the fields the user changed, asking nothing (no box waits while the
    // transaction holds the file). A field changed elsewhere once more since
    // Check is Again; a row gone is Deleted (its message shows once the
    // transaction has ended). Without a snapshot (a row just inserted) every
    // field is written, and the row is read back there, for Committed.
    // Raises CAppError.
    Result Write(CSession& session, const RecordRow& row, long id, QWidget* owner = nullptr,
                 const IFieldWording* wording = nullptr);
    // Check, then Write in a transaction of its own, committed when written
    // (Check again where Write gives Again). Raises CAppError.
    Result Save(CSession& session, const RecordRow& row, long id, QWidget* owner = nullptr,
                const IFieldWording* wording = nullptr);
    // After the caller's transaction committed: what was written is the
    // loaded state from now on. Reads nothing after a Write (a committed save
    // must not fail after its commit); a row without a snapshot and without
    // a Write is taken afresh (raises CAppError).
    void Committed(CSession& session, const RecordRow& row, long id);

private:
    // The fields changed since the load, their values to write and the
    // questions about them; Written: go ahead.
    Result Resolve(CSession& session, const RecordRow& row, long id, QWidget* owner,
                   const IFieldWording* wording, bool ask, std::vector<const RecordField*>& changed,
                   std::vector<QVariant>& values);

    bool m_bTaken = false;
    QHash<QString, QVariant> m_stored;  // the row's values at the load
    QHash<QString, QVariant> m_mine;    // the members' stored forms at the load
    QHash<QString, QVariant> m_written; // written by the save not yet committed
    // A row without a snapshot as the save wrote it, read back inside its
    // transaction: the loaded state once that commits.
    bool m_bReadBack = false;
    QHash<QString, QVariant> m_readStored, m_readMine;
};

// A save that asks first and then writes briefly: `check` reads and asks
// (no transaction open), `write` writes in a transaction of its own and gives
// Again when what was asked about changed once more meanwhile (its
// transaction rolled back): then `check` asks again. The first result that is
// not Written of `check`, or `write`'s.
CRecordSnapshot::Result AskThenWrite(const std::function<CRecordSnapshot::Result()>& check,
                                     const std::function<CRecordSnapshot::Result()>& write);
