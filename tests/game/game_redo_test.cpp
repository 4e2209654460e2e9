/*
 * Checks that an undone move can be made again, by the redo key or by a long press on the undo
 * button, and that it then counts like a move by hand. Most tests share one opening: drag block 0
 * two cells down, let it snap, tap undo and wait for the block to return, which leaves one move to
 * redo. From there they check what uses that history up, what empties it, what makes the key wait,
 * and how the hint guide keeps in step.
 */
#include "game/hint_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace game_testing {
namespace {

using GameRedoTest = HintFixture;

// Frames stepped after an undo or a redo so that the block has arrived before it is checked.
constexpr int kUndoFrames = 10;
// Frames of 1/60 s a finger stays on the undo button for a long press.
constexpr int kLongPressFrames = 36;

class GameRedoByInputTest : public GameRedoTest {
protected:
    // Holds a finger on the undo button for the long press, then lifts it there.
    void longPressUndo()
    {
        engine::Point at = designCentre(game->getUndoButton());
        test_finger::Finger finger;
        finger.down(at);
        // 36 frames make 0.6 s with the finger still down. A short tap on the same button undoes
        // instead, so the finger must not lift before these have run.
        step(kLongPressFrames);
        finger.up(at);
    }

    // Input 0 is the redo key and any other value is the long press, so one test body covers both
    // ways.
    void redo(int input)
    {
        if (input == 0)
            pressRedoKey();
        else
            longPressUndo();
        step(kUndoFrames);
    }
};

TEST_F(GameRedoByInputTest, RedoMovesTheUndoneBlockForwardAsAMove)
{
    for (int input : {0, 1}) {
        SCOPED_TRACE(input == 0 ? "redo key" : "long press on undo");
        launchWith({});
        engine::Point start = block(0)->getGridPos();
        drag(block(0), {{0, -2 * cell()}});
        step(kSnapFrames);
        engine::Point moved = block(0)->getGridPos();
        ASSERT_NE(moved, start);
        // Read after the drag but before the undo. The later check for one more shows that the
        // redo adds to this total and that the undo took nothing from it, unlike the move counter,
        // which went back to 0.
        double moves = game->getPuzzle()->getServices().valueForStat("moves.count");

        tap(game->getUndoButton());
        step(kUndoFrames);
        ASSERT_EQ(game->moveCount(), 0);
        EXPECT_TRUE(game->getUndoButton()->isEnabled()) << "the button stays for a long press";
        EXPECT_FALSE(game->getResetButton()->isEnabled());

        redo(input);
        EXPECT_EQ(block(0)->getGridPos(), moved);
        EXPECT_EQ(game->moveCount(), 1) << "the release of a long press undoes nothing";
        EXPECT_EQ(game->getPuzzle()->getServices().valueForStat("moves.count"), moves + 1) << "counted as a move";
        EXPECT_EQ(game->getPuzzle()->getMoveHistory().size(), 1u);
        EXPECT_FALSE(game->getPuzzle()->canRedo());

        // With the history empty the input must do nothing. For the long press this also means
        // that it must not fall back to an undo, which would bring the counter to 0.
        redo(input);
        EXPECT_EQ(game->moveCount(), 1) << "nothing left to redo";

        tap(game->getUndoButton());
        step(kUndoFrames);
        EXPECT_EQ(block(0)->getGridPos(), start) << "a redone move is undone like any other";
        EXPECT_EQ(game->moveCount(), 0);
    }
}

TEST_F(GameRedoTest, AMoveARestartOrAnotherPuzzleEmptiesTheRedoHistory)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        int movesAfter;
    };
    // The lambdas look up the block and the game when they are called, so they act on the board
    // launched in that pass and not on an earlier one.
    const Case cases[] = {
        {"a move by hand", [this] { drag(block(0), {{0, -cell()}}); }, 1},
        {"a restart", [this] { game->resetButtonDidPress(nullptr); }, 0},
        {"another puzzle", [this] { game->startPuzzle(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchWith({});
        drag(block(0), {{0, -2 * cell()}});
        step(kSnapFrames);
        tap(game->getUndoButton());
        step(kUndoFrames);
        // Shows that there is something to lose; otherwise the check after the action would prove
        // nothing.
        ASSERT_TRUE(game->getPuzzle()->canRedo());

        c.act();
        step(kUndoFrames);
        EXPECT_FALSE(game->getPuzzle()->canRedo());
        // Presses the key as well, so that the counter confirms what canRedo reports: 1 after the
        // move by hand, 0 after the other two.
        pressRedoKey();
        step(kUndoFrames);
        EXPECT_EQ(game->moveCount(), c.movesAfter) << "nothing is redone";
        EXPECT_EQ(game->getUndoButton()->isEnabled(), c.movesAfter != 0);
    }
}

// A key press during the pause is ignored without being used up, so the undone move is still there
// to redo afterwards.
TEST_F(GameRedoTest, TheRedoKeyWaitsWhileTheButtonsTakeNoInput)
{
    launchWith({});
    drag(block(0), {{0, -2 * cell()}});
    step(kSnapFrames);
    tap(game->getUndoButton());
    step(kUndoFrames);
    game->keyBackClicked();
    ASSERT_NE(game->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr);
    pressRedoKey();
    step(kUndoFrames);
    EXPECT_EQ(game->moveCount(), 0) << "the pause dialog owns the screen";
    EXPECT_TRUE(game->getPuzzle()->canRedo());
}

// The first hint step is block 0 and the second is block 1. The guide moves on with the drag, goes
// back with the undo, and must move on again with the redo.
TEST_F(GameRedoTest, TheHintGuideFollowsARedoAsItFollowsAMove)
{
    launchWith({});
    takeHint();
    ASSERT_EQ(hintBlock(), block(0));
    drag(block(0), {{0, -2 * cell()}});
    step(kSnapFrames);
    ASSERT_EQ(hintBlock(), block(1));
    tap(game->getUndoButton());
    step(kUndoFrames);
    ASSERT_EQ(hintBlock(), block(0));

    pressRedoKey();
    step(kUndoFrames);
    EXPECT_EQ(game->moveCount(), 1);
    EXPECT_EQ(hintBlock(), block(1)) << "the step is done again and the next one shown";
    EXPECT_EQ(block(0)->getChildrenCount(), 0u) << "the done step's arrow is gone";
    // One entry, although the step was done twice: the redo must not add a second one for it.
    EXPECT_EQ(puzzle()->getHintHistory().size(), 1u);
}

}  // namespace
}  // namespace game_testing
