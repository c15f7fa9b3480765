#pragma once
#include "core/DbTable.h"
#include "planning/DiarRow.h"

// The row the planning item dialog inserts, reads and writes: the columns of
// Diar less Neupozornovat, Reschedule and Hodiny, so saving an item never
// touches its reminder state or the hours of the timesheet. Accessor 0 the ID,
// accessor 1 the rest (an insert leaves the ID to the database); every column
// has a status word.
inline constexpr CColumnSet kDiarItemColumns{.pattern = AccessorPattern::B,
                                             .except = "Neupozornovat, Reschedule, Hodiny"};

class CDiarItemAccessor : public CTableAccessor<CDiarRow, kDiarTable, kDiarItemColumns>
{
public:
    // Status words of the columns the dialog's load and save name.
    static constexpr int colID = Col("ID"), colID_UdalostTyp = Col("ID_UdalostTyp"),
                         colID_Partner = Col("ID_Partner"), colID_Projekt = Col("ID_Projekt"),
                         colID_Kontakt = Col("ID_Kontakt"), colID_Autor = Col("ID_Autor"),
                         colZaciatok = Col("Zaciatok"), colKoniec = Col("Koniec"),
                         colUpozornenie = Col("Upozornenie"), colVybavene = Col("Vybavene"),
                         colOdmena = Col("Odmena"), colPodla = Col("Podla"), colRezia = Col("Rezia"),
                         colDPH = Col("DPH"), colID_Mena = Col("ID_Mena"), colFakturovat = Col("Fakturovat"),
                         colKluc = Col("Kluc");

    // A NULL column reads as 0 or the empty string.
    bool IsNull(int col) const { return GetStatus(col) == DBSTATUS_S_ISNULL; }
    // Sets an ID column: 0 writes NULL.
    void SetId(int col, long& member, long id);
    // Sets a date-and-time column: an invalid value (NaN) writes NULL.
    void SetDateTime(int col, double& member, double value);
};

class CDiarItemTable : public CDbTable<CDiarItemAccessor>
{
};
