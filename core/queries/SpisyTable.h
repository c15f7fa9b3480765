#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

// A row of Spisy: accessor 0 the ID, accessor 1 the other 21 columns, every
// column with a status word.
class CSpisyAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    long m_Cislo = 0;
    long m_ID_Druh = 0;
    long m_ID_Autor = 0;
    long m_ID_Vybavuje = 0;
    QString m_Postfix;
    QString m_Poznamka;
    QString m_Prefix;
    double m_Prevzate = 0;
    short m_Rok = 0;
    double m_Ukoncene = 0;
    QString m_Vec;
    QString m_Znacka;
    unsigned char m_Odmena_druh = 0;
    double m_Odmena_tarifna = 0;
    double m_Odmena_zmluvna = 0;
    QString m_Text_tarif;
    QString m_Text_tarif2;
    long m_ID_Mena = 0;
    double m_Rezia = 0;
    short m_Delenie_hodiny = 0;
    QString m_Ine;

    // Status indexes, in select order.
    enum Col
    {
        colID,
        colCislo,
        colID_Druh,
        colID_Autor,
        colID_Vybavuje,
        colPostfix,
        colPoznamka,
        colPrefix,
        colPrevzate,
        colRok,
        colUkoncene,
        colVec,
        colZnacka,
        colOdmena_druh,
        colOdmena_tarifna,
        colOdmena_zmluvna,
        colText_tarif,
        colText_tarif2,
        colID_Mena,
        colRezia,
        colDelenie_hodiny,
        colIne
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// The case-file table: opened with "ID = %ld" to change a row and "ID = 0" to
// insert one. A new object has every status NULL, so a column its writer does
// not set is stored as NULL.
class CSpisyTable : public CDbTable<CSpisyAccessor>
{
public:
    CSpisyTable();
};
