#pragma once
#include "frame/RecordListView.h"
#include "planning/DiarListQuery.h"
#include "platform/sys/OleDate.h"

// The planning list (view kind 10): the planning items narrowed by the found
// set and the planning filter; done items in grey.
class CDiarView : public CQueryListView<CDiarListQuery>
{
public:
    CDiarView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    // A planning hint requeries, a repaint hint repaints; record hints are
    // other lists'.
    void OnUpdate(const CUpdateHint& hint) override;

    // The template decides the report: a case statement or a plain list.
    void PrintReport(const QString& file, const COleDate& from, const COleDate& to) override;

    // Closes and opens the rowset again with the same WHERE and order (an
    // item's type or category changed under its row); a failure is reported
    // in the common box and leaves the list empty.
    void ReopenRowset();

    // The cell text of a list field for a planning-list row.
    static QString FieldTextOf(const CDiarListAccessor& r, int nField);
    // The ORDER BY term of a list field; empty when the field does not sort.
    static QString SortExpressionOf(int nField);

protected:
    // The quick search compares the list's second column, whatever the order.
    int QuickSearchColumn() const override { return 1; }
    std::vector<int> FieldColumns(int nField) const override;
    void GetRowStyle(CListRowStyle& style) override;
    QString DefaultOrderBy() const override { return QStringLiteral("Diar.Zaciatok"); }
    const char* SourceName() const override { return "DiarView"; }

    QString IdColumn() const override { return QStringLiteral("Diar.ID"); }
    QString BuildBarCondition() override;
};

struct RecordHandlers;
// New, Show and Delete of the planning list.
RecordHandlers DiarListHandlers();
