#pragma once
#include "codelists/DbLookupBox.h"

// The expense kinds still valid, by name, after an empty first item.
class CVydavkyDruhBox : public CDbLookupBox
{
public:
    explicit CVydavkyDruhBox(QWidget* parent = nullptr) : CDbLookupBox(kDef, QStringLiteral(""), parent) {}

private:
    static constexpr DbLookupBoxDef kDef{
        "SELECT ID, Nazov, Platnost_do FROM Vydavky_druh WHERE Platnost_do Is Null ORDER BY Nazov", "Vydavky_druh",
        true, true, __FILE__, __LINE__};
};
