#pragma once
#include "core/ClientLinks.h"

class CSession;

// The case's client (Spisy2Klient.Klient = True): its ID and type
// (KlientTyp...), both 0 for none. Raises CAppError.
void ReadCaseClient(CSession& session, long spisId, long& client, int& type);
// The links the case runs under and files its records under: its client's
// (a person with her employer). Raises CAppError.
ClientLinks ReadCaseClientLinks(CSession& session, long spisId);
// The case's documents, diary entries, communication and expenses go to its
// client of `type`, a person with her employer as their client; no client:
// nothing. Raises CAppError.
void PropagateCaseClient(CSession& session, long spisId, long client, int type);
