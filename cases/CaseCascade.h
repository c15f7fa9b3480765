#pragma once
#include "frame/DeleteCascade.h"

class CSession;

// The delete of a case file with what belongs to it; refused, and the user
// told why, while invoices name the case.
const DeleteCascade& CaseCascade();
// Whether invoices name the case (not counting new ones never saved).
// Raises CAppError.
bool CaseHasInvoices(CSession& session, long id);
