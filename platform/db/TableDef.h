#pragma once
// A table's columns described once: name, type, buffer length and what NULL
// means, each tied to its buffer in the table's row struct. Accessor records
// bind their columns from it and their select texts are built from it, so a
// column's name, type and length are written in one place only.
#include "platform/db/AccessorRecord.h"

#include <QString>

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>
#include <variant>

// What a stored NULL means in a column.
enum class NullMeans
{
    Nothing, // nothing entered: read as 0 or an empty text
    NoRow,   // a reference: NULL, like 0, names no row
    NotGiven // a date or amount not given: kept apart from 0 by its status word
};

// A column held in an element of an array member (a row of rates, of rights)
// is reached by a function: a pointer to member cannot name an element.
template <class Row, class T> using CRowElement = T& (*)(Row&);

template <class Row>
using CRowMember = std::variant<long Row::*, short Row::*, unsigned char Row::*, double Row::*, QString Row::*,
                                DBDATE Row::*, CRowElement<Row, long>, CRowElement<Row, short>,
                                CRowElement<Row, unsigned char>, CRowElement<Row, double>,
                                CRowElement<Row, QString>, CRowElement<Row, DBDATE>>;

template <class Row> struct CColumnDef
{
    const char* name = "";
    DbType type = DbType::I4;
    int bytes = 0; // Text: buffer length with the terminator (holds bytes - 1 characters); 0 = whole
    NullMeans null = NullMeans::Nothing;
    CRowMember<Row> member{};
};

// Which described columns an accessor binds, in the table's order, and how.
struct CColumnSet
{
    AccessorPattern pattern = AccessorPattern::A;
    bool status = false;       // pattern C with status words (B always has them)
    std::string_view except{}; // columns left out, ", " between names
    std::string_view order{};  // the default select text's ORDER BY list
};

inline constexpr CColumnSet kEveryColumnA{};
inline constexpr CColumnSet kEveryColumnB{.pattern = AccessorPattern::B};
inline constexpr CColumnSet kEveryColumnCWithStatus{.pattern = AccessorPattern::C, .status = true};

