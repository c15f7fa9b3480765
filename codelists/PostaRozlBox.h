#pragma once
#include "codelists/SimpleTableBox.h"

// The distinctions of communication.
VESTORIA_SIMPLE_BOX(CPostaRozlBox, "SELECT ID, Nazov FROM Posta_rozl ORDER BY Nazov",
                    "Problém s tabuľkou \"Posta_rozl\".", true, Fills);
