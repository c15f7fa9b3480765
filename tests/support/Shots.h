#pragma once
#include <QString>

// The folder VESTORIA_SHOTS names for pictures a person looks at, made when
// missing (suites running side by side save into it at once); empty when
// the variable is not set.
QString ShotsFolder();
