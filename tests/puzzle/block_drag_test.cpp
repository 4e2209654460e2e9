/*
 * Drives blocks with simulated fingers and checks what a drag does to the board, the move history,
 * the sprite and the fake host. A typical test loads a board string, puts a finger down on a
 * block's centre, moves and lifts it, then steps frames. The lift settles the cell, the move count
 * and the menu report at once, while the sprite catches up through a timed action. A block under
 * such an action counts as moving, and the puzzle then takes no new touch or undo, so the snap has
 * to be stepped out before the next drag. Later tests take input away in mid-drag or follow the
 * hint guide.
 */
#include "puzzle/support/PuzzleFixture.h"

#include "engine/finger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace puzzle_testing {
namespace {

using test_finger::Finger;
using Strings = std::vector<std::string>;

// Frames of 1/60 s: a snap (0.08 s) is over in the fifth, the red block's exit (0.1 s) in the sixth.
constexpr int kSnapFrames = 5;
// Six frames make 0.1 s, so the end of the exit is checked right at its limit: after five the
// block must still be visible and the puzzle not yet reported as solved.
constexpr int kLeaveFrames = 6;

// A lone horizontal block of length 2 in the top-left corner and the red block, out of its way.
constexpr const char* kCornerBlock = "0,0,1,0,2 0,2,1,1,2 ";

// A puzzle on a running scene, played with fingers through the touch dispatcher.
class BlockDragTest : public PuzzleFixture {
protected:
    // Empties the puzzle and loads a board string into it; the first block of the string (tag 2000).
    Block* loadBoard(const std::string& boardText)
    {
        // The old blocks go first, so that block() cannot find one of the previous board under the
        // same tag.
        puzzle->removeAllChildren();
        database->add(0, nextPuzzle_, 7, boardText);
        // EXPECT and not ASSERT, because ASSERT macros need a function that returns void. A failed
        // load is therefore reported and the code still goes on to block(0).
        EXPECT_TRUE(puzzle->loadPuzzle(nextPuzzle_++, 0));
        return block(0);
    }

    // Blocks are numbered in the order of the board string, so block(1) is its second entry and
    // has tag 2001.
    Block* block(int index) const { return puzzle->blockWithTag(Puzzle::kFirstBlockTag + index); }

    // Where a point of the puzzle lies in the design.
    static engine::Point design(engine::Point puzzlePoint) { return puzzlePoint + kPuzzleOrigin; }

    // Touches a block at its centre, moves the finger along offsets from there and lifts it.
    void drag(Block* target, std::initializer_list<engine::Point> path)
    {
        // The start is read once, so each offset counts from the first touch and not from the step
        // before: {80, 0}, {140, -5}, {10, 3} ends 10 to the right of the start. An empty path
        // lifts the finger where it went down.
        engine::Point start = design(target->getPosition());
        Finger finger;
        finger.down(start);
        engine::Point last = start;
        for (engine::Point offset : path) {
            last = start + offset;
            finger.move(last);
        }
        finger.up(last);
    }

    // Tells whether the dispatcher knows the block; the tests read from this whether its input is
    // switched on.
    bool isRegistered(Block* target) const
    {
        return engine::Director::shared()->getTouchDispatcher().isRegistered(target);
    }

    // The counter, its display, the move sound and the moves statistic all tell `moves` moves since
    // the host was last cleared.
    void expectCounted(int moves) const
    {
        EXPECT_EQ(host->moves, moves);
        EXPECT_EQ(host->moveCountUpdates, moves);
        // Strings(n, text) holds n copies of one path, so the number of sounds and each sound must
        // match; for zero moves the list must be empty.
        EXPECT_EQ(host->sounds, Strings(static_cast<size_t>(moves), "sound/touched.mp3"));
        EXPECT_EQ(host->stats["moves.count"], moves);
    }

private:
    // Goes up with each load, so that several boards loaded in one test get database entries of
    // their own.
    int nextPuzzle_ = 0;
};

// Both ways of ending a touch must count alike, hence the loop. The last offset, 110, is 2.2 cells
// of 50 and so nearest to column 2; the detours to 130 and to the left of the start must not add
// history entries of their own.
TEST_F(BlockDragTest, ADragEndingInAnotherCellIsOneCountedMoveHoweverTheFingerWanders)
{
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "ended");
        Block* moved = loadBoard(kCornerBlock);
        // The same host serves both passes, so the counts of the first are cleared before the
        // second.
        host->clearOutcomes();

