// The lookup boxes filled from a generated data file: each lists what its
// table holds, in Slovak order where its statement sorts, with its first item;
// then how the boxes keep and hand back the chosen row.
#include "codelists/AutorBox.h"
#include "codelists/ComboBoxTx.h"
#include "codelists/DphBox.h"
#include "codelists/FaktUdajBox.h"
#include "codelists/FormaBox.h"
#include "codelists/FormaUhradyBox.h"
#include "codelists/FunkciaBox.h"
#include "codelists/KlientVztahBox.h"
#include "codelists/KonstSymbolBox.h"
#include "codelists/MenaBox.h"
#include "codelists/OdbornostBox.h"
#include "codelists/OslovenieBox.h"
#include "codelists/PostaDorucBox.h"
#include "codelists/PostaDruhBox.h"
#include "codelists/PostaRozlBox.h"
#include "codelists/SanonBox.h"
#include "codelists/SpisyDruhBox.h"
#include "codelists/StykyBox.h"
#include "codelists/TableComboBox.h"
#include "codelists/TitulBox.h"
#include "codelists/UdalostTypBox.h"
#include "codelists/VydavkyDruhBox.h"
#include "codelists/VztahBox.h"
#include "codelists/ZameranieBox.h"
#include "codelists/ZvlKonBox.h"
#include "platform/db/SlovakCollation.h"
#include "tests/codelists/CodeListFixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>

namespace {

struct Item
{
    long id;
    QString text;
    // GoogleTest compares the vectors of items element by element with this, so both the ID and
    // the text must match, and the order too.
    bool operator==(const Item&) const = default;
};

// GoogleTest finds this by argument lookup and prints a failing list readably, for example
// 2:Odporca, instead of as raw bytes.
void PrintTo(const Item& item, std::ostream* os)
{
    *os << item.id << ":" << item.text.toStdString();
}

// Reads the box through the plain QComboBox interface, so the same helper serves all the boxes
// here. The ID is taken from the item's user data; an item without data would read as ID 0.
std::vector<Item> Items(const QComboBox& box)
{
    std::vector<Item> out;
    for (int i = 0; i < box.count(); ++i)
        out.push_back({static_cast<long>(box.itemData(i).toLongLong()), box.itemText(i)});
    return out;
}

} // namespace

class LookupBoxes : public CodeListFixture
{
protected:
    void SetUp() override
    {
        CodeListFixture::SetUp();
        // The seed and the date are fixed because the tests below count on particular entries,
        // such as "EUR", "Mgr." and "konateľ". A fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(RunDemoData({"--seed", "5", "--clients", "40", "--date", "2025-06-16", m_office.Path()}));
    }

    // Rows of a statement; sorted by their text in Slovak order when asked.
    std::vector<Item> Rows(const QString& sql, bool sorted)
    {
        // Column 0 must be the ID and column 1 the text. Blanks around the text are cut, so a box
        // has to show its names trimmed to match.
        CCommand cmd(Session());
        cmd.Prepare(sql);
        std::vector<Item> out;
        while (cmd.Step())
            out.push_back({static_cast<long>(cmd.Value(0).toLongLong()), cmd.Value(1).toString().trimmed()});
        // The sort is done here rather than in the SQL, with the Slovak comparison; being stable,
        // it leaves names that compare equal in the statement's order.
        if (sorted)
            std::stable_sort(out.begin(), out.end(),
                             [](const Item& a, const Item& b) { return SlovakCompare(a.text, b.text) < 0; });
        return out;
    }

    // Parent of the boxes. It deletes those made with new, and as a fixture member it outlives the
    // boxes that are locals of a test.
    QDialog m_host;
};

