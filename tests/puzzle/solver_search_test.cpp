#include "bench/reference/LiteralSolver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "puzzle/solver/BasicSolver.h"
#include "puzzle/solver/BlockLanes.h"
#include "solver_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The positions one move away from `state`, in the order the solver records them: by their rank
// among the successors of the position.
std::vector<std::string> successorsOf(const std::string& state)
{
    BlockLanes lanes;
    std::string reason;
    EXPECT_TRUE(lanes.decode(state, reason)) << reason;
    BlockLanes::Successors next;
    uint64_t key = lanes.startKey();
    int count = lanes.successors(key, BlockLanes::kNoBlock, next);
    std::vector<uint64_t> keys(next.keys, next.keys + count);
    std::sort(keys.begin(), keys.end(),
              [&](uint64_t a, uint64_t b) { return lanes.rank(a, key, next) < lanes.rank(b, key, next); });
    std::vector<std::string> successors;
    for (uint64_t child : keys)
        successors.push_back(lanes.stateOf(child));
    return successors;
}

// The length of a shortest solution found by a search of its own, which splits runs into
// blocks and tries every block in every direction and distance; -1 when nothing reachable is
// solved, and then `reachable` receives the number of reachable positions.
int plainShortestMoves(const std::string& start, size_t& reachable)
{
    std::unordered_map<std::string, int> moves{{start, 0}};
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        std::string state = queue.front();
        queue.pop_front();
        int depth = moves[state];
        if (state[2 * 6 + 5] == 'X')
            return depth;
        for (int cell = 0; cell < 36; ++cell) {
            int row = cell / 6;
            int column = cell % 6;
            char entity = state[static_cast<size_t>(cell)];
            bool horizontal = entity == '2' || entity == '3' || entity == 'X';
            bool vertical = entity == 'B' || entity == 'C';
            int length = entity == '3' || entity == 'C' ? 3 : 2;
            // A block starts where the cells of its character before it, along its axis, make
            // whole blocks.
            int before = 0;
            while ((horizontal ? column : row) > before
                   && state[static_cast<size_t>(cell - (before + 1) * (horizontal ? 1 : 6))] == entity)
                ++before;
            if ((!horizontal && !vertical) || before % length != 0)
                continue;
            for (int direction : {1, 2, 4, 8}) {
                for (int distance = 1; distance <= 4; ++distance) {
                    int32_t code = column << 12 | row << 8 | direction << 4 | distance;
                    std::string next = applyMoveCode(state, code);
                    if (!next.empty() && moves.try_emplace(next, depth + 1).second)
                        queue.push_back(next);
                }
            }
        }
    }
    reachable = moves.size();
    return -1;
}

class SolverSearchTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        solver_.reset();
        engine::AutoreleasePool::shared().drain();
    }

    engine::RefPtr<BasicSolver> solver_ = BasicSolver::create();
};

TEST_F(SolverSearchTest, ProposesByEmptyCellThenDownUpRightLeftSlides)
{
    std::string start = boardOf({
        "B.....",
        "B.....",
        ".22.22",
        "B.....",
        "B.....",
        "333..."});
    std::vector<std::string> expected = {
        // Cell (2,0): the block above slides down, the one below up, the one on the right left.
        boardOf({"......", "B.....", "B22.22", "B.....", "B.....", "333..."}),
        boardOf({"B.....", "B.....", "B22.22", "B.....", "......", "333..."}),
        boardOf({"B.....", "B.....", "22..22", "B.....", "B.....", "333..."}),
        // Cell (2,3): the block on the left slides right, the one on the right left.
        boardOf({"B.....", "B.....", "..2222", "B.....", "B.....", "333..."}),
        boardOf({"B.....", "B.....", ".2222.", "B.....", "B.....", "333..."}),
        // Cell (5,3): the block on the left slides right by every distance the run allows.
        boardOf({"B.....", "B.....", ".22.22", "B.....", "B.....", ".333.."}),
        boardOf({"B.....", "B.....", ".22.22", "B.....", "B.....", "..333."}),
        boardOf({"B.....", "B.....", ".22.22", "B.....", "B.....", "...333"}),
    };
    EXPECT_EQ(successorsOf(start), expected);
}

