#pragma once
// A program paused at a step of its work on the lock file, as a slow network
// folder or a busy workstation pauses it: while a CPauseLockFile lives, every
// program this one starts meanwhile (a test's helper process) says
// "paused:<step>" when it first reaches each step named, and goes on when the
// test sends it a line (CHelperProcess::Send). This program itself never pauses.
#include "platform/db/RowLock.h"

#include <initializer_list>

class CPauseLockFile
{
public:
    using Step = LockFileStep;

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
