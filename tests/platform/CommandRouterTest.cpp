#include "platform/ui/CommandRouter.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

struct Recorder
{
    std::vector<std::string> calls;
};

TEST(CommandRouter, RoutesViewDocumentFrameApplicationInOrder)
{
    CCommandRouter router;
    Recorder rec;
    CCmdTarget view, doc, frame, app;
    // 100: everyone handles it, the view wins; 200: document and frame, the document wins;
    // 300: frame and application; 400: application only; 500: nobody.
    view.OnCommand(100, [&] { rec.calls.push_back("view100"); });
    doc.OnCommand(100, [&] { rec.calls.push_back("doc100"); });
    doc.OnCommand(200, [&] { rec.calls.push_back("doc200"); });
    frame.OnCommand(200, [&] { rec.calls.push_back("frame200"); });
    frame.OnCommand(300, [&] { rec.calls.push_back("frame300"); });
    app.OnCommand(300, [&] { rec.calls.push_back("app300"); });
    app.OnCommandRange(400, 410, [&](unsigned id) { rec.calls.push_back("app" + std::to_string(id)); });
    router.SetTarget(CCommandRouter::View, &view);
    router.SetTarget(CCommandRouter::Document, &doc);
    router.SetTarget(CCommandRouter::Frame, &frame);
    router.SetTarget(CCommandRouter::Application, &app);

    for (unsigned id : {100u, 200u, 300u, 405u})
        EXPECT_TRUE(router.Execute(id));
    EXPECT_FALSE(router.Execute(500));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"view100", "doc200", "frame300", "app405"}));

    // Without a view the document is first.
    router.SetTarget(CCommandRouter::View, nullptr);
    rec.calls.clear();
    router.Execute(100);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"doc100"});

    // A triggered action routes as well.
    rec.calls.clear();
    router.Action(300)->trigger();
    EXPECT_EQ(rec.calls, std::vector<std::string>{"frame300"});
}

TEST(CommandRouter, OnlyExplicitUpdateHandlersChangeActions)
{
    CCommandRouter router;
    CCmdTarget doc, frame;
    bool allowed = false;
    doc.OnUpdate(10, [&](CCmdUI& ui) { ui.Enable(allowed); });
    doc.OnUpdateRange(20, 22, [&](CCmdUI& ui) { ui.SetCheck(ui.m_nID == 21); });
    // The first target with an update handler decides; the frame's is not reached.
    frame.OnUpdate(10, [&](CCmdUI& ui) { ui.Enable(true); });
    router.SetTarget(CCommandRouter::Document, &doc);
    router.SetTarget(CCommandRouter::Frame, &frame);

    QAction* a10 = router.Action(10);
    QAction* a21 = router.Action(21);
    QAction* a22 = router.Action(22);
    QAction* a30 = router.Action(30); // no handler anywhere: left as it is
    a30->setEnabled(false);
    router.UpdateAll();
    EXPECT_FALSE(a10->isEnabled());
    EXPECT_TRUE(a21->isChecked());
    EXPECT_FALSE(a22->isChecked());
    EXPECT_FALSE(a30->isEnabled());

    allowed = true;
    router.Update(10);
    EXPECT_TRUE(a10->isEnabled());
    EXPECT_EQ(router.Action(10), a10);
}

} // namespace
