#pragma once
#include <QString>

// The program's string table: texts keyed by their numeric resource id.
// The entries live in resources/Strings.inc, one {id, "text"} per line.
QString LoadAppString(unsigned id);
bool HasAppString(unsigned id);
