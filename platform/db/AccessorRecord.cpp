/*
 * Moves column values between a record's members and rows of QVariant. On first use EnsureMap has
 * DescribeColumns list each bound member with its address, type, status word and accessor bits;
 * reading, writing, clearing, snapshots and change detection then walk that list. SetValue and
 * ValueOf hold the conversions for each type, one for each direction. A row comes in through
 * ReadAccessor and goes out whole through WriteAccessor, or reduced to its differences through
 * ChangedColumns.
 */
#include "platform/db/AccessorRecord.h"

#include <algorithm>
#include <cmath>

// Has to run before the first Column call: Add takes the pattern and the status setting as they
// are at that moment. Pattern A gets no status words even when withStatus is true.
void CColumnMap::SetPattern(AccessorPattern pattern, bool withStatus)
{
    m_pattern = pattern;
    m_bStatus = pattern == AccessorPattern::B || (pattern == AccessorPattern::C && withStatus);
}

// The ordinal is the number of bindings so far plus one, so the Column calls must follow the order
// of the select list.
void CColumnMap::Add(DbType type, void* value, int bytes)
{
    CColumnBinding b;
    b.ordinal = static_cast<int>(m_out.size()) + 1;
    b.type = type;
    b.value = value;
    b.bytes = bytes;
    int statusCount = 0;
    for (const CColumnBinding& x : m_out)
        if (x.status >= 0)
            ++statusCount;
    // The next free status index: when each column has a status word, the column with ordinal 3
    // gets index 2.
    b.status = m_bStatus ? statusCount : -1;
    // Bit n stands for accessor n: 1 is accessor 0 alone, 2 is accessor 1 alone, 3 is both. Three
    // columns get 1, 3, 3 under A, 1, 2, 2 under B and 1, 1, 1 under C.
    switch (m_pattern) {
    case AccessorPattern::A:
        b.accessors = b.ordinal == 1 ? 1u : 3u;
        break;
    case AccessorPattern::B:
        b.accessors = b.ordinal == 1 ? 1u : 2u;
        break;
    case AccessorPattern::C:
        b.accessors = 1u;
        break;
    }
    m_out.push_back(b);
}

void CAccessorRecord::EnsureMap() const
{
    if (m_bMapped)
        return;
    m_bindings.clear();
    CColumnMap map(m_bindings, m_pattern);
    // The bindings hold addresses of this object's members, which is why a copy has to build its
    // own map. DescribeColumns must not call a method that needs the map: m_bMapped is still false
    // here, so the mapping would start again without end.
    const_cast<CAccessorRecord*>(this)->DescribeColumns(map);
    int count = 0;
    for (const CColumnBinding& b : m_bindings)
        if (b.status >= 0)
            ++count;
    // Status words already present, as in a copied record, keep their values; only added ones
    // start as OK.
    m_status.resize(static_cast<size_t>(count), DBSTATUS_S_OK);
    m_bMapped = true;
}

const std::vector<CColumnBinding>& CAccessorRecord::Bindings() const
{
    EnsureMap();
    return m_bindings;
}

AccessorPattern CAccessorRecord::Pattern() const
{
    EnsureMap();
    return m_pattern;
}

int CAccessorRecord::AccessorCount() const
{
    EnsureMap();
    return m_pattern == AccessorPattern::C ? 1 : 2;
}

int CAccessorRecord::StatusCount() const
{
    EnsureMap();
    return static_cast<int>(m_status.size());
}

DBSTATUS CAccessorRecord::GetStatus(int n) const
{
    EnsureMap();
    // An index without a status word answers OK, so IsNull is false for a value-only record.
    return n >= 0 && n < static_cast<int>(m_status.size()) ? m_status[static_cast<size_t>(n)] : DBSTATUS_S_OK;
}

void CAccessorRecord::SetStatus(int n, DBSTATUS status)
{
    EnsureMap();
    if (n >= 0 && n < static_cast<int>(m_status.size()))
        m_status[static_cast<size_t>(n)] = status;
}

void CAccessorRecord::SetAllStatus(DBSTATUS status)
{
    EnsureMap();
    for (DBSTATUS& s : m_status)
        s = status;
}

QString CAccessorRecord::CutText(const QString& text, int maxChars)
{
    // A negative limit means no cut. The size in UTF-16 units is never below the number of
    // characters, so a text that passes here needs no counting.
    if (maxChars < 0 || text.size() <= maxChars)
        return text;
    // Count characters, not UTF-16 units: a surrogate pair is one character.
    int units = 0;
    int chars = 0;
    while (units < text.size() && chars < maxChars) {
        // With maxChars 2, a letter, a surrogate pair and another letter (4 units) are cut to 3
        // units, which keeps the pair whole. A lone surrogate counts as one character.
        units +=
            (text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate())
                ? 2
                : 1;
        ++chars;
    }
    return text.left(units);
}

