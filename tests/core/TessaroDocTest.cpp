/*
 * Checks what a newly built CTessaroDoc holds: settings taken from Vestoria.ini or their defaults,
 * the default column tables and filter bar values, and a context stack of limited depth. The
 * constructor reads the office folder, so the document tests make a COffice first, write any ini
 * file into it and only then build the document. The column text tests need neither and work on
 * small local tables.
 */
#include "core/TessaroDoc.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(TessaroDoc, OfficeSettingsFromTheIniFile)
{
    {
        COffice office; // no ini file at all
        CTessaroDoc doc;
        EXPECT_EQ(doc.m_bDph, 0);
        EXPECT_EQ(doc.m_nSplatnost, 14);
        EXPECT_EQ(doc.m_nDelenieHodiny, 60);
        EXPECT_EQ(doc.m_strFontFace, QString());
        // The height is kept negated: Vyska=9 in the cases below gives -9, while a missing key and
        // Vyska=0 both end as -11.
        EXPECT_EQ(doc.m_nFontHeight, -11);
        EXPECT_EQ(doc.m_strAppDir, office.Path() + "/");
        EXPECT_EQ(doc.m_nUserID, 0);
    }
    struct C
    {
        const char* ini;
        int dph;
        int height;
        const char* face;
    };
    // Section and key names match in any letter case, and blanks after the font name are dropped.
    // For DPH, "ano" and "Y" switch the setting on, while "Nie" and an empty value leave it off.
    const C cases[] = {
        {"[Font]\nVyska=0\nPismo=DejaVu Sans   \n[Fakturacia]\nDPH=ano\n", 1, -11, "DejaVu Sans"},
        {"[FONT]\nvyska=9\n[fakturacia]\ndph=Nie\n", 0, -9, ""},
        {"[Fakturacia]\nDPH=\n", 0, -11, ""},
        {"[Fakturacia]\nDPH=Y\nSplatnost=30\n[Ukon]\nDelenieHodiny=15\n", 1, -11, ""},
    };
    for (const C& c : cases) {
        COffice office;
        office.WriteFile("Vestoria.ini", c.ini);
        CTessaroDoc doc;
        EXPECT_EQ(doc.m_bDph, c.dph) << c.ini;
        EXPECT_EQ(doc.m_nFontHeight, c.height) << c.ini;
        EXPECT_EQ(doc.m_strFontFace, QString::fromUtf8(c.face)) << c.ini;
    }
}

TEST(TessaroDoc, IniNumbersOutsideTheDialogsRangesTakeTheirDefaults)
{
    // The due days and the billing unit as the basic settings dialog accepts
    // them; anything else in the file gives the default, 14 days and 60 minutes.
    struct C
    {
        const char* splatnost;
        const char* delenie;
        int expSplatnost;
        int expDelenie;
    };
    // The rows sit on both sides of each limit. For the due days 0 and 999999999 pass, while -1
    // and 1000000000 fall back to 14; for the billing unit 1 and 60 pass, while 0 and 61 fall back
    // to 60. A number followed by text is refused whole, so "12abc" is not read as 12.
    const C cases[] = {
        {"30", "15", 30, 15},
        {" 45 ", "1", 45, 1}, // blanks around a number are no fault
        {"0", "60", 0, 60},   // the ends of the ranges
        {"999999999", "+30", 999999999, 30},
        {"-1", "0", 14, 60},
        {"-2147483648", "61", 14, 60},
        {"99999999999", "-60", 14, 60},
        {"1000000000", "2147483647", 14, 60},
        {"abc", "x15", 14, 60},
        {"12abc", "15 min", 14, 60},
        {"", "", 14, 60},
        {"3.5", "0x10", 14, 60},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(std::string(c.splatnost) + " / " + c.delenie);
        COffice office;
        office.WriteFile("Vestoria.ini",
                         QStringLiteral("[Fakturacia]\nSplatnost=%1\n[Ukon]\nDelenieHodiny=%2\n")
                             .arg(QString::fromLatin1(c.splatnost), QString::fromLatin1(c.delenie))
                             .toUtf8());
        CTessaroDoc doc;
        EXPECT_EQ(doc.m_nSplatnost, c.expSplatnost);
        EXPECT_EQ(doc.m_nDelenieHodiny, c.expDelenie);
    }
}

