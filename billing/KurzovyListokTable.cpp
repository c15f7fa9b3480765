/*
 * Sets the sort order and the NULL start state of the rate sheet table, and lists the captions of
 * its currencies.
 */
#include "billing/KurzovyListokTable.h"

CKurzovyListokTable::CKurzovyListokTable()
{
    m_strSort = QStringLiteral("Datum, ID");
    SetAllStatus(DBSTATUS_S_ISNULL);
}

// The order is binding: index 4, Japonsko, serves Mena.ID 5.
const SheetCurrency kSheetCurrencies[CKurzovyListokRecord::kCurrencies] = {
    {"Austrália", 1},  {"Česká republika", 1}, {"Dánsko", 1},       {"EMÚ", 1},
    {"Japonsko", 100}, {"Kanada", 1},          {"Maďarsko", 100},   {"Nórsko", 1},
    {"Poľsko", 1},     {"Slovinsko", 1},       {"Švajčiarsko", 1},  {"Švédsko", 1},
    {"USA", 1},        {"Veľká Británia", 1},  {"Južná Afrika", 1},
};
