#include "platform/sys/ProfileFile.h"
#include "core/Utilities.h"
#include "tests/support/TempOffice.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ProfileFile, SectionsAndKeysIgnoreCaseAndMissingGivesDefault)
{
    CTempOffice office;
    const QString ini = office.IniPath();
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_EQ(ReadIniInt("Fakturacia", "Splatnost", 14, ini), 14);
    EXPECT_EQ(ReadIniString("Font", "Pismo", "Arial", ini), QString("Arial"));
    EXPECT_FALSE(QFile::exists(ini)) << "reading must not create the file";

    ASSERT_TRUE(WriteIniInt("Fakturacia", "Splatnost", 30, ini));
    EXPECT_TRUE(QFile::exists(ini)) << "created on first write";
    ASSERT_TRUE(WriteIniString("Font", "Pismo", "DejaVu Sans", ini));
    ASSERT_TRUE(WriteIniInt("FAKTURACIA", "DPH", 20, ini));
    ASSERT_TRUE(WriteIniInt("fakturacia", "SPLATNOST", -7, ini)); // replaces, not adds

    EXPECT_EQ(ReadIniInt("fakturacia", "splatnost", 0, ini), -7);
    EXPECT_EQ(ReadIniInt("Fakturacia", "DPH", 0, ini), 20);
    EXPECT_EQ(ReadIniString("FONT", "pismo", "", ini), QString("DejaVu Sans"));
    EXPECT_EQ(ReadIniString("Font", "Vyska", "", ini), QString());

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_EQ(text.count("Splatnost=", Qt::CaseInsensitive), 1);
    EXPECT_EQ(text.count("[Fakturacia]", Qt::CaseInsensitive), 1);
}

TEST(ProfileFile, IntegersAndBooleans)
{
    CTempOffice office;
    const QString ini = office.IniPath();
    office.WriteFile("Vestoria.ini", "[Ukon]\nDelenieHodiny= 15min\nZle=abc\nPrazdne=\n"
                                     "[Flags]\na=yes\nb=Y\nc=1\nd=ano\ne=Ano\nf=on\ng=O\n"
                                     "h=N\ni=0\nj=Nie\nk=x\nl=\n");
    EXPECT_EQ(ReadIniInt("Ukon", "DelenieHodiny", 0, ini), 15);
    EXPECT_EQ(ReadIniInt("Ukon", "Zle", 9, ini), 0);
    EXPECT_EQ(ReadIniInt("Ukon", "Prazdne", 9, ini), 0);

    struct Case
    {
        const char* key;
        int def;
        int expected;
    };
    const Case cases[] = {
        {"a", 0, 1}, {"b", 0, 1}, {"c", 0, 1}, {"d", 0, 1},       {"e", 0, 1},
        {"f", 0, 1}, {"g", 0, 1}, {"h", 1, 0}, {"i", 1, 0},       {"j", 1, 0},
        {"k", 1, 0}, {"l", 1, 1}, {"l", 0, 0}, {"missing", 1, 1}, {"missing", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadIniBool("Flags", c.key, c.def, ini), c.expected) << c.key << " default " << c.def;

    ASSERT_TRUE(WriteIniBool("Flags", "a", 0, ini));
    ASSERT_TRUE(WriteIniBool("Flags", "h", 5, ini));
    EXPECT_EQ(ReadIniString("Flags", "a", "", ini), QString("N"));
    EXPECT_EQ(ReadIniString("Flags", "h", "", ini), QString("Y"));
    // Other lines survive a write.
    EXPECT_EQ(ReadIniInt("Ukon", "DelenieHodiny", 0, ini), 15);
}

} // namespace
