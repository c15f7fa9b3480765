#pragma once
#include "codelists/SimpleTableBox.h"

// The specialities of contact persons (the contact filter bar).
VESTORIA_SIMPLE_BOX(COdbornostBox, "SELECT ID, Nazov, Anotacia FROM Odbornost_ciselnik ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Odbornost_ciselnik\".", false, Fills);
