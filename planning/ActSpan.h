#pragma once
#include <algorithm>

// The length of an act in days, from its start to its end (OLE day numbers).
// An act stored ending before its start (by an older version, by an import)
// counts no time: in a total, on an invoice line and in an exported cell alike.
inline double ActSpan(double start, double end)
{
    return std::max(0.0, end - start);
}
