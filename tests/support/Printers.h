#pragma once
#include <QString>
#include <ostream>

// Failures print Qt texts as text.
void PrintTo(const QString& s, std::ostream* os);
