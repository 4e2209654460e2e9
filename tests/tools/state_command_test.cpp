#include "engine/base/AutoreleasePool.h"
#include "tools/state/StateCommand.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kShipped = TARNIX_SOURCE_DIR "/assets/root/database/puzzles.db";

struct StateCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    // The exact standard output.
    std::string out;
    // Text the error output must contain; empty when it must stay empty.
    std::string err;
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

class StateCommandTest : public ::testing::TestWithParam<StateCase> {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_P(StateCommandTest, PrintsThePuzzlesStateOrAnError)
{
    const StateCase& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(tools::runStateCommand(c.args, out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    if (c.err.empty())
        EXPECT_EQ(err.str(), "");
    else
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StateCommandTest,
    ::testing::Values(
        StateCase{"FirstPuzzle", {"--db", kShipped, "0", "0"}, 0, "...........CXX...C.....C............\n", ""},
        StateCase{"CostliestPuzzle", {"--db", kShipped, "1", "82"}, 0, "CB.22.CB..CBCXX.CB22B.C...B22..2222.\n", ""},
        StateCase{"NoSuchPuzzle", {"--db", kShipped, "0", "500"}, 2, "", "no puzzle 500 in pack 0"},
        StateCase{"NoSuchPack", {"--db", kShipped, "4", "0"}, 2, "", "no puzzle 0 in pack 4"},
        StateCase{"NotANumber", {"--db", kShipped, "0", "x1"}, 2, "", "expected PACK and PUZZLE"},
        StateCase{"Negative", {"--db", kShipped, "0", "-1"}, 2, "", "unknown option '-1'"},
        StateCase{"OneNumber", {"--db", kShipped, "0"}, 2, "", "expected PACK and PUZZLE"},
        StateCase{"NoDatabase", {"--db", "/nonexistent/puzzles.db", "0", "0"}, 2, "",
                  "cannot read '/nonexistent/puzzles.db'"}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

}  // namespace
