#pragma once
#include "core/ColumnLayouts.h"

#include <QString>
#include <vector>

// What the user set for the lists of one ListGroup: the list's column layout,
// the export's, and whether the group's filter bar is shown. Sized by the
// group's row of the list-kind table.
struct ListLayoutState
{
    std::vector<ColumnEntry> columns;
    std::vector<ColumnEntry> exportColumns;
    int filterShown = 1;
};

// What the user set for one list kind: its filter bar's values and its stored
// search condition (empty = none). Sized by the kind's row; kinds that share a
// bar's values (the two planning views) share the record.
struct ListFilterState
{
    std::vector<int> barValues;
    QString search;
};
