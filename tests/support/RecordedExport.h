#pragma once
// Header only: it needs frame/, which only the test folders from frame up link.
#include "frame/RecordListView.h"

#include <QStringList>
#include <memory>

// A list view whose export writes into `calls` instead of a workbook, with the
// column chooser answered OK: "title T", "head[*] T", "<row>[*] T" (the star
// marks a row's first cell), "autofit", "show".
template <class TView> class CRecordedExport : public TView
{
public:
    using TView::TView;
    QStringList calls;

protected:
    class CSheet : public IExportSheet
    {
    public:
        explicit CSheet(QStringList& out) : m_out(out) {}
        void SetTitle(const QString& t) override { m_out << QStringLiteral("title ") + t; }
        void SetHeader(const QString& t, bool first) override
        {
            m_out << QStringLiteral("head%1 ").arg(first ? "*" : "") + t;
        }
        void SetCell(const QString& t, long row, bool first) override
        {
            m_out << QStringLiteral("%1%2 ").arg(row).arg(first ? "*" : "") + t;
        }
        void AutoFit() override { m_out << QStringLiteral("autofit"); }
        void Show() override { m_out << QStringLiteral("show"); }

    private:
        QStringList& m_out;
    };
    std::unique_ptr<IExportSheet> StartExport() override { return std::make_unique<CSheet>(calls); }
    bool RunExportChooser() override { return true; }
};
