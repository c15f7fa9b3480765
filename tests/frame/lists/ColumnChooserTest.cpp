// The column choosers: what they list, how the buttons move columns, and what
// OK writes back under each rule; the document's column commands.
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "frame/ColumnChooserDlg.h"
#include "frame/FrameRegistration.h"
#include "platform/ui/MessageService.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace {

QString Items(const QListWidget* lb)
{
    QStringList out;
    for (int i = 0; i < lb->count(); ++i)
        out << lb->item(i)->text();
    return out.join(QLatin1Char(','));
}

void Select(QListWidget* lb, std::initializer_list<const char*> captions)
{
    lb->clearSelection();
    for (const char* c : captions) {
        const auto found = lb->findItems(QString::fromUtf8(c), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << c;
        found.front()->setSelected(true);
    }
}

// {order, width, flag} of every entry.
std::vector<std::array<int, 3>> State(std::span<const ColumnEntry> table)
{
    std::vector<std::array<int, 3>> out;
    for (const ColumnEntry& e : table)
        out.push_back({e.order, e.width, e.flag});
    return out;
}

std::array<ColumnEntry, 7> TestTable()
{
    return {{{QStringLiteral("Hodiny"), 2, 80, 0},
             {QStringLiteral("Chata"), 0, 0, 0},
             {QStringLiteral("Cena"), 1, 60, 1},
             {QStringLiteral("Čas"), 0, 40, 0},
             {QStringLiteral("Ďalší"), 0, 0, 2},
             {QStringLiteral("Ulica"), 0, 0, 0},
             {QStringLiteral("Dátum"), 0, 30, 0}}};
}

// Answers the chooser the next command opens with OK or Storno.
void AnswerChooser(CModalScript& script, bool ok)
{
    script.Then<CColumnChooserDlg>([ok](CColumnChooserDlg& dlg) {
        if (ok)
            dlg.OkButton()->click();
        else
            static_cast<QDialog&>(dlg).reject();
    });
}

} // namespace

TEST(ColumnChooser, ListsInSlovakOrderAndMovesColumns)
{
    auto table = TestTable();
    CColumnTableDlg dlg(nullptr, QStringLiteral("Test - položky zoznamu"), table, CColumnTableDlg::RuleW);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Test - položky zoznamu"));
    // Available in the Slovak alphabet (č after c, ch after h, ď with d); chosen by order.
    EXPECT_EQ(Items(dlg.Available()), QStringLiteral("Čas,Ďalší,Dátum,Chata,Ulica"));
    EXPECT_EQ(Items(dlg.Chosen()), QStringLiteral("Cena,Hodiny"));
    for (QPushButton* b : {dlg.AddButton(), dlg.RemoveButton(), dlg.UpButton(), dlg.DownButton()})
        EXPECT_FALSE(b->isEnabled());

    // ">>" appends the selected ones in the available list's order.
    Select(dlg.Available(), {"Ulica", "Chata", "Čas"});
    EXPECT_TRUE(dlg.AddButton()->isEnabled());
    dlg.OnAdd();
    EXPECT_EQ(Items(dlg.Chosen()), QStringLiteral("Cena,Hodiny,Čas,Chata,Ulica"));
    EXPECT_EQ(Items(dlg.Available()), QStringLiteral("Ďalší,Dátum"));
    EXPECT_FALSE(dlg.AddButton()->isEnabled());

    // Up and down move one selected column; at the ends the button goes grey.
    struct Move
    {
        const char* select;
        bool up;
        const char* chosen;
        bool upOn, downOn;
    };
    const Move moves[] = {
        {"Chata", true, "Cena,Hodiny,Chata,Čas,Ulica", true, true},
        {"Chata", true, "Cena,Chata,Hodiny,Čas,Ulica", true, true},
        {"Chata", true, "Chata,Cena,Hodiny,Čas,Ulica", false, true},
        {"Ulica", false, "Chata,Cena,Hodiny,Čas,Ulica", true, false}, // already last
        {"Hodiny", false, "Chata,Cena,Čas,Hodiny,Ulica", true, true},
    };
    for (const Move& m : moves) {
        Select(dlg.Chosen(), {m.select});
        m.up ? dlg.OnUp() : dlg.OnDown();
        EXPECT_EQ(Items(dlg.Chosen()), QString::fromUtf8(m.chosen)) << m.select;
        EXPECT_EQ(dlg.Chosen()->selectedItems().size(), 1);
        EXPECT_EQ(dlg.UpButton()->isEnabled(), m.upOn) << m.select;
        EXPECT_EQ(dlg.DownButton()->isEnabled(), m.downOn) << m.select;
    }
    // Two selected: no moving up or down.
    Select(dlg.Chosen(), {"Cena", "Čas"});
    EXPECT_FALSE(dlg.UpButton()->isEnabled());
    EXPECT_FALSE(dlg.DownButton()->isEnabled());
    EXPECT_TRUE(dlg.RemoveButton()->isEnabled());
    // "<<" puts them back at their alphabetical places.
    dlg.OnRemove();
    EXPECT_EQ(Items(dlg.Available()), QStringLiteral("Cena,Čas,Ďalší,Dátum"));
    EXPECT_EQ(Items(dlg.Chosen()), QStringLiteral("Chata,Hodiny,Ulica"));

    // Cancel leaves the table exactly as it was.
    const auto before = State(table);
    static_cast<QDialog&>(dlg).reject();
    EXPECT_EQ(State(table), before);
}

