#pragma once
#include <QString>

// The folder of the program's sources (the scripts of tools/ and .ci/ lie there).
QString SourceRoot();
