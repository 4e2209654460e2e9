#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "puzzle/solver/BasicSolver.h"
#include "tools/solve/FarthestPosition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FarthestPositionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        solver_.reset();
        engine::AutoreleasePool::shared().drain();
    }

    engine::RefPtr<BasicSolver> solver_ = BasicSolver::create();
};

TEST_F(FarthestPositionTest, ReturnsAReachablePositionNoneIsFartherThan)
{
    // A red block alone in its row is farthest at the left edge; with a vertical block that can
    // stand in its way, the farthest position has that block across row 2 as well.
    for (const std::string start : {"............XX......................",
                                    "..........B.XX..B...................",
                                    "22B...B.B22BB.XXBB22.CBB333CBB333CB."}) {
        SCOPED_TRACE(start);
        tools::FarthestPosition farthest = tools::farthestPosition(start);
        solver_->solveNow(farthest.state);
        EXPECT_EQ(static_cast<int>(solver_->solution().size()), farthest.moves);
        solver_->solveNow(start);
        EXPECT_LE(solver_->solution().size(), static_cast<size_t>(farthest.moves));
    }
    EXPECT_EQ(tools::farthestPosition("............XX......................").moves, 1);
    EXPECT_EQ(tools::farthestPosition("............XX......................").state,
              "............XX......................");
    EXPECT_EQ(tools::farthestPosition("..........B.XX..B...................").moves, 2);
}

TEST_F(FarthestPositionTest, CountsTheWholeReachableSet)
{
    // Unsolvable: the solver records every reachable position.
    const std::string walled = "....C.....C.XX..C.....B.....B.......";
    tools::FarthestPosition farthest = tools::farthestPosition(walled);
    solver_->solveNow(walled);
    EXPECT_EQ(farthest.moves, -1);
    EXPECT_EQ(farthest.state, "");
    EXPECT_EQ(farthest.reachable, solver_->positionCount());
    // Solvable: the vertical block has 3 places off row 2, with 5 for the red block each, and 2
    // across row 2, with 3 for the red block left of it.
    EXPECT_EQ(tools::farthestPosition("..........B.XX..B...................").reachable, 21u);
}

}  // namespace
