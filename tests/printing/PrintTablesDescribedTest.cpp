// The printing tables described once: their select texts and the
// descriptions against the schema.
#include "printing/PrintTables.h"
#include "printing/ZostavyQuery.h"
#include "tests/support/office/DescribedTable.h"
#include "tests/support/office/OfficeFixture.h"

#include <gtest/gtest.h>

TEST(PrintTablesDescribed, SelectTextsListEveryColumnInTableOrder)
{
    // The texts are compared letter by letter, because the accessors find their columns by
    // position: a column moved, dropped or renamed in a description shows up here. Lenght is how
    // the column is spelled in the database, so it must stay that way.
    const struct
    {
        QString text;
        const char* expected;
    } cases[] = {
        {CPrintSettingAccessor::GetDefaultCommand(),
         "SELECT ID, ID_User, Name, FontSize, FontName, Header, Footer, HeaderText, FooterText, Type, Setting "
         "FROM PrintSetting"},
        {CPrintMediaAccessor::GetDefaultCommand(),
         "SELECT ID, ID_User, Name, Type, PageLeftMargin, PageTopMargin, Width, Height, PaperSize, "
         "PaperOrientation FROM PrintMedia"},
        {CLastSettingAccessor::GetDefaultCommand(), "SELECT ID, ID_Uzivatel, ID_Setting, Typ FROM LastSetting"},
        {CFieldSettingAccessor::GetDefaultCommand(),
         "SELECT ID, ID_Field, ID_Setting, Type, DisplayName, Lenght, Order, NewLine, Indent FROM FieldSetting"},
        {CFieldsAccessor::GetDefaultCommand(), "SELECT ID_Table, ID_Field, Name, Length FROM Fields"},
        {CZostavyAccessor::GetDefaultCommand(), "SELECT ID, Druh, Nazov, Register, Subor FROM Zostavy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromLatin1(c.expected));
    // The header and footer setters address their columns by name.
    static_assert(CPrintSettingAccessor::Col("Header") == 5 && CPrintSettingAccessor::Col("FooterText") == 8);
}

class PrintTablesDescribedSchemaTest : public COfficeFixture
{
};

// The test above holds the descriptions to fixed texts, which would still pass if the database had
// changed. This one compares the same six descriptions with the tables of a real office database.
TEST_F(PrintTablesDescribedSchemaTest, DescriptionsHoldToTheSchema)
{
    // The document is attached first, so that the checks below have a session on its database to
    // read the schema from.
    AttachDocument();
    ExpectMatchesSchema(Session(), kPrintSettingTable);
    ExpectMatchesSchema(Session(), kPrintMediaTable);
    ExpectMatchesSchema(Session(), kLastSettingTable);
    ExpectMatchesSchema(Session(), kFieldSettingTable);
    ExpectMatchesSchema(Session(), kFieldsTable);
    ExpectMatchesSchema(Session(), kZostavyTable);
}
