/*
 * Checks the pictures behind the main menu in windows of several shapes: nothing is stretched, the
 * ground reaches both side edges, and drapes and light are where the theme wants them. For each
 * theme the page is shown and given time to settle. Its sprites are then gathered recursively and
 * told apart by size and position alone, because they carry no mark of their role that the test
 * reads. The tallies are judged after the last sprite.
 */
#include "MenusFixture.h"

#include "menus/MenuPages.h"
#include "support/GeometryBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace menus_testing {
namespace {

// The page's own pictures that are not the title art or the buttons: the bands, the drapes and the
// light behind the mascot.
std::vector<const engine::Sprite*> backdropSprites(const engine::Node* node, const MainMenu* page)
{
    // The title, the mascot and the button menu are skipped with everything below them. The page
    // is passed down unchanged, so they are recognised at any depth.
    std::vector<const engine::Sprite*> sprites;
    for (const auto& child : node->getChildren()) {
        if (child.get() == page->getTitle() || child.get() == page->getMascot() || child.get() == page->getButtonMenu())
            continue;
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()))
            sprites.push_back(sprite);
        std::vector<const engine::Sprite*> below = backdropSprites(child.get(), page);
        sprites.insert(sprites.end(), below.begin(), below.end());
    }
    return sprites;
}

// Two opposite corners are enough for a node that is not rotated; the minimum and the absolute
// difference keep the size positive if it is mirrored.
engine::Rect worldRect(const engine::Node* node)
{
    engine::Point a = node->convertToWorldSpace(engine::Point(0, 0));
    engine::Point b = node->convertToWorldSpace(engine::Point(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class MainMenuBackdrop : public MenusFixture, public testing::WithParamInterface<std::pair<int, int>> {};

// Whatever the window's shape, the main menu's background shows every picture at its own size: the
// ground band runs along the whole bottom edge, the light is behind the mascot, and the theme with
// drapes hangs one in each top corner.
TEST_P(MainMenuBackdrop, CoversTheWindowWithoutStretchingAPicture)
{
    auto [width, height] = GetParam();
    launchWith(testing_support::GeometryBackend::create(width, height), [] { return engine::Scene::create(); });
    engine::Size win = engine::Director::shared()->getWinSize();
    for (int theme : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << ", theme " << theme);
        showMenusInTheme(static_cast<unsigned>(theme), kMainMenuPage);
        advance(0.6f);
        MainMenu* page = mainMenu();
        ASSERT_NE(page, nullptr);

        // Starts crossed, so a page without any ground picture fails both edge checks below.
        float groundLeft = win.width, groundRight = 0;
        int drapes = 0;
        bool light = false;
        for (const engine::Sprite* sprite : backdropSprites(page, page)) {
            engine::Rect box = worldRect(sprite);
            // The box is in scene points and includes the scaling of all parents, so it equals the
            // content size only if the total scale is 1.
            EXPECT_FLOAT_EQ(box.size.width, sprite->getContentSize().width) << "a picture is stretched";
            EXPECT_FLOAT_EQ(box.size.height, sprite->getContentSize().height) << "a picture is stretched";
            // Ground is what touches the bottom edge and is lower than a quarter of the window:
            // under 200 points in a window 800 points high.
            if (box.origin.y <= 0.01f && box.size.height < win.height / 4) {
                groundLeft = std::min(groundLeft, box.origin.x);
                groundRight = std::max(groundRight, box.origin.x + box.size.width);
            }
            // A drape touches the top edge and a side edge and is over 100 points high. A picture
            // reaching both sides still adds only one.
            if (box.origin.y + box.size.height >= win.height - 0.01f && box.size.height > 100)
                drapes += box.origin.x <= 0.01f || box.origin.x + box.size.width >= win.width - 0.01f ? 1 : 0;
            // The mascot's position is in the page's own points, so the page converts it before it
            // is compared with the picture's centre.
            if (page->getMascot() && box.size.width > 300) {
                engine::Point centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
                light = (centre - page->convertToWorldSpace(page->getMascot()->getPosition())).length() < 0.5f;
            }
        }
        EXPECT_LE(groundLeft, 0) << "the ground band starts inside the window";
        EXPECT_GE(groundRight, win.width) << "the ground band ends inside the window";
        // Only theme 2 has drapes, one for each top corner; in the other themes a single match is
        // a failure.
        EXPECT_EQ(drapes, theme == 2 ? 2 : 0);
        EXPECT_TRUE(light) << "no light behind the mascot";
    }
}

std::string shapeName(const testing::TestParamInfo<std::pair<int, int>>& info)
{
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

// Two upright and two wide shapes, among them the narrow 1080x2340.
INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuBackdrop,
                         testing::Values(std::pair{320, 480}, std::pair{1080, 2340}, std::pair{1280, 800},
                                         std::pair{2048, 1536}),
                         shapeName);

}  // namespace
}  // namespace menus_testing
