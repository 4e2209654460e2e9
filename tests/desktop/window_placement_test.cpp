#include "desktop/window/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using desktop::DisplayArea;
using desktop::WindowPlan;
using desktop::WindowState;

namespace {

DisplayArea display(int x, int y, int width, int height, int panel = 0)
{
    return {{x, y, width, height}, {x, y + panel, width, height - panel}};
}

const std::vector<DisplayArea> kLaptop{display(0, 0, 1366, 768, 28)};
const std::vector<DisplayArea> kNetbook{display(0, 0, 1024, 600)};
const std::vector<DisplayArea> kLarge{display(0, 0, 1920, 1200, 32)};
// A laptop and, to its right, a large screen placed lower.
const std::vector<DisplayArea> kTwo{display(0, 0, 1366, 768), display(1366, 200, 1920, 1080)};

constexpr SDL_Point kFrame{640, 960};

struct PlanCase {
    const char* name;
    std::vector<DisplayArea> displays;
    std::optional<WindowState> remembered;
    SDL_Rect rect;
    bool fullscreen;
    bool restored;
};

class WindowPlanTest : public testing::TestWithParam<PlanCase> {};

// The window with its decorations lies inside the usable area of the display it opens on.
bool insideWithDecorations(const SDL_Rect& rect, const DisplayArea& area)
{
    const SDL_Rect& u = area.usable;
    return rect.x >= u.x && rect.y >= u.y && rect.x + rect.w + 2 * desktop::kDecorationSide <= u.x + u.w &&
           rect.y + rect.h + desktop::kDecorationTop + desktop::kDecorationBottom <= u.y + u.h;
}

}  // namespace

TEST_P(WindowPlanTest, OpensWhereItFitsOrWhereItWasLeft)
{
    const PlanCase& c = GetParam();
    WindowPlan plan = desktop::planWindow(c.remembered, c.displays, kFrame);
    EXPECT_EQ(plan.rect.x, c.rect.x);
    EXPECT_EQ(plan.rect.y, c.rect.y);
    EXPECT_EQ(plan.rect.w, c.rect.w);
    EXPECT_EQ(plan.rect.h, c.rect.h);
    EXPECT_EQ(plan.fullscreen, c.fullscreen);
    EXPECT_EQ(plan.restored, c.restored);
    EXPECT_GE(plan.rect.w, plan.minimum.x);
    EXPECT_GE(plan.rect.h, plan.minimum.y);
    if (!c.restored) {
        EXPECT_TRUE(std::any_of(c.displays.begin(), c.displays.end(),
                                [&](const DisplayArea& area) { return insideWithDecorations(plan.rect, area); }))
            << plan.rect.x << "," << plan.rect.y << " " << plan.rect.w << "x" << plan.rect.h;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowPlanTest,
    testing::Values(
        // First runs: 2:3, as large as fits, centred in the usable area.
        PlanCase{"FirstRunOnALaptop", kLaptop, std::nullopt, {444, 28, 461, 692}, false, false},
        PlanCase{"FirstRunOnANetbook", kNetbook, std::nullopt, {320, 0, 368, 552}, false, false},
        PlanCase{"FirstRunOnALargeScreenStopsAtTheFrameSize", kLarge, std::nullopt, {632, 112, 640, 960}, false, false},
        // Remembered: taken as it was, on either display.
        PlanCase{"RememberedOnTheFirstDisplay", kTwo, WindowState{400, 600, true, 100, 50, false}, {100, 50, 400, 600},
                 false, true},
        PlanCase{"RememberedOnTheSecondDisplay", kTwo, WindowState{500, 750, true, 2000, 300, true},
                 {2000, 300, 500, 750}, true, true},
        // A remembered position on no present display (the second screen is gone) is not used:
        // the remembered size is centred on the first display.
        PlanCase{"RememberedOffEveryDisplay", kLaptop, WindowState{500, 600, true, 2000, 300, false},
                 {425, 74, 500, 600}, false, false},
        PlanCase{"RememberedAboveTheScreen", kLaptop, WindowState{400, 600, true, 100, -700, false},
                 {475, 74, 400, 600}, false, false},
        // A remembered size larger than the display now is shrunk to fit, keeping its shape.
        PlanCase{"RememberedTooLarge", kNetbook, WindowState{1000, 1000, true, 0, 0, false}, {0, 0, 552, 552}, false,
                 false},
        // Smaller than readable (the file was edited): the minimum.
        PlanCase{"RememberedTooSmall", kLarge, WindowState{100, 100, false, 0, 0, false}, {792, 352, 320, 480}, false,
                 false},
        PlanCase{"RememberedFullScreenWithoutAPosition", kLarge, WindowState{480, 720, false, 0, 0, true},
                 {712, 232, 480, 720}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacementTest, TheMinimumIsReadableButNeverMoreThanTheDisplayHolds)
{
    EXPECT_EQ(desktop::planWindow(std::nullopt, kLaptop, kFrame).minimum.x, 320);
    EXPECT_EQ(desktop::planWindow(std::nullopt, kLaptop, kFrame).minimum.y, 480);
    WindowPlan tiny = desktop::planWindow(std::nullopt, {display(0, 0, 480, 320)}, kFrame);
    EXPECT_LE(tiny.minimum.y + desktop::kDecorationTop + desktop::kDecorationBottom, 320);
    EXPECT_EQ(tiny.rect.w, tiny.minimum.x);
}

TEST(WindowPlacementTest, TheFrameTakesTheDrawablesPixelsInItsShape)
{
    struct Case {
        SDL_Point drawable, frame;
    } cases[] = {{{461, 692}, {461, 692}}, {{922, 1384}, {922, 1384}}, {{1000, 1000}, {666, 1000}}, {{1920, 1080}, {720, 1080}},
                 {{640, 960}, {640, 960}}};
    for (const Case& c : cases) {
        SDL_Point frame = desktop::frameForDrawable(kFrame, c.drawable);
        EXPECT_EQ(frame.x, c.frame.x) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(frame.y, c.frame.y) << c.drawable.x << "x" << c.drawable.y;
    }
}