TEST_F(LookupBoxes, EachBoxListsItsTableWithItsFirstItem)
{
    struct Case
    {
        // Labels the failure trace, and the loop also uses it to pick out the one table that may
        // be empty.
        const char* name;
        std::function<QComboBox*(QWidget*)> make;
        const char* rows;  // ID and text, in the table's order
        bool sorted;       // the box's statement sorts by name
        // An empty string and null differ here: "" expects an item with no text and ID 0, null
        // expects the list to start with the table's first row.
        const char* first; // the first item (ID 0); null = none
    };
    // The statements of unsorted cases mostly order by rowid themselves. Konstantny_symbol stands
    // twice because its constructor flag decides whether an empty item comes first. In the
    // Uzivatel statement each name part has its own IFNULL, since joining with NULL in SQL would
    // make the whole text NULL.
    const Case cases[] = {
        {"Forma", [](QWidget* p) { return new CFormaBox(p); }, "SELECT ID, Nazov FROM Forma", true, ""},
        {"Titul", [](QWidget* p) { return new CTitulBox(p); }, "SELECT ID, Nazov FROM Titul", true, ""},
        {"Oslovenie", [](QWidget* p) { return new COslovenieBox(p); }, "SELECT ID, Nazov FROM Oslovenie",
         true, ""},
        {"Odbornost", [](QWidget* p) { return new COdbornostBox(p); },
         "SELECT ID, Nazov FROM Odbornost_ciselnik", true, ""},
        {"Styky", [](QWidget* p) { return new CStykyBox(p); }, "SELECT ID, Nazov FROM Styky_ciselnik", true,
         ""},
        {"Vztah", [](QWidget* p) { return new CVztahBox(p); }, "SELECT ID, Nazov FROM Vztah_ciselnik", true,
         ""},
        {"Zameranie", [](QWidget* p) { return new CZameranieBox(p); },
         "SELECT ID, Nazov FROM Zameranie_ciselnik", true, ""},
        {"ZvlKon", [](QWidget* p) { return new CZvlKonBox(p); },
         "SELECT ID, Nazov FROM Zvlastnosti_kontaktu_ciselnik", true, ""},
        {"Sanon", [](QWidget* p) { return new CSanonBox(p); }, "SELECT ID, Nazov FROM Sanon", true, ""},
        {"Posta_druh", [](QWidget* p) { return new CPostaDruhBox(p); }, "SELECT ID, Nazov FROM Posta_druh",
         true, ""},
        {"Posta_rozl", [](QWidget* p) { return new CPostaRozlBox(p); }, "SELECT ID, Nazov FROM Posta_rozl",
         true, ""},
        {"Posta_doruc", [](QWidget* p) { return new CPostaDorucBox(p); }, "SELECT ID, Nazov FROM Posta_doruc",
         true, ""},
        {"Vydavky_druh", [](QWidget* p) { return new CVydavkyDruhBox(p); },
         "SELECT ID, Nazov FROM Vydavky_druh WHERE Platnost_do IS NULL", true, ""},
        {"Konstantny_symbol", [](QWidget* p) { return new CKonstSymbolBox(false, p); },
         "SELECT ID, Nazov FROM Konstantny_symbol", true, nullptr},
        {"Konstantny_symbol empty", [](QWidget* p) { return new CKonstSymbolBox(true, p); },
         "SELECT ID, Nazov FROM Konstantny_symbol", true, ""},
        {"Fakturacne_udaje", [](QWidget* p) { return new CFaktUdajBox(p); },
         "SELECT ID, Profil FROM Fakturacne_udaje", true, ""},
        {"Forma_uhrady", [](QWidget* p) { return new CFormaUhradyBox(false, p); },
         "SELECT ID, Nazov FROM Forma_uhrady ORDER BY rowid", false, nullptr},
        {"Spisy_druh", [](QWidget* p) { return new CSpisyDruhBox(true, p); },
         "SELECT ID, Nazov FROM Spisy_druh ORDER BY rowid", false, ""},
        {"Mena", [](QWidget* p) { return new CMenaBox(p); },
         "SELECT ID, Nazov FROM Mena WHERE Platnost_do IS NULL ORDER BY rowid", false, "SK"},
        {"DPH", [](QWidget* p) { return new CDphBox(p); }, "SELECT ID, Nazov FROM DPH ORDER BY rowid", false,
         ""},
        {"Klient_vztah", [](QWidget* p) { return new CKlientVztahBox(p); },
         "SELECT ID, Nazov FROM Klient_vztah WHERE ID_Druh = 0", false, nullptr},
        {"Uzivatel", [](QWidget* p) { return new CAutorBox(p); },
         "SELECT ID, TRIM(IFNULL(Priezvisko || ' ', '') || IFNULL(Meno, '')) FROM Uzivatel", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is left to m_host to delete, so those of earlier cases stay alive beside it
        // until the fixture goes.
        QComboBox* box = c.make(&m_host);
        std::vector<Item> expected = Rows(QString::fromUtf8(c.rows), c.sorted);
        // The relations are read only for ID_Druh = 0, which may give no rows; the box must then
        // be just as empty.
        if (QString::fromUtf8(c.name) != QStringLiteral("Klient_vztah")) {
            EXPECT_FALSE(expected.empty()) << "the generated file fills the table";
        }
        // Put in after Rows has sorted, so the first item stays on top wherever its text would
        // sort. The pointer is tested, not the text, so "" is inserted as well.
        if (c.first)
            expected.insert(expected.begin(), {0, QString::fromUtf8(c.first)});
        EXPECT_TRUE(Items(*box).empty()) << "filled only when bound";
        // The cast is not checked at run time, so each box added to the cases must derive from
        // CBoundComboBox. Binding is what fills the list.
        static_cast<CBoundComboBox*>(box)->Subclass();
        EXPECT_EQ(Items(*box), expected);
    }
    // The Slovak order is visible in the generated titles and functions.
    CFunkciaBox functions(&m_host);
    functions.Subclass();
    EXPECT_EQ(functions.count(), 0) << "the functions fill only when asked";
    functions.Fill();
    const auto texts = Items(functions);
    // Gives the place in the list as an iterator, so EXPECT_LT compares positions. A text that is
    // not there gives end(), which lies behind every entry.
    const auto find = [&texts](const char* t) {
        return std::find_if(texts.begin(), texts.end(),
                            [t](const Item& i) { return i.text == QString::fromUtf8(t); });
    };
    // In Slovak order č follows c and comes before d, so "člen" precedes "ekonóm". By character
    // code č would come after every plain Latin letter and this would fail.
    EXPECT_LT(find("člen predstavenstva"), find("ekonóm"));
    EXPECT_LT(find("hlavný účtovník"), find("konateľ"));

    // This box takes the table's name and puts no item of its own first, so its list equals the
    // sorted rows exactly.
    CTableComboBox kinds(QStringLiteral("Udalost_Typ"), &m_host);
    EXPECT_EQ(kinds.Fill(), -1) << "no window yet";
    kinds.Subclass();
    EXPECT_EQ(Items(kinds), Rows("SELECT ID, Nazov FROM Udalost_Typ", true));
    CTableComboBox categories(QStringLiteral("Kategoria"), &m_host);
    categories.Subclass();
    EXPECT_EQ(Items(categories), Rows("SELECT ID, Nazov FROM Kategoria", true));
}

TEST_F(LookupBoxes, ABoxKeepsTheOwnersIdAndHandsBackTheChoice)
{
    // A database box: preselected before binding, a missing ID keeps m_nID.
    const long eur = Scalar("SELECT ID FROM Mena WHERE Nazov = 'EUR'").toInt();
    CMenaBox mena(&m_host);
    // Chosen while the list is still empty: the ID is kept, and the fill done by Subclass selects
    // its row.
    mena.SelectID(eur);
    mena.Subclass();
    EXPECT_EQ(mena.currentText(), QStringLiteral("EUR"));
    EXPECT_EQ(mena.m_strText, QStringLiteral("EUR"));
    // The box offers currencies whose Platnost_do is NULL, so setting any value there takes EUR
    // out of the next fill.
    Exec("UPDATE Mena SET Platnost_do = 40000 WHERE ID = ?", {qlonglong(eur)});
    // The refill finds no item for the kept ID. It selects nothing but leaves m_nID alone, so
    // reloading a list does not change the owner's currency.
    mena.Fill();
    EXPECT_EQ(mena.currentIndex(), -1) << "an expired currency is not offered";
    EXPECT_EQ(mena.m_nID, eur) << "yet the owner's value stays";
    // ID 0 acts in two ways in this box: SelectID(0) clears the selection, while the Fill below
    // looks for the item with ID 0 and lands on "SK".
    mena.SelectID(0);
    EXPECT_EQ(mena.currentIndex(), -1) << "0 clears the selection";
    mena.Fill();
    EXPECT_EQ(mena.currentText(), QStringLiteral("SK")) << "the home currency is ID 0";
    // An index past the end selects nothing and, unlike the refill above, also resets the ID to 0
    // and the text to empty.
    EXPECT_EQ(mena.SetCurSel(99), -1);
    EXPECT_EQ((std::pair{mena.m_nID, mena.m_strText}), (std::pair{0L, QString()}));

    // A box without an empty item: ID 0 clears the selection.
    CSpisyDruhBox druh(false, &m_host);
    druh.Subclass();
    // Already bound, so the selection takes effect at once and no further fill is needed.
    druh.SelectID(2);
    EXPECT_EQ(druh.currentText(), QStringLiteral("Sporová agenda"));
    druh.SelectID(0);
    EXPECT_EQ(druh.currentIndex(), -1);
    EXPECT_TRUE(druh.m_strText.isEmpty());

    // The relations follow the agenda.
    CKlientVztahBox vztah(&m_host);
    // Called before binding, Refill keeps the agenda for the fill that Subclass does. Without it
    // the box would list the relations of ID_Druh = 0, as in the first test.
    vztah.Refill(2);
    vztah.Subclass();
    EXPECT_EQ(Items(vztah), (std::vector<Item>{{1, "Navrhovateľ"}, {2, "Odporca"}}));

    // Simple boxes: the choice made on the control reaches m_nID when the dialog finishes.
    CTitulBox titul(&m_host);
    COdbornostBox odbornost(&m_host);
    // Set directly, as an owner would before binding; Subclass then selects the matching title.
    titul.m_nID = Scalar("SELECT ID FROM Titul WHERE Nazov = 'Mgr.'").toInt();
    titul.Subclass();
    // Nothing was chosen for this box, and binding selects no item, not even the empty one that
    // heads its list.
    odbornost.Subclass();
    EXPECT_EQ(titul.currentText(), QStringLiteral("Mgr."));
    EXPECT_EQ(odbornost.currentIndex(), -1) << "no item selected in this box";
    titul.setCurrentIndex(0);
    // open() returns at once, so the test can go on and finish the dialog itself. Even reject()
    // carries the choice over: m_nID goes from the ID of "Mgr." to 0.
    m_host.open();
    m_host.reject();
    EXPECT_EQ(titul.m_nID, 0) << "the empty item";
    EXPECT_EQ(odbornost.m_nID, 0) << "nothing chosen";

    CUdalostTypBox typ(&m_host);
    // Put in by hand to show that Subclass clears what the control held, while the types come only
    // with Fill.
    typ.addItem("stale");
    typ.Subclass();
    EXPECT_EQ(typ.count(), 0) << "binding only empties it";
    typ.Fill();
    EXPECT_EQ(typ.count(), 5);

    // Fixed choices.
    CComboBoxTx years(&m_host);
    years.Subclass();
    years.AddItem(0, QString());
    years.AddItem(2025, "2025");
    // Selects by ID, not by position: 2025 stands at index 1.
    years.SelectID(2025);
    EXPECT_EQ(years.m_strText, QStringLiteral("2025"));
}

TEST_F(LookupBoxes, TheVatBoxGivesTheRowAndTheRateAsStored)
{
    // Empties the table so that the two rows inserted next are the whole list.
    Exec("DELETE FROM DPH");
    // The two blanks at the end are deliberate: the box must show "Základná" without them.
    const long base = Insert("INSERT INTO DPH (Nazov, Sadzba) VALUES ('Základná  ', 20)");
    const long odd = Insert("INSERT INTO DPH (Nazov, Sadzba) VALUES ('Zvláštna', 20.5)");
    CDphBox box(&m_host);
    // False because there is no list to search yet. The rate is remembered, and the fill in
    // Subclass selects the row with 20.5.
    EXPECT_FALSE(box.SelectRate(20.5)) << "kept for the fill";
    box.Subclass();
    EXPECT_EQ(Items(box), (std::vector<Item>{{0, ""}, {base, "Základná"}, {odd, "Zvláštna"}}));
    EXPECT_EQ(box.m_nID, odd);
    EXPECT_DOUBLE_EQ(box.GetRate(), 20.5);
    EXPECT_TRUE(box.SelectRate(20));
    EXPECT_EQ(box.m_nID, base);
    // No row has 19, so the selection is cleared, yet GetRate still returns 19 and not the 20
    // chosen before.
    EXPECT_FALSE(box.SelectRate(19));
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_DOUBLE_EQ(box.GetRate(), 19) << "a rate no row has is still the owner's";
    // Neither row has the rate 0; it is matched by the empty first item, at index 0.
    EXPECT_TRUE(box.SelectRate(0));
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(LookupBoxes, AnUnreadableTableIsReportedAndTheListStays)
{
    CDphBox dph(&m_host);
    dph.Subclass();
    // Taken while the table still exists; the failed fill must leave this many items.
    const int before = dph.count();
    CFormaBox forma(&m_host);
    forma.Subclass();
    // Dropped only after both boxes were bound and filled, so it is the second fill that cannot
    // read the tables.
    Exec("DROP TABLE DPH");
    Exec("DROP TABLE Forma");
    CScriptedMessages msgs;
    // Scripted before the fills that raise them and in the same order, first DPH, then Forma. The
    // two boxes word the error differently.
    msgs.Expect("Chyba v tabuľke \"DPH\": ");
    msgs.Expect("Popis: Problém s otvorením tabuľky \"Forma\".");
    dph.Fill();
    forma.Fill();
    EXPECT_EQ(dph.count(), before);
    // The first message is that of the DPH box, which is filled first; it must also name its
    // source.
    EXPECT_TRUE(msgs.Shown().front().text.contains("Súbor: (DphBox / "))
        << msgs.Shown().front().text.toStdString();
}

namespace {

// A letter typed into a closed lookup box picks the first entry that begins
// with it, whatever its case, accented letters too.
TEST_F(LookupBoxes, ALetterTypedChoosesTheFirstEntryBeginningWithIt)
{
    CFunkciaBox functions(&m_host);
    functions.Subclass();
    functions.Fill();
    const auto typed = [&functions](const QString& keys) {
        // Each letter a search of its own, as after a pause.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // Starts each search from the same entry, so the result does not depend on the letter
        // before.
        functions.setCurrentIndex(0);
        // As a keyboard sends it, an accented letter too.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, keys);
        // Delivered synchronously, so the new choice can be read on the next line. The key code is
        // unknown, so the box has to go by the event's text.
        QApplication::sendEvent(&functions, &press);
        return functions.currentText();
    };
    // Works out the expected entry by a plain scan from the top. Case is ignored but accents
    // count, so "č" does not match an entry beginning with "c".
    const auto first = [&functions](const QString& start) {
        for (int i = 0; i < functions.count(); ++i)
            if (functions.itemText(i).startsWith(start, Qt::CaseInsensitive))
                return functions.itemText(i);
        return QString();
    };
    for (const QString& letter : {QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("č")}) {
        SCOPED_TRACE(letter.toStdString());
        // Without this check, a letter that begins no entry would compare against an empty text.
        ASSERT_FALSE(first(letter).isEmpty());
        EXPECT_EQ(typed(letter), first(letter));
    }
}

} // namespace
