#pragma once
// The delete of a record with everything that hangs on it, declared as steps
// and run in one transaction: a failed step rolls every step back (the
// transaction nests as a savepoint inside a caller's), shows the record's
// message and reports false, so nothing is ever half deleted. A delete the
// user was asked about takes only the rows that hung on the record then.
#include <QString>

#include <set>
#include <utility>
#include <vector>

class CDbPropSet;
class CSession;

struct DeleteCascade;

struct DeleteCascadeStep
{
    enum class Kind
    {
        Statement, // `sql` with the ID bound to its '?' (each one)
        Rows,      // the rows of `table` where `sql` ("ID_Projekt = ?"); links to them become "none"
        Children,  // `sql` selects the child IDs; `child` deletes each
        DiaryTree, // the diary entries of `sql` ("ID_Partner = %1"; "ID = %1" the record) with their descendants
        Guard,     // `guard` may refuse the delete (it tells the user why)
    };
    Kind kind = Kind::Statement;
    const char* sql = nullptr;
    const char* table = nullptr;
    const DeleteCascade* child = nullptr;
    // False: nothing is deleted and the cascade fails; raises CAppError.
    bool (*guard)(CSession& session, long id) = nullptr;
    // Shown when this step fails; null: the cascade's message.
    const char* message = nullptr;
};

struct DeleteCascade
{
    std::vector<DeleteCascadeStep> steps;
    const char* message;      // shown when a statement fails
    const char* diaryMessage; // shown when the diary step fails
    const char* source;       // the error box's source name
};

// The rows a cascade takes with a record besides the record itself (its
// documents, expenses, contact persons and theirs, ...), as table and ID,
// with the rows the data file's own keys take along with it and with them
// (a communication item's lines, an invoice's lines, a client's attributes).
using CascadeRows = std::set<std::pair<QString, long>>;

// What the cascade would take with record `id` now. Raises CAppError.
CascadeRows DependentRows(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id);

// What a user is shown of DependentRows: the rows a new-record dialog is
// still making (on another workstation) are in no list or tree, so a delete
// whose user was told of these names such a row once it is saved. A mark
// nobody holds (a dialog that died) leaves its row in. Raises CAppError.
CascadeRows ShownRows(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id);

// Why the cascade may not take `id` now, empty when nothing stands in the
// way: a record another workstation is still making stays with its dialog,
// and so does every record it is made under. Raises CAppError.
QString DeleteRefusal(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id);

// Runs the cascade for `id`; false after a failure (its message shown, the
// data file as before). A row it would take whose new-record dialog is open
// (on another workstation) refuses the delete, naming it: nothing is deleted.
// With `told` (the rows that hung on the record when the user was asked):
// rows added since are counted in the delete's own transaction, named, and
// the question comes again; "Áno" deletes them too (`told` then holds them),
// anything else deletes nothing and gives false.
bool RunDeleteCascade(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id,
                      CascadeRows* told = nullptr);
