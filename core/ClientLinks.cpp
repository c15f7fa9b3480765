/*
 * Works out which company and person links a client gets, reading a person's employer from the
 * database.
 */
#include "core/ClientLinks.h"

#include "core/SqlHelpers.h"

ClientLinks LinksOfClient(CSession& session, int type, long id)
{
    if (id == 0)
        return {};
    if (type == 1)
        return {.nPartner = id};
    if (type == 2)
        return {.nPartner = KontaktEmployer(session, id), .nKontakt = id};
    return {};
}

long KontaktEmployer(CSession& session, long kontakt)
{
    long employer = 0;
    // The outer COALESCE turns both a missing person and a null employer into 0.
    QueryScalar(DbType::I4, &employer, session,
                QStringLiteral("SELECT COALESCE((SELECT ID_Partner FROM Kontakt WHERE ID = ?), 0)"),
                {IdParam(kontakt)});
    return employer;
}
