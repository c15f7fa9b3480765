#pragma once
#include "platform/db/AccessorRecord.h"
#include "platform/db/DbError.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CCommand;
class CSession;
struct CJetSelectInfo;
struct CJoinedRows;

// `select`, a SELECT over a list's rows in the Jet dialect (no ORDER BY),
// translated with only the joins its items and its condition name, plus every
// join that may multiply the rows: an aggregate over the list's rows reads no
// table it does not need. The whole translated statement where that cannot be
// proved (a name standing alone may be any table's).
QString NarrowedJoinsStatement(CSession& session, const QString& select);

// The result of one SELECT over an accessor record, read in windows.
//
// A rowset keeps no statement stepping between calls: in rollback-journal
// mode a statement in progress blocks every other workstation's commit. It
// reads a window (LIMIT/OFFSET in the statement's own order) when a row
// outside the cached windows is asked for, and keeps the most recent
// windows (at most kCachedWindows of them, kMaxCachedRows rows together).
// An owner-data list therefore asks for row i with MoveToRow(i) as it paints:
// rows near the viewport come from the cache, a jump costs one window read of
// WindowRows() rows (a screen from the row jumped to, and a few above it).
// Reading on where the last window ended doubles the window (up to
// kMaxWindowRows), so a walk over the whole result costs a few reads rather
// than one per screen.
//
// The order is made total where a unique key is known: a statement over one
// table gets the table's rowid as its last sort key, a grouped statement its
// GROUP BY keys. Windows read at different offsets then never show a row
// twice or lose one among equal sort keys (two clients of one name).
//
// An OFFSET is paid row by row, so a window nearer the end than the start is
// read from the end: the ORDER BY reversed, the offset counted from the last
// row, which the total order mirrors exactly. Statements without an ORDER BY
// or a known key, and rowsets written through since the open, always read
// from the start.
//
// The prepared statements are kept reset (a reset statement holds no lock)
// and are finalized by Close.
//
// The row count is exact: counted once at open with the ORDER BY dropped
// (skipped when the first window already holds every row), in the same read
// transaction as the first window. A grouped statement whose groups are its
// driving table's rows (CJetSelectInfo::driverTable, grouped by its INTEGER
// PRIMARY KEY) counts that table, with the statement's condition, without
// evaluating the joins. Rows that other workstations add or remove later show
// at the next open (a requery), not in this one.
//
// Such a statement sorted by columns of its driving table alone reads a
// window by keys: the table's keys in the statement's order (by its index,
// ties by the key, LIMIT/OFFSET on the keys alone), then the statement
// restricted to those keys, so a jump never evaluates the joins of the rows
// it skips. A group's First() of a joined column is the value of the first
// joined row the nested loops reach; the restricted statement must reach the
// joined rows along the same paths. The rowset compares both statements'
// query plans for every joined table at open and reads the whole statement
// when they differ.
//
// Writing back: when the statement reads one table (no join, GROUP BY,
// DISTINCT or compound), SetData, Insert and Delete write through the origin
// columns of the bound ordinals, the row found by its rowid. Each write is one
// statement, so nothing is half-written. SetData sends only the columns whose
// value differs from the row as it was read: two workstations that change
// different fields of one row both keep their change.
//
// Navigation and writes return result codes (S_OK, DB_S_ENDOFROWSET, or a
// negative CAppError code with LastError() describing it) and never raise;
// OpenRowset raises.
class CRowset
{
public:
    static constexpr long kWindowRows = 64;
    static constexpr long kMaxWindowRows = 1600;
    static constexpr int kCachedWindows = 8;
    static constexpr long kMaxCachedRows = 4000;

    CRowset();
    virtual ~CRowset();
    CRowset(const CRowset&) = delete;
    CRowset& operator=(const CRowset&) = delete;

    // Parameters bound to the statement's '?' in order at the next open.
    void SetParameters(const QList<QVariant>& params) { m_params = params; }
    const QList<QVariant>& Parameters() const { return m_params; }

    // Opens `sql` (the system's dialect) for `record`. The statement must be
    // one read-only SELECT; its columns must cover the record's ordinals.
    // Positions before the first row. Raises CAppError.
    void OpenRowset(CSession& session, const QString& sql, CAccessorRecord* record);
    bool IsOpen() const { return m_bOpen; }
    // Finalizes the statements and forgets the rows.
    void Close();

