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

    // The print command (32779): the print-job dialog of register 2; a list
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
    QString DefaultOrderBy() const override { return QStringLiteral("First(Kontakt.Priezvisko)"); }
    long CountAllRecords() override;
    long ContextRecordId() const override;
    const char* SourceName() const override { return "KontaktView"; }

    QString IdColumn() const override { return QStringLiteral("Kontakt.ID"); }
    QString BuildBarCondition() override;
    QString ExportTitle() const override { return QStringLiteral("Zoznam kontaktov"); }
    CRowset* OpenExportQuery(const QString& strWhere) override;
    QString ExportFieldText(int nField) override;
};