// The visible columns of a list table in display order.
QStringList Shown(std::span<const ColumnEntry> table)
{
    // Pointers are collected and sorted instead of entries, so the document's own table keeps its
    // order.
    std::vector<const ColumnEntry*> shown;
    // An order of 0 means the column is hidden; other values give its place in the list.
    for (const ColumnEntry& e : table)
        if (e.order)
            shown.push_back(&e);
    std::sort(shown.begin(), shown.end(), [](auto a, auto b) { return a->order < b->order; });
    QStringList out;
    for (auto* e : shown)
        out << e->caption + (e->flag ? "*" : "");
    return out;
}

TEST(TessaroDoc, DefaultColumnLayoutsAndFilterBars)
{
    COffice office;
    CTessaroDoc doc;
    // The star is added by Shown and marks a column whose flag is set.
    EXPECT_EQ(Shown(doc.Layout(ListGroup::Partner).columns), (QStringList{"Názov*", "Mesto", "Ulica"}));
    EXPECT_EQ(Shown(doc.Layout(ListGroup::Kontakt).columns),
              (QStringList{"Priezvisko*", "Meno", "Ulica", "Mesto"}));
    EXPECT_EQ(Shown(doc.Layout(ListGroup::Diar).columns),
              (QStringList{"Začiatok*", "Názov", "Kategória", "Koniec", "Vybavené"}));
    EXPECT_EQ(Shown(doc.Layout(ListGroup::Faktury).columns),
              (QStringList{"Číslo faktúry*", "Obdobie", "Dátum vystavenia", "K úhrade[Sk]",
                           "Dátum splatnosti", "Druh faktúry", "Číslo spisu", "Uhradené[Sk]"}));
    EXPECT_EQ(Shown(doc.Layout(ListGroup::Vydavky).columns).size(), 9);
    EXPECT_EQ(doc.Layout(ListGroup::Partner).columns[1].width, 0); // none stored: sized to the heading
    EXPECT_EQ(doc.Layout(ListGroup::Kontakt).exportColumns[27].caption, QString("Iné"));
    EXPECT_EQ(doc.Layout(ListGroup::Posta).exportColumns[10].caption, QString("Spis"));
    for (const ColumnEntry& e : doc.Layout(ListGroup::Partner).exportColumns)
        EXPECT_EQ(e.order + e.width + e.flag, 0);
    // Goes through every group number below Count, so a group that gains a column without a
    // caption fails here with its number printed.
    for (int g = 0; g < ListGroup::Count; ++g)
        for (const ColumnEntry& e : doc.Layout(g).columns)
            EXPECT_FALSE(e.caption.isEmpty()) << g;

    // IntListText puts a blank after each value, the last one included, hence the blank before the
    // closing quote.
    EXPECT_EQ(IntListText(doc.ListFilter(ViewKind::Dokument).barValues), QString("2 0 0 0 2 0 0 0 0 0 2 2 "));
    EXPECT_EQ(IntListText(doc.ListFilter(ViewKind::Vydavky).barValues),
              QString("2 0 0 0 2 0 0 0 2 0 0 0 2 0 0 0 0 0 "));
    EXPECT_EQ(IntListText(doc.ListFilter(ViewKind::Trovy).barValues),
              QString("2 0 0 0 2 0 0 0 2 0 0 0 2 0 0 0 0 "));
    EXPECT_EQ(IntListText(doc.ListFilter(ViewKind::Partner).barValues), QString("0 0 0 0 0 "));
    // The two planning views keep one filter; a kind without a bar keeps none.
    EXPECT_EQ(&doc.ListFilter(ViewKind::DiarList), &doc.ListFilter(ViewKind::DiarTree));
    // Addresses are compared, not contents: two separate filters with equal values must still
    // count as different.
    EXPECT_NE(&doc.ListFilter(ViewKind::Trestne), &doc.ListFilter(ViewKind::Spisy));
    EXPECT_TRUE(doc.ListFilter(ViewKind::StartPage).barValues.empty());
}

