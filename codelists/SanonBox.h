#pragma once
#include "codelists/SimpleTableBox.h"

// The binders of documents (the document filter bar).
VESTORIA_SIMPLE_BOX(CSanonBox, "SELECT ID, Nazov FROM Sanon ORDER BY Nazov",
                    "Problém s otvorením tabuľky \"Sanon\".", true, Fills);