void CAccessorRecord::SetColumnString(int n, const QString& text, QString& buffer, int length)
{
    if (text.isEmpty()) {
        SetStatus(n, DBSTATUS_S_ISNULL);
        return;
    }
    SetStatus(n, DBSTATUS_S_OK);
    // Length 10 leaves room for 9 characters; length 0 gives the limit -1, so the text is copied
    // whole.
    buffer = CutText(text, length > 0 ? length - 1 : -1);
}

void CAccessorRecord::ClearValues()
{
    EnsureMap();
    // A null QVariant makes SetValue store 0, an empty text or a default DBDATE, depending on the
    // type.
    for (const CColumnBinding& b : m_bindings)
        SetValue(b, QVariant());
}

void CAccessorRecord::ClearAllColumns()
{
    ClearValues();
    SetAllStatus(DBSTATUS_S_OK);
}

QVariant CAccessorRecord::ValueOf(const CColumnBinding& b)
{
    switch (b.type) {
    case DbType::Text:
        return *static_cast<const QString*>(b.value);
    case DbType::I4:
        return QVariant::fromValue<qint64>(*static_cast<const long*>(b.value));
    case DbType::I2:
        return QVariant::fromValue<qint64>(*static_cast<const short*>(b.value));
    // Any value other than 0 comes out as -1, so two different true values compare as equal.
    case DbType::Bool:
        return QVariant::fromValue<qint64>(*static_cast<const short*>(b.value) ? -1 : 0);
    case DbType::UI1:
        return QVariant::fromValue<qint64>(*static_cast<const unsigned char*>(b.value));
    case DbType::R4:
    case DbType::R8:
    case DbType::Date:
        return *static_cast<const double*>(b.value);
    case DbType::DBDate: {
        const DBDATE& d = *static_cast<const DBDATE*>(b.value);
        // All zeros is no calendar date, so it is given as 0.0 without a conversion.
        if (d.year == 0 && d.month == 0 && d.day == 0)
            return 0.0;
        return OleDateFromDbDate(d);
    }
    }
    return QVariant();
}

void CAccessorRecord::SetValue(const CColumnBinding& b, const QVariant& v)
{
    switch (b.type) {
    case DbType::Text: {
        QString s = v.isNull() ? QString() : v.toString();
        *static_cast<QString*>(b.value) = b.bytes > 0 ? CutText(s, b.bytes - 1) : s;
        break;
    }
    // A long can have 64 bits; the cast keeps the low 32, so 4294967297 is stored as 1.
    case DbType::I4:
        *static_cast<long*>(b.value) = static_cast<std::int32_t>(v.toLongLong());
        break;
    case DbType::I2:
        *static_cast<short*>(b.value) = static_cast<short>(v.toLongLong());
        break;
    // The test as a double catches fractions: 0.4 becomes 0 as an integer but still counts as
    // true.
    case DbType::Bool:
        *static_cast<short*>(b.value) = v.toLongLong() != 0 || v.toDouble() != 0 ? -1 : 0;
        break;
    case DbType::UI1:
        *static_cast<unsigned char*>(b.value) = static_cast<unsigned char>(v.toLongLong());
        break;
    case DbType::R4:
    case DbType::R8:
    case DbType::Date:
        *static_cast<double*>(b.value) = v.toDouble();
        break;
    case DbType::DBDate:
        *static_cast<DBDATE*>(b.value) = v.isNull() ? DBDATE{} : DbDateFromOleDate(v.toDouble());
        break;
    }
}

CAccessorRecord::CSnapshot CAccessorRecord::TakeSnapshot() const
{
    EnsureMap();
    CSnapshot s;
    // A DBDATE is kept as it is. ValueOf gives 0.0 for an all-zero date, but 0.0 is also the OLE
    // day number of 30 December 1899, so SetValue could not bring the empty date back.
    for (const CColumnBinding& b : m_bindings)
        s.values.push_back(b.type == DbType::DBDate
                               ? QVariant::fromValue(*static_cast<const DBDATE*>(b.value))
                               : ValueOf(b));
    s.status = m_status;
    return s;
}

void CAccessorRecord::RestoreSnapshot(const CSnapshot& s)
{
    EnsureMap();
    for (size_t i = 0; i < m_bindings.size() && i < s.values.size(); ++i) {
        const CColumnBinding& b = m_bindings[i];
        if (b.type == DbType::DBDate)
            *static_cast<DBDATE*>(b.value) = s.values[i].value<DBDATE>();
        else
            SetValue(b, s.values[i]);
    }
    // Replaces the words as a whole, so the snapshot must come from a record with the same
    // columns; the bindings index into this vector.
    m_status = s.status;
}

bool CAccessorRecord::ReadAccessor(int accessor, const std::vector<QVariant>& row)
{
    // An empty list of ordinals means no filter: every column of the accessor is read.
    return ReadAccessor(accessor, row, {});
}

