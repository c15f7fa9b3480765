#pragma once
#include "core/DbQuery.h"
#include "billing/VydavkyRow.h"

// An expense, the 18 columns of Vydavky: accessor 0 the ID alone, accessor 1
// the other 17, every column with a status word.
class CVydavkyAccessor : public CTableAccessor<CVydavkyRow, kVydavkyTable, kEveryColumnB>
{
public:
    // Status indexes, in select order.
    enum : int
    {
        colID = Col("ID"),
        colID_Partner = Col("ID_Partner"),
        colID_Kontakt = Col("ID_Kontakt"),
        colID_Projekt = Col("ID_Projekt"),
        colID_Dokument = Col("ID_Dokument"),
        colID_Diar = Col("ID_Diar"),
        colID_Posta = Col("ID_Posta"),
        colID_Autor = Col("ID_Autor"),
        colZapisane = Col("Zapisane"),
        colUhradene = Col("Uhradene"),
        colNazov = Col("Nazov"),
        colSuma = Col("Suma"),
        colDPH = Col("DPH"),
        colID_Mena = Col("ID_Mena"),
        colKurz = Col("Kurz"),
        colID_Druh = Col("ID_Druh"),
        colFakturovat = Col("Fakturovat"),
        colPoznamka = Col("Poznamka"),
        colCount = ColumnCount()
    };
};

// Callers set the WHERE ("ID_Projekt = %ld AND DPH <> 0" ...) and the order.
class CVydavkyQuery : public CDbQuery<CVydavkyAccessor>
{
};
