/*
 * Follows a threaded solve from its start to the first hint step, and through the ways it can be
 * cut short. Starting a solve puts up a waiting panel; the first frame that sees the worker
 * finished removes it, and half a second later the step appears or, with no solution, the guide
 * ends. The host records what the puzzle told it, which shows whether an abandoned solve still had
 * an effect. A board with a very long search keeps the worker busy while a test starts another
 * solve, ends the guide or leaves the scene.
 */
#include "hint_guide_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace puzzle_testing {
namespace {

using Strings = std::vector<std::string>;

// The vertical block in column 2 has to go down to row 3 before the red block can slide out, so
// the solution has two steps.
constexpr const char* kTwoMoves = "0,2,1,1,2 2,1,0,0,2 1,0,1,0,2 2,5,1,0,2 ";
// The red block needs one slide of four cells.
constexpr const char* kOneMove = "0,2,1,1,2 ";
// Column 5 is full: the red block never gets out.
constexpr const char* kNoWayOut = "0,2,1,1,2 5,0,0,0,3 5,3,0,0,3 ";
// Twelve vertical blocks over a red block in row 4, which can never reach the exit row: many
// thousands of positions, none solved, so the worker is still busy when the test acts.
constexpr const char* kLongSearch =
    "0,4,1,1,2 0,0,0,0,2 1,0,0,0,2 2,0,0,0,2 3,0,0,0,2 4,0,0,0,2 5,0,0,0,2 "
    "0,2,0,0,2 1,2,0,0,2 2,2,0,0,2 3,2,0,0,2 4,2,0,0,2 5,2,0,0,2 ";

class PuzzleSolverFlowTest : public HintGuideFixture {
protected:
    bool hasWaitingPanel() const { return puzzle->getChildByTag(Puzzle::kWaitingDialogTag) != nullptr; }

