#pragma once
// What became of a record a dialog edits in memory. The dialog never removes
// a record: a deleted one stays with its state, so the whole edit can be
// written back by state when the dialog is confirmed.

namespace RecordState {
enum : int
{
    Loaded = 0,
    New = 1,
    Changed = 2,
    Deleted = 3
};
} // namespace RecordState
