#pragma once
#include "codelists/DbLookupBox.h"

// The payment forms of the invoice dialog, in the table's order; an empty
// first item only when asked for.
class CFormaUhradyBox : public CDbLookupBox
{
public:
    explicit CFormaUhradyBox(bool bAddEmpty = false, QWidget* parent = nullptr)
        : CDbLookupBox(kDef, bAddEmpty ? QStringLiteral("") : QString(), parent), m_bAddEmpty(bAddEmpty)
    {
    }

    bool m_bAddEmpty;

private:
    static constexpr DbLookupBoxDef kDef{"SELECT ID, Nazov FROM Forma_uhrady", "Forma_uhrady", false, false,
                                         __FILE__, __LINE__};
};
