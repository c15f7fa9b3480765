#pragma once
#include "core/DbTable.h"
#include "planning/DiarRow.h"

#include <functional>
#include <vector>

class CTessaroDoc;
struct DeleteCascade;
class QWidget;

// The fixed event types of Udalost_Typ.
enum DiarEventType : int
{
    DiarEventDefault = 1, // the type of the row inserted before the dialog shows
    DiarEventNote = 2,
    DiarEventAppointment = 3,
    DiarEventTask = 4, // the only type with sub-items
};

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
                         colKluc = Col("Kluc"), colID_Rodic = Col("ID_Rodic");

    // A NULL column reads as 0 or the empty string.
    // Sets an ID column: 0 writes NULL.
    void SetId(int col, long& member, long id);
    // Sets a date-and-time column: an invalid value (NaN) writes NULL.
    void SetDateTime(int col, double& member, double value);
};

class CDiarItemTable : public CDbTable<CDiarItemAccessor>
{
};

// The author and owners a new planning item starts with.
struct DiarNewItem
{
    long nAutor = 0;
    long nPartner = 0, nKontakt = 0, nProjekt = 0;
    long nRodic = 0; // the item it is a sub-item of; 0 none
};
// Inserts the row of a new planning item (starting now, of the default type)
// and runs `mark` with its ID inside the insert's transaction (may raise
// CAppError). While another workstation writes, a wait box retries the whole
// step until it goes through or the user gives up. Its ID; 0 after a reported
// failure or the user's cancel.
long InsertDiarItem(CTessaroDoc& doc, QWidget* parent, const DiarNewItem& item,
                    const std::function<void(long id)>& mark);

// What a planning item found deleted elsewhere is told as, in every dialog that opens one.
inline constexpr char kPlanningItemGoneText[] = "Položka plánovania už neexistuje.";

// The delete of planning items nobody is asked about (a new item whose dialog
// died): each item goes with all its sub-items, and the expenses booked on
// any of them stay without the link (ID_Diar 0), in one transaction (a
// savepoint inside a caller's). False after a reported failure, with nothing
// deleted; so is an item another workstation makes a sub-item under, or any
// it would take.
bool DeletePlanningItems(CTessaroDoc& doc, const std::vector<long>& ids);
// The same delete of one item as a cascade, for the user's deletes (lists,
// week grid, tab and tree), which take only the sub-items the user was told
// of or shown.
const DeleteCascade& PlanningItemCascade();

// A cancelled new item: with its sub-items and the expenses booked on them
// while it was open (nothing of a cancelled dialog stays), in one transaction.
// False after a reported failure.
bool DiscardPlanningItem(CTessaroDoc& doc, long id);
