#pragma once
#include "clients/PartnerExportQuery.h"
#include "clients/PartnerListQuery.h"
#include "frame/RecordListView.h"

// The client list (view kind 1): one row per client, narrowed by the client
// filter bar and the found set, exported with the client export layout.
class CPartnerView : public CQueryListView<CPartnerListQuery>
{
public:
    CPartnerView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    CPartnerExportQuery m_export;

    // The print command (32779): the print-job dialog of register 1; a list
    // report is made, a report of one item is not offered by this list.
    void Print() override;
    bool CanPrint() const override;
    // The list's rows, with its WHERE and order, narrowed to the entry dates,
    // poured into template `strSubor`.
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo);

protected:
    std::span<ColumnEntry> ColumnTable() override;
    QString SortExpression(int nField) const override;
    QString FieldText(int nField) override;
    // Every cell starts with the value its column sorts by.
    bool CellTextStartsWithSortKey(int) const override { return true; }
    QString DefaultOrderBy() const override { return QStringLiteral("First(Partner.Nazov)"); }
    long CountAllRecords() override;
    long ContextRecordId() const override;
    const char* SourceName() const override { return "PartnerView"; }

    QString IdColumn() const override { return QStringLiteral("Partner.ID"); }
    QString BuildBarCondition() override;
    QString ExportTitle() const override { return QStringLiteral("Zoznam klientov"); }
    CRowset* OpenExportQuery(const QString& strWhere) override;
    QString ExportFieldText(int nField) override;
};
