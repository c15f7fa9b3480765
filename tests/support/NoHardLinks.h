#pragma once
// A file system without hard links, as a FAT volume is: while a CNoHardLinks
// lives, link() fails with EPERM, as such a file system answers it, in this
// process and in every process it starts meanwhile (a test's helper
// processes; a tool started with NoHardLinksPreload() too). Every other call
// works as ever.
#include <QString>

class CNoHardLinks
{
public:
    CNoHardLinks();
    ~CNoHardLinks();
    CNoHardLinks(const CNoHardLinks&) = delete;
    CNoHardLinks& operator=(const CNoHardLinks&) = delete;

    // The library to preload (LD_PRELOAD) into a program built without this
    // file, such as a tool, for it to meet the same call.
    static QString Library();
};
