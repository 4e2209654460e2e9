/*
 * Follows a hint from the press of its button to the end of its guide: what it costs, which block
 * it leaves to the player, and how undo, restart, switching off and quick repeated presses act on
 * it. A press spends the point and starts a solve; frames must then run, through waitForGuide,
 * before there is a hint block with its arrow. Questions to the player arrive in host.alerts,
 * which several tests clear after the hint so that they count only their own.
 */
#include "hint_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_testing {
namespace {

using HintFlowTest = HintFixture;
using Strings = std::vector<std::string>;

// The hint button's states.
constexpr unsigned kReady = 0;
// Shown both while solving and while guiding, with the points left on its own count label.
constexpr unsigned kActive = 1;
constexpr unsigned kNoPoints = 2;
constexpr const char* kHintsUsed = "SELECT CAST(value AS INTEGER) FROM statistics WHERE name='hints.count'";

TEST_F(HintFlowTest, AHintSpendsOnePointSolvesBehindThePanelAndGuidesTheFirstStep)
{
    launchWith({});
    pressHint();
    // No frame has run since the press, so the point, the statistics and the button must have
    // changed at once.
    EXPECT_TRUE(puzzle()->isHintActive());
    EXPECT_TRUE(game->isHintUsed());
    EXPECT_EQ(hintPoints(), 9);
    EXPECT_EQ(usersRow("SELECT hintpoint FROM profiles"), "9");
    EXPECT_EQ(usersRow(kHintsUsed), "1") << "counted among the statistics";
    EXPECT_EQ(game->getHintButton()->getSelectedIndex(), kActive);
    EXPECT_EQ(game->getHintCountLabel(kActive)->getString(), "9");
    EXPECT_NE(puzzle()->getChildByTag(Puzzle::kWaitingDialogTag), nullptr);
    EXPECT_FALSE(game->getButtonMenu()->isTouchEnabled()) << "input stays off during the solve";

    waitForGuide();
    EXPECT_EQ(puzzle()->getChildByTag(Puzzle::kWaitingDialogTag), nullptr);
    EXPECT_EQ(hintBlock(), block(0));
    // Block 0 starts at (5, 1) and grid y grows downwards, so (5, 3) is two cells down, which the
    // drag below writes as -2 cells in design points.
    EXPECT_EQ(block(0)->getHintTarget(), engine::Point(5, 3));
    EXPECT_TRUE(isRegistered(block(0)));
    EXPECT_FALSE(isRegistered(block(1)));
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());

    // Following the arrows to the exit.
    drag(block(0), {{0, -2 * cell()}});
    step(kSnapFrames);
    EXPECT_EQ(hintBlock(), block(1));
    drag(block(1), {{4 * cell(), 0}});
    step(kLeaveFrames + 1);
    EXPECT_FALSE(puzzle()->isHintActive());
}

TEST_F(HintFlowTest, UndoRightAfterAHintAsksFirstAndEachAnswerDoesWhatItSays)
{
    // The move before the hint takes block 0 from (5, 1) to (5, 2), so Yes and Restart end alike
    // with no move made, while Cancel leaves that move in place.
    struct Case {
        int answer;
        int movesAfter;
        engine::Point blockAfter;  // block 0's grid position once the frames have run
        bool solvesAgain;
    };
    const Case cases[] = {
        {0, 0, {5, 1}, true},   // Yes: the move is undone and the position solved again
        {1, 0, {5, 1}, true},   // Restart
        {2, 1, {5, 2}, false},  // Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        launchWith({});
        drag(block(0), {{0, -cell()}});  // one move before the hint: one cell down
        step(kSnapFrames);
        takeHint();
        ASSERT_EQ(hintBlock(), block(0));
        host.alerts.clear();

        game->undoButtonDidPress(nullptr);
        ASSERT_EQ(host.alerts.size(), 1u);
        EXPECT_EQ(host.alerts.back().tag, Game::kAlertHintUndo);
        EXPECT_EQ(host.alerts.back().buttons, (Strings{"Yes", "Restart", "Cancel"}));
        EXPECT_EQ(game->moveCount(), 1) << "nothing is undone before the answer";

        answerAlert(c.answer);
        EXPECT_EQ(game->getOpenAlerts(), 0);
        // Checked before a frame runs, while a new solve is still under way; Cancel must start
        // none.
        EXPECT_EQ(puzzle()->isSolving(), c.solvesAgain);
        waitForGuide();
        step(10);
        EXPECT_EQ(game->moveCount(), c.movesAfter);
        EXPECT_EQ(block(0)->getGridPos(), c.blockAfter);
        EXPECT_TRUE(puzzle()->isHintActive());
        EXPECT_EQ(hintBlock(), block(0));
        EXPECT_EQ(block(0)->getHintTarget(), engine::Point(5, 3));
        EXPECT_EQ(hintPoints(), 9) << "solving again costs no point";
        EXPECT_EQ(game->getHintButton()->getSelectedIndex(), kActive);
    }
}

