#pragma once
// What the record-list tests share: the main window over one list, an export
// sheet that records its calls, and the record ids a list shows. Header only:
// it needs frame, which only the test folders from frame up link.
#include "core/FrameHost.h"
#include "core/TessaroDoc.h"
#include "frame/RecordListView.h"
#include "tests/support/RecordedExport.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// The main window as the document's commands see it: one record list and no bars.
// It is the document's main window while it lives, so a list destroyed after it
// never reaches a window that is gone.
class CListHost : public IFrameHost
{
public:
    CListHost(IRecordListView* list, CTessaroDoc& doc) : m_list(list), m_pDoc(&doc), m_pPrevious(doc.m_pFrame)
    {
        doc.m_pFrame = this;
    }
    ~CListHost() override
    {
        m_pDoc->m_pFrame = m_pPrevious;
    }
    CListHost(const CListHost&) = delete;
    CListHost& operator=(const CListHost&) = delete;
    QWidget* Window() override { return nullptr; }
    IRecordListView* CurrentListView() override { return m_list; }
    void ShowControlBar(FrameBar, bool) override {}
    bool IsControlBarVisible(FrameBar) const override { return false; }
    void RefillControlBar(FrameBar) override {}
    void RecreateListView(int) override {}

private:
    IRecordListView* m_list;
    CTessaroDoc* m_pDoc;
    IFrameHost* m_pPrevious;
};

// An export sheet that writes each call to `out` as "title …", "head …" or
// "<row>[mark] …" (SheetValueMark).
class CRecordingSheet : public IExportSheet
{
public:
    explicit CRecordingSheet(QStringList& out) : m_out(out) {}
    void SetTitle(const QString& t) override { m_out << QStringLiteral("title ") + t; }
    void SetHeader(const QString& t, bool) override { m_out << QStringLiteral("head ") + t; }
    void SetCell(const QString& t, long row, bool, SheetValue value) override
    {
        m_out << QStringLiteral("%1%2 ").arg(row).arg(SheetValueMark(value)) + t;
    }
    void AutoFit() override {}
    void Show() override {}

private:
    QStringList& m_out;
};

// The record ids of the list's rows, top to bottom.
inline std::vector<long> ListIds(CListViewEx& view)
{
    std::vector<long> ids;
    for (int i = 0; i < view.GetItemCount(); ++i) {
        view.MoveToItem(i);
        ids.push_back(view.CurrentRecordId());
    }
    return ids;
}

// A list view as the main window builds it: sized, then initialised.
template <class TView, class... Args> std::unique_ptr<TView> ShownList(Args&&... args)
{
    auto view = std::make_unique<TView>(std::forward<Args>(args)...);
    view->resize(900, 400);
    view->OnInitialUpdate();
    return view;
}
