#pragma once
#include "codelists/SimpleTableBox.h"

// The relations of clients (the client filter bar).
VESTORIA_SIMPLE_BOX(CVztahBox, "SELECT ID, Nazov, Anotacia FROM Vztah_ciselnik ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Vztah_ciselnik\".", false, Fills);
