/*
 * Pastes positions as text into a running game and checks what the game does with them and how it
 * gets back to the player's own puzzle. The text goes in through the director's keypad dispatcher.
 * A faulty one ends in an alert with the puzzle unchanged; a playable one takes the board, after a
 * question if moves have been made. The tests then play by drags and read the outcome from the
 * labels, the log and the stored tables. Leaving by the solved dialog or an arrow must bring back
 * the pack and puzzle from before the paste.
 */
#include "game/custom_position_cases.h"
#include "game/hint_fixture.h"

#include "app/PuzzleSnapshotFile.h"
#include "engine/touch/KeypadDispatcher.h"
#include "game/dialogs/SolvedDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game_testing {
namespace {

using custom_position_cases::kTwoMoves;

class CustomPositionTest : public HintFixture {
protected:
    static void paste(const std::string& text) { engine::Director::shared()->getKeypadDispatcher().dispatchTextPasted(text); }

    engine::Node* label(int tag) const { return game->getCenterNode()->getChildByTag(tag); }
};

TEST_F(CustomPositionTest, AFaultyPasteShowsItsFaultAndChangesNothing)
{
    launchWith({});
    // Two cells in one drag are one move, so the game is no longer in its opening state: a paste
    // that reset or replaced the puzzle would show in the string or in the count of 1.
    drag(block(0), {{0, -2 * cell()}});
    step(kSnapFrames);
    std::string before = game->getPuzzle()->puzzleString();
    for (const custom_position_cases::FaultCase& c : custom_position_cases::faultCases()) {
        SCOPED_TRACE(c.name);
        // Read anew before each paste, so that back() below is sure to be this paste's alert and
        // not that of an earlier case; one launch serves the whole list.
        size_t alerts = host.alerts.size();
        paste(c.text);
        ASSERT_EQ(host.alerts.size(), alerts + 1);
        EXPECT_EQ(host.alerts.back().title, "This position cannot be played");
        EXPECT_EQ(host.alerts.back().message, c.message);
        EXPECT_FALSE(game->boardHasScreen()) << "the alert has the screen";
        answerAlert(0);
        EXPECT_TRUE(game->boardHasScreen());
        EXPECT_EQ(game->getCustomPosition(), nullptr);
        EXPECT_EQ(game->getPuzzle()->puzzleString(), before);
        EXPECT_EQ(game->moveCount(), 1);
    }
}

TEST_F(CustomPositionTest, APastedPositionPlaysInRelaxWithItsMinimumAndLeavesNoRecordOrStatistics)
{
    launch(1, 0, 4);
    const char* stats[] = {"moves.count", "relax.beginner.count", "relax.total.count", "relax.total.time"};
    std::vector<double> before;
    for (const char* name : stats)
        before.push_back(storedStat(name));
    // The statistics object's own value, next to the stored ones above: comparing both also
    // catches a move that was counted but not yet written.
    double countedMoves = globals()->getStatistics()->valueForStat("moves.count");
    paste(kTwoMoves);
    ASSERT_NE(game->getCustomPosition(), nullptr);
    // The newlines of the pasted text are gone: 12 dots, "XX.B..", "...B.." and 12 dots make the
    // 36 cells.
    EXPECT_EQ(game->getPuzzle()->puzzleString(), "............XX.B.....B..............");
    EXPECT_FALSE(label(Game::kMovesLabelTag)->isVisible()) << "Relax: no move counter";
    EXPECT_FALSE(label(Game::kMinimumLabelTag)->isVisible());
    EXPECT_EQ(labelText(Game::kPuzzleLabelTag), "Custom");
    EXPECT_EQ(labelText(Game::kPuzzleNumberLabelTag), "2");
    EXPECT_EQ(labelText(Game::kPackNameLabelTag), "Minimum");

    // Drag offsets grow upwards, so -cell() takes the standing block from rows 3 and 4 to rows 4
    // and 5, which frees row 3. The red block can then go four cells right, from columns 1 and 2
    // to 5 and 6, the exit. Its two offsets belong to one drag and count as one move.
    drag(block(1), {{0, -cell()}});
    step(kSnapFrames);
    EXPECT_FALSE(std::filesystem::exists(puzzleSnapshotPath())) << "no puzzle in progress is kept of it";
    drag(block(0), {{2 * cell(), 0}, {4 * cell(), 0}});
    step(kLeaveFrames + 1);
    EXPECT_TRUE(logged("custom position solved in 2 moves"));
    ASSERT_NE(game->getCenterNode()->getChildByTag(Game::kSolvedDialogTag), nullptr) << "the Relax dialog";
    // Index 4 is the puzzle the player came from and index 0 the first of the pack; a solve booked
    // under either, in either mode, would give a count other than 0.
    for (unsigned mode : {0u, 1u})
        for (unsigned puzzle : {0u, 4u})
            EXPECT_EQ(globals()->movesForPuzzle(puzzle, 0, mode), 0) << "mode " << mode << " puzzle " << puzzle;
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(storedStat(stats[i]), before[i]) << stats[i];
    EXPECT_EQ(globals()->getStatistics()->valueForStat("moves.count"), countedMoves) << "not even counted in memory";
    EXPECT_EQ(usersRow("SELECT COUNT(*) FROM solve_records"), "0");
    EXPECT_EQ(usersRow("SELECT COUNT(*) FROM achievements"), "0");

    // Next leaves for the puzzle the player was on, in its mode.
    dynamic_cast<SolvedDialog*>(game->getCenterNode()->getChildByTag(Game::kSolvedDialogTag))->onNext(nullptr);
    step(120);
    EXPECT_EQ(game->getCustomPosition(), nullptr);
    EXPECT_EQ(profile()->getCurrentPuzzle(), 4u);
    EXPECT_EQ(labelText(Game::kPuzzleNumberLabelTag), "5");
    EXPECT_EQ(labelText(Game::kPuzzleLabelTag), "Puzzle");
    EXPECT_TRUE(label(Game::kMovesLabelTag)->isVisible()) << "Challenge again";
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
}

TEST_F(CustomPositionTest, AHintGuidesThroughACustomPosition)
{
    launchWith({});
    double hints = storedStat("hints.count");
    paste(kTwoMoves);
    ASSERT_NE(game->getCustomPosition(), nullptr);
    takeHint();
    ASSERT_TRUE(puzzle()->isHintActive());
    EXPECT_EQ(hintBlock(), block(1)) << "the standing block moves first";
    EXPECT_EQ(hintPoints(), 9) << "a hint costs its point here too";
    engine::Point from = block(1)->getGridPos();
    engine::Point to = Puzzle::hintTargetOf(puzzle()->getHintStepCode());
    // Grid rows grow downwards but drag offsets upwards, hence from.y - to.y: a target one row
    // lower gives -1, a drag of one cell down.
    drag(block(1), {{(to.x - from.x) * cell(), (from.y - to.y) * cell()}});
    step(kSnapFrames);
    EXPECT_EQ(hintBlock(), block(0)) << "then the red block";
    drag(block(0), {{2 * cell(), 0}, {4 * cell(), 0}});
    step(kLeaveFrames + 1);
    EXPECT_TRUE(logged("custom position solved in 2 moves"));
    EXPECT_EQ(storedStat("hints.count"), hints) << "no statistic of the hint either";
}

TEST_F(CustomPositionTest, APasteAfterMovesAsksFirstAndNoKeepsThePuzzle)
{
    launchWith({});
    drag(block(0), {{0, -2 * cell()}});
    step(kSnapFrames);
    // No has to come first: it leaves the puzzle and its move in place, so the second paste must
    // ask again before Yes puts the position on the board.
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer == 0 ? "Yes" : "No");
        paste(kTwoMoves);
        ASSERT_FALSE(host.alerts.empty());
        EXPECT_EQ(host.alerts.back().title, "Puzzle in progress");
        answerAlert(answer);
    }
    ASSERT_NE(game->getCustomPosition(), nullptr) << "Yes plays the position";
    EXPECT_EQ(game->moveCount(), 0);
}

TEST_F(CustomPositionTest, TheArrowsLeaveACustomPositionForThePuzzleThePlayerWasOn)
{
    launchWith({.pack = 1, .puzzle = 7});
    // No move has been made, so the paste plays without a question. Both arrows lead back to index
    // 7, shown as "8", not on to index 8 or 6, and the second pass starts from the puzzle the
    // first one returned to.
    for (bool next : {true, false}) {
        SCOPED_TRACE(next ? "next" : "previous");
        paste(kTwoMoves);
        ASSERT_NE(game->getCustomPosition(), nullptr);
        EXPECT_TRUE(game->getPreviousArrow()->isVisible());
        EXPECT_TRUE(game->getNextArrow()->isVisible());
        if (next)
            game->nextPuzzleButtonDidPress(nullptr);
        else
            game->prevPuzzleButtonDidPress(nullptr);
        EXPECT_EQ(game->getCustomPosition(), nullptr);
        EXPECT_EQ(profile()->getCurrentPack(), 1u);
        EXPECT_EQ(profile()->getCurrentPuzzle(), 7u);
        EXPECT_EQ(labelText(Game::kPuzzleNumberLabelTag), "8");
    }
}

}  // namespace
}  // namespace game_testing
