/*
 * Tests the ways between the menu pages and the side each page slides in from. slideTo does the
 * work: it runs an action, waits for the old page to leave, reads the new page's x and lets it
 * come to rest. The side depends on a page's depth, which rises when the page is left forward and
 * falls when it is left backward. Cases that need fresh menus reset the director and open the
 * menus again.
 */
#include "MenusFixture.h"

#include "engine/director/RenderBackend.h"
#include "engine/transition/TransitionScene.h"
#include "game/Game.h"
#include "menus/MenuPages.h"
#include "menus/OptionsMenu.h"
#include "menus/PuzzleMenu.h"
#include "menus/PuzzleModeMenu.h"
#include "menus/ThemesMenu.h"
#include "theme/WindowShape.h"
#include "ui/pages/NavigationBar.h"

#include <gtest/gtest.h>

#include <functional>

namespace menus_testing {
namespace {

// The edge a page comes in from: a positive x at the start of its slide is Right, a negative one
// Left.
enum class Side { Right, Left };

class MenuNavigation : public MenusFixture {
protected:
    // Runs `action` on the shown page, lets its slide-out end and reports the side the next page
    // comes in from, which must be the shown page by then (of new menus, when the way led to them).
    Side slideTo(unsigned expectedPage, const std::function<void()>& action)
    {
        action();
        advance(MenuLayer::kSlideDuration);
        // One frame more, so the next page is on stage but has hardly moved and its x still tells
        // the side.
        step();
        // Has to come before the pages are looked up: an action may have replaced the menu scene,
        // and the old pointer would lead to the old pages.
        if (auto* shown = dynamic_cast<MenuScene*>(runningScene()))
            menus = shown;
        EXPECT_EQ(shownPage(), expectedPage);
        float x = page(shownPage())->getPositionX();
        EXPECT_NE(x, 0) << "the page slides in";
        advance(MenuLayer::kSlideDuration);
        EXPECT_EQ(page(shownPage())->getPositionX(), 0);
        return x > 0 ? Side::Right : Side::Left;
    }
    static void pressBack() { engine::Director::shared()->getKeypadDispatcher().dispatchBackClicked(); }
    // The navigation bar of the shown page, pressed.
    void pressBackButton()
    {
        // Only direct children of the page are searched. A page without a bar is recorded as a
        // failure, but the test goes on.
        for (const auto& child : page(shownPage())->getChildren())
            if (auto* bar = dynamic_cast<NavigationBar*>(child.get())) {
                bar->backButtonPressed(nullptr);
                return;
            }
        ADD_FAILURE() << "page " << shownPage() << " has no navigation bar";
    }
};

TEST_F(MenuNavigation, AMenuSceneFromTheGameSlidesItsPageInFromTheRight)
{
    for (unsigned first : {0u, 3u}) {
        SCOPED_TRACE(first);
        openMenus(first);
        EXPECT_EQ(runningScene(), menus);
        EXPECT_EQ(menus->getTag(), MenuScene::kSceneTag);
        EXPECT_EQ(menus->getChildByTag(MenuScene::kMultiplexTag), menus->getMultiplex());
        EXPECT_EQ(shownPage(), first);
        EXPECT_GT(page(first)->getPositionX(), 0);
        advance(MenuLayer::kSlideDuration);
        EXPECT_EQ(page(first)->getPositionX(), 0);
        // The pages exist and are initialised together, not just the one on show.
        for (unsigned index = 0; index <= kCreditsMenuPage; ++index)
            EXPECT_TRUE(page(index) && page(index)->isMenusInitialised()) << "page " << index;
        engine::Director::shared()->reset();
    }
}

TEST_F(MenuNavigation, ThePackBrowserOpenedByTheGameGoesBackToTheGameWithoutASlide)
{
    openMenus(kPuzzlePackMenuPage);
    advance(MenuLayer::kSlideDuration);
    pressBack();
    // A second press while the first is being carried out must neither start a slide nor lead
    // elsewhere.
    pressBack();
    EXPECT_EQ(page(kPuzzlePackMenuPage)->getPositionX(), 0);
    advance(1.1f);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_EQ(runningScene()->getTag(), Game::kSceneTag);
}

// Forward and back through every page, with the back key and the back button alike.
TEST_F(MenuNavigation, EveryPageLeadsWhereItShouldAndComesBackFromTheLeft)
{
    // The page left, the value set with setMenuPageToShow before going back, and the page that
    // must follow.
    struct Case {
        unsigned from;
        unsigned menuPageToShow;
        unsigned to;
    };
    // The themes page stands here twice: with 0 it leads back to the main page, with
    // kOptionsMenuPage to the options.
    const Case backs[] = {
        {kPlayMenuPage, 0, kMainMenuPage},
        {kPuzzleModeMenuPage, 0, kMainMenuPage},
        {kPuzzlePackMenuPage, 0, kPuzzleModeMenuPage},
        {kPuzzleSubpackMenuPage, 0, kPuzzlePackMenuPage},
        {kOptionsMenuPage, 0, kMainMenuPage},
        {kThemesMenuPage, 0, kMainMenuPage},
        {kThemesMenuPage, kOptionsMenuPage, kOptionsMenuPage},
        {kThemePlayMenuPage, 0, kThemesMenuPage},
        {kInstructionsMenuPage, 0, kOptionsMenuPage},
        {kCreditsMenuPage, 0, kOptionsMenuPage},
    };
    for (const Case& c : backs)
        for (bool button : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "back from page " << c.from << (button ? " by the button" : " by the key"));
            openMenus(c.from);
            globals()->setMenuPageToShow(c.menuPageToShow);
            advance(MenuLayer::kSlideDuration);
            // Fetched before the slide, while the page is still the one on show, to read its depth
            // afterwards.
            MenuLayer* leaving = page(c.from);
            Side side = slideTo(c.to, [&] { button ? pressBackButton() : pressBack(); });
            EXPECT_EQ(side, Side::Right) << "a page never seen before comes in from the right";
            // A fresh page starts at 0, so going back from it gives -1.
            EXPECT_EQ(leaving->getDepth(), -1) << "the page left to the right";
            engine::Director::shared()->reset();
        }
}

TEST_F(MenuNavigation, ThePuzzleBrowserGoesBackToThePageItWasReachedFrom)
{
    for (unsigned pack = 0; pack < 4; ++pack) {
        SCOPED_TRACE(pack);
        openMenus(kPuzzleMenuPage);
        PuzzleMenu::setPackNumber(pack, 0);
        advance(MenuLayer::kSlideDuration);
        // A pack with fewer than two subpacks has nothing to choose between, so the way back skips
        // the subpack page.
        bool single = globals()->numberOfSubPacksInPack(pack) < 2;
        // The side is not checked here, only the page reached.
        slideTo(single ? kPuzzlePackMenuPage : kPuzzleSubpackMenuPage, [] { pressBack(); });
        engine::Director::shared()->reset();
    }
}

// Forward, the old page leaves to the left and the new one comes in from the right; back, the
// earlier page, which went forward, comes back from the left.
TEST_F(MenuNavigation, ForwardPagesComeInFromTheRightAndEarlierPagesComeBackFromTheLeft)
{
    // The main page goes from depth 0 to 1 when left forward and back to 0 when it returns, and
    // the mode page does the same one level down. A page waiting at depth 1 comes back from the
    // left, while one at 0 comes in from the right.
    openMenus(kMainMenuPage);
    advance(MenuLayer::kSlideDuration);
    MainMenu* main = mainMenu();
    auto* puzzles = dynamic_cast<PuzzleModeMenu*>(page(kPuzzleModeMenuPage));
    ASSERT_NE(puzzles, nullptr);
    EXPECT_EQ(slideTo(kPuzzleModeMenuPage, [&] { main->puzzlesButtonDidPress(nullptr); }), Side::Right);
    EXPECT_EQ(main->getDepth(), 1);
    EXPECT_EQ(slideTo(kPuzzlePackMenuPage, [&] { puzzles->chalengeButtonDidPress(nullptr); }), Side::Right);
    EXPECT_EQ(globals()->getBrowseMode(), 1u) << "the mode browsed";
    EXPECT_EQ(puzzles->getDepth(), 1);
    EXPECT_EQ(slideTo(kPuzzleModeMenuPage, [] { pressBack(); }), Side::Left);
    EXPECT_EQ(puzzles->getDepth(), 0);
    EXPECT_EQ(slideTo(kMainMenuPage, [] { pressBack(); }), Side::Left);
    EXPECT_EQ(main->getDepth(), 0);
    EXPECT_EQ(slideTo(kPlayMenuPage, [&] { main->playButtonDidPress(nullptr); }), Side::Right);
    EXPECT_EQ(slideTo(kMainMenuPage, [] { pressBack(); }), Side::Left);
    EXPECT_EQ(slideTo(kOptionsMenuPage, [&] { main->optionsButtonDidPress(nullptr); }), Side::Right);
    EXPECT_EQ(slideTo(kMainMenuPage, [] { pressBack(); }), Side::Left);
    EXPECT_NE(main->getActionByTag(MainMenu::kPulseTag), nullptr) << "the main menu pulses whenever it is shown";
}

// Menus made again, for another theme or for a new window shape, go on as the ones they replace:
// the way back still comes in from the left, page after page, and a resize leaves the page shown
// where it is.
TEST_F(MenuNavigation, MenusMadeAgainKeepTheSidesTheWayBackComesFrom)
{
    for (bool themeChange : {true, false}) {
        SCOPED_TRACE(themeChange ? "another theme" : "another window shape");
        // Puts the stored theme back before each case, so both start alike.
        usersSql("UPDATE config SET theme=0");
        openMenus(kMainMenuPage);
        advance(MenuLayer::kSlideDuration);
        ASSERT_EQ(slideTo(kOptionsMenuPage, [&] { mainMenu()->optionsButtonDidPress(nullptr); }), Side::Right);
        auto* options = dynamic_cast<OptionsMenu*>(page(kOptionsMenuPage));
        ASSERT_NE(options, nullptr);
        ASSERT_EQ(slideTo(kThemesMenuPage, [&] { options->themesButtonDidPress(nullptr); }), Side::Right);
        // Keeps the old scene alive, so new menus cannot get the same address and the comparison
        // below can be relied on.
        engine::RefPtr<MenuScene> before(menus);
        if (themeChange) {
            auto* themes = dynamic_cast<ThemesMenu*>(page(kThemesMenuPage));
            ASSERT_NE(themes, nullptr);
            themes->setThemeselectAndSetTheme(nullptr, 0);
        } else {
            // Swaps in a wide frame of 1280x800 and lets the application adapt; the scene is kept
            // and the themes page must stay at rest.
            engine::Director::shared()->setBackend(engine::SoftwareBackend::create(1280, 800));
            followFrameShape();
            step();
            EXPECT_EQ(page(kThemesMenuPage)->getPositionX(), 0) << "the page shown does not slide in again";
        }
        EXPECT_EQ(slideTo(kOptionsMenuPage, [] { pressBack(); }), Side::Left);
        // Compared only after slideTo, which is where the fixture's pointer is moved to the new
        // menus.
        EXPECT_EQ(menus != before.get(), themeChange) << "new menus after a theme change only";
        // The second step back shows that the depth was carried over for the main page too, not
        // just for the page next in line.
        EXPECT_EQ(slideTo(kMainMenuPage, [] { pressBack(); }), Side::Left);
        engine::Director::shared()->reset();
    }
}

}  // namespace
}  // namespace menus_testing
