#pragma once
#include "codelists/SimpleTableBox.h"

// The event types of planning (the planning filter bars); binding only empties the list, the owner fills it.
VESTORIA_SIMPLE_BOX(CUdalostTypBox, "SELECT ID, Nazov FROM Udalost_Typ ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Udalost_Typ\".", false, EmptiesOnly);
