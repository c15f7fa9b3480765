#pragma once
#include "clients/KontaktExportQuery.h"
#include "clients/KontaktListQuery.h"
#include "frame/RecordListView.h"

// The contact list (view kind 2): one row per contact person, narrowed by the
// contact filter bar and the found set, exported with the contact export layout.
class CKontaktView : public CQueryListView<CKontaktListQuery, CKontaktExportQuery>
{
public:
    CKontaktView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    // The list's rows, with its WHERE and order, narrowed to the entry dates,
    // poured into template `strSubor`.
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo) override;

protected:
    QString DefaultOrderBy() const override { return QStringLiteral("First(Kontakt.Priezvisko)"); }
    const char* SourceName() const override { return "KontaktView"; }

    QString IdColumn() const override { return QStringLiteral("Kontakt.ID"); }
    QString BuildBarCondition() override;
};
