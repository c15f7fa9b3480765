// The client and contact lists over a real data file: the WHERE of bar values
// and search states, the cell texts, the Slovak order and the quick search.
#include "tests/clients/ClientListFixture.h"

namespace {

using ClientList = ClientListFixture;

enum class Search
{
    None,
    StoredOff,
    On
};

struct WhereCase
{
    const char* what;
    std::vector<int> bar;
    int shown;
    Search search;
    const char* stored;
    const char* where;
    std::vector<long> ids;
};

// Builds the list on the stored search, switches it on when the case says so,
// and compares the WHERE and the listed IDs.
template <class TView>
void CheckWhere(ClientListFixture& f, CTessaroDoc& doc, std::vector<int>& values, int& shown, QString& stored,
                const WhereCase& c)
{
    (void)f;
    values = c.bar;
    shown = c.shown;
    stored = QString::fromUtf8(c.stored);
    auto view = std::make_unique<TView>(doc);
    view->OnInitialUpdate();
    EXPECT_EQ(view->IsSearchDefined(), c.search != Search::None) << c.what;
    if (c.search == Search::On)
        view->ToggleFilter();
    EXPECT_EQ(view->IsSearchApplied(), c.search == Search::On) << c.what;
    EXPECT_EQ(view->m_query.m_strWhere, view->WithoutNewRows(QString::fromUtf8(c.where))) << c.what;
    EXPECT_EQ(ClientListFixture::Ids(*view), c.ids) << c.what;
}

TEST_F(ClientList, PartnerBarAndSearchStatesGiveTheWhereAndRows)
{
    const char* kosice = "Partner.Mesto = 'Košice'";
    const char* either = "(Partner.Mesto = 'Košice') OR (Partner.Mesto = 'Žilina')";
    const WhereCase cases[] = {
        {"nothing", {0, 0, 0, 0, 0}, 1, Search::None, "", "", {3, 4, 5, 2, 1}},
        {"client of a case file",
         {1, 0, 0, 0, 0},
         1,
         Search::None,
         "",
         " ((Spisy2Klient.Klient = True And Spisy2Klient.Typ = 1) ) ",
         {3}},
        {"hidden bar adds nothing", {1, 501, 501, 501, 501}, 0, Search::None, "", "", {3, 4, 5, 2, 1}},
        {"stored but off",
         {0, 501, 0, 0, 0},
         1,
         Search::StoredOff,
         kosice,
         " (Partner.ID_Autor = 501 ) ",
         {3, 1}},
        {"on with form and focus",
         {0, 0, 501, 501, 0},
         1,
         Search::On,
         "Partner.Mesto = 'Žilina'",
         "(Partner.Mesto = 'Žilina') AND  (Partner.ID_Forma = 501  AND Partner.ID IN (SELECT "
         "Zameranie.ID_Partner "
         "FROM Zameranie WHERE Zameranie.ID_ZamCis = 501) ) ",
         {3}},
        {"on without bar", {0, 0, 0, 0, 0}, 1, Search::On, kosice, "Partner.Mesto = 'Košice'", {2}},
        // Without its own parentheses the relation would bind to Žilina only and Košice would stay.
        {"mode 1 with the relation",
         {0, 0, 0, 0, 501},
         1,
         Search::On,
         either,
         "((Partner.Mesto = 'Košice') OR (Partner.Mesto = 'Žilina')) AND  (Partner.ID IN (SELECT "
         "Vztah.ID_Partner FROM Vztah WHERE Vztah.ID_VztahCis = 501) ) ",
         {3}},
        {"mode 1 alone", {0, 0, 0, 0, 0}, 1, Search::On, either, either, {3, 2}},
    };
    for (const WhereCase& c : cases)
        CheckWhere<CPartnerView>(*this, *m_doc, m_doc->ListFilter(ViewKind::Partner).barValues,
                                 m_doc->Layout(ListGroup::Partner).filterShown,
                                 m_doc->ListFilter(ViewKind::Partner).search, c);
}

TEST_F(ClientList, KontaktBarAndSearchStatesGiveTheWhereAndRows)
{
    const char* either = "(Kontakt.Mesto = 'Trnava') OR (Kontakt.Mesto = 'Senica')";
    const WhereCase cases[] = {
        {"nothing", {0, 0, 0, 0, 0}, 1, Search::None, "", "", {13, 11, 12}},
        {"client of a case file",
         {1, 0, 0, 0, 0},
         1,
         Search::None,
         "",
         " ((Spisy2Klient.Klient = True And Spisy2Klient.Typ = 2) ) ",
         {13}},
        // Values: client, author, contact kind, specialisation, trait; the words in the list's order.
        {"all three attributes",
         {0, 501, 501, 501, 0},
         1,
         Search::None,
         "",
         " (Kontakt.ID_Autor = 501  AND Kontakt.ID IN (SELECT Odbornost.ID_Kontakt FROM Odbornost WHERE "
         "Odbornost.ID_OdborCis = 501)  AND Kontakt.ID IN (SELECT Styky.ID_Kontakt FROM Styky WHERE "
         "Styky.ID_StykyCis = 501) ) ",
         {11}},
        {"hidden bar adds nothing", {1, 501, 501, 501, 501}, 0, Search::None, "", "", {13, 11, 12}},
        {"stored but off",
         {0, 0, 0, 0, 501},
         1,
         Search::StoredOff,
         either,
         " (Kontakt.ID IN (SELECT Zvlastnosti_kontaktu.ID_Kontakt FROM Zvlastnosti_kontaktu WHERE "
         "Zvlastnosti_kontaktu.ID_ZvlKonCis = 501) ) ",
         {13}},
        {"mode 1 with the contact kind",
         {0, 0, 501, 0, 0},
         1,
         Search::On,
         either,
         "((Kontakt.Mesto = 'Trnava') OR (Kontakt.Mesto = 'Senica')) AND  (Kontakt.ID IN (SELECT "
         "Styky.ID_Kontakt FROM Styky WHERE Styky.ID_StykyCis = 501) ) ",
         {13, 11}},
        {"mode 1 with the client flag",
         {1, 0, 0, 0, 0},
         1,
         Search::On,
         either,
         "((Kontakt.Mesto = 'Trnava') OR (Kontakt.Mesto = 'Senica')) AND  ((Spisy2Klient.Klient = True And "
         "Spisy2Klient.Typ = 2) ) ",
         {13}},
    };
    for (const WhereCase& c : cases)
        CheckWhere<CKontaktView>(*this, *m_doc, m_doc->ListFilter(ViewKind::Kontakt).barValues,
                                 m_doc->Layout(ListGroup::Kontakt).filterShown,
                                 m_doc->ListFilter(ViewKind::Kontakt).search, c);
}

TEST_F(ClientList, PartnerCellsOrderAndCount)
{
    ShowAll(m_doc->Layout(ListGroup::Partner).columns, 0);
    auto view = Build<CPartnerView>();
    ASSERT_EQ(view->GetItemCount(), 5);
    EXPECT_EQ(view->CountText(), QStringLiteral("Počet položiek : 5/5"));
    // Rows: Čierny (3), Hruška (4), Chrobák (5), Novak (2), Novák (1); columns as the fields.
    const QStringList novak = {"Novák s.r.o.", "",         "",      "",           "",
                               "Kováč Ján",    "Hlavná 1", "",      "Bratislava", "Malý Peter Ing.",
                               "02/111",       "0905 111", "fax 1", "ústredňa 1", "a@b.sk"};
    for (int col = 0; col < 15; ++col)
        EXPECT_EQ(view->GetItemText(4, col), novak[col]) << col;
    // No form: the name alone; an author without first name; a contact with a
    // title but no first name shows neither.
    EXPECT_EQ(view->GetItemText(3, 0), QStringLiteral("Novak"));
    EXPECT_EQ(view->GetItemText(3, 5), QStringLiteral("Hudec"));
    EXPECT_EQ(view->GetItemText(3, 9), QStringLiteral("Veľký"));
    EXPECT_EQ(view->GetItemText(1, 8), QString()); // NULL town
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << view->GetItemText(i, 0);
    EXPECT_EQ(names, QStringList({"Čierny s.r.o.", "Hruška", "Chrobák", "Novak", "Novák s.r.o."}));

    // The quick search: "č" finds Čierny, "ch" is its own letter, "NOVÁK" is not Novak.
    const struct
    {
        const char* text;
        int row;
    } quick[] = {{"č", 0}, {"ch", 2}, {"NOVÁK", 4}, {"novak", 3}, {"x", 3}};
    for (const auto& q : quick) {
        view->FindByPrefix(QString::fromUtf8(q.text));
        EXPECT_EQ(view->GetFirstSelectedItem(), q.row) << q.text;
    }

    // Sorting by the town descending puts the NULL town last.
    m_doc->Layout(ListGroup::Partner).columns[0].flag = 0;
    m_doc->Layout(ListGroup::Partner).columns[8].flag = 2;
    auto byTown = Build<CPartnerView>();
    EXPECT_EQ(byTown->m_query.m_strOrderBy, QStringLiteral("First(Partner.Mesto) DESC "));
    EXPECT_EQ(Ids(*byTown), (std::vector<long>{3, 5, 2, 1, 4}));
}

TEST_F(ClientList, KontaktCells)
{
    ShowAll(m_doc->Layout(ListGroup::Kontakt).columns, 0);
    auto view = Build<CKontaktView>();
    ASSERT_EQ(Ids(*view), (std::vector<long>{13, 11, 12}));
    EXPECT_EQ(view->CountText(), QStringLiteral("Počet položiek : 3/3"));
    const QStringList maly = {"Malý",     "Peter",  "Ing.",         "Kováč Ján", "Pán",        "", "Trnava",
                              "",         "033/1",  "Novák s.r.o.", "Hlavná 1",  "Bratislava", "", "02/111",
                              "0905 111", "0907 3", "fax 1",        "",          "ústredňa 1", "", "p@m.sk"};
    for (int col = 0; col < 21; ++col)
        EXPECT_EQ(view->GetItemText(1, col), maly[col]) << col;
    // Trailing blanks go; an employer without a form is its name alone; no employer is empty.
    EXPECT_EQ(view->GetItemText(2, 0), QStringLiteral("Veľký"));
    EXPECT_EQ(view->GetItemText(2, 9), QStringLiteral("Novak"));
    EXPECT_EQ(view->GetItemText(2, 3), QStringLiteral("Hudec"));
    EXPECT_EQ(view->GetItemText(0, 9), QString());
}

} // namespace
