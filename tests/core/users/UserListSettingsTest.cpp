// The user's list settings (column layouts, export layouts, filter bars shown,
// bar values and searches) are written to the settings row's own column for
// every list and read back by the next login.
#include "core/ColumnLayouts.h"
#include "core/TessaroDoc.h"
#include "tests/core/users/UsersFixture.h"

namespace {

using UserListSettings = UsersFixture;

// The settings row's columns of each list: the stored file's own names.
struct GroupColumns
{
    // Layout settings belong to a list group, so lists that share a group share one record; the
    // values here index doc->Layout().
    int group;
    const char* columns;
    const char* exportColumns;
    const char* filterShown;
};
// The column names don't always follow the group's: the row for ListGroup::Spisy uses the Projekt
// columns. Changing a name here changes which stored column the test reads, not where the document
// writes.
const GroupColumns kGroupColumns[] = {
    {ListGroup::Partner, "PartnerColumn", "PartnerExport", "PartnerFilter"},
    {ListGroup::Kontakt, "KontaktColumn", "KontaktExport", "KontaktFilter"},
    {ListGroup::Spisy, "ProjektColumn", "ProjektExport", "ProjektFilter"},
    {ListGroup::Dokument, "DokumentColumn", "DokumentExport", "DokumentFilter"},
    {ListGroup::Diar, "DiarColumn", "DiarExport", "DiarFilter"},
    {ListGroup::Posta, "PostaColumn", "PostaExport", "PostaFilter"},
    {ListGroup::Vydavky, "VydavkyColumn", "VydavkyExport", "VydavkyFilter"},
    {ListGroup::Faktury, "FakturyColumn", "FakturyExport", "FakturyFilter"},
};
struct KindColumns
{
    // Bar values and searches are kept per view kind, not per group: there are fifteen rows here
    // against eight above, because kinds such as Trestne and Sporove have columns of their own.
    int kind;
    const char* barValues;
    const char* search;
};
const KindColumns kKindColumns[] = {
    {ViewKind::Partner, "PartnerSQL", "PartnerLievik"},
    {ViewKind::Kontakt, "KontaktSQL", "KontaktLievik"},
    {ViewKind::Spisy, "ProjektSQL", "ProjektLievik"},
    {ViewKind::Trestne, "TrestnaSQL", "TrestnaLievik"},
    {ViewKind::Sporove, "SporovaSQL", "SporovaLievik"},
    {ViewKind::NesporObch, "NesporObchodSQL", "NesporObchodLievik"},
    {ViewKind::NesporObcan, "NesporObcanSQL", "NesporObcanLievik"},
    {ViewKind::Dokument, "DokumentSQL", "DokumentLievik"},
    {ViewKind::DiarTree, "DiarSQL", "DiarLievik"}, // the planning list shares the week view's record
    {ViewKind::Posta, "PostaSQL", "PostaLievik"},
    {ViewKind::Vydavky, "VydavkySQL", "VydavkyLievik"},
    {ViewKind::Fakturacia, "FakturaciaSQL", "FakturaciaLievik"},
    {ViewKind::Faktury, "FakturySQL", "FakturyLievik"},
    {ViewKind::Zalohove, "ZalohoveSQL", "ZalohoveLievik"},
    {ViewKind::Trovy, "TrovySQL", "TrovyLievik"},
};

TEST_F(UserListSettings, EveryListsSettingsGoToTheirOwnColumnsAndComeBack)
{
    auto doc = std::make_unique<CTessaroDoc>();
    ASSERT_TRUE(doc->OpenDatabase());
    Answer(*doc, {"tajne"});
    ASSERT_EQ(doc->Login(), 1);
    // Kept as a QVariant because it is bound as the ID parameter in the stored lambda below.
    const QVariant user = doc->m_nUserID.load();

    // A value of its own in every setting, so that a swapped column shows.
    for (const GroupColumns& g : kGroupColumns) {
        // Layout() returns a reference into the document, so these assignments change the very
        // settings that SaveUserSettings writes later.
        ListLayoutState& layout = doc->Layout(g.group);
        layout.columns[0].width = 10 + g.group;
        // The number of chosen columns depends on the group: for a group of value 2, columns 0 to
        // 2 get orders 1, 2 and 3 and the rest get 0. Two swapped export columns would then differ
        // in their text.
        for (size_t i = 0; i < layout.exportColumns.size(); ++i)
            layout.exportColumns[i].order = i <= static_cast<size_t>(g.group) ? static_cast<int>(i) + 1 : 0;
        layout.filterShown = 2 + g.group; // any value but 1 is hidden; stored as it is
    }
    for (const KindColumns& k : kKindColumns) {
        // Entry 1 alone is changed; the others keep their defaults, so the whole stored list is
        // still compared below.
        doc->ListFilter(k.kind).barValues[1] = 100 + k.kind;
        // The quotes, the accented letter and the trailing percent sign must survive storage. For
        // a kind of value 3 the text is Názov LIKE 'č3%'.
        doc->ListFilter(k.kind).search = QStringLiteral("Názov LIKE 'č%1%'").arg(k.kind);
    }
    doc->SaveUserSettings();

    // The column name is put into the statement text because a placeholder can bind a value but
    // not a name. The query runs on the fixture's connection, so it sees what reached the database
    // and not what the document holds in memory.
    const auto stored = [&](const char* column) {
        return Scalar(QStringLiteral("SELECT %1 FROM Uzivatel WHERE ID = ?").arg(QLatin1String(column)),
                      {user});
    };
    for (const GroupColumns& g : kGroupColumns) {
        const ListLayoutState& layout = doc->Layout(g.group);
        // The expected text comes from the document's own layout, so this proves that the right
        // column was written; the text format itself is not spelled out here.
        EXPECT_EQ(stored(g.columns).toString(), ListLayoutText(layout.columns)) << g.columns;
        EXPECT_EQ(stored(g.exportColumns).toString(), ExportLayoutText(layout.exportColumns))
            << g.exportColumns;
        EXPECT_EQ(stored(g.filterShown).toInt(), 2 + g.group) << g.filterShown;
    }
    for (const KindColumns& k : kKindColumns) {
        EXPECT_EQ(stored(k.barValues).toString(), IntListText(doc->ListFilter(k.kind).barValues))
            << k.barValues;
        EXPECT_EQ(stored(k.search).toString(), doc->ListFilter(k.kind).search) << k.search;
    }

    // The next login reads each back into its list.
    auto next = std::make_unique<CTessaroDoc>();
    // A second document starts without the first one's changes, so whatever matches below came
    // from the stored row. The first stays alive to be compared with.
    ASSERT_TRUE(next->OpenDatabase());
    Answer(*next, {"tajne"});
    ASSERT_EQ(next->Login(), 1);
    for (const GroupColumns& g : kGroupColumns) {
        EXPECT_EQ(ListLayoutText(next->Layout(g.group).columns), ListLayoutText(doc->Layout(g.group).columns))
            << g.columns;
        EXPECT_EQ(ExportLayoutText(next->Layout(g.group).exportColumns),
                  ExportLayoutText(doc->Layout(g.group).exportColumns))
            << g.exportColumns;
        EXPECT_EQ(next->Layout(g.group).filterShown, 2 + g.group) << g.filterShown;
    }
    for (const KindColumns& k : kKindColumns) {
        EXPECT_EQ(next->ListFilter(k.kind).barValues, doc->ListFilter(k.kind).barValues) << k.barValues;
        EXPECT_EQ(next->ListFilter(k.kind).search, doc->ListFilter(k.kind).search) << k.search;
    }
    // Both kinds give the same object, not two equal ones, so a change through either is seen by
    // the other. That is why DiarList has no row in kKindColumns.
    EXPECT_EQ(&next->ListFilter(ViewKind::DiarList), &next->ListFilter(ViewKind::DiarTree));

    // NULL: a layout and a bar keep their defaults, a search is empty, a filter bar shows.
    Exec("UPDATE Uzivatel SET PostaColumn = NULL, PostaSQL = NULL, PostaLievik = NULL, PostaFilter = NULL");
    // The documents above keep the old settings in memory, so the NULLs need another login to be
    // seen.
    auto cleared = std::make_unique<CTessaroDoc>();
    ASSERT_TRUE(cleared->OpenDatabase());
    Answer(*cleared, {"tajne"});
    ASSERT_EQ(cleared->Login(), 1);
    // Never opened or logged in, so it holds the defaults a document is constructed with.
    const CTessaroDoc fresh;
    EXPECT_EQ(ListLayoutText(cleared->Layout(ListGroup::Posta).columns),
              ListLayoutText(fresh.Layout(ListGroup::Posta).columns));
    EXPECT_EQ(cleared->ListFilter(ViewKind::Posta).barValues, fresh.ListFilter(ViewKind::Posta).barValues);
    EXPECT_EQ(cleared->ListFilter(ViewKind::Posta).search, QString());
    // NULL needs its own treatment: converted plainly to a number it would be 0, and a value other
    // than 1 hides the bar.
    EXPECT_EQ(cleared->Layout(ListGroup::Posta).filterShown, 1);
    // This column was not in the UPDATE, so its stored value must still come through unchanged
    // beside the NULLs.
    EXPECT_EQ(cleared->Layout(ListGroup::Kontakt).filterShown, 2 + ListGroup::Kontakt);
}

} // namespace
