#pragma once
#include "codelists/SimpleTableBox.h"

// The delivery methods of communication.
VESTORIA_SIMPLE_BOX(CPostaDorucBox, "SELECT ID, Nazov FROM Posta_doruc ORDER BY Nazov",
                    "Problém s tabuľkou \"Posta_doruc\".", true, Fills);
