#pragma once
#include "codelists/DbLookupBox.h"

// The currencies still valid, after "SK" (ID 0), the home currency.
class CMenaBox : public CDbLookupBox
{
public:
    explicit CMenaBox(QWidget* parent = nullptr) : CDbLookupBox(kDef, QStringLiteral("SK"), parent) {}

private:
    static constexpr DbLookupBoxDef kDef{"SELECT ID, Nazov, Platnost_do FROM Mena WHERE Platnost_do Is Null",
                                         "Mena", true, true, __FILE__, __LINE__};
};
