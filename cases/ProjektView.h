#pragma once
#include "core/queries/SpisyListQuery.h"
#include "frame/RecordListView.h"

class CSession;

// The case-file lists: all case files (view kind 3) and those of one agenda
// (4 to 7), one class for the five. The list follows the document's current
// kind at every requery: its stored search, its bar record, its agenda, its
// count and its export title. A row is a case file with its client (or a
// case without parties once); a search that names the parties lifts that
// rule and lists a case once per matching party.
class CProjektView : public CQueryListView<CSpisyListQuery>
{
public:
    CProjektView(CTessaroDoc& doc, int nViewKind, QWidget* pParent = nullptr);

    // The document's current kind while it is a case list, else the kind built for.
    int GetViewKind() const override;

    // The text of column id 0..7 for a row of the case-file list query (the
    // list, its export and its report alike); trailing blanks cut.
    static QString FieldTextOf(const CSpisyListAccessor& r, int nField);

    // The list report, narrowed to the take-over dates; the report of the
    // first selected case file by its agenda.
    void PrintReport(const QString& file, const COleDate& from, const COleDate& to) override;
    void PrintSelectedReport(const QString& file, const COleDate& from, const COleDate& to) override;

protected:
    std::vector<int> FieldColumns(int nField) const override;
    QString DefaultOrderBy() const override { return QStringLiteral("Spisy.Rok, Spisy.Cislo"); }
    int AddedRecordRow(long nId) override;
    void ReportQueryError(const CAppError& e, int nLine) override;
    const char* SourceName() const override { return "ProjektView"; }

    QString IdColumn() const override { return QStringLiteral("Spisy.ID"); }
    QString BuildBarCondition() override;
    QString ComposeCondition(const QString& strSearch, const QString& strBar) override;
};
