#pragma once
#include "codelists/SimpleTableBox.h"

// The traits of contact persons (the contact filter bar).
VESTORIA_SIMPLE_BOX(CZvlKonBox, "SELECT ID, Nazov, Anotacia FROM Zvlastnosti_kontaktu_ciselnik ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Zvlastnosti_kontaktu_ciselnik\".", false, Fills);