TEST(ColumnLayouts, TextFormsRoundTripAndPartialReads)
{
    // The fields are caption, order, width and flag. The caption is not written, so "a" gives "1
    // 120 0 " and "b" gives "0 80 1 ".
    std::array<ColumnEntry, 2> two{{{"a", 1, 120, 0}, {"b", 0, 80, 1}}};
    EXPECT_EQ(ListLayoutText(two), QString("1 120 0 0 80 1 "));
    // The export form holds the order alone, one number per entry.
    std::array<ColumnEntry, 3> three{{{"a", 2}, {"b", 0}, {"c", 1}}};
    EXPECT_EQ(ExportLayoutText(three), QString("2 0 1 "));

    struct C
    {
        const char* text;
        std::array<int, 6> expected;
    };
    const C cases[] = {
        {"1 120 0 0 80 1 ", {1, 120, 0, 0, 80, 1}},
        {"1 120 0 2", {1, 120, 0, 2, 9, 9}}, // first entry whole, second's order only
        {"3 x 4 5 6 7", {3, 9, 9, 9, 9, 9}}, // stops at the first non-number
        {"", {9, 9, 9, 9, 9, 9}},
        {"1 2 3 4 5 6 7 8 9", {1, 2, 3, 4, 5, 6}}, // surplus ignored
        {"1 99999999999 3", {1, 9, 9, 9, 9, 9}},   // out of 32-bit range stops
        {"  -4\t+5\n6", {-4, 5, 6, 9, 9, 9}},
    };
    for (const C& c : cases) {
        // Each number starts as 9, so a 9 in the result shows a field the text did not reach. "1
        // 120 0 2" sets all of "a" and the order of "b", and leaves the width and flag of "b" at
        // 9.
        std::array<ColumnEntry, 2> t{{{"a", 9, 9, 9}, {"b", 9, 9, 9}}};
        ReadListLayoutText(c.text, t);
        const std::array<int, 6> got{t[0].order, t[0].width, t[0].flag, t[1].order, t[1].width, t[1].flag};
        EXPECT_EQ(got, c.expected) << c.text;
    }
    std::array<int, 4> values{7, 7, 7, 7};
    ReadIntListText("1 2", values);
    EXPECT_EQ(values, (std::array<int, 4>{1, 2, 7, 7}));
    ReadExportLayoutText("5 6 7", three);
    EXPECT_EQ(three[2].order, 7);
}

TEST(TessaroDoc, ContextStackStaysInBounds)
{
    COffice office;
    CTessaroDoc doc;
    CScriptedMessages messages;
    // The message is announced before the call that raises it; popping an empty stack must show it
    // and return false.
    messages.Expect("zásobník kontextu je prázdny");
    EXPECT_FALSE(doc.PopContext());
    doc.m_Context[OwnerLinkIds::CurrentPartnerId] = 5;
    // Each push saves the current values, which are then overwritten: the first push saves 5, the
    // second 100, and the twentieth 118, with 119 left as current.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(doc.PushContext());
        doc.m_Context[OwnerLinkIds::CurrentPartnerId] = 100 + i;
    }
    messages.Expect("Príliš veľa vnorených okien");
    EXPECT_FALSE(doc.PushContext());
    EXPECT_EQ(doc.ContextDepth(), 20);
    // The refused push must not have disturbed the saved levels: twenty pops go back through 118
    // down to 100 and end at the 5 set before the first push.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(doc.PopContext());
    EXPECT_EQ(doc.m_Context[OwnerLinkIds::CurrentPartnerId], 5);
}

} // namespace
