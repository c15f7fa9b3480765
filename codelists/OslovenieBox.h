#pragma once
#include "codelists/SimpleTableBox.h"

// The salutations (the contact dialog).
VESTORIA_SIMPLE_BOX(COslovenieBox, "SELECT ID, Nazov FROM Oslovenie ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Oslovenie\".", true, Fills);
