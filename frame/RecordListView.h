#pragma once
#include "core/DbQuery.h"
#include "core/ListKinds.h"
#include "core/ReportTemplate.h"
#include "frame/ExcelExport.h"
#include "frame/ListViewEx.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

class QMenu;

// Where the export writes its cells: CExcelExport, or a stand-in that records
// them. The calls come in CExcelExport's order.
class IExportSheet
{
public:
    virtual ~IExportSheet() = default;
    virtual void SetTitle(const QString& text) = 0;
    virtual void SetHeader(const QString& text, bool first) = 0;
    // `value`: the kind of the cell's column (CExcelExport::SetCell).
    virtual void SetCell(const QString& text, long row, bool first, SheetValue value) = 0;
    virtual void AutoFit() = 0;
    virtual void Show() = 0;
};

// A record list with a found set, a filter bar and an export, over the table
// of list kinds: its stored search member, its bar and the bar's shown flag,
// its search dialog (registered for the kind) and its export layout and
// chooser (by the kind's list group) come from there. A derived list declares
// its ID column, the condition of its bar, and its export's title, query and
// cell texts.
//
// The search condition has three states: none; stored but off (the
// condition in the document, the list unfiltered); on (applied). A new view
// starts stored but off; a search that was on is stored back as the view goes.
class CRecordListView : public CListViewEx
{
public:
    CRecordListView(CTessaroDoc& doc, int nViewKind, QWidget* pParent = nullptr);
    ~CRecordListView() override;

    // The base's initial update, then the list's bar shown by its flag and
    // the stored search noted (not applied).
    void OnInitialUpdate() override;

    // The search dialog on the stored condition; after OK the merged
    // condition is applied and stored. Cancel leaves everything as it was.
    void Find() override;
    // Switches a stored condition on or off; nothing without one.
    void ToggleFilter() override;
    // The list's export chooser, then the chosen columns of every row of the
    // export query into a new workbook.
    void Export() override;
    // The print-job dialog of the kind's report register; after OK the
    // report of the list (scope 0) or of its selected row (scope 1).
    void Print() override;
    // A list whose kind has a report register, while a print-job dialog is registered.
    bool CanPrint() const override;
    // The report of the list's rows from template `file` of Sablony/, within
    // the dates (either may be null); nothing for a list without one.
    virtual void PrintReport(const QString& file, const COleDate& from, const COleDate& to)
    {
        (void)file, (void)from, (void)to;
    }
    // The report of the list's first selected row; a list without one prints nothing.
    virtual void PrintSelectedReport(const QString& file, const COleDate& from, const COleDate& to)
    {
        (void)file, (void)from, (void)to;
    }
    bool IsSearchDefined() const override { return m_bHasSearch; }
    bool IsSearchApplied() const override { return m_bSearchOn; }

    // 32819: the selected rows join the stored condition (OR); the list stays
    // as it is until the search is switched on. Only while the search is off.
    void OnAddToFound();
    // 32820: the selected rows leave the applied condition (AND NOT) at once.
    // Only while the search is on.
    void OnExcludeFromFound();

    // `condition` joined with the one that leaves the rows of unsaved new
    // records out (by IdColumn): what the list and its export open with.
    QString WithoutNewRows(const QString& condition) const;
    // The applied condition (empty while off) and the bar's condition of the last requery.
    const QString& AppliedSearch() const { return m_strSearch; }
    const QString& BarCondition() const { return m_strFilter; }
    // The stored condition in the document; null when the kind keeps none.
    QString* StoredSearch() const;
    // The context menu of the last right click (menu 215), while it exists.
    QMenu* ContextMenu() const { return m_pContextMenu; }

protected:
    // The WHERE: the applied search and the bar's condition (JoinConditions).
    // The bar's part is built anew while the bar's shown flag is set.
    QString ListCondition() override;

    // The WHERE of the applied search and the bar's condition, for the list
    // and its export alike: JoinConditions; a list with parts of its own adds them here.
    virtual QString ComposeCondition(const QString& strSearch, const QString& strBar)
    {
        return JoinConditions(strSearch, strBar);
    }

    // The search, the bar's condition and the kind's own condition, each that
    // is set, in that order: the parts a list joins by AND.
    QStringList ConditionParts(const QString& strSearch, const QString& strBar) const;

