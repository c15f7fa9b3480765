#pragma once
// The delete of a record with everything that hangs on it, declared as steps
// and run in one transaction: a failed step rolls every step back (the
// transaction nests as a savepoint inside a caller's), shows the record's
// message and reports false, so nothing is ever half deleted.
#include <QString>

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
        DiaryTree, // the diary entries of `sql` ("ID_Partner = %1") with their descendants
        Guard,     // `guard` may refuse the delete (it tells the user why)
    };
    Kind kind = Kind::Statement;
    const char* sql = nullptr;
    const char* table = nullptr;
    const DeleteCascade* child = nullptr;
    // False: nothing is deleted and the cascade fails; raises CAppError.
    bool (*guard)(CSession& session, long id) = nullptr;
};

struct DeleteCascade
{
    std::vector<DeleteCascadeStep> steps;
    const char* message;      // shown when a statement fails
    const char* diaryMessage; // shown when the diary step fails
    const char* source;       // the error box's source name
};

// Runs the cascade for `id`; false after a failure (its message shown, the
// data file as before).
bool RunDeleteCascade(CSession& session, const CDbPropSet* props, const DeleteCascade& cascade, long id);
