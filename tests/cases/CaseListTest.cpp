// The case lists over a real data file: the WHERE of kind, bar and search,
// the rows and the count, the cell texts, sorting, hint 1, the error box.
#include "core/NewRows.h"
#include "platform/db/RowLock.h"
#include "tests/cases/CaseListFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <array>

namespace {

using CaseList = CaseListFixture;

using BarValues = std::vector<int>;

// Keeps one row per case: of a case's party rows only the one flagged as client passes, and a case
// without parties passes through Is Null. Case 1 has three party rows and only Alfa's is flagged,
// so it is listed once; case 4 has none and is still listed.
const char* const kRule = "(Spisy2Klient.Klient Is Null OR Spisy2Klient.Klient = True)";

// Builds the stored record of the bar with both dates off: the 2 that opens each group of four
// leaves that bound out, and an ID of 0 leaves its condition out. Bar(501, 0, 0) gives {2,0,0,0,
// 2,0,0,0, 501,0,0}, so only the author is restricted.
BarValues Bar(int autor, int vybavuje, int druh)
{
    return {2, 0, 0, 0, 2, 0, 0, 0, autor, vybavuje, druh};
}

// From and to dates as day, month, year; 0 leaves the bound out.
BarValues Dates(int d1, int m1, int y1, int d2, int m2, int y2)
{
    // The day decides whether a bound counts. Dates(1, 1, 2005, 0, 0, 0) gives {0,1,1,2005,
    // 2,0,0,0, 0,0,0}: a from-date, no to-date, and none of the three IDs.
    return {d1 ? 0 : 2, d1, m1, y1, d2 ? 0 : 2, d2, m2, y2, 0, 0, 0};
}

// Returns the document's own record by reference, so assigning to it changes what the next list of
// that kind starts from.
std::vector<int>& BarOf(CTessaroDoc& doc, int kind)
{
    return doc.ListFilter(kind).barValues;
}

QString& SearchOf(CTessaroDoc& doc, int kind)
{
    return doc.ListFilter(kind).search;
}

// One row of the table: the stored state a list is built from and what it must then show.
struct WhereCase
{
    const char* what;
    int kind;
    BarValues bar;
    int shown;          // the case filter bar's flag
    const char* search; // stored; switched on when `on`
    bool on;
    // The text before WithoutNewRows is applied to it; its double and leading blanks are compared
    // too.
    QString where;
    // In list order, with an ID repeated when several party rows of the case match.
    std::vector<long> ids;
    // The rows listed, then the number for the kind without bar and search: "0/1" means one civil
    // case is there and author 501 has none.
    const char* count;
};

TEST_F(CaseList, KindBarAndSearchGiveTheWhereRowsAndCount)
{
    const QString rule = QString::fromLatin1(kRule);
    // Matches Ďurica and Čierny in case 1, Hruška in 2, Chrobák in 3 and Čierny in 5, hence {1, 1,
    // 2, 3, 5}. The client rule is absent from the expected WHERE; with it only cases 3 and 5
    // would be left, as the clients Alfa and Cibuľa have no "r".
    const char* party =
        "(((Typ = 1 AND Partner.Nazov LIKE '%r%') OR (Typ = 2 AND Kontakt.Priezvisko LIKE '%r%')) )";
    const char* mode1 = "(Spisy.ID = 1) OR (Spisy.ID = 2)";
    const BarValues none = Bar(0, 0, 0);
    // The parts come in a fixed order joined by AND: search in parentheses, bar, agenda, client
    // rule. The default order puts case 4 first because its year is NULL, then goes by year and
    // number: 1/2004, 2/2004, 1/2005, 2/2005. Date literals have the month first, and the to-date
    // runs to 23:59:59, so 1 March 2004 takes in both 10:30 and 15:45.
    const WhereCase cases[] = {
        {"all case files, one row each", ViewKind::Spisy, none, 1, "", false, rule, {4, 1, 2, 3, 5}, "5/5"},
        {"criminal", ViewKind::Trestne, none, 1, "", false, "Spisy.ID_Druh = 1 AND " + rule, {1, 5}, "2/2"},
        {"civil: the second number is the agenda's whatever the bar",
         ViewKind::Sporove,
         Bar(501, 0, 0),
         1,
         "",
         false,
         " (Spisy.ID_Autor = 501 )  AND Spisy.ID_Druh = 2 AND " + rule,
         {},
         "0/1"},
        {"citizens", ViewKind::NesporObcan, none, 1, "", false, "Spisy.ID_Druh = 4 AND " + rule, {4}, "1/1"},
        {"author and handler",
         ViewKind::Spisy,
         Bar(501, 501, 0),
         1,
         "",
         false,
         " (Spisy.ID_Autor = 501  AND Spisy.ID_Vybavuje = 501 )  AND " + rule,
         {1},
         "1/5"},
        {"criminal with another agenda in the bar",
         ViewKind::Trestne,
         Bar(0, 0, 2),
         1,
         "",
         false,
         " (Spisy.ID_Druh = 2 )  AND Spisy.ID_Druh = 1 AND " + rule,
         {},
         "0/2"},
        {"the bar switched off ignores its record",
         ViewKind::Spisy,
         Bar(501, 501, 2),
         0,
         "",
         false,
         rule,
         {4, 1, 2, 3, 5},
         "5/5"},
        {"a one-day range takes the cases of the whole day",
         ViewKind::Spisy,
         Dates(1, 3, 2004, 1, 3, 2004),
         1,
         "",
         false,
         " (Spisy.Prevzate >= #3/1/2004#  AND Spisy.Prevzate <= #3/1/2004 23:59:59# )  AND " + rule,
         {1, 2},
         "2/5"},
        {"a case taken over at 0:00 of the day is inside",
         ViewKind::Spisy,
         Dates(10, 1, 2005, 10, 1, 2005),
         1,
         "",
         false,
         " (Spisy.Prevzate >= #1/10/2005#  AND Spisy.Prevzate <= #1/10/2005 23:59:59# )  AND " + rule,
         {3},
         "1/5"},
        {"from-date only",
         ViewKind::Spisy,
         Dates(1, 1, 2005, 0, 0, 0),
         1,
         "",
         false,
         " (Spisy.Prevzate >= #1/1/2005# )  AND " + rule,
         {3, 5},
         "2/5"},
        {"search stored but off",
         ViewKind::Spisy,
         none,
         1,
         "Spisy.Vec LIKE '%ra%'",
         false,
         rule,
         {4, 1, 2, 3, 5},
         "5/5"},
        {"search on, its trailing blanks cut",
         ViewKind::Spisy,
         none,
         1,
         "Spisy.Vec LIKE '%ra%'   ",
         true,
         "(Spisy.Vec LIKE '%ra%') AND " + rule,
         {2},
         "1/5"},
        // Unparenthesised, case 1 of the first term would escape the agenda and the client rule.
        {"a merged search stays within the agenda and the client rule",
         ViewKind::Trestne,
         none,
         1,
         mode1,
         true,
         QStringLiteral("((Spisy.ID = 1) OR (Spisy.ID = 2)) AND Spisy.ID_Druh = 1 AND ") + rule,
         {1},
         "1/2"},
        {"a merged search with the bar",
         ViewKind::Spisy,
         Bar(502, 0, 0),
         1,
         mode1,
         true,
         QStringLiteral("((Spisy.ID = 1) OR (Spisy.ID = 2)) AND  (Spisy.ID_Autor = 502 )  AND ") + rule,
         {2},
         "1/5"},
        {"a search on party names lists each matching party",
         ViewKind::Spisy,
         none,
         1,
         party,
         true,
         QString::fromUtf8(party),
         {1, 1, 2, 3, 5},
         "5/5"},
        {"a chosen party within the agenda",
         ViewKind::Trestne,
         none,
         1,
         "(Spisy2Klient.ID_Klient = 2 AND Typ = 1 )",
         true,
         "((Spisy2Klient.ID_Klient = 2 AND Typ = 1 )) AND Spisy.ID_Druh = 1",
         {1, 5},
         "2/2"},
    };
    for (const WhereCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Bar, flag and search go into the document before Build, since the new list takes them
        // from there.
        BarOf(*m_doc, c.kind) = c.bar;
        m_doc->Layout(ListGroup::Spisy).filterShown = c.shown;
        SearchOf(*m_doc, c.kind) = QString::fromUtf8(c.search);
        auto view = Build(c.kind);
        // A stored search counts as defined even while it is off; a new list starts with it off,
        // so the cases that want it on toggle it once.
        EXPECT_EQ(view->IsSearchDefined(), *c.search != 0);
        if (c.on)
            view->ToggleFilter();
        EXPECT_EQ(view->IsSearchApplied(), c.on);
        // The expected text goes through the view's own WithoutNewRows, so the table need not
        // repeat the condition on unsaved new records.
        EXPECT_EQ(view->m_query.m_strWhere, view->WithoutNewRows(c.where));
        EXPECT_EQ(Ids(*view), c.ids);
        EXPECT_EQ(view->CountText(), QStringLiteral("Počet položiek : ") + QString::fromLatin1(c.count));
        EXPECT_EQ(m_doc->ListHasItems(c.kind), !c.ids.empty());
        // The document outlives each list, so what this case stored for its kind is taken back
        // before the next one.
        BarOf(*m_doc, c.kind) = none;
        SearchOf(*m_doc, c.kind).clear();
    }
}

TEST_F(CaseList, CellTexts)
{
    // Has to come before Build, which creates the list from the column layout. It also clears the
    // sort marks, so the default order checked below applies.
    ShowAllColumns();
    auto view = Build(ViewKind::Spisy);
    EXPECT_EQ(view->m_query.m_strOrderBy, QStringLiteral("Spisy.Rok, Spisy.Cislo"));
    // Fatal on a mismatch, because the loop below reads rows 0 to 4 by position.
    ASSERT_EQ(Ids(*view), (std::vector<long>{4, 1, 2, 3, 5}));
    const QStringList rows[] = {
        // No parties and no number: empty party columns, 0 for the NULL number and year.
        {"0/0", "Nesporová agenda - občania", "", "", "", "", "", ""},
        // The client is a Partner row although a contact person has its ID;
        // the further party is a contact person with a title.
        {"T1/2004", "Trestné veci", "01.03.2004 10:30", "", "Krádež", "T/1", "Ďurica Eva Ing., Nitra",
         "Alfa s.r.o., Bratislava, Hlavná 1"},
        // A contact person as the client: NULL parts go with their separators, trailing blanks too.
        {"2-S/2004", "Sporová agenda", "01.03.2004 15:45", "30.06.2004 12:00", "Náhrada škody", "", "Hruška",
         "Cibuľa"},
        {"1/2005", "Nesporová obchodná agenda", "10.01.2005 00:00", "", "Zmluva", "N/3", "",
         "Chrobák, Nitra"},
        {"2/2005", "Trestné veci", "01.02.2005 08:00", "", "Podvod", "", "", "Čierny, Dlhá 2"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(view->GetItemText(r, c), rows[r][c]) << r << "/" << c;
}

struct SortCase
{
    int col;
    const char* orderBy; // ascending
    // The displayed texts, which can differ from the sort key: columns 6 and 7 sort by name but
    // also show title, form and address.
    QStringList texts;   // the column's texts, ascending
};

TEST_F(CaseList, EachColumnSortsBothWays)
{
    ShowAllColumns();
    auto view = Build(ViewKind::Spisy);
    // Empty values come first when ascending: only case 2 is closed, so column 3 has four empty
    // texts ahead of its date.
    const SortCase cases[] = {
        {0, "Spisy.Rok ASC , Spisy.Cislo ASC ", {"0/0", "T1/2004", "2-S/2004", "1/2005", "2/2005"}},
        {1,
         "Spisy_druh.Nazov ASC ",
         {"Nesporová agenda - občania", "Nesporová obchodná agenda", "Sporová agenda", "Trestné veci",
          "Trestné veci"}},
        {2,
         "Spisy.Prevzate ASC ",
         {"", "01.03.2004 10:30", "01.03.2004 15:45", "10.01.2005 00:00", "01.02.2005 08:00"}},
        {3, "Spisy.Ukoncene ASC ", {"", "", "", "", "30.06.2004 12:00"}},
        {4, "Spisy.Vec ASC ", {"", "Krádež", "Náhrada škody", "Podvod", "Zmluva"}},
        {5, "Spisy.Znacka ASC ", {"", "", "", "N/3", "T/1"}},
        // Slovak order: Ď after D, before H.
        {6,
         "iif(Spis2Klient2.FirstOfTyp = 1, Partner2.Nazov, Kontakt2.Priezvisko+iif(Kontakt2.Meno Is Null, "
         "'', "
         "Kontakt2.Meno)) ASC ",
         {"", "", "", "Ďurica Eva Ing., Nitra", "Hruška"}},
        // Slovak order: c, č, h, ch.
        {7,
         "iif(Spisy2Klient.Typ = 1, Partner.Nazov, Kontakt.Priezvisko+iif(Kontakt.Meno Is Null, '', "
         "Kontakt.Meno)) ASC ",
         {"", "Alfa s.r.o., Bratislava, Hlavná 1", "Cibuľa", "Čierny, Dlhá 2", "Chrobák, Nitra"}},
    };
    // Reads the column from the list as shown, so the check covers the order of the rows and not
    // only the ORDER BY text.
    const auto column = [&view](int col) {
        QStringList texts;
        for (int r = 0; r < view->GetItemCount(); ++r)
            texts << view->GetItemText(r, col);
        return texts;
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.col);
        // The signal stands for a click on the header. The first click on a column sorts ascending
        // and stores flag 1; the second reverses it and stores 2.
        emit view->ColumnClick(c.col);
        EXPECT_EQ(view->m_query.m_strOrderBy, QString::fromUtf8(c.orderBy));
        EXPECT_EQ(column(c.col), c.texts);
        EXPECT_EQ(m_doc->Layout(ListGroup::Spisy).columns[static_cast<size_t>(c.col)].flag, 1);

        emit view->ColumnClick(c.col);
        // Replaces every " ASC ", so column 0 turns both its parts: "Spisy.Rok DESC , Spisy.Cislo
        // DESC ".
        QString desc =
            QString::fromUtf8(c.orderBy).replace(QStringLiteral(" ASC "), QStringLiteral(" DESC "));
        EXPECT_EQ(view->m_query.m_strOrderBy, desc);
        // Plain reversal is valid despite ties, because tied rows show equal texts, such as the
        // two "Trestné veci".
        QStringList reversed(c.texts.rbegin(), c.texts.rend());
        EXPECT_EQ(column(c.col), reversed);
        EXPECT_EQ(view->GetSortColumn(), c.col);
        EXPECT_FALSE(view->IsSortAscending());
        // Only one column may carry a mark: sorting by a new column has to clear the one left by
        // the previous pass.
        for (int other = 0; other < 8; ++other)
            EXPECT_EQ(m_doc->Layout(ListGroup::Spisy).columns[static_cast<size_t>(other)].flag,
                      other == c.col ? 2 : 0);
        EXPECT_EQ(view->GetFirstSelectedItem(), 0);
    }

    // The next list starts with the kept mark; the number carries its direction twice.
    m_doc->Layout(ListGroup::Spisy).columns[7].flag = 0;
    // The layout belongs to the group, not to one kind, so a mark set here reaches the criminal
    // list. Column 7 still had its flag from the last pass and is cleared first, leaving one mark.
    m_doc->Layout(ListGroup::Spisy).columns[0].flag = 2;
    auto next = Build(ViewKind::Trestne);
    EXPECT_EQ(next->m_query.m_strOrderBy, QStringLiteral("Spisy.Rok DESC , Spisy.Cislo DESC "));
    EXPECT_EQ(Ids(*next), (std::vector<long>{5, 1}));
}

TEST_F(CaseList, AddedSelectsTheLastRowAndFoundSetsUseTheCaseId)
{
    auto view = Build(ViewKind::Spisy);
    // The context names case 1 while the added case is 6, so the selection checked below can't
    // have come from the context.
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 1;
    Exec(QStringLiteral("INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (6, 3, 2005, 2)"));
    view->ApplyUpdateHint(UpdateHint::Added);
    EXPECT_EQ(Ids(*view), (std::vector<long>{4, 1, 2, 3, 5, 6}));
    EXPECT_EQ(view->GetFirstSelectedItem(), 5);
    EXPECT_EQ(view->GetSelectedCount(), 1);

    // An empty list selects nothing.
    m_doc->ListFilter(ViewKind::Trestne).barValues = Bar(0, 0, 3);
    // The bar asks for agenda 3 and the kind for agenda 1; no case has both, so the list is empty.
    auto empty = Build(ViewKind::Trestne);
    empty->ApplyUpdateHint(UpdateHint::Added);
    EXPECT_EQ(empty->GetItemCount(), 0);
    EXPECT_EQ(empty->GetFirstSelectedItem(), -1);
    m_doc->m_nViewKind = ViewKind::Spisy; // back to the first list

    // The found set names Spisy.ID; switched on it lists the added cases.
    view->SetItemState(-1, 0, LVIS_SELECTED);
    // Rows 1 and 2 are cases 1 and 2, since case 4 is in row 0. The call with -1 before it clears
    // the selection of all rows, which still had the added case.
    view->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    view->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    view->OnAddToFound();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Spisy).search, QStringLiteral(" (Spisy.ID IN (1, 2)) "));
    view->ToggleFilter();
    EXPECT_EQ(Ids(*view), (std::vector<long>{1, 2}));
    view->SetItemState(-1, 0, LVIS_SELECTED);
    SelectListItem(*view, 0);
    // The search is on at this point, so the exclusion shows at once: row 0 is case 1, and only
    // case 2 remains.
    view->OnExcludeFromFound();
    EXPECT_EQ(Ids(*view), (std::vector<long>{2}));
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Spisy).search,
              QStringLiteral("( (Spisy.ID IN (1, 2)) ) AND  (Spisy.ID <> 1) "));
}

