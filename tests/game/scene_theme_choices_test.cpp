/*
 * Builds the game scene for a theme and a frame size and checks how the two together shape the
 * hint button's count, the choice of wide pictures and the top picture. gameWithPlainButtons
 * supplies button pictures and then makes a fresh scene, which the test compares with one row of
 * expected values per case.
 */
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "game/solved_fixture.h"

#include <gtest/gtest.h>

namespace game_testing {
namespace {

class SceneThemeChoicesTest : public SolvedFixture {
protected:
    // A game scene made in `theme` on a frame of that size once plain pictures (20 points square) stand
    // in for the hint button, in both widths, and for the pause button, whose wide variant is left
    // missing.
    Game* gameWithPlainButtons(int theme, int width, int height)
    {
        launchInTheme(0, theme, width, height);
        addPlainFrames({"btn_hint.png", "btn_hint_selected.png", "btn_hint_disabled.png", "btn_hint_wide.png",
                        "btn_hint_selected_wide.png", "btn_hint_disabled_wide.png", "btn_pause.png",
                        "btn_pause_selected.png"});
        // The scene from launchInTheme was made before the pictures were added, so a new one is
        // needed for its buttons to use them.
        engine::Scene* scene = Game::scene();
        engine::Director::shared()->replaceScene(scene);
        step();
        return scene ? dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag)) : nullptr;
    }
};

TEST_F(SceneThemeChoicesTest, TheHintCountButtonsAndTopPictureFollowTheThemeAndTheScreen)
{
    const engine::Color3B white = engine::Color3B::white(), black = engine::Color3B::black();
    const engine::Color3B pink(210, 76, 131), brown(169, 125, 85);
    // normal and selected are the count's colours on states 0 and 1 of the hint button. tall means
    // a frame of 640x1136 in place of 640x960; it does not always bring wide pictures, as themes 4
    // and 10 show.
    struct Case {
        int theme;
        bool tall;
        engine::Point count;
        float scale;
        engine::Color3B normal;
        engine::Color3B selected;
        bool widePictures;
        bool topPicture;
    };
    const Case cases[] = {
        {3, false, {12, 6}, 1, white, white, false, false},
        {3, true, {56, 13}, 1, white, white, true, false},
        {4, true, {9, 9}, 1, white, brown, false, false},
        {5, false, {17, 6}, 0.8f, pink, pink, false, false},
        {5, true, {20, 4}, 1, pink, pink, true, false},
        {7, false, {14, 11}, 1, black, black, false, true},
        {7, true, {47, 14}, 1, black, black, true, false},
        {8, false, {13.9f, 5.4f}, 0.8f, black, white, false, false},
        {10, true, {13.5f, 6.2f}, 0.8f, black, black, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << (c.tall ? ", tall" : ""));
        Game* game = gameWithPlainButtons(c.theme, 640, c.tall ? 1136 : 960);
        ASSERT_NE(game, nullptr);
        for (unsigned state : {0u, 1u}) {
            engine::LabelTTF* count = game->getHintCountLabel(state);
            ASSERT_NE(count, nullptr) << state;
            EXPECT_NEAR(count->getPositionX(), c.count.x, 1e-4) << state;
            EXPECT_NEAR(count->getPositionY(), c.count.y, 1e-4) << state;
            EXPECT_FLOAT_EQ(count->getScale(), c.scale) << state;
            EXPECT_EQ(count->getColor(), state == 0 ? c.normal : c.selected) << state;
        }
        // A missing pause button is the sign that wide pictures were chosen: no wide pause picture
        // was added, so there is nothing to make that button from.
        EXPECT_EQ(game->getPauseButton() == nullptr, c.widePictures) << "only the narrow pause pictures exist";
        EXPECT_EQ(game->getCenterNode()->getChildByTag(Game::kTopPictureTag) != nullptr, c.topPicture);
    }
}

}  // namespace
}  // namespace game_testing
