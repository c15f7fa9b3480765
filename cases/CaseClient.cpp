/*
 * Finds which client a case runs under and files the case's records under that client. The client
 * is the Spisy2Klient row flagged Klient, read as an ID with a type. LinksOfClient turns that pair
 * into partner and contact links, which are either returned to the caller or written into the four
 * record tables.
 */
#include "cases/CaseClient.h"

#include "cases/SpisDlg.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"

namespace {

// The case's records, which take its client.
const char* const kRecords[] = {"Dokument", "Diar", "Posta", "Vydavky"};

} // namespace

void ReadCaseClient(CSession& session, long spisId, long& client, int& type)
{
    // Cleared before the query, so a case without a client row returns 0 and 0, not what the
    // caller had in its variables.
    client = 0;
    type = 0;
    CCommand read(session);
    read.Prepare(
        QStringLiteral("SELECT ID_Klient, Typ FROM Spisy2Klient WHERE ID_Spis = ? AND Klient = True"),
        CCommand::kReadOnly);
    read.Bind(1, IdParam(spisId));
    if (!read.Step())
        return;
    client = static_cast<long>(read.Value(0).toLongLong());
    type = read.Value(1).toInt();
    read.Reset();
}

ClientLinks ReadCaseClientLinks(CSession& session, long spisId)
{
    long client = 0;
    int type = 0;
    ReadCaseClient(session, spisId, client, type);
    return LinksOfClient(session, type, client);
}

void PropagateCaseClient(CSession& session, long spisId, long client, int type)
{
    // With no client, or a type other than the two known ones, the records keep the links they
    // have.
    if (client == 0 || (type != KlientTypPartner && type != KlientTypKontakt))
        return;
    // A company's records keep their contact person; a person's take her employer too.
    const ClientLinks links = LinksOfClient(session, type, client);
    const QString set = type == KlientTypPartner ? QStringLiteral("ID_Partner = ?")
                                                 : QStringLiteral("ID_Partner = ?, ID_Kontakt = ?");
    // The values follow the placeholders of `set`, and the case ID comes last for the WHERE:
    // partner, case for a company; partner, contact, case for a person.
    QList<QVariant> params{IdParam(links.nPartner)};
    if (type == KlientTypKontakt)
        params << IdParam(links.nKontakt);
    params << IdParam(spisId);
    for (const char* table : kRecords)
        ExecuteSql(session,
                   QStringLiteral("UPDATE %1 SET %2 WHERE ID_Projekt = ?").arg(QString::fromUtf8(table), set),
                   params);
}
