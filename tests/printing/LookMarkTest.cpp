// The mark of a print or look test: a check run by a test without it fails
// that test, and the marked tests are the ones CTest labels "look".
#include "tests/printing/PdfPages.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"

#include <QLabel>
#include <gtest/gtest-spi.h>

#include <sstream>

namespace {

TEST(LookMark, ALookCheckInAnUndeclaredTestFailsIt)
{
    QLabel label(QStringLiteral("Popis"));
    // The macro captures the failure, so this test passes only if the check adds exactly one
    // nonfatal failure containing this text. The text holds this test's own suite and name, so
    // renaming the test means changing the string too.
    EXPECT_NONFATAL_FAILURE(CutTexts(&label), "LookMark.ALookCheckInAnUndeclaredTestFailsIt checks a print "
                                              "or a look: declare it with LOOK_TEST");
}

TEST(LookMark, APrintCheckInAnUndeclaredTestFailsIt)
{
    // The missing file must add no failure of its own: a second one beside the mark's would fail
    // this test.
    EXPECT_NONFATAL_FAILURE(PdfWords(QStringLiteral("/nonexistent.pdf")), "declare it with LOOK_TEST");
}

LOOK_TEST(LookMark, ADeclaredTestRunsItsChecksAndIsListedAsCTestNamesIt)
{
    QLabel label(QStringLiteral("Popis"));
    EXPECT_EQ(CutTexts(&label), QStringList());
    EXPECT_TRUE(PdfWords(QStringLiteral("/nonexistent.pdf")).empty());
    std::ostringstream out;
    ListLookTests(out);
    // The leading newline lets the first listed name be matched as a whole line like the rest, so
    // ".../1" cannot match inside ".../10".
    const std::string listed = "\n" + out.str();
    for (const char* name : {"LookMark.ADeclaredTestRunsItsChecksAndIsListedAsCTestNamesIt",
                             "Cases/LookMarkCases.EachCaseIsADeclaredTest/0",
                             "Cases/LookMarkCases.EachCaseIsADeclaredTest/1"})
        EXPECT_NE(listed.find("\n" + std::string(name) + "\n"), std::string::npos) << name << " in" << listed;
    // Both tests above have "Undeclared" in their names, so a plain TEST that got into the list
    // would be found here.
    EXPECT_EQ(listed.find("Undeclared"), std::string::npos) << listed;
}

class LookMarkCases : public testing::TestWithParam<int>
{
};

LOOK_TEST_P(LookMarkCases, EachCaseIsADeclaredTest)
{
    // The parameter is the caption's length: 1 gives "x", 2 gives "xx".
    QLabel label(QString(GetParam(), QLatin1Char('x')));
    EXPECT_EQ(CutTexts(&label), QStringList());
}

// The prefix and the zero-based index form the names expected above: value 1 runs as ".../0",
// value 2 as ".../1".
INSTANTIATE_TEST_SUITE_P(Cases, LookMarkCases, testing::Values(1, 2));

} // namespace