    // The rows of a window read at the open and after a jump (an owner-data
    // list gives a little more than its screen); kWindowRows until set. Kept
    // across Close and the next open.
    void SetWindowRows(long rows);
    long WindowRows() const { return m_nWindowRows; }

    // Exact row count of the open (0 when closed).
    long GetRowCount() const { return m_nRows; }
    // Position of the current row from 0; -1 before the first row.
    long GetCurrentRow() const { return m_nPos; }

    // Before the first row: the next MoveNext fetches row 0.
    void Restart();
    long MoveFirst();
    long MoveNext();
    // Skips `skip` rows, then fetches the next (backwards when !forward).
    long MoveNext(long skip, bool forward = true);
    long MovePrev();
    long MoveLast();
    // Fetches row `row` (from 0).
    long MoveToRow(long row);
    // Keeps the position; the record is left as it is.
    void ReleaseRows() {}
    // Position of the first row whose column `ordinal` (1-based) equals
    // `value`, -1 when there is none; the position and the record are left as
    // they are. One pass over the result in a single read, for finding a
    // record in a long list (the list's current record after a requery).
    long FindValue(int ordinal, const QVariant& value);
    // Position of the first row for which `match` holds, -1 when none: each
    // row is made the current one (accessor 0 read) while `match` looks at
    // it. One pass in a single read, as FindValue; the position and the
    // record are put back afterwards. `match` must not move the rowset.
    long FindFirst(const std::function<bool()>& match);
    // As FindFirst, for a `match` that can hold only where the first sort key
    // of the row, as a text, starts with `keyPrefix` up to its first blank
    // (letter case ignored): a list's quick search in the column it is sorted
    // by. When the windows are read by keys and that key is a text column of
    // the driving table sorted ascending, the rows sorted before such keys are
    // counted on the table's index, and only rows whose key starts so are read
    // and tried.
    long FindFirst(const std::function<bool()>& match, const QString& keyPrefix);
    // As FindFirst, for a `match` that looks only at the record's columns
    // `recordColumns` (indexes into its bindings; the rest read as NULL). When
    // the windows are read by keys, the pass reads those columns alone, in
    // the keys' order, with only the joins that they, the order and the
    // condition need: the rows and their order are the list's.
    long FindFirst(const std::function<bool()>& match, const std::vector<int>& recordColumns);
    // As FindFirst over `recordColumns`, for a `match` that can hold only where
    // the text of record column `prefixColumn` (one of them) starts with
    // `prefix`, letter case ignored as QString::startsWith ignores it. Where
    // that column is a column of a table, the pass tests it in the statement
    // (the file's LIKE folds letters as QString does) and reads and tries only
    // the rows that pass.
    long FindFirst(const std::function<bool()>& match, const std::vector<int>& recordColumns, int prefixColumn,
                   const QString& prefix);

    // Reads the current row into accessor n of the record (accessor 0 is read
    // at every move).
    long GetData(int accessor);
    // Writes the columns of accessor n that changed since the row was read
    // into the current row (nothing to write is a success).
    long SetData(int accessor);
    // Inserts a row from accessor n (columns with status IGNORE left out).
    // The new row becomes the current row, after the last one, and is read
    // back at once: the record's accessor 0 holds its new ID.
    long Insert(int accessor = 0, bool getRow = false);
    // Deletes the current row; MoveNext goes on with the row after it.
    long Delete();

    // Whether FindFirst with a key prefix counts on the sort column's index.
    bool SearchesBySortKey() const { return m_keys && m_bSearchByKeys; }
    // Whether the windows are read by the driving table's keys.
    bool ReadsByKeys() const { return m_keyed != nullptr; }
    // Whether the rowset can write back (one table, not a view).
    bool IsUpdatable() const { return !m_strTable.isEmpty(); }
    // Column of the current row by ordinal (1-based), whatever the record binds.
    QVariant GetValue(int ordinal) const;
    int GetColumnCount() const { return m_nColumns; }
    // The failure behind the last negative result.
    const QString& LastError() const { return m_strLastError; }
    // The statement as OpenRowset was given it.
    const QString& GivenSql() const { return m_strGivenSql; }
    // The statement as SQLite runs it (for error reports).
    const QString& TranslatedSql() const { return m_strSql; }
    // The ORDER BY terms the windows are read in: the statement's, then the
    // keys that make the order total; empty when the rows are read unsorted.
    const QString& TotalOrder() const { return m_strTotalOrder; }

private:
    using Row = std::vector<QVariant>;
    struct Window
    {
        long start = 0;
        std::vector<std::optional<Row>> rows; // by position from `start`; nullopt = deleted
    };

