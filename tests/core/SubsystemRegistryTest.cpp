/*
 * Checks how handlers and extensions registered from separate places come together in the one
 * shared registry. Record handlers are registered for a range of view kinds and merged field by
 * field, so each part of the program can supply only its own share. A field already filled is not
 * replaced, whereas an extension registered again under the same type is.
 */
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "tests/support/TempOffice.h"

#include <gtest/gtest.h>

namespace {

// Deletes nothing and reports success. It only gives makeDeleter something to return.
class NoDeleter : public IRecordDeleter
{
public:
    bool DeleteRecord(long) override { return true; }
};

// The registry is a single instance for the whole process, so it is emptied before each test and
// again afterwards, to keep handlers from leaking between tests.
class SubsystemRegistry : public ::testing::Test
{
protected:
    void SetUp() override { reg.Clear(); }
    void TearDown() override { reg.Clear(); }
    CSubsystemRegistry& reg = CSubsystemRegistry::Instance();
};

TEST_F(SubsystemRegistry, PartialRecordHandlersOfOneKindMerge)
{
    // New of the case files from one folder, Show and Delete from another.
    RecordHandlers creating;
    // Adding the agenda to 100 makes the result show which agenda number reached the handler.
    creating.newRecord = [](CTessaroDoc&, int agenda) { return 100L + agenda; };
    EXPECT_TRUE(reg.RegisterRecordHandlers(ViewKind::Spisy, ViewKind::NesporObcan, creating));

    RecordHandlers editing;
    editing.showRecord = [](CTessaroDoc&, IRecordListView&) { return std::optional<CUpdateHint>(); };
    editing.makeDeleter = [](CTessaroDoc&) { return std::make_unique<NoDeleter>(); };
    editing.deleteContext = OwnerLinkIds::CurrentSpisId;
    editing.deleteTriesEverySelected = true;
    // This range overlaps the first but begins after Spisy. It is accepted because it fills other
    // fields, and Spisy keeps only its newRecord.
    EXPECT_TRUE(reg.RegisterRecordHandlers(ViewKind::Trestne, ViewKind::NesporObcan, editing));

    CTempOffice office;
    CTessaroDoc doc;
    const RecordHandlers* all = reg.Handlers(ViewKind::Spisy);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->newRecord(doc, 0), 100);
    EXPECT_FALSE(all->showRecord);
    EXPECT_FALSE(all->makeDeleter);
    for (int kind = ViewKind::Trestne; kind <= ViewKind::NesporObcan; ++kind) {
        SCOPED_TRACE(kind);
        const RecordHandlers* h = reg.Handlers(kind);
        ASSERT_TRUE(h);
        // newRecord comes from the first registration and the rest from the second, so both halves
        // must be present in one entry.
        EXPECT_EQ(h->newRecord(doc, kind - ViewKind::Spisy), 100 + kind - ViewKind::Spisy);
        EXPECT_TRUE(h->showRecord);
        EXPECT_TRUE(h->makeDeleter);
        EXPECT_EQ(h->deleteContext, OwnerLinkIds::CurrentSpisId);
        EXPECT_TRUE(h->deleteTriesEverySelected);
        EXPECT_FALSE(h->deleteSelectedItem);
    }
    // A kind outside both ranges has no entry, and the lookup returns null.
    EXPECT_FALSE(reg.Handlers(ViewKind::Dokument));
}

#ifdef QT_NO_DEBUG
TEST_F(SubsystemRegistry, ASecondRegistrationOfAHandlerIsRefused)
{
    RecordHandlers first;
    first.newRecord = [](CTessaroDoc&, int) { return 1L; };
    ASSERT_TRUE(reg.RegisterRecordHandlers(ViewKind::Partner, ViewKind::Partner, first));
    RecordHandlers again;
    again.newRecord = [](CTessaroDoc&, int) { return 2L; };
    // A debug build stops at the second one; a release build reports it.
    EXPECT_FALSE(reg.RegisterRecordHandlers(ViewKind::Partner, ViewKind::Partner, again));
}
#endif

TEST_F(SubsystemRegistry, ExtensionsAreFoundByTheirType)
{
    // Two local types of the same shape: the lookup must go by type, so registering Dialog must
    // not make Other appear.
    struct Dialog
    {
        int answer;
    };
    struct Other
    {
        int value;
    };
    EXPECT_EQ(reg.Extension<Dialog>(), nullptr);
    reg.RegisterExtension(Dialog{7});
    ASSERT_NE(reg.Extension<Dialog>(), nullptr);
    EXPECT_EQ(reg.Extension<Dialog>()->answer, 7);
    EXPECT_EQ(reg.Extension<Other>(), nullptr);
    reg.RegisterExtension(Dialog{8});
    EXPECT_EQ(reg.Extension<Dialog>()->answer, 8);
    reg.Clear();
    EXPECT_EQ(reg.Extension<Dialog>(), nullptr);
}

} // namespace
