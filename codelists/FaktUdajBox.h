#pragma once
#include "codelists/DbLookupBox.h"

// The billing profiles of the invoice dialog: an empty first item, then the profiles by name.
class CFaktUdajBox : public CDbLookupBox
{
public:
    explicit CFaktUdajBox(QWidget* parent = nullptr) : CDbLookupBox(kDef, QStringLiteral(""), parent) {}

private:
    static constexpr DbLookupBoxDef kDef{"SELECT ID, Profil FROM Fakturacne_udaje ORDER BY Profil",
                                         "Fakturacne_udaje", false, false, __FILE__, __LINE__};
};
