#pragma once
#include "platform/db/OleDate.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// Status word of a bound column.
using DBSTATUS = std::uint32_t;
inline constexpr DBSTATUS DBSTATUS_S_OK = 0;     // a value is present
inline constexpr DBSTATUS DBSTATUS_S_ISNULL = 3; // NULL: written as NULL whatever the buffer holds
inline constexpr DBSTATUS DBSTATUS_S_IGNORE = 8; // left out of an insert or update (the ID on insert)

// Column types of the records, by their type codes.
enum class DbType : int
{
    Text = 129,   // QString; a column of n bytes holds at most n - 1 characters
    I4 = 3,       // 32-bit integer (a long member)
    I2 = 2,       // 16-bit integer (short)
    UI1 = 17,     // unsigned byte (unsigned char)
    Bool = 11,    // short: 0 false, -1 true
    R4 = 4,       // 4-byte real of the old data file: a double member, read and written
                  // as a double (a float round trip would write 19.600000381 back)
    R8 = 5,       // double
    Date = 7,     // double: OLE day number (OleDate.h)
    DBDate = 133, // DBDATE: calendar date
};

// Which accessors a record has (the system's three patterns):
//  A  value only; accessor 0 = every column, fetched at each move; accessor 1
//     = every column but the first (the ID), read or written on request, so
//     inserts and updates never send the ID.
//  B  value and status; accessor 0 = the ID alone, fetched at each move;
//     accessor 1 = the other columns, read and written on request.
//  C  one accessor 0 with every column, fetched at each move; status words
//     when the record asks for them.
enum class AccessorPattern
{
    A,
    B,
    C
};

struct CColumnBinding
{
    int ordinal = 0; // 1-based column of the select list
    DbType type = DbType::I4;
    void* value = nullptr;
    int bytes = 0;          // Text: buffer length with the terminator; 0 = bound whole
    int status = -1;        // index of the status word, -1 = value only
    unsigned accessors = 0; // bit n: part of accessor n
};

// Collects a record's columns in ordinal order (the k-th call binds column k).
class CColumnMap
{
public:
    CColumnMap(std::vector<CColumnBinding>& out, AccessorPattern& pattern) : m_out(out), m_pattern(pattern) {}

    // The record's pattern; status words for every column with B, and with C
    // when `withStatus`.
    void SetPattern(AccessorPattern pattern, bool withStatus = false);

    void Column(long& v) { Add(DbType::I4, &v, 0); } // I4 (the value is kept to 32 bits)
    // I2 or Bool.
    void Column(short& v, DbType type = DbType::I2) { Add(type, &v, 0); }
    void Column(unsigned char& v) { Add(DbType::UI1, &v, 0); }
    // R8, R4 or Date.
    void Column(double& v, DbType type = DbType::R8) { Add(type, &v, 0); }
    void Column(DBDATE& v) { Add(DbType::DBDate, &v, 0); }
    // A text column of `bytes` (terminator included): longer texts are cut to
    // bytes - 1 characters. `bytes` 0 binds the column whole: for texts that
    // must never be cut (a password hash, layouts, search conditions).
    void Column(QString& v, int bytes) { Add(DbType::Text, &v, bytes); }

private:
    void Add(DbType type, void* value, int bytes);

    std::vector<CColumnBinding>& m_out;
    AccessorPattern& m_pattern;
    bool m_bStatus = false;
};

// A record whose members are the column buffers of one query, bound by
// ordinal through DescribeColumns. Every query and table object is built over
// one (CDbQuery<Record>, CDbTable<Record> derive from it).
class CAccessorRecord
{
public:
    CAccessorRecord() = default;
    virtual ~CAccessorRecord() = default;
    // A copy gets the values and status words; its map is its own.
    CAccessorRecord(const CAccessorRecord& other) : m_status(other.m_status) {}
    CAccessorRecord& operator=(const CAccessorRecord& other)
    {
        m_status = other.m_status;
        return *this;
    }

    const std::vector<CColumnBinding>& Bindings() const;
    AccessorPattern Pattern() const;
    // Accessors fetched automatically at each move (accessor 0 in every pattern).
    static bool IsAutoAccessor(int accessor) { return accessor == 0; }
    int AccessorCount() const;

    int StatusCount() const;
    DBSTATUS GetStatus(int n) const;
    bool IsNull(int n) const { return GetStatus(n) == DBSTATUS_S_ISNULL; }
    void SetStatus(int n, DBSTATUS status);
    void SetAllStatus(DBSTATUS status);

    // Puts a text into column n (n counts the status words from 0): a non-empty
    // text gets status 0 and is copied, cut to length - 1 characters; an empty
    // text gets status NULL and leaves the buffer as it was.
    void SetColumnString(int n, const QString& text, QString& buffer, int length);

    // Every bound value to zero (texts empty); status words untouched.
    void ClearValues();
    // Every value to zero and every status word to 0.
    void ClearAllColumns();

    // Values and status words as they are now, and back (the table open keeps
    // the record of a caller that filled it before opening).
    struct CSnapshot
    {
        std::vector<QVariant> values;
        std::vector<DBSTATUS> status;
    };
    CSnapshot TakeSnapshot() const;
    void RestoreSnapshot(const CSnapshot& s);

    // Reading a row into an accessor: `row` holds the result's columns in
    // ordinal order. NULL clears the value and sets status NULL. Returns false
    // when the map binds a column the row does not have.
    bool ReadAccessor(int accessor, const std::vector<QVariant>& row);
    // The same for the columns at `ordinals` alone, the others left as they
    // are: a pass that changes a few columns row by row.
    bool ReadAccessor(int accessor, const std::vector<QVariant>& row, const std::vector<int>& ordinals);
    // The values an accessor writes: (ordinal, value; a null QVariant writes
    // NULL); columns with status IGNORE are left out.
    std::vector<std::pair<int, QVariant>> WriteAccessor(int accessor) const;
    // The same, only for the columns whose value differs from what reading
    // `row` (the row as read) into the accessor gives: an update sends only
    // what this workstation changed, so a field another workstation changed
    // meanwhile keeps its value. A NULL read into a value-only binding and
    // left as read stays NULL; a text read cut to its buffer and left as read
    // keeps its full stored text.
    std::vector<std::pair<int, QVariant>> ChangedColumns(int accessor,
                                                         const std::vector<QVariant>& row) const;

    // A text cut to at most `maxChars` characters, never inside a character.
    static QString CutText(const QString& text, int maxChars);

protected:
    virtual void DescribeColumns(CColumnMap& map) = 0;

private:
    void EnsureMap() const;
    static QVariant ValueOf(const CColumnBinding& b);
    // What a binding holds after reading `v`, as ValueOf gives it.
    static QVariant AsRead(const CColumnBinding& b, const QVariant& v);
    static void SetValue(const CColumnBinding& b, const QVariant& v);

    mutable std::vector<CColumnBinding> m_bindings;
    mutable std::vector<DBSTATUS> m_status;
    mutable AccessorPattern m_pattern = AccessorPattern::C;
    mutable bool m_bMapped = false;
};