    // The ID column of the found-set conditions ("Partner.ID"); empty: none.
    virtual QString IdColumn() const { return QString(); }
    // Puts the stored bar values back into the bar and returns the bar's
    // condition; called only while the bar's shown flag is set.
    virtual QString BuildBarCondition() { return QString(); }
    // The list's filter bar in the main window; null without a frame or bar.
    QWidget* FilterBarWidget() const;
    // BuildBarCondition of a list whose kind keeps bar values: they go back
    // into its bar `TBar`, and its condition comes of them.
    template <class TBar> QString BarConditionOf()
    {
        if (ListKind(GetViewKind()).stateKind < 0)
            return QString();
        const std::span<const int> values = GetDocument().ListFilter(GetViewKind()).barValues;
        if (auto* bar = dynamic_cast<TBar*>(FilterBarWidget()))
            bar->ShowValues(values);
        return TBar::Condition(values);
    }
    // The status band's texts into its labels of the main window (by id), while
    // this view is the window's list.
    void ShowStatusTexts(std::span<const int> labelIds, std::span<const QString> texts);

    // The export's title (cell A1): the kind's.
    virtual QString ExportTitle() const;
    // Opens the export query with the list's WHERE; raises CAppError. Null: no export.
    virtual CRowset* OpenExportQuery(const QString& strWhere)
    {
        (void)strWhere;
        return nullptr;
    }
    // The text of an export field for the export query's current row.
    virtual QString ExportFieldText(int nField)
    {
        (void)nField;
        return QString();
    }
    // What an export field's texts are: texts, or the numbers they show.
    virtual SheetValue ExportFieldValue(int nField) const
    {
        (void)nField;
        return SheetValue::Text;
    }
    // The workbook the export writes into (CExcelExport); tests record instead.
    virtual std::unique_ptr<IExportSheet> StartExport();
    // The list's export chooser; true after OK.
    virtual bool RunExportChooser();

    // The export layout of the list's group (empty without one).
    std::span<ColumnEntry> ExportTable() const;

    // Closes `query` and opens it again on the document's session with this
    // WHERE and ORDER BY; raises CAppError.
    template <class TQuery> TQuery& Reopen(TQuery& query, const QString& strWhere, const QString& strOrderBy)
    {
        query.Close();
        query.m_strWhere = strWhere;
        query.m_strOrderBy = strOrderBy;
        query.Open(GetDocument().m_session, GetDocument().m_propsRowset);
        return query;
    }

private:
    void OnRClick(int nItem, const QPoint& ptGlobal);
    void RequeryFromTop();
    // The selected rows' IDs as one condition: `one` for a single row,
    // `many` + the IDs + ")) " for several.
    QString SelectedIdsCondition(const QString& one, const QString& many);
    void WriteExport(IExportSheet& sheet, CRowset& rowset, const std::vector<int>& fields);

    QString m_strSearch; // applied; empty while the search is off
    QString m_strFilter; // the bar's condition of the last requery
    bool m_bHasSearch = false;
    bool m_bSearchOn = false;
    QMenu* m_pContextMenu = nullptr;
};

// One entry of a list's column table, which serves its export too (the
// export's table may be longer: an entry past the list's columns has only an
// export text). A plain column names its query column (records that give a
// text by ordinal); a computed one has its text function.
template <class TQuery, class TExport = TQuery> struct ListColumn
{
    const char* sort = nullptr;     // the ORDER BY; null: the list's default order
    const char* sortThen = nullptr; // a second key in the same direction ("Spisy.Cislo")
    int ordinal = 0;
    QString (*text)(const TQuery&) = nullptr;
    QString (*exportText)(const TExport&) = nullptr; // null: as the list's cell
    int format = LVCFMT_LEFT;
    bool sortable = true; // whether a click on the heading sorts
    // Whether the cell always starts with the text of its sort expression (a
    // column shown as it is stored): the quick search may then narrow its pass
    // by the sort column's index.
    bool startsWithSortKey = false;
    // Whether the cell is the text of its one query column as stored, at most
    // trimmed at the right: the quick search may then test its prefix in the
    // statement of its pass.
    bool columnText = false;
    // What the export's text is: a text, or an amount or hours that the
    // workbook holds as a number.
    SheetValue exportAs = SheetValue::Text;
};

// The record a query object reads into (the accessor of its CDbQuery).
template <class TQuery> struct QueryRecord
{
    template <class TRecord> static TRecord* Pick(const CDbQuery<TRecord>*);
    static TQuery* Pick(...);
    using type = std::remove_pointer_t<decltype(Pick(static_cast<TQuery*>(nullptr)))>;
};

