#pragma once
#include "core/DbTable.h"
#include "core/Queries.h"

// The exchange-rate sheets, oldest first; of two sheets of one day the first
// written comes first. Every column NULL on construction.
class CKurzovyListokTable : public CDbTable<CKurzovyListokRecord>
{
public:
    CKurzovyListokTable();
};

// The captions of one currency in the sheet dialog, by Mena.ID.
struct SheetCurrency
{
    const char* country;
    short defaultUnits; // a new sheet without an earlier value
};
// Index 0 stands for Mena.ID 1.
extern const SheetCurrency kSheetCurrencies[CKurzovyListokRecord::kCurrencies];
