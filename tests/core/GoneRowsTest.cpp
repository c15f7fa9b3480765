// The described references of the data file name real tables and columns.
#include "core/GoneRows.h"
#include "platform/db/Command.h"
#include "tests/support/office/OfficeFixture.h"

#include <set>

namespace {

class RowReferencesTable : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
    }

    std::set<QString> Columns(const QString& table)
    {
        std::set<QString> columns;
        CCommand info(Session());
        info.Prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table), CCommand::kReadOnly);
        while (info.Step())
            columns.insert(info.Value(1).toString());
        return columns;
    }
};

TEST_F(RowReferencesTable, EveryDescribedReferenceNamesAColumnAndTheTableOfItsRows)
{
    std::set<QString> tables;
    CCommand list(Session());
    list.Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), CCommand::kReadOnly);
    while (list.Step())
        tables.insert(list.Value(0).toString());
    for (const RowReference& r : RowReferences()) {
        SCOPED_TRACE(r.column);
        EXPECT_TRUE(tables.count(QString::fromUtf8(r.table))) << r.table;
        bool held = false;
        for (const QString& t : tables)
            if ((!r.holder || t == QLatin1String(r.holder)) && Columns(t).count(QString::fromUtf8(r.column)))
                held = true;
        EXPECT_TRUE(held) << (r.holder ? r.holder : "any table");
        EXPECT_EQ(ReferenceOf(QString::fromUtf8(r.holder ? r.holder : "Vydavky"), r.column) != nullptr, true);
    }
    // A kind of invoice is no row of another table.
    EXPECT_EQ(ReferenceOf(QStringLiteral("Faktura"), "ID_Druh"), nullptr);
    EXPECT_EQ(QString::fromUtf8(ReferenceOf(QStringLiteral("Vydavky"), "ID_Druh")->table), "Vydavky_druh");
}

} // namespace
