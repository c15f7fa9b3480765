#pragma once
#include "clients/KontaktExportQuery.h"
#include "clients/KontaktListQuery.h"
#include "frame/RecordListView.h"

// The contact list (view kind 2): one row per contact person, narrowed by the
// contact filter bar and the found set, exported with the contact export layout.
class CKontaktView : public CQueryListView<CKontaktListQuery>
{
public:
    CKontaktView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    CKontaktExportQuery m_export;

protected:
    std::span<ColumnEntry> ColumnTable() override;
    QString SortExpression(int nField) const override;
    QString FieldText(int nField) override;
    QString DefaultOrderBy() const override { return QStringLiteral("First(Kontakt.Priezvisko)"); }
    long CountAllRecords() override;
    long ContextRecordId() const override;
    const char* SourceName() const override { return "KontaktView"; }

    QString IdColumn() const override { return QStringLiteral("Kontakt.ID"); }
    QString BuildBarCondition() override;
    QString ExportTitle() const override { return QStringLiteral("Kontakt list"); }
    CRowset* OpenExportQuery(const QString& strWhere) override;
    QString ExportFieldText(int nField) override;
};