        Finger finger;
        engine::Point start = design(moved->getPosition());
        finger.down(start);
        EXPECT_TRUE(moved->isBlockMoving());
        // The finger's movement in design points moves the block by as many puzzle units, and never
        // left of column 0.
        for (float dx : {60.0f, 130.0f, -20.0f, 110.0f}) {
            // The 7 points across must have no effect, since a horizontal block keeps its row and
            // y stays at 275. With dx at -20 the block is held at its starting x of 50.
            finger.move(start + engine::Point(dx, 7));
            EXPECT_EQ(moved->getPosition(), engine::Point(50 + std::max(dx, 0.0f), 275)) << dx;
        }
        if (cancelled)
            finger.cancel();
        else
            finger.up(start + engine::Point(110, 7));

        EXPECT_EQ(moved->getGridPos(), engine::Point(2, 0));
        EXPECT_EQ(board->cellAt(0, 0), Board::kEmpty);
        EXPECT_EQ(board->cellAt(1, 0), Board::kEmpty);
        EXPECT_EQ(board->cellAt(2, 0), Board::kHorizontal2);
        EXPECT_EQ(board->cellAt(3, 0), Board::kHorizontal2);
        EXPECT_EQ(puzzle->getMoveHistory(), Strings{"512000"});  // 2000 * 256 + column 0 * 16 + row 0
        expectCounted(1);
        // One menu report for the whole drag. The timer goes on, because the puzzle is not solved
        // by this move.
        EXPECT_EQ(host->menuListStates, std::vector<bool>{true});
        EXPECT_EQ(host->timerStops, 0);

        // The block snaps from where the finger left it onto column 2.
        EXPECT_NE(moved->getActionByTag(Block::kSnapActionTag), nullptr);
        // Four frames are 0.067 s of the 0.08 s, so the block is still on its way from 160 to 150;
        // the fifth must land it exactly.
        step(kSnapFrames - 1);
        EXPECT_TRUE(moved->isBlockMoving());
        EXPECT_NE(moved->getPosition(), engine::Point(150, 275));
        step(1);
        EXPECT_FALSE(moved->isBlockMoving());
        EXPECT_EQ(moved->getPosition(), engine::Point(150, 275));
    }
}

// The path goes out to 140, nearest to column 3, and comes back to 10, nearest to column 0. The
// cell at the lift decides, so cells, history and counter stay as they were. The menu report still
// comes, as it marks the end of the touch and not a move.
TEST_F(BlockDragTest, ADragThatReturnsToItsCellCountsNothingButStillSnaps)
{
    Block* moved = loadBoard(kCornerBlock);
    std::vector<uint8_t> cells = board->cells();
    drag(moved, {{80, 0}, {140, -5}, {10, 3}});

    EXPECT_EQ(moved->getGridPos(), engine::Point(0, 0));
    EXPECT_EQ(board->cells(), cells);
    EXPECT_TRUE(puzzle->getMoveHistory().empty());
    expectCounted(0);
    EXPECT_EQ(host->menuListStates, std::vector<bool>{true});
    // Straight after the lift the sprite is still where the finger left it, at 50 + 10, and the
    // snap takes it back to 50.
    EXPECT_EQ(moved->getPosition(), engine::Point(60, 275));
    EXPECT_NE(moved->getActionByTag(Block::kSnapActionTag), nullptr);
    step(kSnapFrames);
    EXPECT_FALSE(moved->isBlockMoving());
    EXPECT_EQ(moved->getPosition(), engine::Point(50, 275));
}

