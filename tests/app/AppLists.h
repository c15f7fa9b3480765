#pragma once
// The office with every subsystem registered, as the program runs it, and the
// document's record commands on a list as the main window shows it.
#include "app/TessaroApp.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SubsystemRegistry.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

class CAppListsFixture : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        CTessaroApp::RegisterSubsystems(CSubsystemRegistry::Instance());
        OpenDocument();
        for (int group = 0; group < ListGroup::Count; ++group)
            m_doc->Layout(group).filterShown = 0;
    }
    void TearDown() override
    {
        m_doc->m_pFrame = nullptr;
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // The list of `kind` as the main window shows it, row `id` selected (0: none).
    template <class TView, class... Args> std::unique_ptr<TView> ListOn(int kind, long id, Args... args)
    {
        m_doc->m_nViewKind = kind;
        auto view = ShownList<TView>(*m_doc, args...);
        for (int i = 0; i < view->GetItemCount(); ++i)
            view->SetItemState(i, 0, LVIS_SELECTED);
        if (id == 0)
            return view;
        const std::vector<long> ids = ListIds(*view);
        const auto row = std::find(ids.begin(), ids.end(), id);
        EXPECT_NE(row, ids.end()) << "row " << id << " listed";
        SelectListItem(*view, static_cast<int>(row - ids.begin()));
        return view;
    }

    // A record command of the document (OnNew, OnShow, OnDelete) on the
    // list, the list told of every change.
    void Command(CListViewEx& view, void (CTessaroDoc::*command)())
    {
        CListHost host(&view, *m_doc);
        const int listener = m_doc->AddViewListener([&](const CUpdateHint& hint) { view.OnUpdate(hint); });
        (m_doc.get()->*command)();
        m_doc->RemoveViewListener(listener);
    }
    void Show(CListViewEx& view) { Command(view, &CTessaroDoc::OnShow); }
};
