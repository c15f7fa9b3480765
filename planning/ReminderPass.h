#pragma once
#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <utility>

class CSession;

// A planning item whose reminder fell due, as the worker hands it to the
// user-interface thread (a value: the worker keeps nothing of it).
struct ReminderRecord
{
    long ID = 0;
    QString Nazov, Kategoria, Miesto, Popis, UdalostTyp;
    long ID_UdalostTyp = 0;
    bool Neupozornovat = false;
    // OLE day numbers in local time; 0 for NULL.
    double Upozornenie = 0, Vybavene = 0, Reschedule = 0, Zaciatok = 0;
};

// The reminder time a row is due at: the postponed one when set.
double ReminderDue(const ReminderRecord& r);

// Said of a reminder handed on, from any thread: it was not given after all
// (its answer could not be written). It is handed on again at the next round.
using ReminderGiveBack = std::function<void()>;

// One round of the reminder worker on the worker's own session: selects the
// user's rows due within the next minute (author or handler, not switched
// off) and hands on those due by `now`, in order of due time, then ID. It
// writes nothing: a reminder is given only when its pop-up is answered, so
// one handed on and never answered (the program ended first) is due again at
// the next start, and one whose answer could not be written (given back) at
// the next round.
class CReminderPass
{
public:
    using Poster = std::function<void(const ReminderRecord& row, const ReminderGiveBack& giveBack)>;

    CReminderPass(CSession& session, Poster post);

    // The time until the next round: the earliest reminder still to come,
    // at most 60 seconds. A failed select waits the full time.
    std::chrono::milliseconds Run(long userId, const QDateTime& now);

private:
    CSession& m_session;
    Poster m_post;
    // The rows handed on in this run, with the due time they were handed on
    // at: a row still waiting for its answer stays due and must not be handed
    // on again, while a postponed one is due anew at its new time.
    std::set<std::pair<long, double>> m_handedOn;
    // Given back since the last round, from the application's thread. A
    // give-back that comes after the pass ended does nothing: the next start
    // finds the row due anyway.
    struct GivenBack;
    std::shared_ptr<GivenBack> m_givenBack;
};
