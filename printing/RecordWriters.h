#pragma once
// The writers of the record print: for each table of print fields, its query,
// the columns its value fields take and the sub-lists its record carries.
#include <QString>

#include <vector>

class CRecordPrintQuery;

// How a column's value becomes a line's text.
enum class Form
{
    Text,
    Date,
    DateTime,
    Number,
    Dotted,
    AndNext // the column, a blank and the next column
};

// A value field of a writer's table and the column that holds it; with a
// condition column, empty unless that column holds `only`.
struct ColumnField
{
    int field;
    int col;
    Form form = Form::Text;
    int ifCol = -1;
    long only = 0;
};

// How a sub-list's records belong to the writer's record.
enum class Link
{
    Owned, // the records that name the key: all of them, the first field on a new line
    Named  // the one record the key names: nothing when it is 0
};

// A sub-list field: the writer of the field's table (field - 128) over the
// records whose WHERE binds the key column's value to its "?". The records a
// key owns come in a fixed order: rows alike in the order's columns in the
// order they were entered.
struct SubList
{
    int field;
    const char* where;
    const char* order = "";
    int keyCol = 0;
    Link link = Link::Owned;
};

// A writer: the tables whose fields it writes, the list type it prints (0:
// only a sub-list), its query (the SELECT for a table, the row's columns in
// groups read when first needed), its value fields and sub-lists, and the
// address block of labels and envelopes. A sub-list's SELECT (keyed) names
// the table its key belongs to first, the code lists joined to it, so that
// one key's rows come by that table's index: as a list reads it, with that
// table on the right of its joins, SQLite would join the whole tables first.
struct CRecordWriter
{
    std::vector<int> tables = {};
    int listType = 0;
    QString (*select)(int nTable, bool bKeyed) = nullptr;
    std::vector<int> groups = {};
    std::vector<ColumnField> values = {};
    std::vector<SubList> subLists = {};
    QString (*address)(CRecordPrintQuery&) = nullptr;
};

// A value field's text in the row `r` stands on.
QString ColumnText(const ColumnField& c, CRecordPrintQuery& r);

// The writer a list type prints with, or the writer of a table's fields; null for none.
const CRecordWriter* FindWriter(int nListType, int nTable = 0);
// Whether the sub-list field nField of table nTable's records lists the
// records its key owns (each on a new line), not the one record it names.
bool ListsOwnedRecords(int nTable, int nField);
