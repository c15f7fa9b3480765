/*
 * Keeps a set of "Suite.Name" marks for look tests and compares the running or listed test with
 * it. The LOOK_TEST macros fill the set through MarkLookTest while statics are initialised;
 * RequireLookTest and ListLookTests then ask IsLookTest, which cuts GoogleTest's run-time names
 * back to the declared form.
 */
#include "tests/support/LookTests.h"

#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace {

// The function-local static is built on first use, so marks made by static initialisers of other
// source files find it ready.
std::set<std::string>& Marked()
{
    static std::set<std::string> marked;
    return marked;
}

// A parameterised test is "Prefix/Fixture.Name/3" when it runs: the
// fixture and the name it was declared with.
bool IsLookTest(const testing::TestInfo& test)
{
    std::string_view suite = test.test_suite_name(), name = test.name();
    // With no slash, rfind gives npos and npos + 1 wraps to 0, which keeps the whole suite name;
    // "Sizes/Page.Fits/3" comes down to "Page.Fits".
    suite = suite.substr(suite.rfind('/') + 1);
    name = name.substr(0, name.find('/'));
    return Marked().count(std::string(suite) + '.' + std::string(name)) > 0;
}

std::string_view WithoutDisabled(std::string_view name)
{
    constexpr std::string_view kDisabled = "DISABLED_";
    return name.substr(0, kDisabled.size()) == kDisabled ? name.substr(kDisabled.size()) : name;
}

} // namespace

bool MarkLookTest(const char* suite, const char* name)
{
    Marked().insert(std::string(suite) + '.' + name);
    return true;
}

void RequireLookTest()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test && IsLookTest(*test))
        return;
    // Said once a test: a check calls its helpers many times.
    static const testing::TestInfo* reported = nullptr;
    // Outside a test there is no test to remember, so there each call adds its failure.
    if (test && test == reported)
        return;
    reported = test;
    if (!test) {
        ADD_FAILURE() << "A print or look check runs outside a test: CI cannot label it.";
    } else {
        ADD_FAILURE() << test->test_suite_name() << '.' << test->name()
                      << " checks a print or a look: declare it with LOOK_TEST, LOOK_TEST_F or LOOK_TEST_P"
                         " (tests/support/LookTests.h) so that CI runs it under every font set.";
    }
}

void ListLookTests(std::ostream& out)
{
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            // CTest's names leave out the prefix that disables a test.
            if (IsLookTest(test))
                out << WithoutDisabled(suite.name()) << '.' << WithoutDisabled(test.name()) << '\n';
        }
    }
}
