/*
 * Checks how a slide between two boards is encoded as one integer, and how single cells and runs
 * of empty cells are read from a board string. Each slide case gives a board before and after the
 * move as rows of text, which boardOf turns into states for movementFromState. The last test calls
 * the cell, run and goal helpers directly on one fixed board.
 */
#include "puzzle/solver/BasicSolver.h"
#include "solver_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct MoveCase {
    const char* name;
    std::vector<std::string> parent;
    std::vector<std::string> child;
    int32_t code;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SolverMoveCodeTest : public ::testing::TestWithParam<MoveCase> {};

// Each field gets four bits, enough for columns and rows 0 to 5. For example, moveCode(2, 2, 0, 0)
// is 8192 + 512 = 8704.
constexpr int32_t moveCode(int column, int row, int direction, int distance)
{
    return column << 12 | row << 8 | direction << 4 | distance;
}

TEST_P(SolverMoveCodeTest, DescribesTheSlideFromParentToChild)
{
    const MoveCase& c = GetParam();
    // The child goes first and the parent second. The expected column and row are the block's left
    // or top cell in the parent, before it moves: LongVerticalUpByOne expects row 1, though the
    // block ends at row 0.
    EXPECT_EQ(BasicSolver::movementFromState(boardOf(c.child), boardOf(c.parent)), c.code);
}

// The first case spells out its shifts and the number 1 for left, so it also pins the layout and
// that direction value independently of moveCode and the solver's constants.
INSTANTIATE_TEST_SUITE_P(
    Slides, SolverMoveCodeTest,
    ::testing::Values(
        MoveCase{"LongHorizontalLeftByTwo",
                 {"......", "......", "......", "......", "...333", "......"},
                 {"......", "......", "......", "......", ".333..", "......"},
                 3 << 12 | 4 << 8 | 1 << 4 | 2},
        MoveCase{"RedRightByThree",
                 {"......", "......", ".XX...", "......", "......", "......"},
                 {"......", "......", "....XX", "......", "......", "......"},
                 moveCode(1, 2, BasicSolver::kRight, 3)},
        // Moving further than its own length, the block leaves a longer empty trail.
        MoveCase{"VerticalDownByFour",
                 {"B.....", "B.....", "......", "......", "......", "......"},
                 {"......", "......", "......", "......", "B.....", "B....."},
                 moveCode(0, 0, BasicSolver::kDown, 4)},
        MoveCase{"LongVerticalUpByOne",
                 {"......", ".....C", ".....C", ".....C", "......", "......"},
                 {".....C", ".....C", ".....C", "......", "......", "......"},
                 moveCode(5, 1, BasicSolver::kUp, 1)},
        // Of two adjacent blocks of one kind, the moved one is found by the first changed cell.
        MoveCase{"SecondOfTwoHorizontalsLeft",
                 {"......", "22.22.", "......", "......", "......", "......"},
                 {"......", "2222..", "......", "......", "......", "......"},
                 moveCode(3, 1, BasicSolver::kLeft, 1)},
        MoveCase{"Identical",
                 {"......", "......", "XX....", "......", "......", "......"},
                 {"......", "......", "XX....", "......", "......", "......"},
                 0},
        // A cell that changes from one block kind to another is no slide: direction and distance 0.
        MoveCase{"NotASlide",
                 {"......", "......", "XX22..", "......", "......", "......"},
                 {"......", "......", "XX33..", "......", "......", "......"},
                 moveCode(2, 2, 0, 0)}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(SolverCellTest, ReadsCellsAndRunsWithinTheBoard)
{
    std::string state = boardOf({"B.....", "B.....", "..XX..", "......", "......", "....33"});
    // These helpers take the row before the column, the reverse of moveCode: row 2, column 3 holds
    // the second X.
    EXPECT_EQ(BasicSolver::entityFromState(state, 2, 3), 'X');
    EXPECT_EQ(BasicSolver::entityFromState(state, -1, 0), '@');
    EXPECT_EQ(BasicSolver::entityFromState(state, 0, 6), '@');
    EXPECT_EQ(BasicSolver::entityFromState(state, 6, 0), '@');
    // Runs count the starting cell, stop at a block or the edge, and are 0 from a block.
    EXPECT_EQ(BasicSolver::countSpacesFromState(state, 2, 1, 0, -1), 2);
    EXPECT_EQ(BasicSolver::countSpacesFromState(state, 2, 4, 0, 1), 2);
    EXPECT_EQ(BasicSolver::countSpacesFromState(state, 2, 0, 1, 0), 4);
    // From row 2 down column 4, rows 2, 3 and 4 are empty and the 3 in row 5 ends the run, giving
    // 3.
    EXPECT_EQ(BasicSolver::countSpacesFromState(state, 2, 4, 1, 0), 3);
    EXPECT_EQ(BasicSolver::countSpacesFromState(state, 0, 0, 1, 0), 0);
    EXPECT_FALSE(BasicSolver::isGoalWithState(state));
    EXPECT_TRUE(BasicSolver::isGoalWithState(boardOf({"......", "......", "....XX", "......", "......", "......"})));
}

}  // namespace