TEST_F(CaseList, CasesOfNewDialogsNeverSavedAreNotListed)
{
    // Case 3 from a program that died with its dialog open, case 5 from a
    // dialog open on another workstation (its mark held).
    Exec(QStringLiteral(
        "INSERT INTO Nove_zaznamy (ID, Tabulka, ID_Zaznam) VALUES (1, 'Spisy', 3), (2, 'Spisy', 5),"
        " (3, 'Faktura', 1)"));
    CRowLock held;
    // Holds the mark with ID 2, which belongs to case 5, until the test ends. A case is left out
    // whether its mark is held or abandoned; the third mark has record ID 1 but another table, so
    // case 1 stays listed.
    held.Lock(DataFile(), CNewRow::Table(), 2);
    auto view = Build(ViewKind::Spisy);
    EXPECT_EQ(Ids(*view), (std::vector<long>{4, 1, 2}));
    // The unsaved cases are missing from the second number as well, so the pane doesn't hint at
    // rows that can't be seen.
    EXPECT_EQ(view->CountText(), QStringLiteral("Počet položiek : 3/3")) << "the records there are";
    // With a search applied too.
    m_doc->ListFilter(ViewKind::Spisy).search = QStringLiteral("Spisy.ID > 1");
    auto searched = Build(ViewKind::Spisy);
    // The search alone would list 2, 3, 4 and 5; the marks still take out 3 and 5.
    searched->ToggleFilter();
    EXPECT_EQ(Ids(*searched), (std::vector<long>{4, 2}));
}