    // The puzzle asked its scene for the waiting panel and told it nothing else.
    void expectOnlyTheWaitingPanelAskedFor() const
    {
        // A solve that shows a step reports a hint tutorial, and one without a solution reports a
        // button update and readiness. With all of these untouched, neither outcome reached the
        // host. The empty optional tells a host that was never told from one told false.
        EXPECT_EQ(host->waitingDialogs, Strings{"Solving puzzle..."});
        EXPECT_EQ(host->hintTutorials, 0);
        EXPECT_EQ(host->hintButtonUpdates, 0);
        EXPECT_EQ(host->ready, std::nullopt);
    }
};

TEST_F(PuzzleSolverFlowTest, ASolveShowsThePanelThenHalfASecondAfterItsEndTheFirstStep)
{
    loadBoard(kTwoMoves);
    // Blocks fresh from loading take touches although the puzzle's own switch is still off.
    // Switching on and then off brings the two into line, so that no block is left enabled.
    puzzle->setIsTouchEnabled(true);
    puzzle->setIsTouchEnabled(false);
    puzzle->setHintActive(true);
    puzzle->solvePuzzle();
    EXPECT_TRUE(puzzle->isSolving());
    EXPECT_TRUE(hasWaitingPanel());
    EXPECT_EQ(puzzle->getChildByTag(Puzzle::kWaitingDialogTag)->getZOrder(), Puzzle::kWaitingDialogZOrder);
    expectOnlyTheWaitingPanelAskedFor();
    EXPECT_TRUE(logged("Puzzle string: " + puzzle->puzzleString()));

    // Waits without running frames, so the single step below is the first frame that can notice
    // the end of the worker.
    while (puzzle->getSolver()->isRunning())
        std::this_thread::yield();
    step();
    EXPECT_FALSE(hasWaitingPanel()) << "the frame that sees the end takes the panel away";
    // At 60 frames a second this is 28 frames after the end was seen, just short of the 30 that
    // make half a second. The four frames after the check carry it past.
    step(28);
    EXPECT_EQ(arrowOn(block(1)), nullptr) << "no step before half a second";
    step(4);
    EXPECT_FALSE(puzzle->isSolving());
    EXPECT_EQ(puzzle->getHintStepIndex(), 1);
    EXPECT_EQ(puzzle->getHintStepCode(), 0x2182u);
    EXPECT_EQ(hintBlock(), block(1));
    EXPECT_TRUE(arrowOn(block(1)));
    EXPECT_TRUE(logged("Found solution in 2 moves"));
    EXPECT_EQ(host->hintTutorials, 1);
}

TEST_F(PuzzleSolverFlowTest, ASolveWithNoSolutionShowsNoArrowEndsTheGuideAndGivesInputBack)
{
    loadBoard(kNoWayOut);
    // The two vertical blocks of length 3 fill column 5 from row 0 to row 5, so neither can move
    // out of the red block's row.
    startHint();
    EXPECT_TRUE(logged("Found solution in 0 moves"));
    EXPECT_FALSE(puzzle->isHintActive());
    EXPECT_FALSE(hasWaitingPanel());
    for (int i = 0; i < puzzle->getBlockCount(); ++i) {
        EXPECT_EQ(arrowOn(block(i)), nullptr);
        EXPECT_TRUE(isRegistered(block(i)));
    }
    EXPECT_EQ(host->waitingDialogs, Strings{"Solving puzzle..."});
    EXPECT_EQ(host->hintButtonUpdates, 1);
    // With no step to show, the host is told that play can go on, and every block takes touches
    // again.
    EXPECT_EQ(host->ready, true);
    EXPECT_EQ(host->hintTutorials, 0);
}

TEST_F(PuzzleSolverFlowTest, ANewSolveReplacesTheOneStillRunningAndOnlyItsStepIsShown)
{
    loadBoard(kLongSearch);
    puzzle->setHintActive(true);
    puzzle->solvePuzzle();
    // Loading removes all children of the puzzle, the first solve's panel among them, while its
    // worker may still be searching the old board.
    loadBoard(kOneMove);
    puzzle->solvePuzzle();
    EXPECT_EQ(puzzle->getChildrenCount(), 2u) << "one block and one panel";
    finishSolve();
    // One step, the red block from column 0 to column 4, belongs to the second board. A result
    // left over from the first would show here or as a second tutorial report.
    EXPECT_EQ(puzzle->getSolver()->solution(), (std::vector<int32_t>{0x0224}));
    EXPECT_EQ(hintBlock(), block(0));
    EXPECT_EQ(block(0)->getHintTarget(), engine::Point(4, 2));
    EXPECT_FALSE(hasWaitingPanel());
    EXPECT_EQ(host->hintTutorials, 1);
}

TEST_F(PuzzleSolverFlowTest, WhileASolveRunsTheOldStepIsGoneAndInputReachesNoBlock)
{
    loadBoard(kTwoMoves);
    startHint();
    ASSERT_TRUE(arrowOn(block(1)));
    puzzle->setIsTouchEnabled(false);
    puzzle->solvePuzzle();
    EXPECT_EQ(arrowOn(block(1)), nullptr);
    // The hint is still active but has no block during the solve, so switching touches on must not
    // reach the block of the old step or any other.
    puzzle->setIsTouchEnabled(true);
    for (int i = 0; i < puzzle->getBlockCount(); ++i)
        EXPECT_FALSE(isRegistered(block(i))) << "block " << i;
    finishSolve();
    EXPECT_TRUE(arrowOn(block(1)));
    EXPECT_TRUE(isRegistered(block(1)));
}

TEST_F(PuzzleSolverFlowTest, EndingTheGuideDuringASolveOrBeforeItsStepDropsTheSolve)
{
    struct Case {
        const char* what;
        // A negative number means that the guide ends while the worker is still searching;
        // otherwise it is the number of frames run after the worker's end, fewer than the 30 of
        // the pause.
        int framesAfterTheEnd;
    };
    for (const Case& c : {Case{"while the worker runs", -1}, Case{"during the half second", 10}}) {
        SCOPED_TRACE(c.what);
        loadBoard(c.framesAfterTheEnd < 0 ? kLongSearch : kTwoMoves);
        // Both cases use the same host, so the first one's panel request would be counted in the
        // second.
        host->clearOutcomes();
        puzzle->setHintActive(true);
        puzzle->solvePuzzle();
        if (c.framesAfterTheEnd >= 0) {
            while (puzzle->getSolver()->isRunning())
                std::this_thread::yield();
            step(c.framesAfterTheEnd);
        }
        puzzle->deactivateHintGuide();
        EXPECT_FALSE(puzzle->isSolving());
        // The worker has to be stopped by the time the call returns, not some frames later.
        EXPECT_FALSE(puzzle->getSolver()->isRunning());
        EXPECT_FALSE(hasWaitingPanel());
        // One second is longer than the pause, so a step still scheduled would appear within it.
        step(60);
        for (int i = 0; i < puzzle->getBlockCount(); ++i)
            EXPECT_EQ(arrowOn(block(i)), nullptr);
        expectOnlyTheWaitingPanelAskedFor();
    }
}

TEST_F(PuzzleSolverFlowTest, LeavingTheSceneDuringASolveStopsItAndNothingReachesTheHost)
{
    loadBoard(kLongSearch);
    puzzle->setHintActive(true);
    puzzle->solvePuzzle();
    // Replacing the scene cleans up the old one and the puzzle in it. The puzzle object itself is
    // still held by the test, so its state can be read afterwards.
    engine::Director::shared()->replaceScene(engine::Scene::create());
    step(2);
    EXPECT_FALSE(puzzle->getSolver()->isRunning());
    EXPECT_FALSE(puzzle->isSolving());
    EXPECT_EQ(puzzle->getGame(), nullptr) << "a cleaned-up puzzle lets go of its host";
    step(60);
    expectOnlyTheWaitingPanelAskedFor();
}

}  // namespace
}  // namespace puzzle_testing
