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

protected:
    std::span<ColumnEntry> ColumnTable() override;
    QString SortExpression(int nField) const override;
    QString FieldText(int nField) override;
    QString DefaultOrderBy() const override { return QStringLiteral("First(Partner.Nazov)"); }
    long CountAllRecords() override;
    long ContextRecordId() const override;
    const char* SourceName() const override { return "PartnerView"; }

    QString IdColumn() const override { return QStringLiteral("Partner.ID"); }
    QString BuildBarCondition() override;
    QString ExportTitle() const override { return QStringLiteral("Partner list"); }
    CRowset* OpenExportQuery(const QString& strWhere) override;
    QString ExportFieldText(int nField) override;
};
