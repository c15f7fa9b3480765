#pragma once
// Fixtures of the main-window tests: a document with a logged-in user, a main
// window built for it, and a record list that stands in for a subsystem's list.
#include "core/Rights.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/LeftView.h"
#include "frame/MainFrame.h"
#include "platform/sys/AppSettings.h"
#include "tests/support/office/OfficeFixture.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

// A list of rows with IDs and a selection, recording what the frame and the
// document ask of it.
class CTestListView : public QWidget, public IRecordListView
{
public:
    CTestListView(QWidget* parent, int kind, int docKindAtCreation)
        : QWidget(parent), m_nKind(kind), m_nDocKindAtCreation(docKindAtCreation)
    {
    }

    int MoveToItem(int index) override
    {
        if (index < 0)
            index = m_selected.empty() ? -1 : *m_selected.begin();
        if (index < 0 || index >= static_cast<int>(m_ids.size()))
            return -1;
        m_nCurrent = index;
        return index;
    }
    int MoveToNextSelected() override
    {
        auto it = m_selected.upper_bound(m_nCurrent);
        if (it == m_selected.end())
            return -1;
        m_nCurrent = *it;
        return m_nCurrent;
    }
    long CurrentRecordId() const override { return m_nCurrent >= 0 ? m_ids[m_nCurrent] : 0; }
    int GetSelectedCount() const override { return static_cast<int>(m_selected.size()); }
    void Find() override { m_calls.push_back("Find"); }
    void ToggleFilter() override { m_calls.push_back("Filter"); }
    void Print() override { m_calls.push_back("Print"); }
    void Export() override { m_calls.push_back("Export"); }
    void FindByPrefix(const QString& text) override { m_prefixes << text; }
    bool IsSearchDefined() const override { return m_bSearchDefined; }
    bool IsSearchApplied() const override { return m_bSearchApplied; }
    bool CanPrint() const override { return m_bCanPrint; }
    void OnInitialUpdate() override { ++m_nInitialUpdates; }
    void OnUpdate(const CUpdateHint& hint) override { m_hints.push_back(hint); }

    int m_nKind;
    int m_nDocKindAtCreation;
    std::vector<long> m_ids{11, 12, 13, 14};
    std::set<int> m_selected;
    int m_nCurrent = -1;
    bool m_bSearchDefined = false;
    bool m_bSearchApplied = false;
    bool m_bCanPrint = true; // a list with its report
    int m_nInitialUpdates = 0;
    std::vector<std::string> m_calls;
    QStringList m_prefixes;
    std::vector<CUpdateHint> m_hints;
};

class FrameFixture : public ::testing::Test
{
protected:
    FrameFixture()
    {
        CSubsystemRegistry::Instance().Clear();
        RegistrySettings()->remove(QStringLiteral("MainWnd"));
        doc.m_Rights = AdministratorRights();
        doc.m_nUserID = 1;
        doc.m_strUserName = QStringLiteral("Admin");
    }
    ~FrameFixture() override
    {
        frame.reset();
        CSubsystemRegistry::Instance().Clear();
    }

    // Registers the test list for view kinds first..last under one class name.
    void RegisterTestView(int first, int last, const QString& cls = QStringLiteral("CTestView"))
    {
        CSubsystemRegistry::Instance().RegisterView(
            first, last, {cls, [this](QWidget* parent, CTessaroDoc& d, int kind) -> QWidget* {
                              auto* v = new CTestListView(parent, kind, d.m_nViewKind);
                              views.push_back(v);
                              return v;
                          }});
    }

    void MakeFrame()
    {
        frame = std::make_unique<CMainFrame>(&doc);
        frame->InitialUpdateFrame();
    }

    // Selects the tree item of a view kind as the user would.
    void Select(int kind)
    {
        QTreeWidgetItem* item = frame->LeftView()->ItemOfKind(kind);
        ASSERT_NE(item, nullptr) << kind;
        frame->LeftView()->setCurrentItem(item);
    }

    CTestListView* Current() const { return dynamic_cast<CTestListView*>(frame->RightView()); }

    COffice office;
    CTessaroDoc doc;
    std::unique_ptr<CMainFrame> frame;
    std::vector<QPointer<CTestListView>> views;
};
