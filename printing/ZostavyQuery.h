#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A report definition of the catalogue (Zostavy): accessor 0 the ID,
// accessor 1 Druh, Nazov, Register and Subor, each with a status word.
class CZostavyAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    short m_Druh = 0; // ReportScope: 0 the list, 1 the selected item
    QString m_Nazov;
    short m_Register = 0; // ReportRegister
    QString m_Subor;      // the template's file name inside Sablony/

    enum Col
    {
        colID,
        colDruh,
        colNazov,
        colRegister,
        colSubor,
        colCount
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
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
