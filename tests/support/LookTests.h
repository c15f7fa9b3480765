#pragma once
// Print and look tests: those whose outcome hangs on the fonts a machine
// has (a printed PDF read back, a text measured against its window). Each is
// declared with LOOK_TEST, LOOK_TEST_F or LOOK_TEST_P in place of TEST,
// TEST_F or TEST_P; CTest gives it the label "look" and CI runs the label
// again under each font set it tries. Every print or look helper calls
// RequireLookTest(), so such a check in a plain TEST fails at once instead
// of being left out of those runs unseen.
#include <gtest/gtest.h>

#include <iosfwd>

#define VESTORIA_LOOK_MARK_(suite, name)                                                           \
    [[maybe_unused]] static const bool suite##_##name##_IsLookTest = MarkLookTest(#suite, #name);
#define LOOK_TEST(suite, name) VESTORIA_LOOK_MARK_(suite, name) TEST(suite, name)
#define LOOK_TEST_F(fixture, name) VESTORIA_LOOK_MARK_(fixture, name) TEST_F(fixture, name)
#define LOOK_TEST_P(fixture, name) VESTORIA_LOOK_MARK_(fixture, name) TEST_P(fixture, name)

// Registers a look test by its suite (a TEST_P's fixture) and name.
bool MarkLookTest(const char* suite, const char* name);

// Fails the running test (once) unless it is declared a look test.
void RequireLookTest();

// The look tests of this executable, one a line, named as CTest names them
// (the flag --list_look_tests of the test main).
void ListLookTests(std::ostream& out);
