#pragma once
#include "core/DbQuery.h"
#include "planning/DiarRow.h"

// The full row of Diar in table order: accessor 0 the ID alone, read at every
// move; accessor 1 the others, read when asked for (GetDataAccessor), so a
// walk over IDs never reads the long columns. Every column has a status word.
class CDiarAccessor : public CTableAccessor<CDiarRow, kDiarTable, kEveryColumnB>
{
public:
    // Status words of the columns the invoice lines and case reports read.
    static constexpr int colZaciatok = Col("Zaciatok"), colKoniec = Col("Koniec"), colPopis = Col("Popis"),
                         colNazov = Col("Nazov"), colOdmena = Col("Odmena"), colPodla = Col("Podla"),
                         colRezia = Col("Rezia"), colDPH = Col("DPH");
};

// Callers set the WHERE and ORDER BY ("ID_Projekt = %ld", "ID_Rodic = %ld" ...).
class CDiarQuery : public CDbQuery<CDiarAccessor>
{
public:
    // Reads accessor n of the current row; on failure closes the rowset and
    // raises the database error.
    void GetDataAccessor(int n);
};
