#pragma once
#include "codelists/SimpleTableBox.h"

// The titles (the contact dialog).
VESTORIA_SIMPLE_BOX(CTitulBox, "SELECT ID, Nazov FROM Titul ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Titul\".", true, Fills);
