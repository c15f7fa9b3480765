#pragma once
// A program killed while it makes the lock file in its place (a file system
// without hard links): while a CStopMakingInPlace lives, every program this
// one starts meanwhile (a test's helper process) ends at once, as a killed
// one does, right after the step named. This program itself goes on.
class CStopMakingInPlace
{
public:
    enum class Step
    {
        Opened, // the lock file made in its place, nothing done to it yet
        Marked, // its birth mark written into it
    };

    explicit CStopMakingInPlace(Step step);
    ~CStopMakingInPlace();
    CStopMakingInPlace(const CStopMakingInPlace&) = delete;
    CStopMakingInPlace& operator=(const CStopMakingInPlace&) = delete;
};
