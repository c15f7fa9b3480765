#pragma once
#include <QString>

// The text without its trailing white space (blanks, tabs, line ends); the
// start is kept, as leading blanks are part of what the user typed.
QString TrimRight(const QString& text);
