#pragma once
#include "codelists/SimpleTableBox.h"

// The kinds of contact with contact persons (the contact filter bar).
VESTORIA_SIMPLE_BOX(CStykyBox, "SELECT ID, Nazov, Anotacia FROM Styky_ciselnik ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Styky_ciselnik\".", false, Fills);