bool CAccessorRecord::ReadAccessor(int accessor, const std::vector<QVariant>& row, const std::vector<int>& ordinals)
{
    EnsureMap();
    const unsigned mask = 1u << accessor;
    bool ok = true;
    for (const CColumnBinding& b : m_bindings) {
        if (!(b.accessors & mask) ||
            (!ordinals.empty() && std::find(ordinals.begin(), ordinals.end(), b.ordinal) == ordinals.end()))
            continue;
        // A column the row lacks keeps its value and status; the remaining columns are still read
        // before false is returned.
        if (b.ordinal > static_cast<int>(row.size())) {
            ok = false;
            continue;
        }
        const QVariant& v = row[static_cast<size_t>(b.ordinal - 1)];
        SetValue(b, v);
        if (b.status >= 0)
            m_status[static_cast<size_t>(b.status)] = v.isNull() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK;
    }
    return ok;
}

std::vector<std::pair<int, QVariant>> CAccessorRecord::WriteAccessor(int accessor) const
{
    EnsureMap();
    const unsigned mask = 1u << accessor;
    std::vector<std::pair<int, QVariant>> out;
    for (const CColumnBinding& b : m_bindings) {
        if (!(b.accessors & mask))
            continue;
        // Without a status word a column counts as present, so it is sent with whatever its member
        // holds.
        const DBSTATUS st = b.status >= 0 ? m_status[static_cast<size_t>(b.status)] : DBSTATUS_S_OK;
        if (st == DBSTATUS_S_IGNORE)
            continue;
        if (st == DBSTATUS_S_ISNULL) {
            out.emplace_back(b.ordinal, QVariant());
            continue;
        }
        QVariant v = ValueOf(b);
        // Code can assign a longer text straight to the member, so the limit is applied here
        // again: with 51 bytes at most 50 characters are written.
        if (b.type == DbType::Text && b.bytes > 0)
            v = CutText(v.toString(), b.bytes - 1);
        out.emplace_back(b.ordinal, v);
    }
    return out;
}

QVariant CAccessorRecord::AsRead(const CColumnBinding& b, const QVariant& v)
{
    // A scratch buffer of the binding's type, so reading follows SetValue exactly.
    QString text;
    long i4 = 0;
    short i2 = 0;
    unsigned char ui1 = 0;
    double real = 0;
    DBDATE date;
    // Only the address is replaced; type and byte limit stay, so a text is cut here just as in the
    // real member.
    CColumnBinding scratch = b;
    switch (b.type) {
    case DbType::Text:
        scratch.value = &text;
        break;
    case DbType::I4:
        scratch.value = &i4;
        break;
    case DbType::I2:
    case DbType::Bool:
        scratch.value = &i2;
        break;
    case DbType::UI1:
        scratch.value = &ui1;
        break;
    case DbType::R4:
    case DbType::R8:
    case DbType::Date:
        scratch.value = &real;
        break;
    case DbType::DBDate:
        scratch.value = &date;
        break;
    }
    SetValue(scratch, v);
    return ValueOf(scratch);
}

// Compares each member with what the stored value would look like after being read into it, not
// with the stored value itself. A stored text of 80 characters in a column of 51 bytes reads as
// its first 50; if the member still holds these, nothing is sent. A stored NULL in a value-only
// integer reads as 0, so a member left at 0 is not sent either.
std::vector<std::pair<int, QVariant>> CAccessorRecord::ChangedColumns(int accessor,
                                                                      const std::vector<QVariant>& row) const
{
    EnsureMap();
    const unsigned mask = 1u << accessor;
    std::vector<std::pair<int, QVariant>> out;
    for (const CColumnBinding& b : m_bindings) {
        if (!(b.accessors & mask))
            continue;
        const DBSTATUS st = b.status >= 0 ? m_status[static_cast<size_t>(b.status)] : DBSTATUS_S_OK;
        if (st == DBSTATUS_S_IGNORE)
            continue;
        // A column beyond the end of the row has nothing to compare with, so it is sent unless its
        // status is IGNORE.
        const bool known = b.ordinal <= static_cast<int>(row.size());
        const QVariant stored = known ? row[static_cast<size_t>(b.ordinal - 1)] : QVariant();
        if (st == DBSTATUS_S_ISNULL) {
            if (!known || !stored.isNull())
                out.emplace_back(b.ordinal, QVariant());
            continue;
        }
        QVariant v = ValueOf(b);
        if (b.type == DbType::Text && b.bytes > 0)
            v = CutText(v.toString(), b.bytes - 1);
        // A NULL read into a binding with a status word is written as a value
        // once the status says a value is present.
        const bool same = known && (b.status < 0 || !stored.isNull()) && AsRead(b, stored) == v;
        if (!same)
            out.emplace_back(b.ordinal, v);
    }
    return out;
}
