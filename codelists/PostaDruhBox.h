#pragma once
#include "codelists/SimpleTableBox.h"

// The kinds of communication.
VESTORIA_SIMPLE_BOX(CPostaDruhBox, "SELECT ID, Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix FROM Posta_druh ORDER BY Nazov",
                    "Problém s tabuľkou \"Posta_druh\".", true, Fills);
