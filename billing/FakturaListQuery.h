#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// One invoice of the invoice lists with its line sums and its paid sum
// (the views FakturaBody and FakturaUhrady) and its case file's number.
// Bound by position; every column but the ID has a status word, and a NULL
// counts as 0 or empty wherever it is shown.
class CFakturaListAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_Prefix;
    long m_Cislo = 0;
    QString m_Postfix;
    short m_Rok = 0;
    double m_Datum1 = 0;
    double m_Datum2 = 0;
    double m_OdmenaSk = 0;
    double m_OdmenaDphSk = 0;
    double m_SumOfSuma = 0;
    double m_DphOfSuma = 0;
    double m_SumOfRezia = 0;
    double m_DphOfRezia = 0;
    double m_Vystavene = 0;
    double m_Splatnost = 0;
    double m_SumOfCiastka = 0;
    QString m_SpisPrefix;
    long m_SpisCislo = 0;
    QString m_SpisPostfix;
    short m_SpisRok = 0;
    QString m_SpisZnacka;
    long m_ID_Druh = 0;
    QString m_Cislo2;
    QString m_Odberatel;
    short m_DPH = 0;

    // Status indexes, in select order (the ID's is never NULL).
    enum Col
    {
        colID,
        colPrefix,
        colCislo,
        colPostfix,
        colRok,
        colDatum1,
        colDatum2,
        colOdmenaSk,
        colOdmenaDphSk,
        colSumOfSuma,
        colDphOfSuma,
        colSumOfRezia,
        colDphOfRezia,
        colVystavene,
        colSplatnost,
        colSumOfCiastka,
        colSpisPrefix,
        colSpisCislo,
        colSpisPostfix,
        colSpisRok,
        colSpisZnacka,
        colID_Druh,
        colCislo2,
        colOdberatel,
        colDPH,
        colCount
    };

    bool Known(int col) const { return GetStatus(col) != DBSTATUS_S_ISNULL; }

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers set the WHERE ("Faktura.ID_Spis = %ld AND Faktura.ID_Druh = 2" ...)
// and the order, open it and read rows by index.
class CFakturaListQuery : public CDbQuery<CFakturaListAccessor>
{
};
