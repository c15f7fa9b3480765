#pragma once
#include "codelists/SimpleTableBox.h"

// The legal forms (the client dialog and filter bar).
VESTORIA_SIMPLE_BOX(CFormaBox, "SELECT ID, Nazov FROM Forma ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Forma\".", true, Fills);