// Here the undone move is one the guide had followed, so the guide can go back a step by itself.
// In the test above the move was older than the hint, and the player had to be asked.
TEST_F(HintFlowTest, UndoAfterAGuidedMoveStepsTheGuideBackWithoutAsking)
{
    launchWith({});
    takeHint();
    drag(block(0), {{0, -2 * cell()}});
    step(kSnapFrames);
    ASSERT_EQ(hintBlock(), block(1));
    host.alerts.clear();

    game->undoButtonDidPress(nullptr);
    step(10);
    EXPECT_TRUE(host.alerts.empty());
    EXPECT_EQ(game->moveCount(), 0);
    EXPECT_EQ(hintBlock(), block(0));
    EXPECT_EQ(block(0)->getHintArrow(), 8u);
    EXPECT_TRUE(isRegistered(block(0)));
    EXPECT_FALSE(isRegistered(block(1)));
}

TEST_F(HintFlowTest, TheHintButtonDuringAHintAsksAndNoKeepsTheGuide)
{
    struct Case {
        int answer;
        bool guideKept;
        unsigned stateAfter;
    };
    for (const Case& c : {Case{1, true, kActive}, Case{0, false, kReady}}) {
        SCOPED_TRACE(c.answer);
        launchWith({});
        takeHint();
        host.alerts.clear();
        pressHint();
        ASSERT_EQ(host.alerts.size(), 1u);
        EXPECT_EQ(host.alerts.back().tag, Game::kAlertHintOff);
        EXPECT_EQ(host.alerts.back().buttons, (Strings{"Yes", "No"}));
        EXPECT_EQ(game->getHintButton()->getSelectedIndex(), kActive) << "the button shows the hint while asking";
        answerAlert(c.answer);
        EXPECT_EQ(puzzle()->isHintActive(), c.guideKept);
        EXPECT_EQ(block(0)->getChildrenCount(), c.guideKept ? 1u : 0u);
        // During a guide block 1 takes no touches; switching the guide off has to give them back.
        EXPECT_EQ(isRegistered(block(1)), !c.guideKept);
        EXPECT_EQ(game->getHintButton()->getSelectedIndex(), c.stateAfter);
        EXPECT_EQ(hintPoints(), 9);
        EXPECT_EQ(game->getOpenAlerts(), 0);
    }
}

TEST_F(HintFlowTest, TwoQuickTapsThatWouldOpenTwoAlertsOpenOnlyTheFirst)
{
    launchWith({});
    takeHint();
    host.alerts.clear();
    pressHint();
    pressHint();
    // Each of the three presses would open an alert on its own; the first one open holds off the
    // others until it is answered.
    game->undoButtonDidPress(nullptr);
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts.front().tag, Game::kAlertHintOff);
    // No keeps the guide, so the undo that follows still has a question to ask. Answered alerts
    // stay in the list, hence the count of 2 below.
    answerAlert(1);
    game->undoButtonDidPress(nullptr);
    ASSERT_EQ(host.alerts.size(), 2u) << "once answered, the next alert opens";
    EXPECT_EQ(host.alerts.back().tag, Game::kAlertHintUndo);
}

