#pragma once
#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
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

// One round of the reminder worker on the worker's own session: selects the
// user's rows due within the next minute (author or handler, not switched
// off), marks and hands on those due by `now`, in order of due time, then ID.
class CReminderPass
{
public:
    // `error` is not empty when the row could not be marked; it is reported
    // once per row and due time, and the row is handed on once all the same.
    using Poster = std::function<void(const ReminderRecord& row, const QString& error)>;

    CReminderPass(CSession& session, Poster post);

    // The time until the next round: the earliest reminder still to come,
    // at most 60 seconds. A failed select waits the full time.
    std::chrono::milliseconds Run(long userId, const QDateTime& now);

private:
    bool Mark(long id, QString& error);

    CSession& m_session;
    Poster m_post;
    // Rows handed on whose marking failed, with their due time: later rounds
    // retry the marking without handing them on again.
    std::set<std::pair<long, double>> m_unmarked;
};