namespace TableDefDetail {

// `name` is one of the ", "-separated names of `list`.
constexpr bool Lists(std::string_view list, std::string_view name)
{
    while (!list.empty()) {
        const size_t end = list.find(',');
        std::string_view item = list.substr(0, end);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        if (item == name)
            return true;
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return false;
}

template <class M> struct ArrayMember;
template <class Row, class T, size_t N> struct ArrayMember<T (Row::*)[N]>
{
    using RowType = Row;
    using Type = T;
    static constexpr size_t kSize = N;
};
template <class Row, class T, size_t N> struct ArrayMember<std::array<T, N> Row::*>
{
    using RowType = Row;
    using Type = T;
    static constexpr size_t kSize = N;
};

template <class... F> struct Overloaded : F...
{
    using F::operator()...;
};

// The buffer types each column type is bound through, by the member's
// alternative in CRowMember: long, short, unsigned char, double, QString,
// DBDATE, then the same again as array elements.
constexpr bool Fits(DbType type, size_t member)
{
    member %= 6;
    switch (type) {
    case DbType::I4:
        return member == 0;
    case DbType::I2:
    case DbType::Bool:
        return member == 1;
    case DbType::UI1:
        return member == 2;
    case DbType::R4:
    case DbType::R8:
    case DbType::Date:
        return member == 3;
    case DbType::Text:
        return member == 4;
    case DbType::DBDate:
        return member == 5;
    }
    return false;
}

} // namespace TableDefDetail

// Element `I` of the array member `Array` as a described column's buffer.
template <auto Array, size_t I>
inline constexpr auto kElement = [] {
    using A = TableDefDetail::ArrayMember<decltype(Array)>;
    static_assert(I < A::kSize, "no such element");
    return +[](typename A::RowType& row) -> typename A::Type& { return (row.*Array)[I]; };
}();

// A description that goes on from another: the columns of `base`, described
// over a row `Row` derives from, then `more`. A record that binds more of a
// table than a shared accessor does repeats none of the shared columns.
template <class Row, class Base, size_t N, size_t M>
constexpr std::array<CColumnDef<Row>, N + M> ExtendColumns(const CColumnDef<Base> (&base)[N],
                                                           const CColumnDef<Row> (&more)[M])
{
    std::array<CColumnDef<Row>, N + M> all{};
    for (size_t i = 0; i < N; ++i) {
        const CColumnDef<Base>& c = base[i];
        all[i] = {.name = c.name,
                  .type = c.type,
                  .bytes = c.bytes,
                  .null = c.null,
                  .member = std::visit(
                      TableDefDetail::Overloaded{
                          []<class T>(T Base::*m) { return CRowMember<Row>(std::in_place_type<T Row::*>, m); },
                          [](auto) -> CRowMember<Row> {
                              throw std::logic_error("a shared description binds no array elements");
                          }},
                      c.member)};
    }
    for (size_t i = 0; i < M; ++i)
        all[N + i] = more[i];
    return all;
}

template <class Row> struct CTableDef
{
    const char* name = ""; // empty: a shape several tables share; its users give the table
    std::span<const CColumnDef<Row>> columns;

    // The ordinal - 1 (and, where every column has one, the status word) of
    // `column` among the columns `set` binds; -1 when it binds none of that name.
    constexpr int Index(std::string_view column, const CColumnSet& set) const
    {
        int n = 0;
        for (const CColumnDef<Row>& c : columns) {
            if (TableDefDetail::Lists(set.except, c.name))
                continue;
            if (column == c.name)
                return n;
            ++n;
        }
        return -1;
    }

    // Every column's type suits its buffer.
    constexpr bool TypesFit() const
    {
        for (const CColumnDef<Row>& c : columns)
            if (!TableDefDetail::Fits(c.type, c.member.index()))
                return false;
        return true;
    }

    constexpr int Count(const CColumnSet& set) const
    {
        int n = 0;
        for (const CColumnDef<Row>& c : columns)
            n += TableDefDetail::Lists(set.except, c.name) ? 0 : 1;
        return n;
    }

    // "SELECT a, b FROM Table", then " ORDER BY " and the order when there is one.
    QString SelectText(const CColumnSet& set) const
    {
        QString list;
        for (const CColumnDef<Row>& c : columns) {
            if (TableDefDetail::Lists(set.except, c.name))
                continue;
            if (!list.isEmpty())
                list += QStringLiteral(", ");
            list += QLatin1String(c.name);
        }
        QString sql = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + QLatin1String(name);
        if (!set.order.empty())
            sql += QStringLiteral(" ORDER BY ") +
                   QLatin1String(set.order.data(), static_cast<qsizetype>(set.order.size()));
        return sql;
    }

    void Bind(CColumnMap& map, Row& row, const CColumnSet& set) const
    {
        map.SetPattern(set.pattern, set.status);
        for (const CColumnDef<Row>& c : columns) {
            if (TableDefDetail::Lists(set.except, c.name))
                continue;
            std::visit([&](auto member) { BindOne(map, c, Buffer(row, member)); }, c.member);
        }
    }

private:
    template <class T> static T& Buffer(Row& row, T Row::*member) { return row.*member; }
    template <class T> static T& Buffer(Row& row, CRowElement<Row, T> element) { return element(row); }

    static void BindOne(CColumnMap& map, const CColumnDef<Row>&, long& v) { map.Column(v); }
    static void BindOne(CColumnMap& map, const CColumnDef<Row>& c, short& v) { map.Column(v, c.type); }
    static void BindOne(CColumnMap& map, const CColumnDef<Row>&, unsigned char& v) { map.Column(v); }
    static void BindOne(CColumnMap& map, const CColumnDef<Row>& c, double& v) { map.Column(v, c.type); }
    static void BindOne(CColumnMap& map, const CColumnDef<Row>& c, QString& v) { map.Column(v, c.bytes); }
    static void BindOne(CColumnMap& map, const CColumnDef<Row>&, DBDATE& v) { map.Column(v); }
};

// An accessor record over a described table: the row's members are its
// buffers, its binding and default select text come from the description.
template <class Row, const CTableDef<Row>& Table, const CColumnSet& Set = kEveryColumnA>
class CTableAccessor : public CAccessorRecord, public Row
{
    static_assert(Table.TypesFit(), "a described column's type does not suit its buffer");

public:
    static QString GetDefaultCommand()
        requires(Table.name[0] != '\0')
    {
        static const QString text = Table.SelectText(Set);
        return text;
    }

    // The status word (and ordinal - 1) of a bound column, by its name.
    static constexpr int Col(std::string_view column)
    {
        const int n = Table.Index(column, Set);
        if (n < 0)
            throw std::logic_error("column not bound");
        return n;
    }
    static constexpr int ColumnCount() { return Table.Count(Set); }

protected:
    void DescribeColumns(CColumnMap& map) override { Table.Bind(map, *this, Set); }
};
