/*
 * Runs the state command on the shipped puzzle database and compares the 36-character board it
 * prints, or the error it gives. The expected boards are copies of what the database holds for
 * those puzzles, so replacing the shipped set means updating them here.
 */
#include "tools/state/StateCommand.h"
#include "tools/support/CommandCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kShipped = TARNIX_SOURCE_DIR "/assets/root/database/puzzles.db";

using StateCommandTest = CommandCaseTest;

TEST_P(StateCommandTest, PrintsThePuzzlesStateOrAnError)
{
    expectCase(tools::runStateCommand);
}

// Refusals all give status 2 and print nothing to standard output. A negative number is reported
// as an unknown option, because its leading dash is looked at before its digits.
INSTANTIATE_TEST_SUITE_P(
    Commands, StateCommandTest,
    ::testing::Values(
        CommandCase{"FirstPuzzle", {"--db", kShipped, "0", "0"}, 0, "...........CXX...C.....C............\n", ""},
        CommandCase{"CostliestPuzzle", {"--db", kShipped, "1", "82"}, 0, "CB.22.CB..CBCXX.CB22B.C...B22..2222.\n", ""},
        CommandCase{"NoSuchPuzzle", {"--db", kShipped, "0", "500"}, 2, "", "no puzzle 500 in pack 0"},
        CommandCase{"NoSuchPack", {"--db", kShipped, "4", "0"}, 2, "", "no puzzle 0 in pack 4"},
        CommandCase{"NotANumber", {"--db", kShipped, "0", "x1"}, 2, "", "expected PACK and PUZZLE"},
        CommandCase{"Negative", {"--db", kShipped, "0", "-1"}, 2, "", "unknown option '-1'"},
        CommandCase{"OneNumber", {"--db", kShipped, "0"}, 2, "", "expected PACK and PUZZLE"},
        CommandCase{"NoDatabase", {"--db", "/nonexistent/puzzles.db", "0", "0"}, 2, "",
                    "cannot read '/nonexistent/puzzles.db'"}),
    commandCaseName);

}  // namespace
