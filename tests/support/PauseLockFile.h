#pragma once
// A program paused at a step of its work on the lock file, as a slow network
// folder or a busy workstation pauses it: while a CPauseLockFile lives, every
// program this one starts meanwhile (a test's helper process) says
// "paused:<step>" when it first reaches each step named, and goes on when the
// test sends it a line (CHelperProcess::Send). This program itself never pauses.
#include <initializer_list>

class CPauseLockFile
{
public:
    enum class Step
    {
        Looked,   // a removal looked at the file in place: before it takes it out (or removes it)
        TakenOut, // a removal took it out of its place
        Checked,  // a removal looked at what it took out: before it removes it or puts it back
        Marking,  // before a birth mark is written into it
    };

    explicit CPauseLockFile(std::initializer_list<Step> steps);
    ~CPauseLockFile();
    CPauseLockFile(const CPauseLockFile&) = delete;
    CPauseLockFile& operator=(const CPauseLockFile&) = delete;

    // What a program paused at `step` says.
    static const char* Said(Step step);
};

// For the stand-ins of the C library's calls: pauses here when this program
// was started to pause at `step` and has not yet paused there.
void PauseLockFileAt(CPauseLockFile::Step step);
