#include "MenusFixture.h"

#include "menus/MenuPages.h"
#include "engine/menu/Menu.h"

#include <gtest/gtest.h>

#include <array>

namespace menus_testing {
namespace {

using StillPagesTest = MenusFixture;

uint64_t drawnFrames()
{
    return engine::Director::shared()->getDrawnFrames();
}

// A page left alone draws no frame once its entrance is over (the budget: one a second).
TEST_F(StillPagesTest, APageLeftAloneDrawsNothing)
{
    for (unsigned shown : {kPuzzleModeMenuPage, kPlayMenuPage, kOptionsMenuPage, kInstructionsMenuPage}) {
        SCOPED_TRACE(shown);
        openMenus(shown);
        advance(3);
        uint64_t drawn = drawnFrames();
        advance(10);
        EXPECT_LE(drawnFrames() - drawn, 10u);
    }
}

// The main menu's idle pulse draws a frame exactly when one of its buttons has moved: its holds and
// the rest of its period draw nothing.
TEST_F(StillPagesTest, TheMainMenuDrawsOnlyWhileAButtonOfItsPulseMoves)
{
    openMenus(kMainMenuPage);
    MainMenu* main = mainMenu();
    ASSERT_NE(main, nullptr);
    auto scales = [main] {
        std::array<float, 3> now{};
        const int tags[] = {MainMenu::kPlayTag, MainMenu::kPuzzlesTag, MainMenu::kOptionsTag};
        for (size_t i = 0; i < now.size(); ++i)
            if (engine::Node* button = main->getButtonMenu()->getChildByTag(tags[i]))
                now[i] = button->getScale();
        return now;
    };
    advance(1);
    int moving = 0, mismatched = 0;
    const int steps = static_cast<int>(2 * MainMenu::kPulsePeriod * 60);
    for (int i = 0; i < steps; ++i) {
        std::array<float, 3> before = scales();
        uint64_t drawn = drawnFrames();
        step();
        bool moved = scales() != before;
        moving += moved;
        mismatched += moved != (drawnFrames() == drawn + 1);
    }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(moving, steps / 4) << "the pulse runs";
    EXPECT_LT(moving, steps * 3 / 4) << "and rests";
}

}  // namespace
}  // namespace menus_testing
