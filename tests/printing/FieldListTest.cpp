// The field list of a user's last print setting as the record printing loads
// it, and the fields of a sub-list by their range.
#include "printing/PrintField.h"
#include "tests/printing/PrintFixture.h"

namespace {

// A flat copy of a field's values, so that whole lists can be compared in one check; the defaulted
// == compares every member.
struct Loaded
{
    long id;
    QString caption;
    bool newLine;
    int order, length, indent;
    bool operator==(const Loaded&) const = default;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside Loaded. Without it a
// mismatch would be printed as raw bytes.
void PrintTo(const Loaded& f, std::ostream* os)
{
    *os << f.id << " '" << f.caption.toStdString() << "' nl=" << f.newLine << " o=" << f.order
        << " l=" << f.length << " i=" << f.indent;
}

std::vector<Loaded> Describe(const CPrintFieldList& fields)
{
    std::vector<Loaded> out;
    for (const auto& f : fields) {
        // These three hold for every field of a last setting and are checked here once: no marks,
        // no children, and the name equal to the caption.
        EXPECT_EQ(f->m_nFlags, 0);
        EXPECT_TRUE(f->m_Children.empty());
        EXPECT_EQ(f->m_strName, f->m_strDisplayName);
        out.push_back(
            {f->m_nID, f->m_strDisplayName, f->m_bNewLine, f->m_nOrder, f->m_nLength, f->m_nIndent});
    }
    return out;
}

} // namespace

using FieldList = PrintFixture;

TEST(PrintField, AnIndentStartsANewLineOnlyWhenConstructed)
{
    const QString caption = QStringLiteral("Firma");
    // Without a caption the name stands in for it, and the indent of 3 turns the new line on.
    const CPrintField indented(257, QStringLiteral("Názov"), 0, nullptr, 255, 0, 3);
    EXPECT_TRUE(indented.m_bNewLine);
    EXPECT_EQ(indented.m_strDisplayName, QStringLiteral("Názov"));
    const CPrintField plain(257, QStringLiteral("Názov"), 0, &caption);
    EXPECT_FALSE(plain.m_bNewLine);
    EXPECT_EQ(plain.m_strDisplayName, caption);
    EXPECT_EQ(plain.m_nOrder, 255);
}

TEST_F(FieldList, TheLastSettingsFieldsLoadInStoredOrder)
{
    // The settings are found by user and list: user 1 and list 1 lead to setting 7. Fields 259 and
    // 260 each miss on the list or the setting.
    Exec("INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) VALUES (1, 7, 1), (1, 8, 2), (1, 9, 769)");
    // Rows stored out of order, with a NULL caption and both spellings of "on".
    Exec("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, Order, NewLine, Indent) "
         "VALUES (257, 7, 1, 'Názov', 60, 2, -1, 0), (258, 7, 1, NULL, 20, 0, 0, 3), "
         "(288, 7, 1, 'Ulica', 40, 1, 1, 0), (259, 7, 2, 'Iný zoznam', 10, 0, 0, 0), "
         "(260, 8, 1, 'Iné nastavenie', 10, 0, 0, 0)");

    CPrintFieldList fields;
    // The list's number comes before the user's.
    ASSERT_EQ(LoadLastSettingFields(m_doc->m_session, &m_doc->m_propsRowset, 1, 1, fields), S_OK);
    // The indent of 3 does not start a new line: the row says it does not.
    EXPECT_EQ(Describe(fields), (std::vector<Loaded>{{258, "", false, 0, 20, 3},
                                                     {288, "Ulica", true, 1, 40, 0},
                                                     {257, "Názov", true, 2, 60, 0}}));

    CPrintFieldList none;
    // Having no last setting is not an error: the call succeeds and leaves the list empty.
    ASSERT_EQ(LoadLastSettingFields(m_doc->m_session, &m_doc->m_propsRowset, 1, 2, none), S_OK);
    EXPECT_TRUE(none.empty()) << "a user without a last setting";
    ASSERT_EQ(LoadLastSettingFields(m_doc->m_session, &m_doc->m_propsRowset, 4, 1, none), S_OK);
    EXPECT_TRUE(none.empty()) << "a list without a last setting";
}

TEST_F(FieldList, ASubListsChildrenAreTheRowsOfItsTable)
{
    Exec("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, Order, NewLine, Indent) "
         "VALUES (257, 7, 1, 'Názov', 60, 0, 0, 0), (386, 7, 1, 'Kontakty', 0, 1, 0, 0), "
         "(516, 7, 1, 'Priezvisko', 40, 2, -1, 10), (515, 7, 1, 'Meno', 30, 3, 0, 0), "
         "(516, 6, 1, 'Iné nastavenie', 40, 0, 0, 0)");
    // The number tells the table: 386 is 256 + 130, field 130 of table 1, and 130 - 128 = 2.
    // Fields of table 2 start at 512, so 516 and 515 are its children while 257 is not.
    CPrintField contacts(386, QStringLiteral("Kontakty"), 0);
    ASSERT_EQ(LoadSubListChildren(m_doc->m_session, &m_doc->m_propsRowset, 1, 7, contacts), S_OK);
    QStringList children;
    for (const auto& c : contacts.m_Children) {
        // The children keep their stored orders, 2 and 3, and are not counted anew from 0.
        children << QStringLiteral("%1 %2 %3").arg(c->m_nID).arg(c->m_strDisplayName).arg(c->m_nOrder);
        // Unlike the fields of a last setting, which carry no marks, these are marked as chosen.
        EXPECT_EQ(c->m_nFlags, PrintFieldFlags::ChosenWhenLoaded);
    }
    EXPECT_EQ(children, (QStringList{"516 Priezvisko 2", "515 Meno 3"}));
    EXPECT_TRUE(contacts.m_Children[0]->m_bNewLine);
    EXPECT_EQ(contacts.m_Children[0]->m_nIndent, 10);
}
