#pragma once
// Why a file or disk operation failed, in the user's words: the system gives
// its causes in English.
#include <QString>

// The cause for the error number `err` (errno), as the end of a sentence
// ("...sa nepodarilo zapísať: na disku nie je miesto"): no capital, no full stop.
QString SystemCauseText(int err);
// The same for a cause the system has already put into words (strerror, a
// QFileDevice's errorString()); a text of no cause known stays as it is.
QString SystemCauseText(const QString& systemText);
