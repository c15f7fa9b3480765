#pragma once
#include "platform/sys/AppError.h"

// Result codes of the automation stand-ins (mail store, calendar items,
// document files). Callers tell these from data-file failures by the code, so
// a catch that handles database errors never takes a mail or file failure.
// Each stand-in adds its own block; codes stay unique across blocks.
namespace AutomationError
{
constexpr long Code(int n) { return static_cast<long>(static_cast<int>(0x80041000u + static_cast<unsigned>(n))); }

// Mail store and composer: 1..31.
constexpr long kMailCannotStart = Code(1); // no account, or the mail layer cannot start
constexpr long kMailFailed = Code(2);      // any other mail failure, with its description
constexpr long kMailNoItem = Code(3);      // no mail has the entry ID asked for

// Calendar items and document files: 32..63.
constexpr long kCalendarItemFailed = Code(32);
constexpr long kDocumentFileFailed = Code(33);
// A document file left as it was because what was asked would not fit: a
// filled document too large to open again, or too little memory.
constexpr long kDocumentFileRefused = Code(34);
// A document file not read: its content is past the largest a fill reads.
constexpr long kDocumentFileTooLarge = Code(35);

inline bool IsAutomation(long hr) { return hr >= Code(0) && hr < Code(64); }
}