// A cell is 50 units, so the boundary to the next one lies 25 away: from column 0, 24 stays there
// while 25 and 26 give column 1. An offset of 76 is 1.52 cells and gives column 2. Points grow
// upwards but rows count downwards, so a negative y leads to a higher row: row 1 with -26 becomes
// row 2.
TEST_F(BlockDragTest, TheBlockTakesTheCellItsCentreIsNearestToWithHalfACellGoingForward)
{
    struct Case {
        const char* what;
        const char* boardText;
        engine::Point finger;
        engine::Point cell;
    };
    const std::vector<Case> cases = {
        {"right just before the middle of column 1", "0,0,1,0,2 ", {24, 0}, {0, 0}},
        {"right exactly half a cell", "0,0,1,0,2 ", {25, 0}, {1, 0}},
        {"right just past the middle", "0,0,1,0,2 ", {26, 0}, {1, 0}},
        {"left just past the middle", "2,0,1,0,2 ", {-26, 0}, {1, 0}},
        {"left just before the middle", "2,0,1,0,2 ", {-24, 0}, {2, 0}},
        {"length 3, just past the middle of two cells", "0,3,1,0,3 ", {76, 0}, {2, 3}},
        {"down just past the middle", "5,1,0,0,2 ", {0, -26}, {5, 2}},
        {"down just before the middle", "5,1,0,0,2 ", {0, -24}, {5, 1}},
        {"up just past the middle", "5,1,0,0,2 ", {0, 26}, {5, 0}},
        {"length 3, down just past the middle", "3,0,0,0,3 ", {0, -26}, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block* moved = loadBoard(c.boardText);
        engine::Point start = moved->getGridPos();
        // The host is not cleared between cases, so the count is compared with its value before
        // this drag.
        int moves = host->moves;
        drag(moved, {c.finger});
        EXPECT_EQ(moved->getGridPos(), c.cell);
        EXPECT_EQ(host->moves - moves, c.cell == start ? 0 : 1);
        step(kSnapFrames);
        // Whichever side the finger left it on, the snap must end exactly where the grid position
        // puts the sprite.
        EXPECT_EQ(moved->getPosition(), moved->screenPosition());
    }
}

TEST_F(BlockDragTest, ADragBeyondTheNextBlockStopsAtItAndTheFingerGoesNoFurther)
{
    // A horizontal block with two free cells before a vertical one, and a vertical block with one free
    // cell above it (below another vertical one) and one below it.
    loadBoard("0,0,1,0,2 4,0,0,0,2 5,3,0,0,2 5,0,0,0,2 ");
    Block* horizontal = block(0);
    Block* vertical = block(2);

    Finger finger;
    engine::Point start = design(horizontal->getPosition());
    finger.down(start);
    // The finger asks for 50 + 250 = 300, but the vertical block holds column 4, so the block can
    // fill columns 2 and 3 at most and its centre stops at 150. Moving back to -100 stops at the
    // left wall, 50.
    finger.move(start + engine::Point(250, 0));
    EXPECT_EQ(horizontal->getPosition(), engine::Point(150, 275));
    finger.move(start + engine::Point(-100, 40));
    EXPECT_EQ(horizontal->getPosition(), engine::Point(50, 275));
    // Lifted far beyond the obstacle, the block still takes the cell it was stopped in, and the
    // whole back and forth is one move.
    finger.move(start + engine::Point(400, -60));
    finger.up(start + engine::Point(400, -60));
    EXPECT_EQ(horizontal->getGridPos(), engine::Point(2, 0));
    EXPECT_EQ(host->moves, 1);
    // The snap has to finish first, since no block can be picked up while another one moves.
    step(kSnapFrames);

    Finger other(2);
    start = design(vertical->getPosition());
    other.down(start);
    // The block fills rows 3 and 4, with rows 2 and 5 free. From 100 its centre can therefore rise
    // to 150 or sink to 50, although the finger travels 400 either way, and the sideways 30 leaves
    // x at 275.
    other.move(start + engine::Point(30, 400));
    EXPECT_EQ(vertical->getPosition(), engine::Point(275, 150));
    other.move(start + engine::Point(-30, -400));
    EXPECT_EQ(vertical->getPosition(), engine::Point(275, 50));
    other.move(start + engine::Point(0, 400));
    other.up(start + engine::Point(0, 400));
    EXPECT_EQ(vertical->getGridPos(), engine::Point(5, 2));
    EXPECT_EQ(host->moves, 2);
    EXPECT_EQ(board->cellAt(5, 2), Board::kVertical2);
    // One row up, the block fills rows 2 and 3, so its former lower cell must have been emptied.
    EXPECT_EQ(board->cellAt(5, 4), Board::kEmpty);
}

// The red block's last column is 4, with its centre at 250. From column 0 it has 200 to go: at 174
// it is 26 short and still free, at 176 it is 24 short, less than half a cell, and locks. A block
// already on column 4 locks at its first movement of 10. Locking marks the puzzle as solved at
// once, but the count, the timer stop and the exit wait for the lift.
TEST_F(BlockDragTest, TheRedBlockLocksWithinHalfACellOfTheEdgeAndLeavesTheBoardWhenLifted)
{
    struct Case {
        const char* what;
        const char* boardText;
        std::vector<float> fingerPath;  // the last step locks
        int counted;
    };
    const std::vector<Case> cases = {
        {"from column 0: one counted move", "0,2,1,1,2 ", {100, 174, 176}, 1},
        {"already on column 4: no move", "4,2,1,1,2 ", {-10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block* red = loadBoard(c.boardText);
        host->clearOutcomes();
        Finger finger;
        engine::Point start = design(red->getPosition());
        finger.down(start);
        // Takes each offset but the last. Written as i + 1 so that a path of one entry skips the
        // loop.
        for (size_t i = 0; i + 1 < c.fingerPath.size(); ++i) {
            finger.move(start + engine::Point(c.fingerPath[i], 0));
            EXPECT_FALSE(puzzle->isSolved());
        }
        finger.move(start + engine::Point(c.fingerPath.back(), 0));
        EXPECT_TRUE(puzzle->isSolved());
        EXPECT_NE(red->getActionByTag(Block::kSnapActionTag), nullptr);

        // The lock takes the block onto the last column; the finger no longer moves it.
        step(kSnapFrames);
        EXPECT_EQ(red->getPosition(), engine::Point(250, 175));
        // An unlocked block would follow the finger to the left here; the locked one has to stay
        // on column 4.
        finger.move(start + engine::Point(-120, 30));
        EXPECT_EQ(red->getPosition(), engine::Point(250, 175));
        expectCounted(0);
        EXPECT_EQ(host->timerStops, 0);
        EXPECT_TRUE(host->menuListStates.empty());

        // The finger is lifted back at its starting point, yet the block belongs to column 4: the
        // lock decides the cell, not the finger. For the block that began there no cell changes,
        // so no move is counted, but the timer still stops and the exit still runs.
        finger.up(start);
        EXPECT_EQ(red->getGridPos(), engine::Point(4, 2));
        EXPECT_EQ(board->cellAt(4, 2), Board::kRed);
        EXPECT_EQ(board->cellAt(5, 2), Board::kRed);
        expectCounted(c.counted);
        EXPECT_EQ(host->timerStops, 1);
        EXPECT_EQ(host->menuListStates, std::vector<bool>{true});
        EXPECT_EQ(red->getActionByTag(Block::kSnapActionTag), nullptr);
        EXPECT_NE(red->getActionByTag(Block::kLeaveActionTag), nullptr);

        step(kLeaveFrames - 1);
        EXPECT_TRUE(red->isVisible());
        EXPECT_TRUE(red->isBlockMoving());
        EXPECT_EQ(host->solvedReports, 0);
        // The frame that ends the exit also hides the block and reports the puzzle as solved;
        // neither may come earlier.
        step(1);
        EXPECT_FALSE(red->isVisible());
        EXPECT_FALSE(red->isBlockMoving());
        EXPECT_EQ(red->getPosition(), engine::Point(375, 175));  // 250 + 2.5 cells
        EXPECT_EQ(host->solvedReports, 1);
        EXPECT_EQ(host->moves, c.counted);
    }
}

TEST_F(BlockDragTest, ATouchIsClaimedOnlyOnABlockWhenNoBlockMoves)
{
    loadBoard("0,0,1,0,2 0,5,1,0,2 ");
    Block* first = block(0);
    Block* second = block(1);
    engine::Point firstCentre = design(first->getPosition());
    engine::Point secondCentre = design(second->getPosition());

    // Outside every block.
    Finger empty(1);
    // This point lies in row 3, while the two blocks are in rows 0 and 5.
    empty.down(design({200, 125}));
    EXPECT_FALSE(puzzle->isBlockMoving());
    empty.up(design({200, 125}));

    // A second finger on a block already being dragged.
    Finger dragging(2);
    Finger again(3);
    dragging.down(firstCentre);
    again.down(firstCentre);
    // The block must stay at 50, because it follows the finger that took it and no other.
    again.move(firstCentre + engine::Point(100, 0));
    EXPECT_EQ(first->getPosition(), engine::Point(50, 275));
    dragging.move(firstCentre + engine::Point(100, 0));
    dragging.up(firstCentre + engine::Point(100, 0));
    again.up(firstCentre + engine::Point(100, 0));
    // The lift of the holding finger gives the one report; the lifts of the two unclaimed fingers
    // add nothing.
    EXPECT_EQ(host->menuListStates, std::vector<bool>{true});

    // A block while another one snaps: the finger moves nothing, even after the snap.
    Finger late(4);
    // The first block was let go exactly on column 2, but its snap still runs and keeps other
    // touches out. A touch is taken or refused when the finger goes down, so this one stays
    // without a block even when it moves again after the snap.
    late.down(secondCentre);
    late.move(secondCentre + engine::Point(100, 0));
    EXPECT_EQ(second->getPosition(), engine::Point(50, 25));
    step(kSnapFrames);
    late.move(secondCentre + engine::Point(150, 0));
    late.up(secondCentre + engine::Point(150, 0));
    EXPECT_EQ(second->getPosition(), engine::Point(50, 25));
    EXPECT_EQ(second->getGridPos(), engine::Point(0, 5));
    EXPECT_EQ(host->menuListStates, std::vector<bool>{true});
    EXPECT_EQ(host->moves, 1);

    // Once the snap is over a new touch takes it.
    drag(second, {{100, 0}});
    EXPECT_EQ(second->getGridPos(), engine::Point(2, 5));
    EXPECT_EQ(host->moves, 2);
}

TEST_F(BlockDragTest, UndoWhileTheMovedBlockSnapsDoesNothing)
{
    Block* moved = loadBoard(kCornerBlock);
    drag(moved, {{100, 0}});
    // This call is dropped and not put off: the history keeps its entry, and it takes the second
    // call, after the snap, to move the block back.
    puzzle->undoMove();
    EXPECT_EQ(moved->getGridPos(), engine::Point(2, 0));
    EXPECT_EQ(puzzle->getMoveHistory().size(), 1u);
    EXPECT_EQ(host->moves, 1);

    step(kSnapFrames);
    puzzle->undoMove();
    EXPECT_EQ(moved->getGridPos(), engine::Point(0, 0));
    EXPECT_TRUE(puzzle->getMoveHistory().empty());
    // An undo also takes the move off the counter, from 1 back to 0.
    EXPECT_EQ(host->moves, 0);
}

// The limit is compared with the count after the move. From 499998 the first move gives 499999 and
// no report, the second gives 500000 and one report. From 499999 both moves reach the limit. Far
// above it, at 2000000, each counted move still reports, so an earlier report does not stop later
// ones.
TEST_F(BlockDragTest, MoveTheWorldIsReportedOnEveryCountedMoveFromHalfAMillionOn)
{
    struct Case {
        double movesBefore;
        size_t reportsAfterTwoMoves;
    };
    for (const Case& c : std::vector<Case>{{499997, 0}, {499998, 1}, {499999, 2}, {2000000, 2}}) {
        SCOPED_TRACE(c.movesBefore);
        Block* moved = loadBoard(kCornerBlock);
        host->stats["moves.count"] = c.movesBefore;
        host->achievementReports.clear();
        // Ten units stay within column 0, so even a count already above the limit must not lead to
        // a report.
        drag(moved, {{10, 0}});  // no move, no report
        step(kSnapFrames);
        EXPECT_TRUE(host->achievementReports.empty());
        drag(moved, {{100, 0}});
        step(kSnapFrames);
        // Dragging the block back to column 0 is a second counted move, unlike an undo.
        drag(moved, {{-100, 0}});
        step(kSnapFrames);
        EXPECT_EQ(host->stats["moves.count"], c.movesBefore + 2);
        ASSERT_EQ(host->achievementReports.size(), c.reportsAfterTwoMoves);
        for (const FakePuzzleHost::AchievementReport& report : host->achievementReports) {
            EXPECT_EQ(report.identifier, "com.vantorel.tarnix.move_the_world");
            EXPECT_EQ(report.percent, 100.0);
            EXPECT_TRUE(report.show);
        }
    }
}

TEST_F(BlockDragTest, ABlockSwitchedOffMidDragSettlesThereAndCanBeDraggedAgain)
{
    Block* moved = loadBoard(kCornerBlock);
    puzzle->setIsTouchEnabled(true);
    Finger finger;
    engine::Point start = design(moved->getPosition());
    finger.down(start);
    finger.move(start + engine::Point(110, 0));

    // As when the scene takes input away during the drag: the drag ends where the block is, and the
    // scene's menu is left alone.
    puzzle->setIsTouchEnabled(false);
    EXPECT_FALSE(isRegistered(moved));
    // Switching off acts like a lift at 110: the nearest column, 2, is taken, the move is counted
    // and the snap begins. The missing menu report is the difference.
    EXPECT_EQ(moved->getGridPos(), engine::Point(2, 0));
    expectCounted(1);
    EXPECT_TRUE(host->menuListStates.empty());
    // The finger is still down but its drag is over, so going on to 200 and lifting there must
    // neither move the block nor count a second time.
    finger.move(start + engine::Point(200, 0));
    finger.up(start + engine::Point(200, 0));
    expectCounted(1);
    EXPECT_TRUE(host->menuListStates.empty());
    step(kSnapFrames);
    EXPECT_FALSE(puzzle->isBlockMoving());
    EXPECT_EQ(moved->getPosition(), engine::Point(150, 275));

    // Switching on makes the block take touches again, and the snap has been stepped out above, so
    // this drag starts normally.
    puzzle->setIsTouchEnabled(true);
    drag(moved, {{-100, 0}});
    EXPECT_EQ(moved->getGridPos(), engine::Point(0, 0));
    EXPECT_EQ(host->moves, 2);
}

// Unlike switching input off, removal drops the drag: the block keeps the grid position it had
// before, (0, 0), and there is no count, sound or menu report.
TEST_F(BlockDragTest, ABlockTakenOffTheStageMidDragCountsNothing)
{
    // The RefPtr keeps the block alive past removeAllChildren, so that its state can still be
    // read.
    engine::RefPtr<Block> moved = loadBoard(kCornerBlock);
    Finger finger;
    engine::Point start = design(moved->getPosition());
    finger.down(start);
    finger.move(start + engine::Point(110, 0));
    puzzle->removeAllChildren();
    finger.up(start + engine::Point(110, 0));
    EXPECT_FALSE(moved->isBlockMoving());
    EXPECT_EQ(moved->getGridPos(), engine::Point(0, 0));
    expectCounted(0);
    EXPECT_TRUE(host->menuListStates.empty());
}

// A puzzle whose red block waits for one vertical block, which can only go down two cells.
constexpr const char* kTwoMoveSolution = "0,2,1,1,2 2,1,0,0,2 1,0,1,0,2 2,5,1,0,2 ";

TEST_F(BlockDragTest, WithAHintEachBlockThatReachesItsTargetHandsTheGuideToTheNextStep)
{
    // The vertical block covers rows 1 and 2 of column 2 and so bars the red block's row 2. The
    // blocks in rows 0 and 5 leave it rows 1 to 4, which makes two cells down, to rows 3 and 4,
    // its way out.
    loadBoard(kTwoMoveSolution);
    Block* red = block(0);
    Block* vertical = block(1);
    // Switched on and then off, so that the blocks start without input and the registrations
    // checked below come from the hint guide.
    puzzle->setIsTouchEnabled(true);
    puzzle->setIsTouchEnabled(false);
    puzzle->getSolver()->solveNow(puzzle->puzzleString());
    const std::vector<int32_t>& solution = puzzle->getSolver()->solution();
    // The hint starts at index 1 and counts down. The codes fit the values checked below: 0x2182
    // goes with column 2, row 1, arrow 8 and two cells, ending at (2, 3); 0x0224 goes with column
    // 0, row 2, arrow 2 and four cells, ending at (4, 2).
    ASSERT_EQ(solution, (std::vector<int32_t>{0x0224, 0x2182}));  // last move first
    puzzle->setHintActive(true);
    puzzle->setHintStepIndex(1);
    puzzle->setHintStepCode(0x2182);
    puzzle->displayHintGuideFromStep(0x2182);
    EXPECT_EQ(puzzle->getHintBlockTag(), 2001);
    EXPECT_EQ(vertical->getHintTarget(), engine::Point(2, 3));
    EXPECT_EQ(vertical->getHintArrow(), 8u);
    // The guide gives input to the block of the current step; the red block has to wait for its
    // turn.
    EXPECT_TRUE(isRegistered(vertical));
    EXPECT_FALSE(isRegistered(red));

    // Short of the target: the step stays.
    drag(vertical, {{0, -50}});
    step(kSnapFrames);
    EXPECT_EQ(vertical->getGridPos(), engine::Point(2, 2));
    EXPECT_EQ(vertical->getHintArrow(), 8u);
    EXPECT_TRUE(isRegistered(vertical));
    EXPECT_EQ(puzzle->getHintHistory(), Strings{"2001"});

    // On the target: the block lets go and the red block takes the last step.
    drag(vertical, {{0, -50}});
    step(kSnapFrames);
    EXPECT_FALSE(isRegistered(vertical));
    EXPECT_EQ(puzzle->getHintStepIndex(), 0);
    EXPECT_EQ(puzzle->getHintStepCode(), 0x0224u);
    EXPECT_EQ(puzzle->getHintBlockTag(), 2000);
    EXPECT_EQ(red->getHintTarget(), engine::Point(4, 2));
    EXPECT_EQ(red->getHintArrow(), 2u);
    EXPECT_TRUE(isRegistered(red));
    EXPECT_EQ(puzzle->getHintHistory(), (Strings{"2001", "2001"}));

    // The last step: nothing follows, and the red block leaves.
    drag(red, {{200, 0}});
    // At index 0 no step is left, so the index and the hint block tag keep their values. The drag
    // is still recorded and the block still gives up its input.
    EXPECT_FALSE(isRegistered(red));
    EXPECT_EQ(puzzle->getHintStepIndex(), 0);
    EXPECT_EQ(puzzle->getHintBlockTag(), 2000);
    EXPECT_EQ(puzzle->getHintHistory(), (Strings{"2001", "2001", "2000"}));
    step(kLeaveFrames);
    EXPECT_EQ(host->solvedReports, 1);
    // Two drags of the vertical block and one of the red block.
    EXPECT_EQ(host->moves, 3);
}

// Past the target is meant along the arrow. With arrow 8, down, and target row 2, three cells down
// end in row 3 and the arrow becomes 4, up; one cell ends in row 1 and the arrow stays. Left and
// right swap 1 and 2 in the same way.
TEST_F(BlockDragTest, WithAHintTheArrowTurnsRoundOnceTheHintBlockHasGonePastItsTarget)
{
    struct Case {
        const char* what;
        const char* boardText;
        int hintBlockTag;
        engine::Point target;
        unsigned arrow;
        engine::Point finger;
        unsigned arrowAfter;
        const char* record;
    };
    const std::vector<Case> cases = {
        {"down, past", "5,0,0,0,2 ", 2000, {5, 2}, 8, {0, -150}, 4, "2000"},
        {"down, short", "5,0,0,0,2 ", 2000, {5, 2}, 8, {0, -50}, 8, "2000"},
        {"up, past", "5,4,0,0,2 ", 2000, {5, 2}, 4, {0, 150}, 8, "2000"},
        {"left, past", "4,0,1,0,2 ", 2000, {2, 0}, 1, {-150, 0}, 2, "2000"},
        {"right, past", "0,0,1,0,2 ", 2000, {2, 0}, 2, {150, 0}, 1, "2000"},
        {"right, short", "0,0,1,0,2 ", 2000, {2, 0}, 2, {50, 0}, 2, "2000"},
        {"another block moved", "0,0,1,0,2 0,5,1,0,2 ", 2001, {2, 0}, 2, {150, 0}, 2, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the hint active, so it is switched off while the next board loads
        // and then set up by hand.
        puzzle->setHintActive(false);
        Block* moved = loadBoard(c.boardText);
        // The history can hold entries of earlier cases, so the check is that this drag adds
        // exactly one.
        size_t records = puzzle->getHintHistory().size();
        puzzle->setHintActive(true);
        puzzle->setHintBlockTag(c.hintBlockTag);
        moved->setHintTarget(c.target);
        moved->setHintArrow(c.arrow);
        // The tag is 4096 plus the arrow value, for example 4104 for arrow 8. When the arrow
        // turns, the node under the old tag must be gone; when it does not, the node must stay.
        moved->addChild(engine::Node::create(), 0, 4096 + static_cast<int>(c.arrow));  // the arrow's place

        drag(moved, {c.finger});
        EXPECT_EQ(moved->getHintArrow(), c.arrowAfter);
        EXPECT_EQ(moved->getChildren().size(), c.arrowAfter == c.arrow ? 1u : 0u);
        EXPECT_TRUE(isRegistered(moved));
        ASSERT_EQ(puzzle->getHintHistory().size(), records + 1);
        // The record is the tag of the hint block, or -1 if another block was dragged: in the last
        // case 2000 moves while the hint is for 2001, and the arrow is left as it was.
        EXPECT_EQ(puzzle->getHintHistory().back(), c.record);
        step(kSnapFrames);
    }
}

}  // namespace
}  // namespace puzzle_testing
