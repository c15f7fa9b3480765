#include "platform/db/Rowset.h"

#include "platform/db/Command.h"
#include "platform/db/JetSql.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>

namespace {

QString Quoted(const QString& name)
{
    if (name.startsWith(QLatin1Char('[')))
        return name;
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// A read transaction around the count and the first window, so both see the
// same data; inside a caller's transaction nothing is needed.
class CReadTransaction
{
public:
    explicit CReadTransaction(CSession& session) : m_db(session.Handle())
    {
        if (sqlite3_get_autocommit(m_db))
            m_bOwn = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~CReadTransaction()
    {
        if (m_bOwn)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_db;
    bool m_bOwn = false;
};

// Whether the statement's groups are exactly the rows of its driving table
// (CJetSelectInfo::driverTable): it is grouped by that table's INTEGER
// PRIMARY KEY, unique and never NULL.
bool GroupsAreDriverRows(CSession& session, const CJetSelectInfo& info)
{
    if (info.driverTable.isEmpty() || info.groupItems.size() != 1)
        return false;
    const QString& item = info.groupItems.front();
    const qsizetype dot = item.indexOf(QLatin1Char('.'));
    if (dot < 0 || item.left(dot).compare(info.driverRef, Qt::CaseInsensitive) != 0)
        return false;
    QString table = info.driverTable;
    if (table.startsWith(QLatin1Char('[')))
        table = table.mid(1, table.size() - 2);
    CCommand keys(session);
    keys.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"),
                 CCommand::kNative | CCommand::kReadOnly);
    keys.Bind(1, table);
    int n = 0;
    bool integerKey = false;
    while (keys.Step()) {
        ++n;
        integerKey = keys.Value(0).toString().compare(item.mid(dot + 1), Qt::CaseInsensitive) == 0 &&
                     keys.Value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    return n == 1 && integerKey;
}

} // namespace

CRowset::CRowset() = default;

CRowset::~CRowset()
{
    Close();
}

void CRowset::Close()
{
    m_window.reset();
    m_reverse.reset();
    m_strReverseSql.clear();
    m_rowQuery.reset();
    m_windows.clear();
    m_inserted.clear();
    m_deleted.clear();
    m_current.clear();
    m_originColumns.clear();
    m_bHasCurrent = false;
    m_bOpen = false;
    m_nRows = 0;
    m_nKnownRows = 0;
    m_nPos = -1;
    m_nColumns = 0;
    m_strTable.clear();
    m_strRowQuery.clear();
}

void CRowset::OpenRowset(CSession& session, const QString& sql, CAccessorRecord* record)
{
    Close();
    m_pSession = &session;
    m_pRecord = record;
    const CJetSelectInfo info = AnalyzeJetSql(sql);
    m_strSql = info.text;
    if (!info.isSelect)
        throw CAppError(CAppError::kDbError, QStringLiteral("Dotaz musí byť príkaz SELECT."),
                        QStringLiteral("SQLite"));
    const bool writable = !info.table.isEmpty() && session.IsTable(info.table);
    const QString rowid = info.tableRef + QStringLiteral(".rowid");
    QString base = info.text;
    if (writable) {
        base = QStringLiteral("SELECT %1, %2 FROM %3 %4")
                   .arg(info.selectList, rowid, info.fromClause, info.tail);
        m_strRowQuery =
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 = ?").arg(info.selectList, rowid, info.fromClause);
    }
    // A unique last key makes the order total: windows read at different
    // offsets then never show a row twice or lose one among equal keys, and
    // the order read backwards is the exact mirror.
    const QStringList keys = writable ? QStringList{rowid} : info.groupItems;
    const bool driverRows = !writable && GroupsAreDriverRows(session, info);
    if (!info.orderItems.empty() && !keys.isEmpty()) {
        QStringList forward, backward;
        for (const CJetSelectInfo::OrderItem& item : info.orderItems) {
            static const char* const nulls[] = {"", " NULLS FIRST", " NULLS LAST"};
            forward << item.expr + (item.descending ? QStringLiteral(" DESC") : QString()) +
                           QLatin1String(nulls[item.nulls]);
            backward << item.expr + (item.descending ? QString() : QStringLiteral(" DESC")) +
                            QLatin1String(nulls[item.nulls ? 3 - item.nulls : 0]);
        }
        for (const QString& key : keys) {
            forward << key;
            backward << key + QStringLiteral(" DESC");
        }
        const QString head = writable
                                 ? QStringLiteral("SELECT %1, %2 FROM %3 %4 ORDER BY ")
                                       .arg(info.selectList, rowid, info.fromClause, info.tailWithoutOrder)
                                 : info.textWithoutOrder + QStringLiteral(" ORDER BY ");
        base = head + forward.join(QStringLiteral(", "));
        m_strReverseSql =
            head + backward.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT :vlimit OFFSET :voffset");
    }
    auto window = std::make_unique<CCommand>(session);
    window->Prepare(base + QStringLiteral(" LIMIT :vlimit OFFSET :voffset"),
                    CCommand::kNative | CCommand::kReadOnly);
    const int userParams = window->ParameterCount() - 2;
    if (userParams != m_params.size())
        throw CAppError(
            CAppError::kDbError,
            QStringLiteral("Dotaz má %1 parametrov, zadaných je %2.").arg(userParams).arg(m_params.size()),
            QStringLiteral("SQLite"));
    for (int i = 0; i < userParams; ++i)
        window->Bind(i + 1, m_params[i]);
    m_nColumns = window->ColumnCount() - (writable ? 1 : 0);
    int maxOrdinal = 0;
    if (record)
        for (const CColumnBinding& b : record->Bindings())
            maxOrdinal = std::max(maxOrdinal, b.ordinal);
    if (maxOrdinal > m_nColumns)
        throw CAppError(
            CAppError::kDbError,
            QStringLiteral("Záznam viaže %1 stĺpcov, dotaz ich má %2.").arg(maxOrdinal).arg(m_nColumns),
            QStringLiteral("SQLite"));
    if (writable) {
        m_strTable = info.table;
        for (int c = 0; c < m_nColumns; ++c) {
            const bool own = window->OriginTable(c).compare(info.table.startsWith(QLatin1Char('['))
                                                                ? info.table.mid(1, info.table.size() - 2)
                                                                : info.table,
                                                            Qt::CaseInsensitive) == 0;
            m_originColumns.push_back(own ? window->OriginColumn(c) : QString());
        }
    }
    m_window = std::move(window);

    CReadTransaction read(session);
    m_nKnownRows = LONG_MAX;
    ReadWindow(0, m_nWindowRows);
    const long first = static_cast<long>(m_windows.front().rows.size());
    long count = first;
    if (first >= m_nWindowRows) {
        CCommand counter(session);
        // Over one table the rows are counted on the table itself, which SQLite
        // counts page by page when there is no condition; parameters in the
        // select list would shift the condition's, so those count the statement.
        bool direct = false;
        if (driverRows) {
            // One group per row of the driving table, and no condition.
            counter.Prepare(QStringLiteral("SELECT count(*) FROM %1").arg(info.driverTable),
                            CCommand::kNative | CCommand::kReadOnly);
            direct = counter.ParameterCount() == 0;
        } else if (writable) {
            counter.Prepare(
                QStringLiteral("SELECT count(*) FROM %1 %2").arg(info.fromClause, info.tailWithoutOrder),
                CCommand::kNative | CCommand::kReadOnly);
            direct = counter.ParameterCount() == userParams;
        }
        if (!direct)
            counter.Prepare(QStringLiteral("SELECT count(*) FROM (%1)").arg(info.textWithoutOrder),
                            CCommand::kNative | CCommand::kReadOnly);
        for (int i = 0; i < counter.ParameterCount() && i < m_params.size(); ++i)
            counter.Bind(i + 1, m_params[i]);
        if (counter.Step())
            count = static_cast<long>(counter.Value(0).toLongLong());
    }
    m_nRows = m_nKnownRows = count;
    m_windows.front().rows.resize(static_cast<size_t>(std::min(first, count)));
    m_nPos = -1;
    m_bOpen = true;
}

long CRowset::Fail(const CAppError& e)
{
    m_strLastError = e.Description();
    return e.Result();
}

long CRowset::OffsetOf(long pos) const
{
    long before = 0;
    for (long d : m_deleted) {
        if (d >= pos)
            break;
        ++before;
    }
    return pos - before;
}

void CRowset::BindWindow(CCommand& cmd, long limit, long offset)
{
    cmd.Bind(cmd.ParameterIndex(":vlimit"), static_cast<qint64>(limit));
    cmd.Bind(cmd.ParameterIndex(":voffset"), static_cast<qint64>(offset));
}

bool CRowset::ReadsBackwards(long start, long rows) const
{
    // Only while the positions are those of the data file's rows: rows written
    // through this rowset shift them on one side only.
    return !m_strReverseSql.isEmpty() && m_nKnownRows != LONG_MAX && m_deleted.empty() &&
           m_inserted.empty() && m_nKnownRows - (start + rows) < start;
}

CCommand& CRowset::ReverseCommand()
{
    if (!m_reverse) {
        auto cmd = std::make_unique<CCommand>(*m_pSession);
        cmd->Prepare(m_strReverseSql, CCommand::kNative | CCommand::kReadOnly);
        for (int i = 0; i < m_params.size() && i < cmd->ParameterCount() - 2; ++i)
            cmd->Bind(i + 1, m_params[i]);
        m_reverse = std::move(cmd);
    }
    return *m_reverse;
}

void CRowset::ReadWindow(long start, long rows)
{
    if (m_nKnownRows != LONG_MAX)
        rows = std::max(0L, std::min(rows, m_nKnownRows - start));
    Window w;
    w.start = start;
    auto readRow = [](CCommand& cmd) {
        Row row;
        row.reserve(static_cast<size_t>(cmd.ColumnCount()));
        for (int c = 0; c < cmd.ColumnCount(); ++c)
            row.push_back(cmd.Value(c));
        return row;
    };
    if (ReadsBackwards(start, rows)) {
        CCommand& cmd = ReverseCommand();
        BindWindow(cmd, rows, m_nKnownRows - (start + rows));
        try {
            while (static_cast<long>(w.rows.size()) < rows && cmd.Step())
                w.rows.emplace_back(readRow(cmd));
        } catch (...) {
            cmd.Reset();
            throw;
        }
        cmd.Reset();
        std::reverse(w.rows.begin(), w.rows.end());
    } else {
        BindWindow(*m_window, rows, OffsetOf(start));
        long pos = start;
        try {
            while (pos < m_nKnownRows && m_window->Step()) {
                while (IsDeleted(pos) && pos < m_nKnownRows) {
                    w.rows.emplace_back(std::nullopt);
                    ++pos;
                }
                w.rows.emplace_back(readRow(*m_window));
                ++pos;
            }
        } catch (...) {
            m_window->Reset();
            throw;
        }
        m_window->Reset();
    }
    m_windows.push_front(std::move(w));
    long cached = 0;
    for (const Window& k : m_windows)
        cached += static_cast<long>(k.rows.size());
    while (m_windows.size() > 1 &&
           (m_windows.size() > static_cast<size_t>(kCachedWindows) || cached > kMaxCachedRows)) {
        cached -= static_cast<long>(m_windows.back().rows.size());
        m_windows.pop_back();
    }
}

void CRowset::SetWindowRows(long rows)
{
    m_nWindowRows = std::clamp(rows, 16L, kMaxWindowRows);
}

long CRowset::FindValue(int ordinal, const QVariant& value)
{
    if (!m_bOpen || ordinal < 1 || ordinal > m_nColumns)
        return -1;
    bool integral = false;
    const qint64 wanted = value.toLongLong(&integral);
    integral = integral && (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                            value.typeId() == QMetaType::Long || value.typeId() == QMetaType::UInt ||
                            value.typeId() == QMetaType::ULongLong);
    long found = -1;
    try {
        BindWindow(*m_window, -1, 0);
        sqlite3_stmt* stmt = m_window->Handle();
        const int col = ordinal - 1;
        for (long offset = 0; found < 0 && offset < m_nKnownRows && m_window->Step(); ++offset) {
            const bool match = integral ? sqlite3_column_type(stmt, col) == SQLITE_INTEGER &&
                                              sqlite3_column_int64(stmt, col) == wanted
                                        : m_window->Value(col) == value;
            if (match)
                found = offset;
        }
    } catch (const CAppError& e) {
        m_window->Reset();
        Fail(e);
        return -1;
    }
    m_window->Reset();
    if (found >= 0) {
        // Rows deleted through this rowset keep their positions.
        for (long d : m_deleted)
            if (d <= found)
                ++found;
        return found;
    }
    for (size_t i = 0; i < m_inserted.size(); ++i) {
        const QVariant& v = m_inserted[i][static_cast<size_t>(ordinal - 1)];
        if (integral ? (v.toLongLong() == wanted && !v.isNull()) : v == value)
            return m_nKnownRows + static_cast<long>(i);
    }
    return -1;
}

long CRowset::FindFirst(const std::function<bool()>& match)
{
    if (!m_bOpen)
        return -1;
    const Row saved = m_current;
    const bool savedHas = m_bHasCurrent;
    const long savedPos = m_nPos;
    const auto makeCurrent = [this](Row row, long pos) {
        m_current = std::move(row);
        m_bHasCurrent = true;
        m_nPos = pos;
        return !m_pRecord || m_pRecord->ReadAccessor(0, m_current);
    };
    long found = -1;
    long failed = 0;
    try {
        BindWindow(*m_window, -1, 0);
        CCommand& cmd = *m_window;
        for (long offset = 0; found < 0 && offset < m_nKnownRows && cmd.Step(); ++offset) {
            Row row;
            row.reserve(static_cast<size_t>(cmd.ColumnCount()));
            for (int c = 0; c < cmd.ColumnCount(); ++c)
                row.push_back(cmd.Value(c));
            if (!makeCurrent(std::move(row), offset)) {
                failed = Fail(
                    CAppError(CAppError::kDbError, QStringLiteral("Záznam nezodpovedá stĺpcom dotazu.")));
                break;
            }
            if (match())
                found = offset;
        }
    } catch (const CAppError& e) {
        failed = Fail(e);
    }
    m_window->Reset();
    if (found >= 0) {
        // Rows deleted through this rowset keep their positions.
        for (long d : m_deleted)
            if (d <= found)
                ++found;
    } else if (!failed) {
        for (size_t i = 0; i < m_inserted.size() && found < 0; ++i)
            if (makeCurrent(m_inserted[i], m_nKnownRows + static_cast<long>(i)) && match())
                found = m_nKnownRows + static_cast<long>(i);
    }
    m_current = saved;
    m_bHasCurrent = savedHas;
    m_nPos = savedPos;
    if (m_bHasCurrent && m_pRecord)
        m_pRecord->ReadAccessor(0, m_current);
    return failed ? -1 : found;
}

CRowset::Row CRowset::ReadRowByRowid(qint64 rowid)
{
    if (!m_rowQuery) {
        m_rowQuery = std::make_unique<CCommand>(*m_pSession);
        m_rowQuery->Prepare(m_strRowQuery, CCommand::kNative | CCommand::kReadOnly);
        for (int i = 0; i < m_params.size() && i + 1 < m_rowQuery->ParameterCount(); ++i)
            m_rowQuery->Bind(i + 1, m_params[i]);
    }
    m_rowQuery->Bind(m_rowQuery->ParameterCount(), rowid);
    Row row;
    try {
        if (m_rowQuery->Step())
            for (int c = 0; c < m_rowQuery->ColumnCount(); ++c)
                row.push_back(m_rowQuery->Value(c));
    } catch (...) {
        m_rowQuery->Reset();
        throw;
    }
    m_rowQuery->Reset();
    return row;
}

const CRowset::Row* CRowset::FindRow(long pos)
{
    if (pos >= m_nKnownRows) {
        const size_t i = static_cast<size_t>(pos - m_nKnownRows);
        return i < m_inserted.size() ? &m_inserted[i] : nullptr;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
            if (pos >= it->start && pos < it->start + static_cast<long>(it->rows.size())) {
                if (it != m_windows.begin())
                    std::rotate(m_windows.begin(), it, std::next(it));
                const auto& slot = m_windows.front().rows[static_cast<size_t>(pos - m_windows.front().start)];
                return slot ? &*slot : nullptr;
            }
        }
        if (attempt == 1)
            break;
        // Where the window starts: right here when reading on, ending here when
        // reading back (twice as long as the window read before), a little
        // before here after a jump.
        long before = 0, after = 0;
        for (const Window& w : m_windows) {
            const long size = static_cast<long>(w.rows.size());
            if (pos - 1 >= w.start && pos - 1 < w.start + size)
                before = std::max(before, size);
            if (pos + 1 >= w.start && pos + 1 < w.start + size)
                after = std::max(after, size);
        }
        long rows = m_nWindowRows;
        long start = pos - m_nWindowRows / 8;
        if (before) {
            rows = std::clamp(2 * before, m_nWindowRows, kMaxWindowRows);
            start = pos;
        } else if (after) {
            rows = std::clamp(2 * after, m_nWindowRows, kMaxWindowRows);
            start = pos - rows + 1;
        }
        ReadWindow(std::max(0L, start), rows);
    }
    return nullptr;
}

long CRowset::FetchPosition(long pos, int direction)
{
    if (!m_bOpen)
        return Fail(CAppError(CAppError::kFail, QStringLiteral("Dotaz nie je otvorený.")));
    try {
        for (;;) {
            if (pos < 0) {
                m_nPos = -1;
                m_bHasCurrent = false;
                return DB_S_ENDOFROWSET;
            }
            if (pos >= TotalPositions()) {
                m_nPos = TotalPositions();
                m_bHasCurrent = false;
                return DB_S_ENDOFROWSET;
            }
            if (IsDeleted(pos)) {
                pos += direction < 0 ? -1 : 1;
                continue;
            }
            const Row* row = FindRow(pos);
            if (!row) {
                // Fewer rows than counted: removed by another workstation meanwhile.
                m_nPos = TotalPositions();
                m_bHasCurrent = false;
                return DB_S_ENDOFROWSET;
            }
            m_current = *row;
            m_bHasCurrent = true;
            m_nPos = pos;
            if (m_pRecord && !m_pRecord->ReadAccessor(0, m_current))
                return Fail(
                    CAppError(CAppError::kDbError, QStringLiteral("Záznam nezodpovedá stĺpcom dotazu.")));
            return S_OK;
        }
    } catch (const CAppError& e) {
        return Fail(e);
    }
}

void CRowset::Restart()
{
    m_nPos = -1;
    m_bHasCurrent = false;
}

long CRowset::MoveFirst()
{
    return FetchPosition(0, 1);
}

long CRowset::MoveNext()
{
    return FetchPosition(m_nPos + 1, 1);
}

long CRowset::MoveNext(long skip, bool forward)
{
    return forward ? FetchPosition(m_nPos + skip + 1, 1) : FetchPosition(m_nPos - skip - 1, -1);
}

long CRowset::MovePrev()
{
    return FetchPosition(m_nPos - 1, -1);
}

long CRowset::MoveLast()
{
    return FetchPosition(TotalPositions() - 1, -1);
}

long CRowset::MoveToRow(long row)
{
    return FetchPosition(row, 1);
}

QVariant CRowset::GetValue(int ordinal) const
{
    if (!m_bHasCurrent || ordinal < 1 || ordinal > m_nColumns)
        return QVariant();
    return m_current[static_cast<size_t>(ordinal - 1)];
}

CRowset::Row* CRowset::CurrentRow()
{
    return m_bHasCurrent ? &m_current : nullptr;
}

long CRowset::GetData(int accessor)
{
    if (!m_bHasCurrent)
        return Fail(CAppError(CAppError::kDbNoRow, QStringLiteral("Dotaz nestojí na riadku.")));
    if (m_pRecord && !m_pRecord->ReadAccessor(accessor, m_current))
        return Fail(CAppError(CAppError::kDbError, QStringLiteral("Záznam nezodpovedá stĺpcom dotazu.")));
    return S_OK;
}

void CRowset::UpdateCachedRow(long pos, const std::vector<std::pair<int, QVariant>>&)
{
    const qint64 rowid = m_current.back().toLongLong();
    Row fresh = ReadRowByRowid(rowid);
    if (fresh.empty())
        return;
    m_current = fresh;
    if (pos >= m_nKnownRows) {
        m_inserted[static_cast<size_t>(pos - m_nKnownRows)] = fresh;
        return;
    }
    for (Window& w : m_windows)
        if (pos >= w.start && pos < w.start + static_cast<long>(w.rows.size()) &&
            w.rows[static_cast<size_t>(pos - w.start)])
            w.rows[static_cast<size_t>(pos - w.start)] = fresh;
}

long CRowset::SetData(int accessor)
{
    if (!m_bHasCurrent)
        return Fail(CAppError(CAppError::kDbNoRow, QStringLiteral("Dotaz nestojí na riadku.")));
    if (!IsUpdatable())
        return Fail(CAppError(CAppError::kDbError, QStringLiteral("Výsledok dotazu sa nedá zapísať.")));
    try {
        // Only what changed since the row was read: a field another workstation
        // changed meanwhile keeps its value.
        const auto values = m_pRecord->ChangedColumns(accessor, m_current);
        if (values.empty())
            return S_OK;
        QStringList sets;
        for (const auto& [ordinal, v] : values) {
            const QString& column = m_originColumns[static_cast<size_t>(ordinal - 1)];
            if (column.isEmpty())
                return Fail(CAppError(CAppError::kDbError,
                                      QStringLiteral("Stĺpec %1 výsledku sa nedá zapísať.").arg(ordinal)));
            sets << Quoted(column) + QStringLiteral(" = ?");
        }
        CCommand update(*m_pSession);
        update.Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                           .arg(Quoted(m_strTable), sets.join(QStringLiteral(", "))),
                       CCommand::kNative);
        int i = 1;
        for (const auto& value : values)
            update.Bind(i++, value.second);
        update.Bind(i, m_current.back());
        if (update.Execute() == 0)
            return Fail(
                CAppError(CAppError::kDbNoRow, QStringLiteral("Riadok medzitým vymazal iný používateľ.")));
        UpdateCachedRow(m_nPos, values);
        return S_OK;
    } catch (const CAppError& e) {
        return Fail(e);
    }
}

long CRowset::Insert(int accessor, bool)
{
    if (!m_bOpen || !IsUpdatable())
        return Fail(CAppError(CAppError::kDbError, QStringLiteral("Do výsledku dotazu sa nedá vkladať.")));
    try {
        const auto values = m_pRecord->WriteAccessor(accessor);
        QStringList columns, marks;
        for (const auto& [ordinal, v] : values) {
            const QString& column = m_originColumns[static_cast<size_t>(ordinal - 1)];
            if (column.isEmpty())
                return Fail(CAppError(CAppError::kDbError,
                                      QStringLiteral("Stĺpec %1 výsledku sa nedá zapísať.").arg(ordinal)));
            columns << Quoted(column);
            marks << QStringLiteral("?");
        }
        CCommand insert(*m_pSession);
        insert.Prepare(columns.isEmpty()
                           ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quoted(m_strTable))
                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(Quoted(m_strTable), columns.join(QStringLiteral(", ")),
                                      marks.join(QStringLiteral(", "))),
                       CCommand::kNative);
        int i = 1;
        for (const auto& value : values)
            insert.Bind(i++, value.second);
        insert.Execute();
        const qint64 rowid = sqlite3_last_insert_rowid(m_pSession->Handle());
        Row row = ReadRowByRowid(rowid);
        if (row.empty()) {
            // Not visible through this statement's columns: keep what was written.
            row.assign(static_cast<size_t>(m_nColumns) + 1, QVariant());
            row.back() = rowid;
        }
        m_inserted.push_back(row);
        m_nPos = TotalPositions() - 1;
        m_current = row;
        m_bHasCurrent = true;
        m_pRecord->ReadAccessor(0, m_current);
        return S_OK;
    } catch (const CAppError& e) {
        return Fail(e);
    }
}

long CRowset::Delete()
{
    if (!m_bHasCurrent)
        return Fail(CAppError(CAppError::kDbNoRow, QStringLiteral("Dotaz nestojí na riadku.")));
    if (!IsUpdatable())
        return Fail(CAppError(CAppError::kDbError, QStringLiteral("Z výsledku dotazu sa nedá mazať.")));
    try {
        CCommand del(*m_pSession);
        del.Prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Quoted(m_strTable)),
                    CCommand::kNative);
        del.Bind(1, m_current.back());
        del.Execute();
        m_deleted.insert(m_nPos);
        m_bHasCurrent = false;
        return S_OK;
    } catch (const CAppError& e) {
        return Fail(e);
    }
}
