#pragma once
class CSession;

// The case's client (Spisy2Klient.Klient = True): its ID and type
// (KlientTyp...), both 0 for none. Raises CAppError.
void ReadCaseClient(CSession& session, long spisId, long& client, int& type);
// The case's documents, diary entries, communication and expenses go to its
// client of `type`; no client: nothing. Raises CAppError.
void PropagateCaseClient(CSession& session, long spisId, long client, int type);
