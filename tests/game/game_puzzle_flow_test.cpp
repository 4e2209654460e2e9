/*
 * Follows the game scene from puzzle to puzzle: starting, restarting, leaving with or without
 * moves made, pausing, and being replaced. The current position lives in the profile, and the
 * scene reads it when a puzzle starts, so the tests compare the profile, the labels and the board
 * with each other. Button handlers are called directly with a null sender, and alerts are
 * collected by the host and answered by button index. Animated changes need frames stepped before
 * their result can be checked.
 */
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace game_testing {
namespace {

using GamePuzzleFlowTest = GameFixture;

// Both numbers count from zero, while the label on screen shows the puzzle number plus one.
struct Position {
    unsigned pack;
    unsigned puzzle;
};

// Reads the profile and not the scene, so it tells what the game has stored as the current place.
Position position()
{
    return {AppGlobals::sharedAppGlobals()->currentProfile()->getCurrentPack(),
            AppGlobals::sharedAppGlobals()->currentProfile()->getCurrentPuzzle()};
}

// Puzzle 4 is used first because it has neighbours on both sides, so both arrows must show. The
// second launch takes puzzle 0 in mode 0, where the move labels and the previous arrow are hidden.
TEST_F(GamePuzzleFlowTest, StartingShowsThePositionAndTheModesLabels)
{
    launch(1, 0, 4);
    EXPECT_EQ(labelText(Game::kPuzzleNumberLabelTag), "5");
    EXPECT_EQ(labelText(Game::kPackNameLabelTag), "Beginner");
    EXPECT_EQ(labelText(Game::kRecordLabelTag), "Record: --");
    // The arguments here are the puzzle and then the pack, the reverse of the order launch takes
    // them in.
    EXPECT_EQ(labelText(Game::kMinimumLabelTag), "Min: " + std::to_string(globals()->minimumMovesForPuzzle(4, 0)));
    EXPECT_TRUE(game->getCenterNode()->getChildByTag(Game::kMovesLabelTag)->isVisible());
    EXPECT_TRUE(game->getCenterNode()->getChildByTag(Game::kMinimumLabelTag)->isVisible());
    for (int rank = 1; rank <= 3; ++rank)
        EXPECT_FALSE(game->getStar(rank)->isVisible());
    EXPECT_TRUE(game->getPreviousArrow()->isVisible());
    EXPECT_TRUE(game->getNextArrow()->isVisible());
    EXPECT_FALSE(game->getUndoButton()->isEnabled());
    EXPECT_TRUE(game->getPuzzle()->areBlocksEnabled());

    launch(0, 0, 0);
    EXPECT_FALSE(game->getCenterNode()->getChildByTag(Game::kMovesLabelTag)->isVisible());
    EXPECT_FALSE(game->getCenterNode()->getChildByTag(Game::kMoveCountLabelTag)->isVisible());
    EXPECT_FALSE(game->getCenterNode()->getChildByTag(Game::kMinimumLabelTag)->isVisible());
    EXPECT_FALSE(game->getSeal()->isVisible()) << "never solved in Relax";
    EXPECT_FALSE(game->getPreviousArrow()->isVisible()) << "puzzle 0 has no previous";
}

TEST_F(GamePuzzleFlowTest, APositionThePuzzleDatabaseLacksStartsPuzzleZeroAndIsStored)
{
    struct Case {
        Position stored;
        Position started;
    };
    // If the pack exists, only the puzzle falls back: pack 1 puzzle 300 becomes pack 1 puzzle 0.
    // If the pack itself is missing, both do: pack 7 puzzle 12 becomes pack 0 puzzle 0.
    for (Case c : {Case{{1, 300}, {1, 0}}, Case{{7, 12}, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "pack " << c.stored.pack << " puzzle " << c.stored.puzzle);
        launch(0, c.stored.pack, c.stored.puzzle);
        EXPECT_EQ(position().pack, c.started.pack);
        EXPECT_EQ(position().puzzle, c.started.puzzle);
        EXPECT_GT(game->getPuzzle()->getBlockCount(), 0) << "a board to play";
        EXPECT_TRUE(logged("is not in the puzzle database"));
    }
}

TEST_F(GamePuzzleFlowTest, RestartPutsEveryBlockBackAndZeroesTheCounter)
{
    launch(1);
    Block* standing = block(0);
    engine::Point home = standing->getPosition();
    drag(standing, {{0, -2 * cell()}});
    step(kSnapFrames);
    ASSERT_EQ(game->moveCount(), 1);
    game->resetButtonDidPress(nullptr);
    // Gives the block twice the usual snap time to travel back before its position is compared.
    step(kSnapFrames * 2);
    EXPECT_EQ(standing->getPosition(), home);
    EXPECT_EQ(game->moveCount(), 0);
    EXPECT_FALSE(game->getResetButton()->isEnabled());
    EXPECT_TRUE(game->getPuzzle()->areBlocksEnabled());
}

// A solve is recorded only once the red block has left the board. A restart in that gap must
// cancel the pending solve, or a record would be written for a puzzle that is being played again.
TEST_F(GamePuzzleFlowTest, ARestartWhileTheRedBlockLeavesStartsThePuzzleAgainAndRecordsNothing)
{
    launch(1);
    drag(block(0), {{0, -2 * cell()}});
    step(kSnapFrames);
    drag(block(1), {{4 * cell(), 0}});
    ASSERT_TRUE(game->getButtonMenu()->isTouchEnabled()) << "the buttons work again as the finger lifts";
    game->resetButtonDidPress(nullptr);
    // Runs past the moment when the block would have been gone, so a solve that was still pending
    // would show up in the checks below.
    step(kLeaveFrames + 1);
    EXPECT_TRUE(block(1)->isVisible());
    EXPECT_EQ(block(1)->getGridPos(), engine::Point(0, 2));
    EXPECT_FALSE(game->getPuzzle()->isSolved());
    EXPECT_EQ(game->moveCount(), 0);
    EXPECT_EQ(globals()->movesForPuzzle(0, 0, 1), 0);
    EXPECT_TRUE(host.achievements.empty());
    EXPECT_TRUE(game->getPuzzle()->areBlocksEnabled());
}

TEST_F(GamePuzzleFlowTest, ArrowsMoveAtOnceWithoutMovesAndAskOnceWithMoves)
{
    // Puzzle 1 has a neighbour on each side, so both arrows have somewhere to go.
    launch(0, 0, 1);
    game->nextPuzzleButtonDidPress(nullptr);
    EXPECT_EQ(position().puzzle, 2u) << "no move made: at once";
    EXPECT_TRUE(host.alerts.empty());
    game->prevPuzzleButtonDidPress(nullptr);
    EXPECT_EQ(position().puzzle, 1u);

    struct Case {
        bool next;
        int tag;
        unsigned yesPuzzle;
    };
    for (Case c : {Case{true, Game::kAlertLeaveNext, 2}, Case{false, Game::kAlertLeavePrevious, 0}}) {
        SCOPED_TRACE(c.next ? "next" : "previous");
        // Loads the position the profile holds, which the end of the previous pass set back to 1.
        game->startPuzzle();
        ASSERT_EQ(position().puzzle, 1u);
        drag(block(1), {{0, cell()}});
        step(kSnapFrames);
        ASSERT_EQ(game->moveCount(), 1);
        auto press = [&] { c.next ? game->nextPuzzleButtonDidPress(nullptr) : game->prevPuzzleButtonDidPress(nullptr); };
        // Emptied in each pass so that the sizes below count only this direction's alerts.
        host.alerts.clear();
        press();
        press();
        ASSERT_EQ(host.alerts.size(), 1u) << "no second alert while one is open";
        EXPECT_EQ(host.alerts[0].tag, c.tag);
        EXPECT_EQ(host.alerts[0].title, "Puzzle in progress");
        EXPECT_EQ(host.alerts[0].buttons, (std::vector<std::string>{"Yes", "No"}));

        // The index follows the button order checked above: 0 is Yes and 1 is No.
        answerAlert(1);
        EXPECT_EQ(position().puzzle, 1u) << "No keeps the puzzle";
        EXPECT_EQ(game->moveCount(), 1) << "and its moves";
        // The count of open alerts must return to zero, since an alert that still counted as open
        // would block the next press from asking.
        EXPECT_EQ(game->getOpenAlerts(), 0);

        press();
        // The host keeps answered alerts in its list, so the second question makes two entries.
        ASSERT_EQ(host.alerts.size(), 2u);
        answerAlert(0);
        EXPECT_EQ(position().puzzle, c.yesPuzzle);
        EXPECT_EQ(game->moveCount(), 0);
        EXPECT_EQ(labelText(Game::kPuzzleNumberLabelTag), std::to_string(c.yesPuzzle + 1));
        // Yes has moved the profile to puzzle 2 or 0, so it is put back to 1 for the next
        // direction.
        profile()->setCurrentPuzzle(1);
    }
}

// The refused call must leave the game in progress alone: the position stays at 0 and the move
// already made still counts.
TEST_F(GamePuzzleFlowTest, PreviousAtPuzzleZeroChangesNothing)
{
    launch(0);
    drag(block(0), {{0, -cell()}});
    step(kSnapFrames);
    EXPECT_FALSE(game->previousPuzzle());
    EXPECT_EQ(position().puzzle, 0u);
    EXPECT_EQ(game->moveCount(), 1) << "not restarted";
}

TEST_F(GamePuzzleFlowTest, NextAfterTheLastPuzzleOfAPackGoesToTheFollowingPack)
{
    struct Case {
        Position from;
        Position to;
    };
    // Puzzles count from zero, so 499 is the last of pack 0 and 49 the last of pack 3. After pack
    // 3 the order wraps round to pack 0.
    for (Case c : {Case{{0, 499}, {1, 0}}, Case{{3, 49}, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "pack " << c.from.pack);
        launch(1, c.from.pack, c.from.puzzle);
        EXPECT_FALSE(game->getNextArrow()->isVisible()) << "the last puzzle has no next arrow";
        EXPECT_TRUE(game->nextPuzzle());
        // The board is compared only after this start, which loads the position that nextPuzzle
        // has moved to.
        game->startPuzzle();
        EXPECT_EQ(position().pack, c.to.pack);
        EXPECT_EQ(position().puzzle, c.to.puzzle);
        EXPECT_EQ(game->getPuzzle()->getPackNumber(), static_cast<int>(c.to.pack));
        // Mode 1 is stored in the columns ending in 2, and the row comes back joined by a bar,
        // such as "1|0" after pack 0.
        EXPECT_EQ(usersRow("SELECT pack2, puzzle2 FROM profiles"),
                  std::to_string(c.to.pack) + "|" + std::to_string(c.to.puzzle))
            << "saved";
    }
}

// Checks one animation at three moments. After 20 frames the old board is sliding out and the
// position is unchanged, after 35 the new puzzle is sliding in, and after 75 it rests at home and
// the interstitial has been requested.
TEST_F(GamePuzzleFlowTest, TheNextPuzzleMovesOutAndInThenAsksForAnInterstitial)
{
    launch(0);
    engine::Point home = game->getPuzzle()->getPosition();
    game->puzzleReady(false);
    // Whatever the name suggests, this call leads on to the next puzzle: the position goes from 0
    // to 1.
    game->previousPuzzleMoveOut();
    step(20);
    EXPECT_GT(game->getPuzzle()->getPositionX(), home.x) << "on its way out to the right";
    EXPECT_EQ(position().puzzle, 0u);
    step(15);
    EXPECT_EQ(position().puzzle, 1u);
    EXPECT_GT(game->getPuzzle()->getPositionX(), home.x) << "coming in from the right";
    step(40);
    EXPECT_EQ(game->getPuzzle()->getPosition(), home);
    EXPECT_EQ(host.interstitials, 1);
    EXPECT_TRUE(game->getPuzzle()->areBlocksEnabled());
}

// The first press opens the dialog and turns off both the blocks and the buttons. The second goes
// to the dialog, which closes and must turn both on again.
TEST_F(GamePuzzleFlowTest, TheBackKeyPausesAndTheOpenDialogTakesTheNextOne)
{
    launch(0);
    game->keyBackClicked();
    EXPECT_NE(game->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr);
    EXPECT_FALSE(game->getPuzzle()->areBlocksEnabled());
    EXPECT_FALSE(game->getButtonMenu()->isTouchEnabled());
    game->keyBackClicked();
    EXPECT_EQ(game->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr);
    EXPECT_TRUE(game->getPuzzle()->areBlocksEnabled());
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
}

TEST_F(GamePuzzleFlowTest, AFourToThreeFrameShrinksTheDesignArea)
{
    struct Case {
        int width;
        int height;
        float scale;
    };
    // Width over height decides: 768 by 1024 is 0.75 and shrinks to 0.9, while 640 by 960 (about
    // 0.67) and 720 by 1280 (about 0.56) keep full scale. 320 by 480 has the same ratio as 640 by
    // 960, so size alone changes nothing.
    for (Case c : {Case{768, 1024, 0.9f}, Case{640, 960, 1.0f}, Case{720, 1280, 1.0f}, Case{320, 480, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        launch(0, 0, 0, c.width, c.height);
        EXPECT_FLOAT_EQ(game->getCenterNode()->getScale(), c.scale);
    }
}

TEST_F(GamePuzzleFlowTest, APuzzleThatOutlivesItsSceneTellsItNothing)
{
    launch(0);
    // This reference keeps the puzzle alive after the scene that showed it is gone.
    engine::RefPtr<Puzzle> puzzle = game->getPuzzle();
    // The puzzle knows its game only as a listener, so the pointer is converted to that base type
    // before the two are compared.
    EXPECT_EQ(puzzle->getGame(), static_cast<PuzzleListener*>(game));
    drag(block(0), {{0, -cell()}, {0, -2 * cell()}});
    step(kSnapFrames);
    ASSERT_EQ(puzzle->getMoveHistory().size(), 1u);

    engine::Director::shared()->replaceScene(engine::Scene::create());
    // The scene does not outlive the replacement, so the fixture's pointer is cleared before
    // anything can use it.
    game = nullptr;
    // The switch of scenes takes effect as frames run, so the listener is checked only after these
    // steps.
    step(2);
    EXPECT_EQ(puzzle->getGame(), nullptr);
    puzzle->undoMove();
    EXPECT_TRUE(puzzle->getMoveHistory().empty()) << "the move is taken back with no scene to count it";
}

}  // namespace
}  // namespace game_testing
