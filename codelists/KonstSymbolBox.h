#pragma once
#include "codelists/DbLookupBox.h"

// The constant symbols of the invoice dialog, by name; an empty first item
// only when asked for.
class CKonstSymbolBox : public CDbLookupBox
{
public:
    explicit CKonstSymbolBox(bool bAddEmpty = false, QWidget* parent = nullptr)
        : CDbLookupBox(kDef, bAddEmpty ? QStringLiteral("") : QString(), parent), m_bAddEmpty(bAddEmpty)
    {
    }

    bool m_bAddEmpty;

private:
    static constexpr DbLookupBoxDef kDef{"SELECT ID, Nazov FROM Konstantny_symbol ORDER BY Nazov",
                                         "Konstantny_symbol", false, false, __FILE__, __LINE__};
};
