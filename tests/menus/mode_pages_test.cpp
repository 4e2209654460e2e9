/*
 * Tests what choosing Relax or Challenge does on the pages that offer it. On the two play pages
 * the choice sets the profile's mode and starts the game, while on the puzzles page it sets only
 * the browsed mode and leads to the packs. Each test writes the profile into the database first,
 * opens the menus, lets the page slide in and then chooses.
 */
#include "MenusFixture.h"

#include "engine/menu/MenuItem.h"
#include "game/Game.h"
#include "menus/MenuPages.h"
#include "menus/ModeChoice.h"
#include "menus/PlayMenu.h"
#include "menus/PuzzleModeMenu.h"
#include "menus/ThemePlayMenu.h"
#include "puzzle/Puzzle.h"

#include <gtest/gtest.h>

namespace menus_testing {
namespace {

using ModePages = MenusFixture;

// A profile playing Challenge at pack 2, puzzle 7, with its Relax position at pack 1, puzzle 5:
// the mode chosen decides the puzzle the game opens on, on both pages that start the game.
TEST_F(ModePages, ChoosingAModeStartsTheGameOnTheProfilesPuzzleOfThatMode)
{
    struct Case {
        unsigned page;
        bool relax;
        unsigned mode, pack, puzzle;
    };
    const Case cases[] = {
        {kPlayMenuPage, true, 0, 1, 5},
        {kPlayMenuPage, false, 1, 2, 7},
        {kThemePlayMenuPage, true, 0, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << (c.relax ? " relax" : " challenge"));
        // Written before the menus open and again for each case, so a mode chosen in one case
        // cannot decide the next.
        usersSql("UPDATE profiles SET mode=1, pack1=1, puzzle1=5, pack2=2, puzzle2=7");
        openMenus(c.page);
        advance(MenuLayer::kSlideDuration);
        // The page number does not tell the type, so the cast picks the class whose handlers are
        // called.
        if (auto* play = dynamic_cast<PlayMenu*>(page(c.page)))
            c.relax ? play->relaxButtonDidPress(nullptr) : play->chalengeButtonDidPress(nullptr);
        else if (auto* themePlay = dynamic_cast<ThemePlayMenu*>(page(c.page)))
            c.relax ? themePlay->relaxButtonDidPress(nullptr) : themePlay->chalengeButtonDidPress(nullptr);
        // Covers the page's slide-out and the change to the game scene after it.
        advance(MenuLayer::kSlideDuration + 1.1f);
        ASSERT_NE(runningScene(), nullptr);
        ASSERT_EQ(runningScene()->getTag(), Game::kSceneTag);
        auto* game = dynamic_cast<Game*>(runningScene()->getChildByTag(Game::kLayerTag));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(globals()->currentProfile()->getMode(), c.mode);
        EXPECT_EQ(game->getPuzzle()->getPackNumber(), static_cast<int>(c.pack));
        EXPECT_EQ(game->getPuzzle()->getPuzzleNumber(), static_cast<int>(c.puzzle));
        // Ends this case's application, so the next openMenus starts afresh.
        engine::Director::shared()->reset();
    }
}

TEST_F(ModePages, ChoosingAModeOnThePuzzlesPageChangesTheBrowsedModeOnly)
{
    usersSql("UPDATE profiles SET mode=0");
    openMenus(kPuzzleModeMenuPage);
    advance(MenuLayer::kSlideDuration);
    dynamic_cast<PuzzleModeMenu*>(page(kPuzzleModeMenuPage))->chalengeButtonDidPress(nullptr);
    // Checked before any time passes: the browsed mode changes with the press, not when the slide
    // ends.
    EXPECT_EQ(globals()->getBrowseMode(), 1u) << "at once";
    EXPECT_EQ(globals()->currentProfile()->getMode(), 0u);
    advance(MenuLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(shownPage(), kPuzzlePackMenuPage);
}

// Relax, then Challenge 0.02 s later while the page already slides out: the first choice holds.
TEST_F(ModePages, ASecondModeTappedWhileThePageSlidesOutIsIgnored)
{
    usersSql("UPDATE profiles SET mode=0");
    openMenus(kPuzzleModeMenuPage);
    advance(MenuLayer::kSlideDuration);
    engine::Node* menu = page(kPuzzleModeMenuPage)->getChildByTag(kModeMenuTag);
    ASSERT_NE(menu, nullptr);
    auto* relax = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kRelaxItemTag));
    auto* challenge = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kChallengeItemTag));
    ASSERT_TRUE(relax && challenge);
    // The items themselves are activated, not the page's handlers, so the second choice takes the
    // way of a real tap.
    relax->activate();
    advance(0.02f);
    challenge->activate();
    EXPECT_EQ(globals()->getBrowseMode(), 0u) << "the packs of the mode chosen first";
    advance(MenuLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(shownPage(), kPuzzlePackMenuPage);
    // Checked again after the slide, in case the second choice took effect late.
    EXPECT_EQ(globals()->getBrowseMode(), 0u);
}

}  // namespace
}  // namespace menus_testing
