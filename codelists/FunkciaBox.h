#pragma once
#include "codelists/SimpleTableBox.h"

// The functions of a contact person at the employer; filled only when the owner calls Fill.
VESTORIA_SIMPLE_BOX(CFunkciaBox, "SELECT ID, Nazov FROM Funkcia ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Funkcia\".", true, Nothing);
