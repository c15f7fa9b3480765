#pragma once
#include "communication/PostaTQuery.h"
#include "frame/RecordListView.h"
#include "platform/sys/OleDate.h"

#include <functional>

// The communication list (view kind 11): one row per item, narrowed by the
// communication filter bar and the found set; unread imported mail in bold.
class CPostaView : public CQueryListView<CPostaTQuery>
{
public:
    CPostaView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    // The text of list field 0..10 for a row of the query (the list and its
    // export alike); trailing blanks cut.
    static QString FieldTextOf(const CPostaTRecord& r, int nField);

    // The print command (32779): the print-job dialog of register 10; a
    // report of the list is made, one of the selected item is not.
    void Print() override;
    // Template `strSubor` of Sablony/, filled by the builder its type marker
    // names (envelopes, labels, posting sheet, else the list) from the list's
    // rows narrowed to the days from `dtOd` to `dtDo` (either may be null).
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo);

protected:
    void ReportEnvelopes(const QString& strSubor, const QString& strText, const COleDate& dtOd,
                         const COleDate& dtDo);
    void ReportLabels(const QString& strSubor, const QString& strText, const COleDate& dtOd,
                      const COleDate& dtDo);
    void ReportPostingSheet(const QString& strSubor, const QString& strText, const COleDate& dtOd,
                            const COleDate& dtDo);
    void ReportList(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo);
    // Every row of the list's query with its WHERE and order, narrowed to the
    // window on Posta.Datum; raises CAppError on a database error.
    void ForEachReportRow(const COleDate& dtOd, const COleDate& dtDo,
                          const std::function<void(const CPostaTRecord&)>& row);
    // The same; a database error shows the common error box and gives false (no report).
    bool ReadReportRows(const COleDate& dtOd, const COleDate& dtDo,
                        const std::function<void(const CPostaTRecord&)>& row);

    void GetRowStyle(CListRowStyle& style) override;
    std::vector<int> FieldColumns(int nField) const override;
    QString DefaultOrderBy() const override { return QStringLiteral("Posta.Cislo"); }
    const char* SourceName() const override { return "PostaView"; }

    QString IdColumn() const override { return QStringLiteral("Posta.ID"); }
    QString BuildBarCondition() override;
    QString ComposeCondition(const QString& strSearch, const QString& strBar) override;
};
