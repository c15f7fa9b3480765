/*
 * Describes the delete of a contact person as a list of steps for RunDeleteCascade. The guard
 * stands first, so a refusal comes before any row is touched, and the rows that refer to the
 * person stand before the Kontakt row itself.
 */
#include "clients/KontaktCascade.h"

#include "clients/CaseClients.h"

namespace {

bool MayDeleteContact(CSession& session, long id)
{
    return MayDeleteCaseClients(session, CaseClientKind::Kontakt, {id});
}

} // namespace

// Telefon, Email and Spisy2Klient also hold clients' rows under the same ID columns, so their
// statements test Subjekt or Typ too; without that, a client with the same ID would lose its rows.
const DeleteCascade& KontaktCascade()
{
    using K = DeleteCascadeStep::Kind;
    // Styky, Odbornost and Zvlastnosti_kontaktu go with the Kontakt row (the
    // data file's cascades); the case files the person was a party of stay.
    static const DeleteCascade cascade{
        {
            {.kind = K::Guard, .guard = &MayDeleteContact},
            {.kind = K::Rows, .sql = "ID_Kontakt = ?", .table = "Dokument"},
            {.kind = K::Statement,
             .sql = "DELETE FROM Telefon WHERE ID_Subjekt = ? AND (Subjekt = 2 OR Subjekt = 3)"},
            {.kind = K::Statement,
             .sql = "DELETE FROM Email WHERE ID_Subjekt = ? AND (Subjekt = 2 OR Subjekt = 3)"},
            {.kind = K::Rows, .sql = "ID_Kontakt = ?", .table = "Posta"},
            {.kind = K::Rows, .sql = "ID_Kontakt = ?", .table = "Vydavky"},
            {.kind = K::Statement, .sql = "DELETE FROM Spisy2Klient WHERE (Typ = 2 AND ID_Klient = ?)"},
            {.kind = K::Rows, .sql = "ID = ?", .table = "Kontakt"},
            {.kind = K::DiaryTree, .sql = "ID_Kontakt = %1"},
        },
        "Problém pri mazaní položky Kontakty/Klienti občania.",
        "Problém pri mazaní záznamu v tabuľke \"Diar\".",
        "KontaktDlg"};
    return cascade;
}
