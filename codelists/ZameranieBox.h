#pragma once
#include "codelists/SimpleTableBox.h"

// The focus of clients (the client filter bar).
VESTORIA_SIMPLE_BOX(CZameranieBox, "SELECT ID, Nazov, Anotacia FROM Zameranie_ciselnik ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Zameranie\".", false, Fills);
