#pragma once
#include "core/Accessors.h"
#include "core/DbTable.h"

// The phone kinds (Telefon_typ): ID and Nazov by name. The phone-kinds
// command reads its list through it, and the phone pages load the document's
// phone types with it.
class CTelefonTypRecord : public CIdNazovAccessor
{
public:
    static QString GetDefaultCommand();
};

class CTelefonTypTable : public CDbTable<CTelefonTypRecord>
{
public:
    static QString GetDefaultCommand() { return CTelefonTypRecord::GetDefaultCommand(); }
};
