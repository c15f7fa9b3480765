#pragma once
// A client or contact person whom a case file names as its client stays: the
// delete of a client takes along the documents, acts, communication and
// expenses that carry its ID, and the case dialog stamps that ID on all of a
// case's rows, so those case files would lose them.
#include <vector>

class CSession;

// Whose IDs are meant (Spisy2Klient.Typ).
enum class CaseClientKind
{
    Partner = 1,
    Kontakt = 2,
};

// True when none of the records is the client of a case file (for a client:
// nor any of its contact persons, who go with it). Otherwise tells the user
// which of them are, of how many case files, and returns false. Raises
// CAppError.
bool MayDeleteCaseClients(CSession& session, CaseClientKind kind, const std::vector<long>& ids);
// At start, for a client or contact person whose new dialog never ended: a
// case file names it, so it stays as an ordinary record (no message). Raises
// CAppError.
bool KeepAbandonedCaseClient(CSession& session, CaseClientKind kind, long id);
// The same for Cancel of a new record (Cancel deletes it): false keeps its
// dialog open. A failing read is reported and lets the Cancel go on.
bool MayDiscardNewCaseClient(CSession& session, CaseClientKind kind, long id);
