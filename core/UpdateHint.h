#pragma once

// What a record change asks of the lists: 1 and 2 requery and select the current
// record, 3 requery after one delete, 4 requery and reset after several deletes
// or a filter change.
namespace UpdateHint {
enum : int
{
    Added = 1,
    Changed = 2,
    Deleted = 3,
    DeletedMany = 4
};
} // namespace UpdateHint

// The hint the document passes to every view after a change. It is typed, so a
// view reads only the kinds it knows: a number meant for one list can never be
// taken by another list for the address of a structure.
struct CUpdateHint
{
    enum Kind
    {
        Record,          // m_nCode holds an UpdateHint value
        RepaintSelected, // the planning list repaints its selected row only
        PlanningRefresh, // the planning list requeries and repaints rows m_nFirst..m_nLast
        SelectDiarItem   // the week grid refills and selects Diar.ID m_nID (0 = none)
    };

    Kind m_kind = Record;
    int m_nCode = 0;
    int m_nFirst = -1; // -1 = the first visible row
    int m_nLast = -1;  // -1 = the last visible row
    long m_nID = 0; // SelectDiarItem's item; the record of hint 1

    static CUpdateHint ForRecord(int updateHint) { return {Record, updateHint, -1, -1, 0}; }
    // Hint 1 for the record `id` made: the lists select its row.
    static CUpdateHint ForAdded(long id) { return {Record, UpdateHint::Added, -1, -1, id}; }
    static CUpdateHint Repaint() { return {RepaintSelected, 0, -1, -1, 0}; }
    static CUpdateHint Planning(int first = -1, int last = -1)
    {
        return {PlanningRefresh, 16, first, last, 0};
    }
    static CUpdateHint SelectItem(long id) { return {SelectDiarItem, 0, -1, -1, id}; }

    bool operator==(const CUpdateHint&) const = default;
};
