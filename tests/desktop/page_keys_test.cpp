/*
 * Drives the menu pages with SDL key, wheel and controller events and checks where the focus, the
 * scroll offset and the shown page end up. A test launches a MenuScene on a chosen page, then
 * hands play() a list of steps: a step pushes its events, lets the loop run for its wait, then
 * calls its callback. Callbacks record values while the loop runs, and the comparisons follow once
 * finished shows that the steps ran. The first step waits out the page's slide before any input.
 */
#include "desktop/support/WindowFixture.h"

#include "engine/menu/MenuItem.h"
#include "engine/nodes/LayerMultiplex.h"
#include "engine/scroll/TableView.h"
#include "menus/InstructionsMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuPages.h"
#include "menus/MenuScene.h"
#include "menus/PuzzleMenu.h"

#include <gtest/gtest.h>

namespace window_testing {
namespace {

using engine::Point;

class PageKeysTest : public WindowFixture {
protected:
    void openPage(unsigned index)
    {
        // The page is chosen inside the callback because launchWindow calls globals()->init()
        // before running it, so these settings come after that initialisation.
        launchWindow([index] {
            AppGlobals::sharedAppGlobals()->setFirstMenuShow(false);
            AppGlobals::sharedAppGlobals()->setMenuPageToShow(index);
            return MenuScene::create();
        });
    }

    static MenuScene* menus() { return dynamic_cast<MenuScene*>(engine::Director::shared()->getRunningScene()); }
    // 999 stands for no menu scene running, so a comparison with a page index fails instead of
    // dereferencing null.
    static unsigned shownPage() { return menus() ? menus()->getMultiplex()->getEnabledLayerIndex() : 999; }
    // Null when no menu scene is running or the layer at index is not a Page.
    template <class Page>
    static Page* page(unsigned index)
    {
        return menus() ? dynamic_cast<Page*>(menus()->getMultiplex()->getLayer(index)) : nullptr;
    }
    static engine::Node* focused() { return engine::Director::shared()->getKeyDispatcher().getFocus().getFocused(); }
    // 0 when nothing has the focus.
    static int focusedTag() { return focused() ? focused()->getTag() : 0; }