// A CRecordListView over a query object of the data layer (a CDbQuery),
// which it opens on the document's session with the rowset properties, and
// an export query; the list answers what it asks of a column from its table.
template <class TQuery, class TExport = TQuery> class CQueryListView : public CRecordListView
{
public:
    using Record = typename QueryRecord<TQuery>::type;
    using ExportRecord = typename QueryRecord<TExport>::type;
    using Column = ListColumn<Record, ExportRecord>;

    CQueryListView(CTessaroDoc& doc, int nViewKind, std::span<const Column> columns,
                   QWidget* pParent = nullptr)
        : CRecordListView(doc, nViewKind, pParent), m_columns(columns)
    {
    }
    // A list that answers its columns' questions itself.
    CQueryListView(CTessaroDoc& doc, int nViewKind, QWidget* pParent = nullptr)
        : CRecordListView(doc, nViewKind, pParent)
    {
    }

    TQuery m_query;
    TExport m_export;

    // What the list's reports read: this window, its document, and the list
    // query's WHERE and order as the list shows them now.
    ListReportScope ReportScope()
    {
        return {.owner = this,
                .doc = &GetDocument(),
                .where = m_query.m_strWhere,
                .orderBy = m_query.m_strOrderBy,
                .source = this->SourceName()};
    }

    // The cell of entry nField for a row of the list query, and for one of the export query.
    static QString CellText(std::span<const Column> columns, const Record& r, int nField)
    {
        const Column* c = At(columns, nField);
        return !c ? QString() : c->text ? c->text(r) : PlainText(r, c->ordinal);
    }
    static QString ExportCellText(std::span<const Column> columns, const ExportRecord& r, int nField)
    {
        const Column* c = At(columns, nField);
        if (c && c->exportText)
            return c->exportText(r);
        if constexpr (std::is_same_v<Record, ExportRecord>)
            return CellText(columns, r, nField);
        else
            return c ? PlainText(r, c->ordinal) : QString();
    }

protected:
    CRowset& ListRowset() override { return m_query; }
    void OpenListQuery(const QString& strWhere, const QString& strOrderBy) override
    {
        this->Reopen(m_query, strWhere, strOrderBy);
    }

    QString SortExpression(int nField) const override
    {
        const Column* c = At(m_columns, nField);
        return c && c->sort ? QString::fromUtf8(c->sort) : this->DefaultOrderBy();
    }
    QString OrderByText(int nField, bool bAscending) const override
    {
        const QString dir = bAscending ? QStringLiteral(" ASC ") : QStringLiteral(" DESC ");
        const Column* c = At(m_columns, nField);
        QString text = SortExpression(nField) + dir;
        if (c && c->sortThen)
            text += QStringLiteral(", ") + QString::fromUtf8(c->sortThen) + dir;
        return text;
    }
    // The export's rows: the list's WHERE, in the list's order where the
    // kind says so, else in the export query's own; no export without a
    // column table.
    CRowset* OpenExportQuery(const QString& strWhere) override
    {
        if (m_columns.empty())
            return nullptr;
        const bool listOrder = ListKind(this->GetViewKind()).Has(ListKindFlag::ExportInListOrder);
        return &this->Reopen(m_export, strWhere, listOrder ? m_query.m_strOrderBy : m_strExportOrder);
    }
    QString FieldText(int nField) override { return CellText(m_columns, m_query, nField); }
    QString ExportFieldText(int nField) override { return ExportCellText(m_columns, m_export, nField); }
    SheetValue ExportFieldValue(int nField) const override
    {
        const Column* c = At(m_columns, nField);
        return c ? c->exportAs : SheetValue::Text;
    }
    int ColumnFormat(int nField) const override
    {
        const Column* c = At(m_columns, nField);
        return c ? c->format : LVCFMT_LEFT;
    }
    bool IsSortable(int nField) const override
    {
        const Column* c = At(m_columns, nField);
        return !c || c->sortable;
    }
    bool CellTextStartsWithSortKey(int nField) const override
    {
        const Column* c = At(m_columns, nField);
        return c && c->startsWithSortKey;
    }

    bool CellIsColumnText(int nField) const override
    {
        const Column* c = At(m_columns, nField);
        return c && c->columnText;
    }

    std::span<const Column> Columns() const { return m_columns; }

private:
    static const Column* At(std::span<const Column> columns, int nField)
    {
        return nField >= 0 && nField < static_cast<int>(columns.size())
                   ? &columns[static_cast<size_t>(nField)]
                   : nullptr;
    }
    template <class R> static QString PlainText(const R& r, int ordinal)
    {
        if constexpr (requires { r.Text(ordinal); })
            return ordinal > 0 ? r.Text(ordinal) : QString();
        else
            return QString();
    }

    std::span<const Column> m_columns;
    // An export query of its own sorts as it was made to; one that is the
    // list's query sorts as the list does, or not at all.
    const QString m_strExportOrder = std::is_same_v<TQuery, TExport> ? QString() : m_export.m_strOrderBy;
};
