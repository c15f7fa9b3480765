#pragma once
// Header only: it needs frame/, which only the test folders from frame up link.
#include "frame/RecordListView.h"

#include <QStringList>
#include <memory>

// How the recorders mark a cell a list hands over as a number: "#" an amount
// or rate, "h" hours, "d" a day, "t" a day and its time; nothing for a text.
inline QString SheetValueMark(SheetValue value)
{
    switch (value) {
    case SheetValue::Number:
        return QStringLiteral("#");
    case SheetValue::Hours:
        return QStringLiteral("h");
    case SheetValue::Date:
        return QStringLiteral("d");
    case SheetValue::DateTime:
        return QStringLiteral("t");
    case SheetValue::Text:
        break;
    }
    return QString();
}

// A list view whose export writes into `calls` instead of a workbook, with the
// column chooser answered OK: "title T", "head[*] T", "<row>[*][mark] T" (the
// star marks a row's first cell, the mark a number: SheetValueMark),
// "autofit", "show".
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
        void SetCell(const QString& t, long row, bool first, SheetValue value) override
        {
            m_out << QStringLiteral("%1%2%3 ").arg(row).arg(QLatin1String(first ? "*" : ""),
                                                            SheetValueMark(value)) +
                         t;
        }
        void AutoFit() override { m_out << QStringLiteral("autofit"); }
        void Show() override { m_out << QStringLiteral("show"); }

    private:
        QStringList& m_out;
    };
    std::unique_ptr<IExportSheet> StartExport() override { return std::make_unique<CSheet>(calls); }
    bool RunExportChooser() override { return true; }
};
