// The document's column layout commands: each runs the column chooser of one
// list and, when the user confirms while that list is shown, builds the list
// again so that the new layout shows at once.
#include "core/ListKinds.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"

namespace {

void RunChooser(CTessaroDoc& doc, int group)
{
    const auto* chooser = CSubsystemRegistry::Instance().ColumnChooser();
    if (!chooser || !(*chooser)(doc, group))
        return;
    const int kind = doc.m_nViewKind;
    if (ListKind(kind).group != group)
        return;
    if (doc.m_fnRecreateListView)
        doc.m_fnRecreateListView(kind);
    else if (doc.m_pFrame)
        doc.m_pFrame->RecreateListView(kind);
}

} // namespace

void CTessaroDoc::RegisterColumnCommands()
{
    for (int group = 0; group < ListGroup::Count; ++group) {
        OnCommand(ListGroupOf(group)->columnCommand, [this, group] { RunChooser(*this, group); });
    }
}
