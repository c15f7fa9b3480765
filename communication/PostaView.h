#pragma once
#include "communication/PostaTQuery.h"
#include "frame/RecordListView.h"
#include "platform/sys/OleDate.h"

// The communication list (view kind 11): one row per item, narrowed by the
// communication filter bar and the found set; unread imported mail in bold.
class CPostaView : public CQueryListView<CPostaTQuery>
{
public:
    CPostaView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    // The text of list field 0..10 for a row of the query (the list and its
    // export alike); trailing blanks cut.
    static QString FieldTextOf(const CPostaTRecord& r, int nField);

    // Template `strSubor` of Sablony/, filled by the builder its type marker
    // names from the list's rows narrowed to the days from `dtOd` to `dtDo`.
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo) override;

protected:
    void GetRowStyle(CListRowStyle& style) override;
    std::vector<int> FieldColumns(int nField) const override;
    QString DefaultOrderBy() const override { return QStringLiteral("Posta.Cislo"); }
    const char* SourceName() const override { return "PostaView"; }

    QString IdColumn() const override { return QStringLiteral("Posta.ID"); }
    QString BuildBarCondition() override;
    QString ComposeCondition(const QString& strSearch, const QString& strBar) override;
};
