#pragma once
#include "core/DbQuery.h"
#include "platform/db/TableDef.h"

struct CZostavyRow
{
    long m_ID = 0;
    short m_Druh = 0; // ReportScope: 0 the list, 1 the selected item
    QString m_Nazov;
    short m_Register = 0; // ReportRegister
    QString m_Subor;      // the template's file name inside Sablony/
};

inline constexpr CColumnDef<CZostavyRow> kZostavyColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CZostavyRow::m_ID},
    {.name = "Druh", .type = DbType::I2, .member = &CZostavyRow::m_Druh},
    {.name = "Nazov", .type = DbType::Text, .bytes = 256, .member = &CZostavyRow::m_Nazov},
    {.name = "Register", .type = DbType::I2, .member = &CZostavyRow::m_Register},
    {.name = "Subor", .type = DbType::Text, .bytes = 256, .member = &CZostavyRow::m_Subor},
};
inline constexpr CTableDef<CZostavyRow> kZostavyTable{.name = "Zostavy", .columns = kZostavyColumns};

// A report definition of the catalogue (Zostavy): accessor 0 the ID,
// accessor 1 Druh, Nazov, Register and Subor, each with a status word.
class CZostavyAccessor : public CTableAccessor<CZostavyRow, kZostavyTable, kEveryColumnB>
{
public:
    enum : int
    {
        colID = Col("ID"),
        colDruh = Col("Druh"),
        colNazov = Col("Nazov"),
        colRegister = Col("Register"),
        colSubor = Col("Subor"),
        colCount = ColumnCount()
    };
};

// Callers set the WHERE ("Register = %d", "ID = %ld").
class CZostavyQuery : public CDbQuery<CZostavyAccessor>
{
};

// One report of a register as the print-job dialog offers it; NULL texts
// read as empty, NULL numbers as 0.
struct ReportEntry
{
    long nID = 0;
    QString strNazov;
    int nRegister = 0;
    QString strSubor;
    int nDruh = 0;
};
