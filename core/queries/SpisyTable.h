#pragma once
#include "core/DbTable.h"
#include "core/SpisyRow.h"

// A row of Spisy: accessor 0 the ID, accessor 1 the other 21 columns, every
// column with a status word.
class CSpisyAccessor : public CTableAccessor<CSpisyRow, kSpisyTable, kEveryColumnB>
{
public:
    // Status indexes, in select order.
    enum : int
    {
        colID = Col("ID"),
        colCislo = Col("Cislo"),
        colID_Druh = Col("ID_Druh"),
        colID_Autor = Col("ID_Autor"),
        colID_Vybavuje = Col("ID_Vybavuje"),
        colPostfix = Col("Postfix"),
        colPoznamka = Col("Poznamka"),
        colPrefix = Col("Prefix"),
        colPrevzate = Col("Prevzate"),
        colRok = Col("Rok"),
        colUkoncene = Col("Ukoncene"),
        colVec = Col("Vec"),
        colZnacka = Col("Znacka"),
        colOdmena_druh = Col("Odmena_druh"),
        colOdmena_tarifna = Col("Odmena_tarifna"),
        colOdmena_zmluvna = Col("Odmena_zmluvna"),
        colText_tarif = Col("Text_tarif"),
        colText_tarif2 = Col("Text_tarif2"),
        colID_Mena = Col("ID_Mena"),
        colRezia = Col("Rezia"),
        colDelenie_hodiny = Col("Delenie_hodiny"),
        colIne = Col("Ine")
    };
};

// The case-file table: opened with "ID = %ld" to change a row and "ID = 0" to
// insert one. A new object has every status NULL, so a column its writer does
// not set is stored as NULL.
class CSpisyTable : public CDbTable<CSpisyAccessor>
{
public:
    CSpisyTable();
};
