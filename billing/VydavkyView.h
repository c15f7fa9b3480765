#pragma once
#include "billing/VydavkyListQuery.h"
#include "frame/RecordListView.h"
#include "platform/sys/OleDate.h"

#include <array>

// The expense list (view kind 12): one row per expense with its owners,
// narrowed by the expense filter bar and the found set; the expense status
// band shows four totals in the home currency over the rows listed.
class CVydavkyView : public CQueryListView<CVydavkyListQuery>
{
public:
    CVydavkyView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    // The text of column id 0..14 as the list shows it; trailing blanks cut.
    static QString FieldTextOf(const CVydavkyListAccessor& r, int nField);
    // The same as the export writes it (line feeds kept, no "SK").
    static QString ExportTextOf(const CVydavkyListAccessor& r, int nField);

    // The list's rows, with its WHERE and order, narrowed to the paid dates,
    // poured into template `strSubor`.
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo) override;

    // The four texts of the status band after the last requery.
    const std::array<QString, 4>& StatusTexts() const { return m_status; }

protected:
    std::vector<int> FieldColumns(int nField) const override;
    QString DefaultOrderBy() const override { return QStringLiteral("Vydavky.Zapisane"); }
    // A new expense is selected as the last row.
    int AddedRecordRow(long) override { return GetItemCount() - 1; }
    // The requery, then the totals of its rows into the status band.
    void OpenListQuery(const QString& strWhere, const QString& strOrderBy) override;
    const char* SourceName() const override { return "VydavkyView"; }

    QString IdColumn() const override { return QStringLiteral("Vydavky.ID"); }
    QString BuildBarCondition() override;
    QString ComposeCondition(const QString& strSearch, const QString& strBar) override;

private:
    std::array<QString, 4> m_status;
};
