/*
 * Swaps a landscape and then a portrait backend in while the options page is open, and checks that
 * scene and page stay the same.
 */
#include "MenusFixture.h"

#include "engine/director/RenderBackend.h"
#include "menus/MenuPages.h"
#include "menus/OptionsMenu.h"
#include "theme/WindowShape.h"

namespace {

using menus_testing::MenusFixture;

TEST_F(MenusFixture, TheMenusStayOnTheirPageAndTakeTheNewWidthWhenTheWindowTurns)
{
    openMenus(kOptionsMenuPage);
    advance(0.6f);
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{640, 960}}) {
        engine::Director::shared()->setBackend(engine::SoftwareBackend::create(width, height));
        followFrameShape();
        advance(0.6f);
        ASSERT_EQ(runningScene(), menus) << "the same scene";
        EXPECT_EQ(shownPage(), kOptionsMenuPage);
        engine::Node* rows = page(kOptionsMenuPage)->getChildByTag(OptionsMenu::kRowMenuTag);
        ASSERT_NE(rows, nullptr);
        // winWidth() is read again after each swap, so rows still centred for a different width
        // fail here.
        EXPECT_FLOAT_EQ(rows->getPositionX(), winWidth() / 2) << width << "x" << height;
    }
}

}  // namespace