// The guide of the last point can still be switched off: the button stays on while a guide is
// shown, and switching off costs nothing; only then is it off until points come back.
TEST_F(HintFlowTest, TheLastPointsGuideCanBeSwitchedOffForFreeAndThenTheButtonWaitsForPoints)
{
    launchWith({.hintPoints = 1});
    EXPECT_EQ(game->getHintCountLabel(kReady)->getString(), "1");
    pressHint();
    // The point goes at the press, not when the solution arrives, so the count is already 0 before
    // the guide appears.
    EXPECT_EQ(hintPoints(), 0);
    waitForGuide();
    EXPECT_TRUE(puzzle()->isHintActive()) << "the point was spent on this hint";
    EXPECT_TRUE(game->getHintButton()->isEnabled()) << "the guide can be switched off";
    EXPECT_EQ(game->getHintButton()->getSelectedIndex(), kActive);
    EXPECT_EQ(game->getHintCountLabel(kActive)->getString(), "0");

    pressHint();
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts.back().tag, Game::kAlertHintOff);
    answerAlert(0);
    EXPECT_FALSE(puzzle()->isHintActive());
    EXPECT_EQ(hintPoints(), 0) << "switching off costs nothing";
    EXPECT_FALSE(game->getHintButton()->isEnabled());
    EXPECT_EQ(game->getHintButton()->getSelectedIndex(), kNoPoints);

    // The point goes straight to the profile, so the button is told to catch up before it is
    // checked.
    profile()->addHintPoint();
    game->updateHintButton();
    EXPECT_TRUE(game->getHintButton()->isEnabled());
    EXPECT_EQ(game->getHintButton()->getSelectedIndex(), kReady);
    EXPECT_EQ(game->getHintCountLabel(kReady)->getString(), "1");
}

TEST_F(HintFlowTest, WithoutPointsTheButtonCannotStartAHint)
{
    launchWith({.hintPoints = 0});
    EXPECT_FALSE(game->getHintButton()->isEnabled());
    EXPECT_EQ(game->getHintButton()->getSelectedIndex(), kNoPoints);
    // Puts the button in the state it has with points, so the refusal cannot rest on the button's
    // state and must come from the handler.
    game->getHintButton()->setSelectedIndex(kReady);
    game->hintButtonDidPress(game->getHintButton());  // as a press that slipped through would
    EXPECT_FALSE(puzzle()->isHintActive());
    EXPECT_FALSE(puzzle()->isSolving());
    EXPECT_EQ(hintPoints(), 0);
}

TEST_F(HintFlowTest, RestartDuringAHintSolvesTheStartAgainForFree)
{
    launchWith({});
    takeHint();
    drag(block(0), {{0, -cell()}});  // short of the target
    step(kSnapFrames);
    game->restartPuzzle();
    EXPECT_TRUE(puzzle()->isSolving());
    EXPECT_EQ(block(0)->getChildrenCount(), 0u) << "the old arrow goes at once";
    waitForGuide();
    EXPECT_EQ(game->moveCount(), 0);
    EXPECT_EQ(hintBlock(), block(0));
    EXPECT_EQ(block(0)->getGridPos(), engine::Point(5, 1));
    // The guided move made before the restart must not carry over into the new guide.
    EXPECT_TRUE(puzzle()->getHintHistory().empty());
    // The restart belongs to the hint already paid for: 10 points less the one spent stay 9 after
    // the second solve.
    EXPECT_EQ(hintPoints(), 9);
    EXPECT_EQ(usersRow(kHintsUsed), "1") << "the free solve is no hint used";
}

}  // namespace
}  // namespace game_testing
