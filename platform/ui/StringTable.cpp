/*
 * Looks up the program's texts by numeric id in a table built in from an include; the scan runs
 * from the top, so the first of two equal ids wins.
 */
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry
{
    unsigned id;
    const char* text;
};

constexpr StringEntry kStrings[] = {
#include "resources/Strings.inc"
};

const StringEntry* Find(unsigned id)
{
    for (const StringEntry& e : kStrings)
        if (e.id == id)
            return &e;
    return nullptr;
}

} // namespace

QString LoadAppString(unsigned id)
{
    const StringEntry* e = Find(id);
    return e ? QString::fromUtf8(e->text) : QString();
}

bool HasAppString(unsigned id)
{
    return Find(id) != nullptr;
}
