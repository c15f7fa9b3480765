/*
 * Checks how the frame's record and tools commands are enabled and what they do when run. Each
 * test fills the subsystem registry with test views and handlers, builds the frame, and then
 * drives the commands through the command router or calls the document directly. The handlers
 * write what they were asked into a Dialogs object, and the test list view collects its own calls
 * and the update hints it receives. The document's context, an array of current-record links, is
 * shared by all of this: the tests check that handlers see it cleared or holding just the link
 * they need, and that the caller's values come back afterwards.
 */
#include "resources/CommandIds.h"
#include "tests/frame/FrameTestViews.h"
#include "tests/support/ScriptedMessages.h"

#include <QAction>

namespace {

using CommandsRecordTest = FrameFixture;

// The order must match the letters in EnabledCommands, which pairs the two by position.
const unsigned kRecordCommands[] = {cmd::New,    cmd::Show,  cmd::Delete,  cmd::Find,
                                    cmd::Filter, cmd::Print, cmd::Preview, cmd::Export};

// The enabled record commands as letters: N S D F L P V E.
std::string EnabledCommands()
{
    CCommandRouter& router = CCommandRouter::Instance();
    // L stands for Filter and V for Preview; the other letters are the commands' initials.
    const char letters[] = "NSDFLPVE";
    std::string out;
    for (int i = 0; i < 8; ++i) {
        // The update handler has to run first, because the action otherwise still shows the state
        // of an earlier update.
        router.Update(kRecordCommands[i]);
        if (router.Action(kRecordCommands[i])->isEnabled())
            out += letters[i];
    }
    return out;
}

// Record dialogs that record what the commands asked of them.
struct Dialogs
{
    std::vector<std::pair<int, int>> news; // view kind, agenda
    // What the New handler returns: the ID of the saved record, or 0 when nothing was saved.
    long newResult = 1;
    int shows = 0;
    // The hint Show hands on after a save; a test resets it to play a dialog closed without
    // saving.
    std::optional<CUpdateHint> showResult = CUpdateHint::ForRecord(UpdateHint::Changed);
    std::vector<long> deletes;
    // IDs for which DeleteRecord answers false. They still appear in deletes, which lists attempts
    // and not successes.
    std::set<long> failing;
    int treeDeletes = 0;
    // Deleters alive at the moment; it must be back at 0 once a delete command has ended.
    int dialogsOpen = 0;
    // The current-record links each handler saw.
    std::vector<std::array<int, OwnerLinkIds::Count>> seen;
};

// Counts itself in and out through its constructor and destructor, so a deleter that is left open
// shows up in dialogsOpen. It holds a reference, so the Dialogs object must outlive it.
class CTestDeleter : public IRecordDeleter
{
public:
    explicit CTestDeleter(Dialogs& d) : m_d(d) { ++m_d.dialogsOpen; }
    ~CTestDeleter() override { --m_d.dialogsOpen; }
    bool DeleteRecord(long id) override
    {
        m_d.deletes.push_back(id);
        // The interface passes the ID alone, so the links are read from the current document.
        m_d.seen.push_back(CTessaroDoc::Get()->m_Context);
        return !m_d.failing.count(id);
    }

private:
    Dialogs& m_d;
};

// Registers one set of handlers for the view kinds from first to last. The lambdas capture d by
// reference, so d must live as long as commands may reach them. The default context of -1 names no
// link to set during a delete.
void RegisterDialogs(Dialogs& d, int first, int last, int context = -1, bool triesEvery = false)
{
    RecordHandlers h;
    h.newRecord = [&d](CTessaroDoc& doc, int agenda) {
        d.news.push_back({doc.m_nViewKind, agenda});
        d.seen.push_back(doc.m_Context);
        doc.m_Context[OwnerLinkIds::CurrentPostaId] = 66; // a handler that leaves a link behind
        return d.newResult;
    };
    h.showRecord = [&d](CTessaroDoc& doc, IRecordListView&) {
        ++d.shows;
        d.seen.push_back(doc.m_Context);
        // Changes a link on purpose, so that a Show which fails to restore the context is noticed.
        doc.m_Context[OwnerLinkIds::CurrentDiarId] = 55;
        return d.showResult;
    };
    h.makeDeleter = [&d](CTessaroDoc&) { return std::make_unique<CTestDeleter>(d); };
    h.deleteContext = context;
    h.deleteTriesEverySelected = triesEvery;
    // The questions are put through the callback handed in; only a yes from it counts as a delete.
    h.deleteSelectedItem = [&d](CTessaroDoc&, IRecordListView&, const std::function<bool()>& ask) {
        if (ask())
            ++d.treeDeletes;
    };
    CSubsystemRegistry::Instance().RegisterRecordHandlers(first, last, h);
}

TEST_F(CommandsRecordTest, UpdateHandlersFollowRightsListAndRegistration)
{
    Dialogs d;
    RegisterTestView(ViewKind::Partner, ViewKind::Trovy);
    RegisterDialogs(d, ViewKind::Partner, ViewKind::Trovy);
    // New in the list of all case files needs a chooser; without one it stays disabled, as the
    // next test shows.
    CSubsystemRegistry::Instance().RegisterAgendaChooser([](CTessaroDoc&) { return 1; });
    MakeFrame();
    using namespace RightsArea;
    struct Case
    {
        const char* name;
        int kind;
        int area; // the area whose word is set; -1 leaves the administrator's
        short word;
        bool list;
        const char* enabled;
    };
    // The words show which right drives which command: bit 1 gives Show, Find and Export, 4 New, 8
    // Delete and 16 Print. So 1 | 2 | 8 | 16 lacks just New and gives SDFPE. Some kinds differ:
    // invoices keep Delete and Print with the word 1, and communication keeps everything with the
    // clients' word at 0. L is missing from every row because no search condition is defined, and
    // V is not enabled in any.
    const Case cases[] = {
        {"clients, rows", ViewKind::Partner, -1, 0, true, "NSDFPE"},
        {"clients, empty", ViewKind::Partner, -1, 0, false, "N"},
        {"contacts without add", ViewKind::Kontakt, Kontakt, 1 | 2 | 8 | 16, true, "SDFPE"},
        {"contacts view only", ViewKind::Kontakt, Kontakt, 1, true, "SFE"},
        {"case agenda, no print", ViewKind::Sporove, Projekt, 1 | 4 | 8, true, "NSDFE"},
        {"all case files", ViewKind::Spisy, -1, 0, true, "NSDFPE"},
        {"communication, no rights at all", ViewKind::Posta, Partner, 0, true, "NSDFPE"},
        {"communication, empty", ViewKind::Posta, -1, 0, false, "N"},
        {"invoices, delete without a right", ViewKind::Faktury, Faktury, 1, true, "SDFPE"},
        {"invoices, empty", ViewKind::Zalohove, -1, 0, false, ""},
        {"week view, empty", ViewKind::DiarTree, -1, 0, false, "NSD"},
        {"week view, rows, no delete", ViewKind::DiarTree, Diar, 1 | 4 | 16, true, "NSFP"},
        {"planning list", ViewKind::DiarList, -1, 0, true, "NSDFPE"},
        {"start page", ViewKind::StartPage, -1, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rights start afresh in each row, so a word set for one case does not reach the next.
        doc.m_Rights = AdministratorRights();
        if (c.area >= 0)
            doc.m_Rights[c.area] = c.word;
        // Every kind gets the same flag, so the outcome does not depend on which entry a command
        // reads.
        doc.m_bListHasItems.fill(c.list ? 1 : 0);
        doc.m_nViewKind = c.kind;
        frame->SwitchView(c.kind, true);
        EXPECT_EQ(EnabledCommands(), c.enabled);
    }

    // Filter: enabled with a search condition, checked while it is applied.
    CCommandRouter& router = CCommandRouter::Instance();
    Select(ViewKind::Dokument);
    Current()->m_bSearchDefined = true;
    router.Update(cmd::Filter);
    EXPECT_TRUE(router.Action(cmd::Filter)->isEnabled());
    EXPECT_FALSE(router.Action(cmd::Filter)->isChecked());
    Current()->m_bSearchApplied = true;
    // The action is updated again so that its check mark follows the changed flag.
    router.Update(cmd::Filter);
    EXPECT_TRUE(router.Action(cmd::Filter)->isChecked());
}

TEST_F(CommandsRecordTest, NothingIsEnabledForAListWithoutItsSubsystem)
{
    MakeFrame();
    // All lists claim to have rows, so an empty result can come only from the missing
    // registrations.
    doc.m_bListHasItems.fill(1);
    for (int kind : {ViewKind::Partner, ViewKind::Spisy, ViewKind::Posta, ViewKind::DiarTree}) {
        SCOPED_TRACE(kind);
        Select(kind);
        EXPECT_EQ(EnabledCommands(), "");
    }
    // Registered dialogs without their list enable New only.
    Dialogs d;
    // New needs just the dialogs, while the other commands work on a list view, and none is
    // registered for this kind.
    RegisterDialogs(d, ViewKind::Posta, ViewKind::Posta);
    Select(ViewKind::Posta);
    EXPECT_EQ(EnabledCommands(), "N");
    // The agenda chooser is part of New in the list of all case files.
    RegisterDialogs(d, ViewKind::Spisy, ViewKind::Spisy);
    Select(ViewKind::Spisy);
    EXPECT_EQ(EnabledCommands(), "");
}

TEST_F(CommandsRecordTest, CommandsReachTheDialogsAndListOfTheCurrentKind)
{
    Dialogs d;
    RegisterTestView(ViewKind::Partner, ViewKind::Trovy);
    RegisterDialogs(d, ViewKind::Partner, ViewKind::Trovy);
    int chosenAgenda = 0;
    // Captured by reference, so the answer can be changed between two runs; 0 means that no agenda
    // was chosen.
    CSubsystemRegistry::Instance().RegisterAgendaChooser([&](CTessaroDoc&) { return chosenAgenda; });
    MakeFrame();
    doc.m_bListHasItems.fill(1);
    CCommandRouter& router = CCommandRouter::Instance();
    using namespace OwnerLinkIds;

    // New: the record is made under no current link, none is left behind,
    // and the lists hear of the new record by its ID.
    struct Case
    {
        // The kind to select, the view kind and agenda the New handler must receive, and the hint
        // the list must get.
        int kind;
        std::pair<int, int> call;
        CUpdateHint hint;
    };
    // All zeros means no current link. The values in before all differ, so a link that is lost or
    // lands in the wrong slot is noticed.
    const std::array<int, Count> none{};
    const std::array<int, Count> before{1, 2, 3, 4, 5, 6};
    // The list of one agenda passes that agenda on, as in {6, 3}; the others pass 0. The planning
    // list and the week view get hints of their own kind in place of the added record's ID.
    const Case cases[] = {
        {ViewKind::Partner, {1, 0}, CUpdateHint::ForAdded(1)},
        {ViewKind::Kontakt, {2, 0}, CUpdateHint::ForAdded(1)},
        {ViewKind::NesporObch, {6, 3}, CUpdateHint::ForAdded(1)},
        {ViewKind::Posta, {11, 0}, CUpdateHint::ForAdded(1)},
        {ViewKind::Dokument, {8, 0}, CUpdateHint::ForAdded(1)},
        {ViewKind::Vydavky, {12, 0}, CUpdateHint::ForAdded(1)},
        {ViewKind::DiarList, {10, 0}, CUpdateHint::Planning(-1, -1)},
        {ViewKind::DiarTree, {9, 0}, CUpdateHint::SelectItem(77)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Select(c.kind);
        doc.m_Context = before;
        d.news.clear();
        d.seen.clear();
        // The week view gets a different ID, so SelectItem(77) can only have come from the
        // handler's result.
        d.newResult = c.kind == ViewKind::DiarTree ? 77 : 1;
        Current()->m_hints.clear();
        router.Execute(cmd::New);
        EXPECT_EQ(d.news, (std::vector<std::pair<int, int>>{c.call}));
        EXPECT_EQ(d.seen, (std::vector<std::array<int, Count>>{none}));
        // The handler left 66 in one slot, so equality here proves that the context was put back
        // after the call.
        EXPECT_EQ(doc.m_Context, before);
        EXPECT_EQ(Current()->m_hints, std::vector<CUpdateHint>{c.hint});
    }
    // Not saved: no hint.
    d.newResult = 0;
    Current()->m_hints.clear();
    router.Execute(cmd::New);
    EXPECT_TRUE(Current()->m_hints.empty());

    // All case files: the agenda is asked first; none chosen means nothing more.
    d.newResult = 1;
    Select(ViewKind::Spisy);
    d.news.clear();
    router.Execute(cmd::New);
    EXPECT_TRUE(d.news.empty());
    chosenAgenda = 2;
    router.Execute(cmd::New);
    // The handler gets the kind of the list, 3, together with the chosen agenda, 2. The earlier
    // run with agenda 0 must not have reached it.
    EXPECT_EQ(d.news, (std::vector<std::pair<int, int>>{{3, 2}}));

    // Show: the selected row's dialog, opened under no current link and
    // leaving none behind; a save tells the lists.
    Select(ViewKind::Partner);
    Current()->m_hints.clear();
    d.seen.clear();
    doc.m_Context = before;
    router.Execute(cmd::Show);
    EXPECT_EQ(d.shows, 1);
    EXPECT_EQ(d.seen, (std::vector<std::array<int, Count>>{none}));
    EXPECT_EQ(doc.m_Context, before);
    EXPECT_EQ(Current()->m_hints, std::vector<CUpdateHint>{CUpdateHint::ForRecord(UpdateHint::Changed)});
    // From here on Show ends without a save, so the dialog count rises to 2 while the single hint
    // stays as it is.
    d.showResult.reset();
    doc.ShowIn(ViewKind::Partner); // Enter in the list
    EXPECT_EQ(d.shows, 2);
    EXPECT_EQ(Current()->m_hints.size(), 1u);
    doc.ShowIn(ViewKind::Dokument); // another list's routine does nothing here
    EXPECT_EQ(d.shows, 2);

    // Find, Filter, Print and Export are the list's own.
    Current()->m_bSearchDefined = true;
    // Filter needs the search condition set just above. Preview is run as well, yet it must leave
    // no call in the list.
    for (unsigned id : {cmd::Find, cmd::Filter, cmd::Print, cmd::Export, cmd::Preview})
        router.Execute(id);
    EXPECT_EQ(Current()->m_calls, (std::vector<std::string>{"Find", "Filter", "Print", "Export"}));

    // Without the right the command refuses even when it arrives directly.
    doc.m_Rights[RightsArea::Partner] = AccessRight::View;
    Current()->m_calls.clear();
    d.news.clear();
    // The document's methods are called directly, past the router and its disabled actions, so
    // each has to check the right itself.
    doc.OnNew();
    doc.OnPrint();
    doc.OnDelete(); // no question is asked
    EXPECT_TRUE(d.news.empty());
    EXPECT_TRUE(Current()->m_calls.empty());
    EXPECT_TRUE(d.deletes.empty());
}

// Each row selects records in a list, answers the two questions as scripted and compares the
// attempted IDs, the hints and the links each deleter saw.
TEST_F(CommandsRecordTest, DeleteAsksTwiceAndWalksTheSelection)
{
    Dialogs d;
    RegisterTestView(ViewKind::Partner, ViewKind::Trovy);
    // Three set-ups: clients set a link and stop at the first failure, communication sets none and
    // tries every record, and the two diary kinds use the defaults.
    RegisterDialogs(d, ViewKind::Partner, ViewKind::Partner, OwnerLinkIds::CurrentPartnerId);
    RegisterDialogs(d, ViewKind::Posta, ViewKind::Posta, -1, true);
    RegisterDialogs(d, ViewKind::DiarTree, ViewKind::DiarList);
    MakeFrame();
    doc.m_bListHasItems.fill(1);
    const QString many = "Počet vybraných položiek: 3, určite ich zrušiť?  ";
    const QString one = "Určite zrušiť položku?  ";
    const QString sure = "Naozaj vymazať?  ";
    struct Case
    {
        const char* name;
        int kind;
        // Selected rows are indexes, while failing and attempted hold record IDs. The test list
        // gives row 0 the ID 11, row 1 the ID 12 and so on, so {0, 1, 3} stands for 11, 12 and 14.
        std::set<int> selected;
        std::set<long> failing;
        std::vector<std::pair<QString, int>> boxes;
        std::vector<long> attempted;
        std::vector<CUpdateHint> hints;
    };
    const CUpdateHint deletedMany = CUpdateHint::ForRecord(UpdateHint::DeletedMany);
    // A hint is due as soon as one record is gone. In "second fails" 11 is deleted, 12 stops the
    // walk and 14 is not tried, yet the lists are told. In "first fails" nothing was deleted, so
    // there is no hint. Communication goes on past 11 and 12 and still deletes 14. A single
    // deletion sends Deleted instead of DeletedMany.
    const Case cases[] = {
        {"three",
         ViewKind::Partner,
         {0, 1, 3},
         {},
         {{many, mb::IDYES}, {sure, mb::IDYES}},
         {11, 12, 14},
         {deletedMany}},
        {"second fails",
         ViewKind::Partner,
         {0, 1, 3},
         {12},
         {{many, mb::IDYES}, {sure, mb::IDYES}},
         {11, 12},
         {deletedMany}},
        {"first fails", ViewKind::Partner, {0, 1, 3}, {11}, {{many, mb::IDYES}, {sure, mb::IDYES}}, {11}, {}},
        {"one",
         ViewKind::Partner,
         {2},
         {},
         {{one, mb::IDYES}, {sure, mb::IDYES}},
         {13},
         {CUpdateHint::ForRecord(UpdateHint::Deleted)}},
        {"no at first", ViewKind::Partner, {2}, {}, {{one, mb::IDNO}}, {}, {}},
        {"no at second", ViewKind::Partner, {0, 1, 3}, {}, {{many, mb::IDYES}, {sure, mb::IDNO}}, {}, {}},
        {"nothing selected", ViewKind::Partner, {}, {}, {}, {}, {}},
        {"communication tries all",
         ViewKind::Posta,
         {0, 1, 3},
         {11, 12},
         {{many, mb::IDYES}, {sure, mb::IDYES}},
         {11, 12, 14},
         {deletedMany}},
        {"planning list",
         ViewKind::DiarList,
         {1},
         {},
         {{one, mb::IDYES}, {sure, mb::IDYES}},
         {12},
         {CUpdateHint::Planning()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.kind);
        CTestListView* v = Current();
        v->m_selected = c.selected;
        v->m_hints.clear();
        d.deletes.clear();
        d.seen.clear();
        // Values other than zero, so that both the clearing during the delete and the restoring
        // after it can be seen.
        doc.m_Context = {7, 7, 7, 7, 7, 7};
        d.failing = c.failing;
        CScriptedMessages msgs;
        for (const auto& [text, answer] : c.boxes)
            msgs.Expect(text, answer);
        CCommandRouter::Instance().Execute(cmd::Delete);
        EXPECT_EQ(d.deletes, c.attempted);
        EXPECT_EQ(v->m_hints, c.hints);
        // No deleter may stay open, whether the delete succeeded, failed or was refused.
        EXPECT_EQ(d.dialogsOpen, 0);
        for (const auto& box : msgs.Shown()) {
            EXPECT_EQ(box.caption, QString("Vestoria"));
            // The second button is the default, so No is preselected in both questions.
            EXPECT_EQ(box.style, mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2);
        }
        // Each record goes with its own link alone current, and none is left behind.
        for (size_t i = 0; i < d.seen.size(); ++i) {
            // Zero in every slot, except that for clients the partner slot holds the ID being
            // deleted at that moment: 11, then 12, then 14.
            std::array<int, OwnerLinkIds::Count> expected{};
            if (c.kind == ViewKind::Partner)
                expected[OwnerLinkIds::CurrentPartnerId] = static_cast<int>(c.attempted[i]);
            EXPECT_EQ(d.seen[i], expected) << i;
        }
        EXPECT_EQ(doc.m_Context, (std::array<int, OwnerLinkIds::Count>{7, 7, 7, 7, 7, 7}));
    }

    // The week view deletes its selected item after its own two questions and refills itself.
    Select(ViewKind::DiarTree);
    Current()->m_hints.clear();
    {
        CScriptedMessages msgs;
        msgs.Expect("Určite vymazať vyznačenú položku?  ", mb::IDYES).Expect(sure, mb::IDYES);
        CCommandRouter::Instance().Execute(cmd::Delete);
    }
    EXPECT_EQ(d.treeDeletes, 1);
    EXPECT_TRUE(Current()->m_hints.empty());
}

TEST_F(CommandsRecordTest, OpenRecordDialogAndToolsCommands)
{
    CCommandRouter& router = CCommandRouter::Instance();
    MakeFrame();
    router.UpdateAll();
    // Nothing has been registered for these commands yet, so their update handlers must leave them
    // disabled.
    for (unsigned id : {cmd::OpenPartner, cmd::OpenKontakt, cmd::OpenSpis, cmd::KurzovyListok,
                        cmd::FakturacneUdaje, cmd::FakturaVzory, cmd::Zostavy, cmd::OutlookAtStart})
        EXPECT_FALSE(router.Action(id)->isEnabled()) << id;
    // The login has no update handler: always enabled.
    EXPECT_TRUE(router.Action(cmd::Login)->isEnabled());

    // Open-record: the dialog opened changes the context; the caller's comes back whole.
    std::vector<std::pair<int, long>> opened;
    auto& reg = CSubsystemRegistry::Instance();
    // The type is captured by value, because the loop variable is gone by the time the handler
    // runs.
    for (int type = 1; type <= 3; ++type)
        reg.RegisterOpenRecord(type, [&opened, type](CTessaroDoc& d, long id) {
            opened.push_back({type, id});
            // All six links are overwritten, so restoring just some of them would not pass.
            d.m_Context = {91, 92, 93, 94, 95, 96};
        });
    doc.m_Context = {1, 2, 3, 4, 5, 6};
    // The ID comes from the context: with {1, 2, 3, 4, 5, 6} type 2 opens record 2 and type 3
    // opens record 3. Type 4 has no handler and opens nothing.
    router.Execute(cmd::OpenKontakt);
    doc.OpenRecordByType(3);
    doc.OpenRecordByType(4);
    EXPECT_EQ(opened, (std::vector<std::pair<int, long>>{{2, 2}, {3, 3}}));
    EXPECT_EQ(doc.m_Context, (std::array<int, 6>{1, 2, 3, 4, 5, 6})) << "the caller's links come back whole";
    doc.m_Rights[RightsArea::Partner] = 0; // not without the clients' view right
    doc.OpenRecordByType(1);
    EXPECT_EQ(opened.size(), 2u);

    // Dialog commands run what their subsystem registered.
    int rates = 0;
    reg.RegisterDialogCommand(cmd::KurzovyListok, [&](CTessaroDoc&) { ++rates; });
    router.Update(cmd::KurzovyListok);
    EXPECT_TRUE(router.Action(cmd::KurzovyListok)->isEnabled());
    router.Execute(cmd::KurzovyListok);
    EXPECT_EQ(rates, 1);

    // Mail import at start: only with a kind of communication bound to the mail client.
    bool mailKind = false;
    reg.RegisterMailKindCheck([&](CTessaroDoc&) { return mailKind; });
    // Run while there is no such kind, the command must leave the setting at 0, and not just look
    // disabled.
    router.Execute(cmd::OutlookAtStart);
    EXPECT_EQ(doc.m_bOutlook, 0);
    router.Update(cmd::OutlookAtStart);
    EXPECT_FALSE(router.Action(cmd::OutlookAtStart)->isEnabled());
    // Kept so that the tip can be compared once the command is enabled.
    const QString greyTip = router.Action(cmd::OutlookAtStart)->statusTip();
    EXPECT_TRUE(greyTip.contains(QStringLiteral("„Poštová schránka“"))) << "the grey command says what it lacks";
    mailKind = true;
    router.Update(cmd::OutlookAtStart);
    EXPECT_TRUE(router.Action(cmd::OutlookAtStart)->isEnabled());
    EXPECT_NE(router.Action(cmd::OutlookAtStart)->statusTip(), greyTip) << "its own text again";
    router.Execute(cmd::OutlookAtStart);
    EXPECT_EQ(doc.m_bOutlook, 1);
    router.Update(cmd::OutlookAtStart);
    EXPECT_TRUE(router.Action(cmd::OutlookAtStart)->isChecked());

    // The diary dialog kind.
    router.Execute(cmd::DiarTypTimesheet);
    EXPECT_EQ(doc.m_nDiarTyp, 1);
    router.Update(cmd::DiarTypStandard);
    router.Update(cmd::DiarTypTimesheet);
    EXPECT_FALSE(router.Action(cmd::DiarTypStandard)->isChecked());
    EXPECT_TRUE(router.Action(cmd::DiarTypTimesheet)->isChecked());

    // Groups: the administrator's, once the groups dialog is part of the program.
    doc.OnCommand(cmd::Groups, [] {});
    router.Update(cmd::Groups);
    EXPECT_TRUE(router.Action(cmd::Groups)->isEnabled());
    doc.m_nUserID = 3;
    router.Update(cmd::Groups);
    EXPECT_FALSE(router.Action(cmd::Groups)->isEnabled());
}

} // namespace