    // The middle of a scroll view on the frame, in pixels from the top-left.
    static Point middleOf(const engine::ScrollView* view)
    {
        engine::Rect box = view->getViewRect();
        return engine::Director::shared()->convertToUI(Point(box.midX(), box.midY()));
    }
};

TEST_F(PageKeysTest, TabAndTheArrowsMoveARingAmongTheButtonsAndReturnPressesTheFocusedOne)
{
    openPage(kMainMenuPage);
    std::vector<int> tags;
    bool ringShown = false;
    auto record = [&] { tags.push_back(focusedTag()); };
    play({
        {{}, MenuLayer::kSlideDuration + 0.1f},
        {{keyDown(SDLK_TAB)}, 0.05f,
         [&] {
             // The ring is sampled here, while the main menu is still showing; Return later moves
             // to another page.
             record();
             ringShown = engine::Director::shared()->getKeyDispatcher().getFocus().getRing()->isShown();
         }},
        {{keyDown(SDLK_DOWN)}, 0.05f, record},
        {{keyDown(SDLK_DOWN)}, 0.05f, record},
        {{keyDown(SDLK_DOWN)}, 0.05f, record},
        {{keyDown(SDLK_UP)}, 0.05f, record},
        {{keyDown(SDLK_TAB, KMOD_LSHIFT)}, 0.05f, record},
        {{keyDown(SDLK_TAB)}, 0.05f, record},
        {{keyDown(SDLK_RETURN)}, MenuLayer::kSlideDuration + 0.3f},
    });
    ASSERT_TRUE(finished);
    EXPECT_TRUE(ringShown);
    EXPECT_EQ(tags, (std::vector<int>{MainMenu::kPlayTag, MainMenu::kPuzzlesTag, MainMenu::kOptionsTag,
                                      MainMenu::kOptionsTag, MainMenu::kPuzzlesTag, MainMenu::kPlayTag,
                                      MainMenu::kPuzzlesTag}))
        << "top to bottom, stopping at the last; Shift+Tab back";
    EXPECT_EQ(shownPage(), kPuzzleModeMenuPage) << "Return pressed Puzzles";
}

struct BackCase {
    const char* name;
    SDL_Event event;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would dump
// the bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os)
{
    *os << c.name;
}

class BackKeyTest : public PageKeysTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, TheBackKeyLeavesTheOptionsForTheMainMenu)
{
    openPage(kOptionsMenuPage);
    play({
        {{}, MenuLayer::kSlideDuration + 0.1f},
        {{GetParam().event}, MenuLayer::kSlideDuration + 0.3f},
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(shownPage(), kMainMenuPage);
}

// The generator turns each name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, BackKeyTest,
                         ::testing::Values(BackCase{"Escape", keyDown(SDLK_ESCAPE)},
                                           BackCase{"Backspace", keyDown(SDLK_BACKSPACE)},
                                           BackCase{"GamepadB", controllerButton(SDL_CONTROLLER_BUTTON_B)}),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

TEST_F(PageKeysTest, TheWheelAndThePageKeysScrollTheInstructions)
{
    openPage(kInstructionsMenuPage);
    std::vector<float> offsets;
    // Filled by the first step's callback; the lambdas below capture it by reference and so see
    // the later value.
    engine::ScrollView* view = nullptr;
    Point middle;
    auto record = [&] { offsets.push_back(view->getContentOffset().y); };
    // The view's place is known once the page has slid in: the wheel events are pushed from there.
    auto wheelAt = [&](bool inside, float notches) {
        // inside and notches are parameters of wheelAt and gone once it returns, so they are
        // copied; record and middle outlive play() and are captured by reference.
        return [&, inside, notches] {
            // Recording comes before the push, so an entry shows the effect of the previous wheel,
            // not of the one about to be sent.
            record();
            SDL_Event event = inside ? wheel(static_cast<int>(middle.x), static_cast<int>(middle.y), notches)
                                     : wheel(5, 5, notches);
            SDL_PushEvent(&event);
        };
    };
    play({
        {{}, MenuLayer::kSlideDuration + 0.1f,
         [&] {
             view = page<InstructionsMenu>(kInstructionsMenuPage)->getScrollView();
             middle = middleOf(view);
             wheelAt(true, -3)();
         }},
        {{}, 0.05f, wheelAt(true, 1)},
        {{}, 0.05f, wheelAt(false, -3)},
        {{}, 0.05f, record},
        {{keyDown(SDLK_PAGEDOWN)}, 0.05f, record},
        {{keyDown(SDLK_PAGEUP)}, 0.05f, record},
        {{keyDown(SDLK_PAGEUP)}, 0.05f, record},
    });
    ASSERT_TRUE(finished);
    ASSERT_EQ(offsets.size(), 7u);
    // Before each wheel, then after each wheel or key.
    const float top = offsets[0];
    // A page key moves by a share of the view's height, the wheel by a fixed step per notch.
    // Starting from top + 2 notches, one PageDown and one PageUp cancel out, and the second PageUp
    // is cut short at top.
    const float page = engine::FocusNavigator::kPageShare * view->getViewSize().height;
    const float notch = engine::FocusNavigator::kWheelStep;
    EXPECT_FLOAT_EQ(offsets[1], top + 3 * notch) << "three notches towards the user scroll down";
    EXPECT_FLOAT_EQ(offsets[2], top + 2 * notch) << "one away scrolls back up";
    EXPECT_FLOAT_EQ(offsets[3], offsets[2]) << "the wheel outside the view scrolls nothing";
    EXPECT_FLOAT_EQ(offsets[4], offsets[3] + page);
    EXPECT_FLOAT_EQ(offsets[5], offsets[3]);
    EXPECT_FLOAT_EQ(offsets[6], top) << "kept at the top";
}

TEST_F(PageKeysTest, InABrowserTheArrowsWalkTheCellsScrollingOnAndReturnOpensTheFocusedPuzzle)
{
    // openPage is not enough here: the browse mode and the pack must also be set before
    // MenuScene::create.
    launchWindow([] {
        AppGlobals::sharedAppGlobals()->setFirstMenuShow(false);
        AppGlobals::sharedAppGlobals()->setMenuPageToShow(kPuzzleMenuPage);
        AppGlobals::sharedAppGlobals()->setBrowseMode(1);
        PuzzleMenu::setPackNumber(0, 0);
        return MenuScene::create();
    });
    engine::TableView* table = nullptr;
    std::vector<unsigned> cells;
    float startOffset = 0, wheeled = 0, walked = 0;
    auto recordCell = [&] {
        auto* cell = dynamic_cast<engine::TableViewCell*>(focused());
        // 999 marks focus on something other than a table cell, such as the back button.
        cells.push_back(cell ? cell->getIdx() : 999);
    };
    // All twelve presses are queued in one step, so focus must advance once per event: from cell 0
    // to cell 12.
    std::vector<SDL_Event> downs(12, keyDown(SDLK_DOWN));
    play({
        {{}, MenuLayer::kSlideDuration + 0.1f,
         [&] {
             table = page<PuzzleMenu>(kPuzzleMenuPage)->getTableView();
             startOffset = table->getContentOffset().y;

         }},
        {{}, 0.01f},
        {{wheel(320, 480, -2)}, 0.05f, [&] { wheeled = table->getContentOffset().y; }},
        {{wheel(320, 480, 2)}, 0.05f},
        // The ring starts on the back button of the bar above the table; Down goes into the table.
        {{keyDown(SDLK_TAB), keyDown(SDLK_DOWN)}, 0.05f, recordCell},
        {downs, 0.05f,
         [&] {
             recordCell();
             // The +2 wheel took back the -2 one, so an offset above startOffset here comes from
             // the Down keys.
             walked = table->getContentOffset().y;
         }},
        {{keyDown(SDLK_RETURN)}, 1.5f},
    });
    ASSERT_TRUE(finished);
    EXPECT_GT(wheeled, startOffset) << "the wheel scrolls the table";
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], 0u);
    EXPECT_EQ(cells[1], 12u) << "each Down the next cell, past the ones in sight";
    EXPECT_GT(walked, startOffset) << "the table scrolled to show the focused cell";
    // Null because the running scene is no longer a MenuScene.
    EXPECT_EQ(menus(), nullptr) << "Return opened the puzzle";
}

}  // namespace
}  // namespace window_testing
