#pragma once
#include <chrono>
#include <functional>

// Slows down guessing of passwords within one program run. Every refused
// password (a failed login, or a password the user dialog refuses because
// another user has it) waits before its answer, 1 s, 2 s, 4 s ... at most
// 30 s; the count is never reset within the run, so logging in with one's
// own password in between gains nothing. After three passwords refused as
// another user's, the user dialog keeps its password fields disabled until
// the program is started again.
class CPasswordThrottle
{
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    static constexpr int kMaxTakenRefusals = 3;
    static constexpr std::chrono::milliseconds kMaxWait{30000};

    // The one throttle of the program run.
    static CPasswordThrottle& Instance();

    // The wait before the answer to the n-th refused password (n from 1).
    static std::chrono::milliseconds WaitFor(int failure);

    // Counts a refused password and waits before the caller answers.
    void Refused();
    // Counts a password refused as another user's (after Refused).
    void RefusedAsTaken() { ++m_nTaken; }
    // Whether the user dialog may no longer take a new password in this run.
    bool PasswordChangeBlocked() const { return m_nTaken >= kMaxTakenRefusals; }
    int Failures() const { return m_nFailures; }

    // Replaces the wait (tests record it instead); returns the previous one.
    // An empty sleeper restores the default, which keeps the windows painted
    // but takes no input while it waits.
    Sleeper SetSleeper(Sleeper sleeper);
    // Forgets the counts, as a new program run does (tests).
    void Reset();

private:
    int m_nFailures = 0;
    int m_nTaken = 0;
    Sleeper m_sleeper;
};
