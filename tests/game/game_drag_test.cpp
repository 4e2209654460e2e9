/*
 * Drives blocks with a simulated finger and checks where they end up, whether the drag counts as a
 * move, and when a touch is ignored. The finger's path takes effect at once, while snapping and
 * leaving need frames, so the tests step the clock between a release and the checks on the resting
 * place. Offsets are measured from where the finger went down, and a negative y moves a block down
 * the screen, towards higher row numbers.
 */
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace game_testing {
namespace {

// Puzzle 0 of pack 0: block 0 stands in column 5 over rows 1 to 3, block 1 is the red block in
// columns 0 and 1 of row 2.
class GameDragTest : public GameFixture {
protected:
    // The base class must be set up before launch can run. Every test then starts on puzzle 0 of
    // pack 0 in mode 1.
    void SetUp() override
    {
        GameFixture::SetUp();
        launch(1);
    }

    // True only when both buttons are enabled, so one disabled button is enough to make it false.
    bool buttonsEnabled() const
    {
        return game->getUndoButton()->isEnabled() && game->getResetButton()->isEnabled();
    }
};

// Only the release point decides: 2.1 cells down rounds to 2, which takes the top row from 1 to 3.
// The turns on the way leave a single entry in the history.
TEST_F(GameDragTest, ADragAcrossCellsIsOneMoveHoweverTheFingerWanders)
{
    Block* standing = block(0);
    ASSERT_NE(standing, nullptr);
    // Down nearly three cells, back up, out sideways, and released two cells down.
    drag(standing, {{0, -2.8f * cell()}, {0, -0.5f * cell()}, {30, -1.2f * cell()}, {0, -2.1f * cell()}});
    step(kSnapFrames);
    EXPECT_EQ(standing->getGridPos(), engine::Point(5, 3));
    EXPECT_EQ(standing->getPosition(), standing->screenPosition()) << "snapped onto its cell";
    EXPECT_EQ(game->moveCount(), 1);
    EXPECT_EQ(labelText(Game::kMoveCountLabelTag), "1");
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_EQ(game->getPuzzle()->getMoveHistory().size(), 1u);
}

// The red block is two cells wide and column 5 is taken, so its left cell can get no further than
// column 3, even with the finger six cells away.
TEST_F(GameDragTest, ABlockStopsAtAnObstacleWhereverTheFingerIsReleased)
{
    Block* red = block(1);
    // Columns 2 to 4 are free; the standing block holds column 5 of the red block's row.
    drag(red, {{6 * cell(), 0}, {5 * cell(), 40}});
    step(kSnapFrames);
    EXPECT_EQ(red->getGridPos(), engine::Point(3, 2));
    EXPECT_TRUE(red->isVisible());
    EXPECT_EQ(game->moveCount(), 1);
}

// Released 0.3 of a cell from home, the block rounds back to its start, so the counter, the
// buttons and the history stay as they were.
TEST_F(GameDragTest, ADragBackToItsStartIsNoMoveButStillSnaps)
{
    Block* standing = block(0);
    engine::Point home = standing->getPosition();
    drag(standing, {{0, -1.7f * cell()}, {0, -0.3f * cell()}});
    EXPECT_NE(standing->getPosition(), home) << "released off its cell";
    step(kSnapFrames);
    EXPECT_EQ(standing->getPosition(), home);
    EXPECT_EQ(game->moveCount(), 0);
    EXPECT_FALSE(buttonsEnabled());
    EXPECT_TRUE(game->getPuzzle()->getMoveHistory().empty());
}

TEST_F(GameDragTest, TheRedBlockLocksAtTheEdgeIgnoresTheFingerAndLeavesWhenLifted)
{
    // Moves the standing block from rows 1 to 3 down to rows 3 to 5, which frees row 2 for the red
    // block.
    drag(block(0), {{0, -2 * cell()}});
    step(kSnapFrames);
    Block* red = block(1);
    engine::Point start = designCentre(red);
    test_finger::Finger finger;
    finger.down(start);
    // The edge position is 4 cells away. At 3.6 the block is 0.4 short, which is under half a
    // cell, so it locks while the finger is still down.
    finger.move(start + engine::Point(3.6f * cell(), 0));
    EXPECT_TRUE(game->getPuzzle()->isSolved()) << "within half a cell of the edge";
    step(kSnapFrames);
    float locked = red->getPositionX();
    EXPECT_FLOAT_EQ(locked, 250) << "locked into the last two columns";
    finger.move(start);
    EXPECT_FLOAT_EQ(red->getPositionX(), locked) << "the finger no longer moves it";
    finger.up(start);
    EXPECT_EQ(game->moveCount(), 2);
    step(kLeaveFrames + 1);
    EXPECT_FALSE(red->isVisible());
    EXPECT_FALSE(game->getPuzzle()->areBlocksEnabled()) << "a solved puzzle takes no more drags";
}

TEST_F(GameDragTest, ATouchIsRefusedWhileAnotherBlockSnaps)
{
    Block* standing = block(0);
    Block* red = block(1);
    drag(standing, {{0, -2 * cell()}});
    // No frame has run since the release, so the snap is still under way when the second finger
    // comes down.
    ASSERT_TRUE(standing->isBlockMoving());
    engine::Point redHome = red->getPosition();
    // Columns 2 and 3 are free, so only the running snap can be what keeps the red block in place.
    drag(red, {{2 * cell(), 0}});
    step(kSnapFrames);
    EXPECT_EQ(red->getPosition(), redHome);
    EXPECT_EQ(game->moveCount(), 1);
}

}  // namespace
}  // namespace game_testing
