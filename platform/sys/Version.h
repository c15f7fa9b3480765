#pragma once
#include <QString>

// The program's version "a.b.c.d", fixed at build time.
QString ProgramVersionText();
