#pragma once
#include <QString>

#include <optional>

// The dial command for a stored number. The number keeps only the modem's
// dial characters (digits, "+", "*", "#", ",", "W", "P", "T"), so a number
// stored by other means cannot carry modem commands or line ends. The first
// "%s" of the user's `call` setting is replaced by it as plain text; no other
// "%" sequence means anything. A home number kept as its country code and
// nine digits is dialled as at home, "0" and the nine. Nothing when no digit
// is left.
std::optional<QString> BuildDialText(const QString& call, const QString& number);
