#pragma once
// A write that names another row (the record it is filed under, a client or
// case it is moved to, a code-list entry, an advance invoice) checks, inside
// its own transaction, that the row is still there: another workstation may
// have deleted it since the dialog showed it. A gone row refuses the write
// with a message naming it, so no row is ever stored pointing at nothing.
#include "platform/sys/AppError.h"

#include <QString>

#include <span>
#include <vector>

class CSession;
class IFieldWording;
class QWidget;
struct RecordField;
struct RecordRow;

// The refusal; its description is the message for the user.
class CGoneRowError : public CAppError
{
public:
    explicit CGoneRowError(const QString& text);
};

// What a row that is gone was to the write.
enum class GoneRowRole
{
    Record,   // the write is refused (the record it belongs to, a moved-to owner)
    CodeList, // the user chooses another entry
};

// Whether row `id` of `table` is there now. Raises CAppError when it cannot read.
bool RowExists(CSession& session, const QString& table, long id);

// Raises CGoneRowError when `id` names no row of `table`; 0 and less name
// none and pass. `what` names the row in the accusative ("klienta „Alfa“",
// "položku „Ing.“ číselníka „Titul“"). Raises CAppError when it cannot read.
void RequireRow(CSession& session, const QString& table, long id, const QString& what,
                GoneRowRole role = GoneRowRole::Record);

// `noun` ("klienta") with the row's name in quotes when it is known.
QString NamedRow(const QString& noun, const QString& name);
// A code list's entry: "položku „<value>“ číselníka „<list>“".
QString CodeListEntry(const QString& list, const QString& value);

// Shows a refusal as a warning; the caller keeps its dialog as it was.
void ShowGoneRow(const CGoneRowError& e, QWidget* owner = nullptr);

// Inside a save's transaction: the rows that `fields` of a row of `table`
// name (ReferenceOf) are still there, each named in the refusal as `wording`
// shows it (a code list's entry by the field's caption and the item's text).
// False after a refusal was shown. Raises CAppError when it cannot read.
bool FieldRowsThere(CSession& session, const QString& table, const std::vector<const RecordField*>& fields,
                    QWidget* owner, const IFieldWording& wording);
// The same for every field of `row`: a new record's save, whose links are
// all its own, checks them all.
bool NamedRowsThere(CSession& session, const RecordRow& row, QWidget* owner, const IFieldWording& wording);

// The columns of the data file that name a row of another table, described
// once: a record's link to its owner, a code list's entry. From this come the
// check a save makes, the message naming what is gone, the data file's own
// refusal of a write naming a row that is not there (RowReferenceChecks) and
// the links a delete resets (DeleteCascade).
enum class OnDelete
{
    Takes,  // the delete of the named row takes the naming rows (its cascade, the data file's key)
    Resets, // the naming rows stay and their column says "none" (`none`)
    Leaves, // the naming rows keep the number (a code-list entry: chosen again at the next save)
};

struct RowReference
{
    const char* holder; // the table with the column; null: every table that has it
    const char* column;
    const char* table; // the table of the named rows
    const char* noun;  // a record, in the accusative ("klienta"); null: a code-list entry
    OnDelete onDelete = OnDelete::Leaves;
    const char* none = "0"; // what the column holds for "none" (NULL too always passes)
    // A column whose number names a row of one table or another by a kind
    // column beside it (a party's client or contact person): that column
    // and its values for this entry ("2, 3"). Null: always this table.
    const char* kindColumn = nullptr;
    const char* kinds = nullptr;
};

// The reference of `column` in `holder`; null when the column names no row
// of another table, or only rows that stay (users, currencies) or whose
// naming rows keep a copy (a supplier profile), or a row of one table or
// another by a kind column (ReferencesOf gives those).
const RowReference* ReferenceOf(const QString& holder, const char* column);
// Every reference of `column` in `holder`: one, or one per kind.
std::vector<const RowReference*> ReferencesOf(const QString& holder, const QString& column);
std::span<const RowReference> RowReferences();

// What the data file says when it refuses a write naming a row of
// `reference` that is not there; the program shows it as it is.
QString GoneRowText(const RowReference& reference);
// Whether `e` is such a refusal of the data file's.
bool IsGoneRowRefusal(const CAppError& e);
// Shows `e` as a warning when it is such a refusal (true), else nothing.
bool ShowIfGoneRow(const CAppError& e, QWidget* owner = nullptr);
