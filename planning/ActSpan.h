#pragma once
#include "platform/sys/Format.h"

#include <QString>

#include <algorithm>
#include <cmath>

// The length of an act in days, from its start to its end (OLE day numbers).
// An act stored ending before its start (by an older version, by an import)
// counts no time: in a total, on an invoice line and in an exported cell alike.
inline double ActSpan(double start, double end)
{
    return std::max(0.0, end - start);
}

// A length in days as "HH:MM", the whole hours and the minutes past them; a
// half second up, so that 9:00 to 10:30 is 90 minutes and not 89.
inline QString SpanText(double days)
{
    const double rounded = days + 0.5 / 86400.0;
    const double hours = std::floor(rounded * 24.0);
    const long minutes = static_cast<long>(std::floor(rounded * 1440.0)) % 60;
    return FormatC(QStringLiteral("%02.0f:%02ld"), {hours, qint64(minutes)});
}

// An act's time as every list, print and report shows it.
inline QString ActSpanText(double start, double end)
{
    return SpanText(ActSpan(start, end));
}
