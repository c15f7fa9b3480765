#pragma once
#include "codelists/DbLookupBox.h"

// The case-file agendas, in the table's order; an empty first item only when
// asked for (the search dialog and the filter bar ask).
class CSpisyDruhBox : public CDbLookupBox
{
public:
    explicit CSpisyDruhBox(bool bAddEmpty = false, QWidget* parent = nullptr)
        : CDbLookupBox(kDef, bAddEmpty ? QStringLiteral("") : QString(), parent), m_bAddEmpty(bAddEmpty)
    {
    }

    bool m_bAddEmpty;

private:
    static constexpr DbLookupBoxDef kDef{"SELECT ID, Nazov FROM Spisy_druh", "Spisy_druh", false, false,
                                         __FILE__, __LINE__};
};
