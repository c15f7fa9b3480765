#pragma once
#include "core/UpdateHint.h"
#include "core/ViewKind.h"

#include <QString>

class QWidget;

// A view of the main window's right-hand pane (or of its calendar pane).
class IPaneView
{
public:
    virtual ~IPaneView() = default;
    // Runs once after the view has been put into its pane.
    virtual void OnInitialUpdate() {}
    // The document's update of all views.
    virtual void OnUpdate(const CUpdateHint& hint) { (void)hint; }
};

// A record list in the right-hand pane: what the document's record commands and
// the quick search need of it. For the planning week view the operations act on
// its week grid.
class IRecordListView : public IPaneView
{
public:
    // Makes row `index` (-1 = the first selected row) the current record;
    // negative when there is no such row.
    virtual int MoveToItem(int index) = 0;
    // Makes the next selected row the current record; negative when none is left.
    virtual int MoveToNextSelected() = 0;
    // The ID column of the current record.
    virtual long CurrentRecordId() const = 0;
    virtual int GetSelectedCount() const = 0;
    virtual void Find() = 0;
    virtual void ToggleFilter() = 0;
    virtual void Print() = 0;
    virtual void Export() = 0;
    // The quick search: selects the first row whose sort column starts with the text.
    virtual void FindByPrefix(const QString& text) = 0;
    // A search condition exists / is applied to the list.
    virtual bool IsSearchDefined() const = 0;
    virtual bool IsSearchApplied() const = 0;
    // Print has something to do for this list (its report is there): the
    // command stays grey until then, whatever the rows and rights say.
    virtual bool CanPrint() const { return false; }
};

// What the document needs of the main window.
class IFrameHost
{
public:
    virtual ~IFrameHost() = default;
    virtual QWidget* Window() = 0;
    // The record list in the right-hand pane; null for the start page and the neutral pane.
    virtual IRecordListView* CurrentListView() = 0;
    virtual void ShowControlBar(FrameBar bar, bool show) = 0;
    virtual bool IsControlBarVisible(FrameBar bar) const = 0;
    // Reloads the lookup lists of a filter bar (code-list rows added while it was hidden).
    virtual void RefillControlBar(FrameBar bar) = 0;
    // Builds the list view of a view kind again although one of its class is shown.
    virtual void RecreateListView(int viewKind) = 0;
};
