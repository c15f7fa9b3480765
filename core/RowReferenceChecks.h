#pragma once
// The data file itself refuses a write that names a row that is not there:
// for every column the declaration of GoneRows names (RowReferences), in
// every table that has it, an insert or a change of the column to a number
// with no row behind it is aborted with the declaration's message. So no
// path of the program, nor any other program writing the file (its own
// command line too), can store such a row. 0 and NULL ("none") pass, and so
// does a row whose link already named nothing while the write leaves that
// link as it was.
class CSession;

// Makes the triggers anew from the declaration (those made by an earlier
// declaration go). Inside the caller's transaction; raises CAppError.
void InstallRowReferenceChecks(CSession& session);
// Takes them away (a test's office seeded with rows as an older program
// left them). Raises CAppError.
void RemoveRowReferenceChecks(CSession& session);
