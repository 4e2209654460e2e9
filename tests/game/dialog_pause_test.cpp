/*
 * Opens the pause dialog with the back key and checks where its four choices lead. Resume and
 * Restart hand input back to the same game, while Puzzles and Exit set the menu page and change
 * the scene. The last two tests pause while a hint is still being solved, where closing the dialog
 * must not switch input on too early and leaving must stop the solver. Once a test has left the
 * game's scene it clears the fixture's game pointer.
 */
#include "hint_fixture.h"

#include "game/dialogs/MenuDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game_testing {
namespace {

// The choices in menu order.
constexpr int kResume = 0;
// These values index the children of the dialog's menu, so they must follow the order in which the
// dialog adds its items.
constexpr int kRestart = 1;
constexpr int kPuzzles = 2;
constexpr int kExit = 3;

class PauseDialog : public HintFixture {
protected:
    // Gives null when the back key opened no dialog, so callers assert on the result before they
    // tap a choice.
    MenuDialog* pause()
    {
        game->keyBackClicked();
        return dialog();
    }
    MenuDialog* dialog() const
    {
        return dynamic_cast<MenuDialog*>(game->getCenterNode()->getChildByTag(Game::kPauseDialogTag));
    }
    static engine::Node* choice(MenuDialog* menu, int index)
    {
        return menu->getMenu()->getChildren()[static_cast<size_t>(index)].get();
    }
    // Counts scene changes by their log line; a test clears logLines first to count its own taps
    // alone.
    long menuSceneChanges() const
    {
        return std::count_if(logLines.begin(), logLines.end(),
                             [](const std::string& line) { return line.starts_with("Menu scene on page"); });
    }
};

TEST_F(PauseDialog, ResumeAndRestartCloseTheDialogAndGiveTheGameBack)
{
    struct Case {
        int choice;
        int movesAfter;
    };
    for (Case c : {Case{kResume, 1}, Case{kRestart, 0}}) {
        SCOPED_TRACE(c.choice);
        launchWith({});
        drag(block(0), {{0, -cell()}});
        step(kSnapFrames);
        MenuDialog* menu = pause();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getZOrder(), Game::kDialogZOrder);
        // Modal: a touch beside its choices reaches no block.
        drag(block(0), {{0, -cell()}});
        // These frames give a drag that slipped through the dialog time to snap and be counted;
        // the count must still be 1.
        step(kSnapFrames);
        EXPECT_EQ(game->moveCount(), 1);

        tap(choice(menu, c.choice));
        EXPECT_EQ(dialog(), nullptr);
        step(12);
        EXPECT_EQ(game->moveCount(), c.movesAfter);
        // The drag took the block one row down, from (5, 1) to (5, 2): Resume keeps it there and
        // Restart puts it back.
        EXPECT_EQ(block(0)->getGridPos(), engine::Point(5, c.movesAfter == 0 ? 1 : 2));
        EXPECT_TRUE(game->getPuzzle()->areBlocksEnabled());
        EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
    }
}

TEST_F(PauseDialog, PuzzlesAndExitLeaveForTheMenuPageTheyNameOnce)
{
    struct Case {
        int choice;
        unsigned page;
    };
    for (Case c : {Case{kPuzzles, MenuDialog::kPackBrowserPage}, Case{kExit, MenuDialog::kMainMenuPage}}) {
        SCOPED_TRACE(c.choice);
        launch(1);
        // Browse mode starts at 0 so that the 1 set by Puzzles can be told from Exit, which leaves
        // it alone.
        globals()->setBrowseMode(0);
        globals()->setMenuPageToShow(7);
        engine::Scene* before = engine::Director::shared()->getRunningScene();
        MenuDialog* menu = pause();
        ASSERT_NE(menu, nullptr);
        logLines.clear();
        tap(choice(menu, c.choice));
        tap(choice(menu, c.choice));  // during the scene change
        EXPECT_EQ(globals()->getMenuPageToShow(), c.page);
        EXPECT_EQ(globals()->getBrowseMode(), c.choice == kPuzzles ? 1u : 0u);
        EXPECT_FALSE(menu->getMenu()->isEnabled());
        EXPECT_EQ(menuSceneChanges(), 1);
        step(2);
        EXPECT_NE(engine::Director::shared()->getRunningScene(), before);
        game = nullptr;
    }
}

TEST_F(PauseDialog, PausingDuringASolveKeepsInputOffUntilTheGuideIsShown)
{
    launchWith({});
    pressHint();
    MenuDialog* menu = pause();
    ASSERT_NE(menu, nullptr);
    tap(choice(menu, kResume));
    EXPECT_EQ(dialog(), nullptr);
    // Closing the dialog would otherwise give the buttons back, as Resume does above; here they
    // have to wait for the guide.
    EXPECT_FALSE(game->getButtonMenu()->isTouchEnabled()) << "the solve is still pending";
    waitForGuide();
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
    EXPECT_TRUE(isRegistered(hintBlock()));
}

// Leaving the game while the hint is being solved: the new scene runs and the old solve reaches nothing.
TEST_F(PauseDialog, ExitWhileTheHintIsBeingSolvedLeavesCleanly)
{
    launchWith({.pack = 3, .puzzle = 49});
    pressHint();
    MenuDialog* menu = pause();
    ASSERT_NE(menu, nullptr);
    // Holds the puzzle beyond the end of its scene, so that its solver and its link to the game
    // can still be read below.
    engine::RefPtr<Puzzle> old(puzzle());
    tap(choice(menu, kExit));
    game = nullptr;
    step(60);
    EXPECT_FALSE(old->isSolving());
    EXPECT_FALSE(old->getSolver()->isRunning());
    EXPECT_EQ(old->getGame(), nullptr);
    EXPECT_EQ(old->getChildByTag(Puzzle::kWaitingDialogTag), nullptr);
}

}  // namespace
}  // namespace game_testing
