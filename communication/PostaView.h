#pragma once
#include "communication/PostaTQuery.h"
#include "frame/RecordListView.h"

// The communication list (view kind 11): one row per item, narrowed by the
// communication filter bar and the found set; unread imported mail in bold.
class CPostaView : public CQueryListView<CPostaTQuery>
{
public:
    CPostaView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    // The text of list field 0..10 for a row of the query (the list and its
    // export alike); trailing blanks cut.
    static QString FieldTextOf(const CPostaTRecord& r, int nField);

    CPostaTQuery m_export;

protected:
    std::span<ColumnEntry> ColumnTable() override;
    QString SortExpression(int nField) const override;
    QString FieldText(int nField) override { return FieldTextOf(m_query, nField); }
    void GetRowStyle(CListRowStyle& style) override;
    bool CellTextStartsWithSortKey(int nField) const override;
    QString DefaultOrderBy() const override { return QStringLiteral("Posta.Cislo"); }
    long CountAllRecords() override;
    long ContextRecordId() const override;
    const char* SourceName() const override { return "PostaView"; }

    QString IdColumn() const override { return QStringLiteral("Posta.ID"); }
    QString BuildBarCondition() override;
    QString ComposeCondition(const QString& strSearch, const QString& strBar) override;
    QString ExportTitle() const override { return QStringLiteral("Komunikácia export"); }
    CRowset* OpenExportQuery(const QString& strWhere) override;
    QString ExportFieldText(int nField) override { return FieldTextOf(m_export, nField); }
};
