#pragma once
#include <QString>

#include <optional>

// The dial command for a stored number. The number keeps only the modem's
// dial characters (digits, "+", "*", "#", ",", "W", "P", "T"), so a number
// stored by other means cannot carry modem commands or line ends. The first
// "%s" of the user's `call` setting is replaced by it as plain text; no other
// "%" sequence means anything. A number kept as its country code and number
// (digits alone, not starting with 0, 10 or more) is dialled from home: the
// home country's code and nine digits as "0" and the nine, any other after
// "00", also after an outside-line digit the command puts before "%s"; but
// as kept where the command puts "+" or "00" right before "%s", its own
// international prefix. Nothing when no digit is left.
std::optional<QString> BuildDialText(const QString& call, const QString& number);
