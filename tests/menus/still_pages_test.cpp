#include "MenusFixture.h"

#include "menus/MenuPages.h"
#include "engine/menu/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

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

// The main menu's idle pulse draws while a button moves, as often as the picture changes by half a
// frame pixel: its holds and the rest of its period draw nothing, the frame shown never lags the
// buttons by half a pixel, and the step that ends a button's pulse draws its exact end.
TEST_F(StillPagesTest, TheMainMenuDrawsOnlyWhileAButtonOfItsPulseMoves)
{
    openMenus(kMainMenuPage);
    MainMenu* main = mainMenu();
    ASSERT_NE(main, nullptr);
    std::array<engine::Node*, 3> buttons{};
    const int tags[] = {MainMenu::kPlayTag, MainMenu::kPuzzlesTag, MainMenu::kOptionsTag};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = main->getButtonMenu()->getChildByTag(tags[i]);
        ASSERT_NE(buttons[i], nullptr);
    }
    auto scales = [&] {
        std::array<float, 3> now{};
        for (size_t i = 0; i < now.size(); ++i)
            now[i] = buttons[i]->getScale();
        return now;
    };
    // How far a change of scale moves a button's farthest corner, in frame pixels per unit of scale.
    auto pixelsPerScale = [](const engine::Node* button) {
        const engine::Size& size = button->getContentSize();
        engine::Point anchor = button->getAnchorPointInPoints();
        float reach = engine::Point(std::max(anchor.x, size.width - anchor.x), std::max(anchor.y, size.height - anchor.y))
                          .length();
        return reach * button->getParent()->nodeToWorldTransform().a *
               engine::Director::shared()->designToFrameTransform().a;
    };
    const float full = main->getButtonScale();
    advance(1);
    int moving = 0, drawnMoving = 0, drawnStill = 0, endsNotDrawn = 0;
    float worstLag = 0;
    std::array<float, 3> shown{};
    bool known = false;
    const int steps = static_cast<int>(2 * MainMenu::kPulsePeriod * 60);
    for (int i = 0; i < steps; ++i) {
        std::array<float, 3> before = scales();
        uint64_t drawn = drawnFrames();
        step();
        std::array<float, 3> now = scales();
        bool drew = drawnFrames() == drawn + 1;
        bool moved = now != before;
        moving += moved;
        drawnMoving += drew && moved;
        drawnStill += drew && !moved;
        for (size_t b = 0; b < now.size(); ++b)
            endsNotDrawn += now[b] == full && before[b] != full && !drew;
        if (drew) {
            shown = now;
            known = true;
        }
        if (known)
            for (size_t b = 0; b < now.size(); ++b)
                worstLag = std::max(worstLag, std::abs(now[b] - shown[b]) * pixelsPerScale(buttons[b]));
    }
    EXPECT_EQ(drawnStill, 0);
    EXPECT_EQ(endsNotDrawn, 0);
    EXPECT_LT(worstLag, 0.5f);
    EXPECT_GT(moving, steps / 4) << "the pulse runs";
    EXPECT_LT(moving, steps * 3 / 4) << "and rests";
    EXPECT_LT(drawnMoving, moving / 2) << "a slow pulse draws as its pixels change, not at every step";
}

}  // namespace
}  // namespace menus_testing
