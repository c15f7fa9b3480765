#pragma once
// The client (Partner) and contact-person (Kontakt) links of what is filed
// under a client. A person who works for a company has her rows filed with
// her employer as their client, wherever they are made: her own dialog, her
// case's dialog, the records of her case and a choice of her case carry the
// same two links.
class CSession;

struct ClientLinks
{
    long nPartner = 0;
    long nKontakt = 0;
};

// The links of client `id` of `type` (as a case's party row types it: 1 a
// company, 2 a person, whose employer is read); none for another type or no
// ID. Raises CAppError.
ClientLinks LinksOfClient(CSession& session, int type, long id);

// The contact person's employer (0 none or no such person). Raises CAppError.
long KontaktEmployer(CSession& session, long kontakt);
