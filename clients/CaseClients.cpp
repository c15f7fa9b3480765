/*
 * Finds out whether clients or contact persons are the client of a case file and refuses their
 * removal if so. The public functions rest on CaseCount, which counts the case files of one
 * record. IsCaseClient stops at the first hit and shows nothing; MayGo goes through all the
 * records, collects a line for each blocking one and shows a single message. Both also look at the
 * contact persons of a client.
 */
#include "clients/CaseClients.h"

#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QStringList>

namespace {

struct KindText
{
    CaseClientKind kind;
    const char* label;
    const char* name; // the record's name as the lists show it
};

// IFNULL keeps one NULL part from making the whole joined name NULL, and TRIM removes the space
// that then remains at one end.
constexpr KindText kKinds[] = {
    {CaseClientKind::Partner, "Klient/Subjekt", "SELECT Nazov FROM Partner WHERE ID = ?"},
    {CaseClientKind::Kontakt, "Kontakt/Klient občan",
     "SELECT TRIM(IFNULL(Priezvisko, '') || ' ' || IFNULL(Meno, '')) FROM Kontakt WHERE ID = ?"},
};

const KindText& TextOf(CaseClientKind kind)
{
    for (const KindText& k : kKinds)
        if (k.kind == kind)
            return k;
    return kKinds[0];
}

long CaseCount(CSession& session, CaseClientKind kind, long id)
{
    // DISTINCT counts a case file once even when several Spisy2Klient rows link it to the same
    // record. Rows whose Klient is 0 do not count.
    long count = 0;
    QueryScalar(DbType::I4, &count, session,
                // A new case whose dialog never ended is no case file yet.
                QStringLiteral("SELECT COUNT(DISTINCT Spisy.ID) FROM Spisy2Klient AS k INNER JOIN Spisy ON "
                               "Spisy.ID = k.ID_Spis WHERE k.Typ = ? AND k.ID_Klient = ? AND k.Klient <> 0 AND ") +
                    UnmarkedRowsCondition(QStringLiteral("Spisy.ID")),
                {static_cast<int>(kind), IdParam(id)});
    return count;
}

QString NameOf(CSession& session, CaseClientKind kind, long id)
{
    CCommand select(session);
    select.Prepare(QString::fromUtf8(TextOf(kind).name), CCommand::kReadOnly);
    select.Bind(1, IdParam(id));
    // Empty when the record does not exist or has no name; MayGo then shows the label alone.
    return select.Step() ? select.Value(0).toString() : QString();
}

std::vector<long> ContactsOf(CSession& session, long partnerId)
{
    CCommand select(session);
    select.Prepare(QStringLiteral("SELECT ID FROM Kontakt WHERE ID_Partner = ? ORDER BY ID"),
                   CCommand::kReadOnly);
    select.Bind(1, IdParam(partnerId));
    std::vector<long> ids;
    while (select.Step())
        ids.push_back(static_cast<long>(select.Value(0).toLongLong()));
    return ids;
}

QString CasesText(long count)
{
    return count == 1 ? QStringLiteral("1 spisu") : QStringLiteral("%1 spisov").arg(count);
}

// Whether a record (a client with its contact persons) is the client of a case file.
bool IsCaseClient(CSession& session, CaseClientKind kind, long id)
{
    if (CaseCount(session, kind, id) > 0)
        return true;
    if (kind == CaseClientKind::Partner)
        for (long contact : ContactsOf(session, id))
            if (CaseCount(session, CaseClientKind::Kontakt, contact) > 0)
                return true;
    return false;
}

// The check with the message's first line.
bool MayGo(CSession& session, CaseClientKind kind, const std::vector<long>& ids, const QString& heading)
{
    QStringList lines;
    long total = 0;
    const auto check = [&](CaseClientKind k, long id, const QString& employer) {
        const long count = CaseCount(session, k, id);
        // A count of 0 adds no line, so CasesText is asked only for 1 or more: 1 gives "1 spisu",
        // 3 gives "3 spisov".
        if (count == 0)
            return;
        total += count;
        // A record still being created has no name yet.
        QString who = QString::fromUtf8(TextOf(k).label);
        if (const QString name = NameOf(session, k, id); !name.isEmpty())
            who += QStringLiteral(" \"%1\"").arg(name);
        if (!employer.isEmpty())
            who += QStringLiteral(" (kontakt klienta \"%1\")").arg(employer);
        lines << QStringLiteral("%1 je klientom %2.").arg(who, CasesText(count));
    };
    for (long id : ids) {
        check(kind, id, QString());
        if (kind != CaseClientKind::Partner)
            continue;
        const std::vector<long> contacts = ContactsOf(session, id);
        // The client's name is read here only when there are contact persons whose lines need it.
        const QString employer = contacts.empty() ? QString() : NameOf(session, kind, id);
        for (long contact : contacts)
            check(CaseClientKind::Kontakt, contact, employer);
    }
    if (lines.isEmpty())
        return true;
    // The counts of all records are added up: a client with one case file and its contact person
    // with another give 2 and so the plural text.
    const QString what = total == 1
                             ? QStringLiteral("Ten spis treba najprv vymazať alebo mu určiť iného klienta.")
                             : QStringLiteral("Tie spisy treba najprv vymazať alebo im určiť iného klienta.");
    // The three texts go into one arg() call, which replaces them in a single pass, so a "%1"
    // inside a name stays as it is.
    ShowAppMessage(QStringLiteral("%1\n%2\n%3  ").arg(heading, lines.join(QLatin1Char('\n')), what),
                   mb::OK | mb::ICONWARNING);
    return false;
}

} // namespace

bool KeepAbandonedCaseClient(CSession& session, CaseClientKind kind, long id)
{
    return IsCaseClient(session, kind, id);
}

bool MayDeleteCaseClients(CSession& session, CaseClientKind kind, const std::vector<long>& ids)
{
    // One blocking record refuses the whole set; an empty set gives true without a query.
    return MayGo(session, kind, ids, QStringLiteral("Vymazanie nie je možné:"));
}

bool MayDiscardNewCaseClient(CSession& session, CaseClientKind kind, long id)
{
    try {
        return MayGo(session, kind, {id},
                     QStringLiteral("Nový záznam nie je možné zrušiť (uložte ho tlačidlom OK):"));
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return true;
    }
}