TEST_F(CaseList, AFailedRequeryNamesTheErrorAndKeepsTheCountPane)
{
    auto view = Build(ViewKind::Spisy);
    // Taken while the list is good, to compare with the pane after the failed query.
    const QString before = view->CountText();
    m_doc->ListFilter(ViewKind::Spisy).search = QStringLiteral("Spisy.Nic = 1");
    // The search names a column that doesn't exist. It is stored after the list was built, so the
    // view has to read it again before ToggleFilter can apply it.
    view->OnInitialUpdate(); // the stored search noted
    CScriptedMessages msgs;
    msgs.Expect("Problém s dotazom: ", mb::IDOK);
    view->ToggleFilter();
    ASSERT_EQ(msgs.Shown().size(), 1u);
    const QString text = msgs.Shown()[0].text;
    // The box has to carry the database's own message, recognised by the unknown column's name,
    // and after it the source position.
    EXPECT_TRUE(text.contains(QStringLiteral("Nic"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  \r\n\r\nRiadok: (ProjektView / "))) << text.toStdString();
    EXPECT_EQ(msgs.Shown()[0].caption, QStringLiteral("Chyba ..."));
    // The failed query leaves no rows behind and the document is told so; the count text alone
    // keeps its earlier value.
    EXPECT_EQ(view->GetItemCount(), 0);
    EXPECT_FALSE(m_doc->ListHasItems(ViewKind::Spisy));
    EXPECT_EQ(view->CountText(), before);
    // Moving to a row of the emptied list reports failure by a negative result.
    EXPECT_LT(view->MoveToItem(0), 0);
}

} // namespace