TEST(ColumnChooser, OkWritesTheOrderAndByRuleTheSort)
{
    using State3 = std::vector<std::array<int, 3>>;
    struct Case
    {
        CColumnTableDlg::Rule rule;
        State3 after;
    };
    // Chosen after the moves: Chata, Hodiny, Ulica; available: Cena, Čas, Dátum, Ďalší.
    const Case cases[] = {
        // A newly shown column keeps width 0: the list sizes it to its heading.
        {CColumnTableDlg::RuleW,
         {{2, 80, 0}, {1, 0, 1}, {0, 60, 0}, {0, 40, 0}, {0, 0, 0}, {3, 0, 0}, {0, 30, 0}}},
        {CColumnTableDlg::RuleO,
         {{2, 80, 0}, {1, 0, 0}, {0, 60, 1}, {0, 40, 0}, {0, 0, 2}, {3, 0, 0}, {0, 30, 0}}},
    };
    for (const Case& c : cases) {
        auto table = TestTable();
        CColumnTableDlg dlg(nullptr, QStringLiteral("x"), table, c.rule);
        dlg.show();
        Select(dlg.Available(), {"Chata", "Ulica"});
        dlg.OnAdd();
        Select(dlg.Chosen(), {"Cena"});
        dlg.OnRemove();
        Select(dlg.Chosen(), {"Chata"});
        dlg.OnUp();
        dlg.OkButton()->click();
        EXPECT_EQ(dlg.result(), mb::IDOK);
        EXPECT_EQ(State(table), c.after) << c.rule;
    }

    // Every order 0: nothing chosen, and OK keeps it so. Two entries of one
    // order: the later is listed, the earlier keeps its order.
    std::array<ColumnEntry, 3> hidden{
        {{QStringLiteral("A"), 0, 0, 0}, {QStringLiteral("B"), 0, 0, 0}, {QStringLiteral("C"), 0, 0, 0}}};
    CColumnTableDlg none(nullptr, QStringLiteral("x"), hidden, CColumnTableDlg::RuleW);
    none.show();
    EXPECT_EQ(Items(none.Chosen()), QString());
    none.OkButton()->click();
    EXPECT_EQ(State(hidden), (State3{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));

    std::array<ColumnEntry, 3> twice{
        {{QStringLiteral("A"), 1, 70, 1}, {QStringLiteral("B"), 1, 70, 0}, {QStringLiteral("C"), 2, 70, 0}}};
    CColumnTableDlg dup(nullptr, QStringLiteral("x"), twice, CColumnTableDlg::RuleW);
    dup.show();
    EXPECT_EQ(Items(dup.Chosen()), QStringLiteral("B,C"));
    EXPECT_EQ(Items(dup.Available()), QString());
    dup.OkButton()->click();
    EXPECT_EQ(State(twice), (State3{{1, 70, 1}, {1, 70, 1}, {2, 70, 0}}));
}

TEST(ColumnChooser, VariantsAndTheDocumentsColumnCommands)
{
    COffice office;
    CTessaroDoc doc;

    // Each variant edits its table of the document: all its entries, its caption.
    struct Variant
    {
        std::function<CColumnChooserDlg*()> make;
        const char* caption;
        int entries;
    };
    const Variant variants[] = {
        {[&doc] { return new CPartnerColumnsDlg(doc); }, "Klienti/Subjekty - položky zoznamu", 15},
        {[&doc] { return new CDiarColumnsDlg(doc); }, "Úkon/Plánovanie - položky zoznamu", 14},
        {[&doc] { return new CFakturyColumnsDlg(doc); }, "Fakturácia - položky zoznamu", 8},
        {[&doc] { return new CKontaktExportColumnsDlg(doc); },
         "Kontakty/Klienti občania - položky pre export", 28},
        {[&doc] { return new CPostaExportColumnsDlg(doc); }, "Komunikácia - položky pre export", 11},
    };
    for (const Variant& v : variants) {
        std::unique_ptr<CColumnChooserDlg> dlg(v.make());
        dlg->show();
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(v.caption));
        EXPECT_EQ(dlg->Available()->count() + dlg->Chosen()->count(), v.entries) << v.caption;
    }
    // The planning list's default puts "Začiatok" first although it is the third entry.
    CDiarColumnsDlg diar(doc);
    diar.show();
    EXPECT_EQ(Items(diar.Chosen()), QStringLiteral("Začiatok,Názov,Kategória,Koniec,Vybavené"));

    // The command: OK builds the shown list again when it is that list.
    CSubsystemRegistry::Instance().Clear();
    RegisterFrame(CSubsystemRegistry::Instance());
    std::vector<int> recreated;
    doc.m_fnRecreateListView = [&](int kind) { recreated.push_back(kind); };
    struct Run
    {
        unsigned id;
        int viewKind;
        bool ok;
        bool recreates;
    };
    const Run runs[] = {
        {32803, ViewKind::Partner, true, true},
        {32803, ViewKind::Kontakt, true, false}, // another list: only the table changes
        {32803, ViewKind::Partner, false, false},
        {32805, ViewKind::Sporove, true, true},
        {32807, ViewKind::DiarTree, true, true},
        {221, ViewKind::Vydavky, true, true},
        {32840, ViewKind::Trovy, true, true},
        {32840, ViewKind::Vydavky, true, false},
    };
    for (const Run& r : runs) {
        recreated.clear();
        doc.m_nViewKind = r.viewKind;
        CModalScript script;
        AnswerChooser(script, r.ok);
        EXPECT_TRUE(doc.OnCmdMsg(r.id)) << r.id;
        EXPECT_EQ(recreated, r.recreates ? std::vector<int>{r.viewKind} : std::vector<int>{}) << r.id;
    }
    // After OK the first shown column is the ascending sort column.
    doc.Layout(ListGroup::Partner).columns[0].flag = 2;
    doc.m_nViewKind = ViewKind::Partner;
    {
        CModalScript script;
        AnswerChooser(script, true);
        doc.OnCmdMsg(32803);
    }
    EXPECT_EQ(doc.Layout(ListGroup::Partner).columns[0].flag, 1);
    EXPECT_EQ(doc.Layout(ListGroup::Partner).columns[8].order, 2) << "Mesto stays second";
}

// Every list's chooser, opened by its command of "Položky zoznamu", shows its
// whole caption and columns uncut (and is written out for a look).
LOOK_TEST(ColumnChooser, EveryListsChooserShowsUncut)
{
    COffice office;
    CTessaroDoc doc;
    CSubsystemRegistry::Instance().Clear();
    RegisterFrame(CSubsystemRegistry::Instance());
    const std::pair<unsigned, const char*> commands[] = {
        {32803, "chooser-partner"}, {32804, "chooser-kontakt"}, {32805, "chooser-spisy"},
        {32806, "chooser-dokument"}, {32807, "chooser-diar"},  {32813, "chooser-posta"},
        {221, "chooser-vydavky"},    {32840, "chooser-faktury"},
    };
    for (const auto& [id, name] : commands) {
        CModalScript script;
        script.Then<CColumnChooserDlg>([name = name](CColumnChooserDlg& dlg) {
            ExpectNothingCut(&dlg, QString::fromLatin1(name));
            static_cast<QDialog&>(dlg).reject();
        });
        EXPECT_TRUE(doc.OnCmdMsg(id)) << id;
    }
}
