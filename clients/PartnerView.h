#pragma once
#include "clients/PartnerExportQuery.h"
#include "clients/PartnerListQuery.h"
#include "frame/RecordListView.h"

// The client list (view kind 1): one row per client, narrowed by the client
// filter bar and the found set, exported with the client export layout.
class CPartnerView : public CQueryListView<CPartnerListQuery, CPartnerExportQuery>
{
public:
    CPartnerView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    // The list's rows, with its WHERE and order, narrowed to the entry dates,
    // poured into template `strSubor`.
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo) override;

protected:
    QString DefaultOrderBy() const override { return QStringLiteral("First(Partner.Nazov)"); }
    const char* SourceName() const override { return "PartnerView"; }

    QString IdColumn() const override { return QStringLiteral("Partner.ID"); }
    QString BuildBarCondition() override;
};