TEST_F(SolverSearchTest, SlidesTheBlockOfItsOwnLengthNextToTheRun)
{
    // A vertical block of length 3 over three empty cells moves down by 1, 2 and 3.
    EXPECT_EQ(successorsOf(boardOf({"C.....", "C.....", "C.....", "......", "......", "......"})),
              (std::vector<std::string>{
                  boardOf({"......", "C.....", "C.....", "C.....", "......", "......"}),
                  boardOf({"......", "......", "C.....", "C.....", "C.....", "......"}),
                  boardOf({"......", "......", "......", "C.....", "C.....", "C....."}),
              }));
    // Of two stacked length-2 blocks only the lower one, the two cells next to the run, moves.
    EXPECT_EQ(successorsOf(boardOf({"B.....", "B.....", "B.....", "B.....", "......", "......"})),
              (std::vector<std::string>{
                  boardOf({"B.....", "B.....", "......", "B.....", "B.....", "......"}),
                  boardOf({"B.....", "B.....", "......", "......", "B.....", "B....."}),
              }));
}

struct SolveCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int32_t> solution;
    bool foundGoal;
};

void PrintTo(const SolveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SolverSolveTest : public SolverSearchTest, public ::testing::WithParamInterface<SolveCase> {};

constexpr int32_t moveCode(int column, int row, int direction, int distance)
{
    return column << 12 | row << 8 | direction << 4 | distance;
}

TEST_P(SolverSolveTest, FindsTheExpectedSolution)
{
    const SolveCase& c = GetParam();
    solver_->solveNow(boardOf(c.rows));
    EXPECT_EQ(solver_->solution(), c.solution);
    EXPECT_EQ(solver_->foundGoal(), c.foundGoal);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SolverSolveTest,
    ::testing::Values(
        SolveCase{"OneSlideToTheExit",
                  {"......", "......", "..XX..", "......", "......", "......"},
                  {moveCode(2, 2, BasicSolver::kRight, 2)}, true},
        // The blocking block goes up rather than down: the cell above it comes first.
        SolveCase{"OneBlockInTheWay",
                  {"......", "....B.", "XX..B.", "......", "......", "......"},
                  {moveCode(0, 2, BasicSolver::kRight, 4), moveCode(4, 1, BasicSolver::kUp, 1)}, true},
        // Both blocks must leave row 2; the one whose move is proposed first moves first, and the
        // position with both moved keeps the parent it was first reached from.
        SolveCase{"FirstParentWins",
                  {"......", "...BB.", "XX.BB.", "......", "......", "......"},
                  {moveCode(0, 2, BasicSolver::kRight, 4), moveCode(4, 1, BasicSolver::kUp, 1),
                   moveCode(3, 1, BasicSolver::kUp, 1)},
                  true},
        SolveCase{"AlreadySolved", {"......", "......", "....XX", "......", "......", "......"}, {}, true},
        SolveCase{"Walled", {"......", "....C.", "XX..C.", "....C.", "....B.", "....B."}, {}, false},
        SolveCase{"NoRedBlock", {"......", "......", "..22..", "......", "......", "......"}, {}, false}),
    [](const ::testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });

struct PinnedSolve {
    const char* state;
    std::vector<int32_t> solution;
    size_t positions;
};

class SolverPinnedTest : public SolverSearchTest, public ::testing::WithParamInterface<PinnedSolve> {};

// Solutions and recorded positions as the search has always given them: the shipped puzzle that
// records the most positions, one of the costliest, positions 51 and 40 moves from the exit, a
// two-move start, and a position with no way out, whose count is everything reachable from it.
TEST_P(SolverPinnedTest, GivesTheSameSolutionAndCountAsEver)
{
    const PinnedSolve& c = GetParam();
    solver_->solveNow(c.state);
    EXPECT_EQ(solver_->solution(), c.solution);
    EXPECT_EQ(solver_->positionCount(), c.positions);
    EXPECT_EQ(solver_->foundGoal(), !c.solution.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SolverPinnedTest,
    ::testing::Values(
        PinnedSolve{"CB.22.CB..CBCXX.CB22B.C...B22..2222.",
                    {4643, 16515, 13585, 5393, 13329, 13073, 833, 545, 9027, 8722, 8210, 131, 1313, 9281, 4227, 803,
                     9089, 5393, 4641, 20801, 16705, 12305},
                    26380},
        PinnedSolve{"333.B....CB..XXC.C...C.CBB.22CBB333.",
                    {4643, 20866, 12674, 16770, 17427, 13122, 8721, 4931, 4641, 12674, 9490, 13345, 5185, 34, 16513,
                     1089, 21057},
                    11287},
        PinnedSolve{"C.22B.CBB.BCCBBXXC333B.C..BB2222B22.",
                    {4643,  20611, 17681, 13073, 9089,  5393,  833,   545,   16705, 12609, 8513, 12307, 8321,
                     4625,  131,   1313,  17425, 9281,  8993,  20801, 16401, 12417, 8721, 4227,  802,   4641,
                     13380, 12321, 20609, 13075, 9089,  5393,  8721,  4931,  835,   546,  8513,  35,    16513,
                     8321,  12819, 8513,  8210,  131,   1313,  9281,  4482,  803,   13185, 13601, 20801},
                    3202},
        PinnedSolve{"333C22...C22XXBC.BB.B22BB.22BB2222BB",
                    {4643,  20801, 16401, 12419, 13601, 21569, 16770, 17171, 12609, 4113, 129,   545,  8834, 5393,
                     13331, 9025,  4625,  1092,  545,   289,   8578,  5154,  33,    12417, 804,  21057, 17218, 8769,
                     12866, 16660, 12418, 8577,  8978,  897,   1313,  9505,  9233,  17473, 13073, 8769},
                    8128},
        PinnedSolve{"...........CXX...C.....C............", {548, 20866}, 17},
        PinnedSolve{".....C.....CXX...C22...B.....B333333", {}, 16}));

TEST_F(SolverSearchTest, TestsTheGoalWhenItLeavesTheQueue)
{
    // The goal is the last position proposed from the start; the seven proposed before it are
    // expanded before the goal is reached, so their new positions are recorded too.
    std::string start = boardOf({"B.....", "B.....", "...XX.", "......", "......", "......"});
    solver_->solveNow(start);
    EXPECT_EQ(solver_->solution(), (std::vector<int32_t>{moveCode(3, 2, BasicSolver::kRight, 1)}));
    LiteralSolver literal;
    literal.solve(start);
    EXPECT_EQ(solver_->positionCount(), literal.positionCount());
    EXPECT_GT(solver_->positionCount(), 9u);

    solver_->solveNow(boardOf({"......", "......", "....XX", "......", "......", "......"}));
    EXPECT_EQ(solver_->positionCount(), 1u);
}

TEST_F(SolverSearchTest, MatchesPlainSearchAndLiteralAlgorithmOnRandomPositions)
{
    // Random boards have short solutions; positions 51, 46 and 40 moves from the exit add long ones.
    std::vector<std::string> starts = {"C.22B.CBB.BCCBBXXC333B.C..BB2222B22.", "22B...B.B22BB.XXBB22.CBB333CBB333CB.",
                                       "333C22...C22XXBC.BB.B22BB.22BB2222BB"};
    std::mt19937 random(20240611);
    for (int board = 0; board < 80; ++board)
        starts.push_back(randomBoard(random, 11 + board % 8));
    for (const std::string& start : starts) {
        SCOPED_TRACE(start);
        solver_->solveNow(start);
        const std::vector<int32_t>& solution = solver_->solution();

        size_t reachable = 0;
        int shortest = plainShortestMoves(start, reachable);
        EXPECT_EQ(solver_->foundGoal(), shortest >= 0);
        if (shortest >= 0)
            EXPECT_EQ(static_cast<int>(solution.size()), shortest);
        else
            EXPECT_EQ(solver_->positionCount(), reachable);

        std::string played = start;
        for (auto code = solution.rbegin(); code != solution.rend() && !played.empty(); ++code)
            played = applyMoveCode(played, *code);
        ASSERT_FALSE(played.empty()) << "a move code is not a legal slide";
        EXPECT_EQ(BasicSolver::isGoalWithState(played), solver_->foundGoal());

        LiteralSolver literal;
        literal.solve(start);
        EXPECT_EQ(solution, literal.solution());
        EXPECT_EQ(solver_->positionCount(), literal.positionCount());
    }
}

}  // namespace