    long Fail(const class CAppError& e);
    long FetchPosition(long pos, int direction);
    const Row* FindRow(long pos);
    void ReadWindow(long start, long rows);
    bool ReadKeyedWindow(Window& w, long start, long rows);
    bool PrepareKeyed(const CJetSelectInfo& info, const QStringList& forward, const QStringList& backward,
                      int userParams);
    bool PrepareJoinedKeys(const CJetSelectInfo& info, const CJoinedRows& joined,
                           const QStringList& forward, const QStringList& backward, int userParams);
    void BindUser(CCommand& cmd, int count);
    CCommand& WindowCommand();
    bool ReadsBackwards(long start, long rows) const;
    CCommand& ReverseCommand();
    void BindWindow(CCommand& cmd, long limit, long offset);
    Row ReadRowByRowid(qint64 rowid);
    long OffsetOf(long pos) const;
    bool IsDeleted(long pos) const { return m_deleted.count(pos) != 0; }
    long TotalPositions() const { return m_nKnownRows + static_cast<long>(m_inserted.size()); }
    Row* CurrentRow();
    void UpdateCachedRow(long pos, const std::vector<std::pair<int, QVariant>>& values);

    CSession* m_pSession = nullptr;
    CAccessorRecord* m_pRecord = nullptr;
    QList<QVariant> m_params;
    bool m_bOpen = false;
    long m_nRows = 0;      // the exact count of the open
    long m_nKnownRows = 0; // positions of the result (the count)
    long m_nPos = -1;
    long m_nWindowRows = kWindowRows;
    int m_nColumns = 0; // columns of the statement without the rowid
    QString m_strSql;
    QString m_strGivenSql;
    QString m_strTable;                   // the table written back; empty = read-only
    QString m_strRowQuery;                // one row by rowid
    std::vector<QString> m_originColumns; // by ordinal - 1; empty = not writable
    QString m_strWindowSql;               // the whole statement, one window
    std::unique_ptr<CCommand> m_window;   // prepared on first use when reading by keys
    std::unique_ptr<CCommand> m_reverse;  // prepared on first use
    QString m_strReverseSql;              // empty: the rows are read from the start only
    std::unique_ptr<CCommand> m_rowQuery;
    // Windows by keys (all null when the whole statement is read).
    std::unique_ptr<CCommand> m_keys;        // the keys in order, LIMIT/OFFSET
    std::unique_ptr<CCommand> m_keysReverse; // the same from the far end
    std::unique_ptr<CCommand> m_keyed;       // the rows of a list of keys, the key first
    QString m_strDriverFrom;                 // the driving table (with its alias)
    QString m_strDriverWhere;                // " WHERE (...)" or empty
    QString m_strDriverKey;                  // its key column, as the statement names it
    QString m_strKeyOrder;                   // the keys' ORDER BY terms
    QString m_strTotalOrder;                 // see TotalOrder()
    QString m_strFirstSortKey;               // the first sort key of its row, with its collation
    bool m_bSearchByKeys = false;            // that key is a text column, sorted ascending
    // The statement of a pass over some select items (by index from 0) in
    // the keys' order; null when the windows are not read by keys.
    // The pass over some select items (indexes), with `test` an extra last item when not empty.
    std::function<QString(const std::vector<int>&, const QString& test)> m_narrowPass;
    QStringList m_selectItems;      // as translated: what a test in the pass may name
    std::vector<bool> m_selectPlain; // which of them are columns as they stand
    int m_nKeyOrdinal = 0;                   // the select item that is the key, 0 none
    int m_nKeyColumns = 1;                   // the keys' columns ahead of the rows' in m_keyed
    std::deque<Window> m_windows;            // most recent first
    std::vector<Row> m_inserted;             // rows inserted through this rowset, after the last
    std::set<long> m_deleted;                // positions deleted through this rowset
    Row m_current;
    bool m_bHasCurrent = false;
    QString m_strLastError;
};
