/*
 * Checks which board strings isDecodableState accepts, and that a refusal says what is wrong.
 * Every case runs through one test body, which takes the expected outcome from the case's fault
 * text. The cases cover wrong lengths, an unknown character, and runs that don't divide into whole
 * blocks along the block's own axis.
 */
#include "puzzle/solver/StateValidation.h"
#include "solver_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ValidationCase {
    // Also becomes the test name's suffix, so it must be unique and hold only letters and digits.
    const char* name;
    std::string state;
    // Empty for a decodable state, else a word the reason must contain.
    const char* fault;
};

void PrintTo(const ValidationCase& c, std::ostream* os)
{
    *os << c.name;
}

class SolverStateValidationTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(SolverStateValidationTest, AcceptsExactlyTheDecodableStates)
{
    const ValidationCase& c = GetParam();
    std::string reason;
    bool decodable = isDecodableState(c.state, reason);
    if (*c.fault == '\0') {
        EXPECT_TRUE(decodable) << reason;
    } else {
        EXPECT_FALSE(decodable);
        // Only a fragment is matched, so the reason may be reworded as long as it still names the
        // length, character, row or column.
        EXPECT_NE(reason.find(c.fault), std::string::npos) << reason;
    }
}

// Rows and columns in the faults count from 0. In LongRunOfFour, four cells of a length-3 block
// leave one over, so row 4 is refused, while 333333 passes as two blocks. VerticalLaidFlat is
// broken in columns 3 and 4, and the reason must name column 3.
INSTANTIATE_TEST_SUITE_P(
    States, SolverStateValidationTest,
    ::testing::Values(
        ValidationCase{"Empty", std::string(36, '.'), ""},
        // Adjacent blocks of one kind make runs of a multiple of their length.
        ValidationCase{"RunsOfWholeBlocks", boardOf({"2222..", "333333", "XX..B.", "C...B.", "C...B.", "C...B."}), ""},
        ValidationCase{"TooShort", std::string(35, '.'), "35"},
        ValidationCase{"TooLong", std::string(37, '.'), "37"},
        ValidationCase{"UnknownCharacter",
                       boardOf({"......", "......", "XX..a.", "......", "......", "......"}), "'a'"},
        ValidationCase{"HorizontalRunTooShort",
                       boardOf({"......", ".2....", "XX....", "......", "......", "......"}), "row 1"},
        ValidationCase{"LongRunOfFour", boardOf({"......", "......", "XX....", "......", "3333..", "......"}), "row 4"},
        ValidationCase{"RedRunOfThree", boardOf({"......", "......", "XXX...", "......", "......", "......"}), "'X'"},
        // A vertical block laid along a row is a run of one in each of two columns.
        ValidationCase{"VerticalLaidFlat",
                       boardOf({"......", "......", "XX....", "...BB.", "......", "......"}), "column 3"},
        ValidationCase{"VerticalRunOfFive",
                       boardOf({"C.....", "C.....", "CXX...", "C.....", "C.....", "......"}), "column 0"},
        ValidationCase{"HorizontalStoodUp",
                       boardOf({"2.....", "2.....", "XX....", "......", "......", "......"}), "row 0"}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

}  // namespace
