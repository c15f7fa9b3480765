// Every field the record writers print is on offer: each value and sub-list
// field number of every table has a row in Fields with a name and, for a
// value, a default width.
#include "tests/printing/PrintFixture.h"

namespace {

struct TableFields
{
    int table;
    std::vector<int> fields; // values below 129, sub-lists above
};

// What the writers print, table by table.
const TableFields kPrinted[] = {
    {1, {1, 2, 3, 4, 5, 6, 7, 8, 32, 33, 34, 35, 36, 37, 130, 132, 133, 135, 137, 139, 140, 141, 145}},
    {2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 32, 33, 34, 35, 36, 37, 129, 132, 133, 135, 137, 142, 143, 144, 145}},
    {4, {1, 2, 3, 4, 5, 6, 129, 130, 137}},
    {5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 129, 130, 137, 146}},
    {7, {2, 3, 4, 5, 6}},
    {9, {1, 2, 3}},
    {11, {1, 2, 3}},
    {12, {1, 2, 3}},
    {13, {1, 2, 3}},
    {14, {1, 2, 3}},
    {15, {1, 2, 3}},
    {16, {1, 2, 3}},
    {17, {2, 3, 4}},
    {18, {1, 2, 3}},
};

} // namespace

using FieldsCatalogue = PrintFixture;

TEST_F(FieldsCatalogue, EveryPrintedFieldIsOfferedWithANameAndAWidth)
{
    for (const TableFields& t : kPrinted) {
        for (int field : t.fields) {
            const QStringList row = Column("SELECT ifnull(Name, '') || '|' || ifnull(Length, 0) FROM Fields "
                                           "WHERE ID_Table = ? AND ID_Field = ?",
                                           {t.table, field});
            ASSERT_EQ(row.size(), 1) << "no row for " << t.table << "/" << field;
            const QStringList parts = row.front().split('|');
            EXPECT_FALSE(parts[0].trimmed().isEmpty()) << t.table << "/" << field;
            if (field <= 128) {
                EXPECT_GT(parts[1].toInt(), 0) << t.table << "/" << field;
            }
        }
        // A sub-list brings in a table that has fields of its own.
        for (int field : t.fields)
            if (field > 128) {
                EXPECT_GT(Scalar("SELECT COUNT(*) FROM Fields WHERE ID_Table = ?", {field - 128}).toInt(), 0)
                    << t.table << "/" << field;
            }
    }
}
