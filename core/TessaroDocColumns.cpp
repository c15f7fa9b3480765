// The captions and defaults of the document's column layouts and filter bars.
#include "core/TessaroDoc.h"

#include <vector>

// An out-of-range group is refused by at(): -1 becomes a huge index after the cast instead of
// reading a neighbouring slot.
ListLayoutState& CTessaroDoc::Layout(int group)
{
    return m_layouts.at(static_cast<size_t>(group));
}

const ListLayoutState& CTessaroDoc::Layout(int group) const
{
    return m_layouts.at(static_cast<size_t>(group));
}

ListFilterState& CTessaroDoc::ListFilter(int viewKind)
{
    // Kinds with the same stateKind share one filter state, so a change made in one shows in the
    // others. A kind with a negative stateKind gets the StartPage slot.
    const int kind = ListKind(viewKind).stateKind;
    return m_filters[static_cast<size_t>(kind < 0 ? ViewKind::StartPage : kind)];
}

const ListFilterState& CTessaroDoc::ListFilter(int viewKind) const
{
    const int kind = ListKind(viewKind).stateKind;
    return m_filters[static_cast<size_t>(kind < 0 ? ViewKind::StartPage : kind)];
}

void CTessaroDoc::LoadColumnCaptions()
{
    // Width 0: none stored, the list sizes the column to its heading.
    for (int g = 0; g < ListGroup::Count; ++g) {
        const ListGroupDef& def = *ListGroupOf(g);
        ListLayoutState& layout = Layout(g);
        layout.columns.clear();
        for (const char* caption : def.columns)
            layout.columns.push_back(ColumnEntry{QString::fromUtf8(caption), 0, 0, 0});
        for (const ColumnDefault& d : def.defaults) {
            // Entries count from 1: entry 1 is columns[0], and entry 0 would wrap round and be
            // refused by at().
            ColumnEntry& e = layout.columns.at(static_cast<size_t>(d.entry - 1));
            e.order = d.order;
            e.flag = d.sorted ? 1 : 0;
        }
        layout.exportColumns.clear();
        for (const char* caption : def.ExportCaptions())
            layout.exportColumns.push_back(ColumnEntry{QString::fromUtf8(caption), 0, 0, 0});
    }
    // Filter bars: every value 0 but the date bounds' null flags.
    for (int k = 0; k < ViewKind::Count; ++k) {
        const ListKindDef& def = ListKind(k);
        // Only a kind that owns its state is set up; the others reach the owner's values through
        // ListFilter, sized by the owner's barValueCount.
        if (def.stateKind != k)
            continue;
        std::vector<int>& values = m_filters[static_cast<size_t>(k)].barValues;
        values.assign(static_cast<size_t>(def.barValueCount), 0);
        // Bit v of barNulls marks value v: barNulls 5 with four values gives 2, 0, 2, 0. The limit
        // of 32 keeps the shift within the width of the mask.
        for (size_t v = 0; v < values.size() && v < 32; ++v)
            if (def.barNulls & (1u << v))
                values[v] = 2;
    }
}
