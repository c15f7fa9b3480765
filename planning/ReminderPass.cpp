/*
 * Finds the reminders of one user that are due or nearly due and posts the due ones through a
 * callback. Run first takes back what was returned since its last round, then selects, sorts and
 * posts, remembering each posted row with its due time. Its result tells the caller how long to
 * wait. Run belongs to one thread; the give-back callbacks may come from another and share only
 * the locked GivenBack with it.
 */
#include "planning/ReminderPass.h"

#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"

#include <QLocale>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr std::chrono::milliseconds kRound{60000};

// The right joins keep items that have no category or no type. Run reads the columns by position,
// so their order must match its Value calls.
const char* const kSelect =
    "SELECT Diar.ID, Kategoria.Nazov, Udalost_Typ.Nazov, \t\t\tDiar.Zaciatok, Diar.Upozornenie, "
    "Diar.Vybavene, "
    "\t\t\tDiar.Popis, Diar.Nazov, Diar.Miesto, Diar.ID_UdalostTyp, Diar.Reschedule, Diar.Neupozornovat "
    "\t\t\t"
    "FROM Udalost_Typ RIGHT JOIN (Kategoria RIGHT JOIN Diar ON Kategoria.ID = Diar.ID_Kategoria) ON "
    "Udalost_Typ.ID = Diar.ID_UdalostTyp";

// The due limit as the data file's literal, in the C locale whatever the user's is.
QString Limit(const QDateTime& t)
{
    const QLocale c = QLocale::c();
    return c.toString(t, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

// NULL becomes 0, which ReminderDue takes as "not postponed".
double Number(const QVariant& v)
{
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

double ReminderDue(const ReminderRecord& r)
{
    return r.Reschedule != 0 ? r.Reschedule : r.Upozornenie;
}

struct CReminderPass::GivenBack
{
    std::mutex mutex;
    std::vector<std::pair<long, double>> rows;
};

CReminderPass::CReminderPass(CSession& session, Poster post)
    : m_session(session), m_post(std::move(post)), m_givenBack(std::make_shared<GivenBack>())
{
}

std::chrono::milliseconds CReminderPass::Run(long userId, const QDateTime& now)
{
    {
        // Forgetting these keys before the select lets the rows be posted again in this same
        // round. The lock ends with the block, so a give-back never waits for the database.
        const std::lock_guard lock(m_givenBack->mutex);
        for (const auto& row : m_givenBack->rows)
            m_handedOn.erase(row);
        m_givenBack->rows.clear();
    }
    // Looks one minute ahead, as far as the longest wait, so a reminder falling due before the
    // next round can shorten that wait. In the filter AND binds tighter than OR: Upozornenie
    // counts only while Reschedule is NULL, otherwise Reschedule alone decides.
    const QString limit = Limit(now.addSecs(60));
    // A NULL Neupozornovat is No: the item dialog never writes the column.
    const QString filter =
        QStringLiteral("(Diar.ID_Autor = %1 OR Diar.ID_Vybavuje = %1) AND \t\t(Diar.Upozornenie <= #%2# AND "
                       "Reschedule IS NULL OR \t\tDiar.Reschedule <= #%2#) AND (Neupozornovat IS NULL OR "
                       "Neupozornovat <> yes)")
            .arg(userId)
            .arg(limit);
    // All rows are read before the first is posted, so a select that fails halfway hands on
    // nothing.
    std::vector<ReminderRecord> rows;
    try {
        CCommand cmd(m_session);
        cmd.Prepare(QString::fromLatin1(kSelect) + QStringLiteral(" WHERE ") + filter);
        while (cmd.Step()) {
            ReminderRecord r;
            r.ID = cmd.Value(0).toInt();
            r.Kategoria = cmd.Value(1).toString();
            r.UdalostTyp = cmd.Value(2).toString();
            r.Zaciatok = Number(cmd.Value(3));
            r.Upozornenie = Number(cmd.Value(4));
            r.Vybavene = Number(cmd.Value(5));
            r.Popis = cmd.Value(6).toString();
            r.Nazov = cmd.Value(7).toString();
            r.Miesto = cmd.Value(8).toString();
            r.ID_UdalostTyp = cmd.Value(9).toInt();
            r.Reschedule = Number(cmd.Value(10));
            rows.push_back(std::move(r));
        }
    } catch (const CAppError&) {
        // Tried afresh next round.
        return kRound;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ReminderRecord& a, const ReminderRecord& b) {
        return ReminderDue(a) != ReminderDue(b) ? ReminderDue(a) < ReminderDue(b) : a.ID < b.ID;
    });
    std::chrono::milliseconds wait = kRound;
    for (ReminderRecord& r : rows) {
        const QDateTime due = DateTimeFromOle(ReminderDue(r));
        const qint64 ms = now.msecsTo(due);
        // Not due yet: a row 20 seconds ahead cuts the wait from 60000 to 20000 ms and is posted
        // by a later round.
        if (ms > 0) {
            wait = std::min(wait, std::chrono::milliseconds(ms));
            continue;
        }
        const std::pair<long, double> key{r.ID, ReminderDue(r)};
        // The key is recorded before posting, so even an immediate give-back finds it there to
        // remove next round.
        if (!m_handedOn.insert(key).second)
            continue;
        // The weak pointer lets the callback outlive the pass without keeping its list alive.
        m_post(r, [givenBack = std::weak_ptr<GivenBack>(m_givenBack), key] {
            if (const auto back = givenBack.lock()) {
                const std::lock_guard lock(back->mutex);
                back->rows.push_back(key);
            }
        });
    }
    return wait;
}
