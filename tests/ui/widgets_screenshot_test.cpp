/*
 * Draws one page with the widgets through the software backend, saves it as a picture and then
 * checks chosen areas of the frame by colour. The fixture sets up the backend, theme and picture
 * frames for the scale under test, while all positions stay in 320 x 480 design units. The test
 * builds the scene, starts the word animations, steps to a moment inside the flash and holds a
 * finger down before it saves. Pixel checks multiply design units by the scale and flip y, as the
 * frame counts rows from the top.
 */
#include "UiFixture.h"
#include "engine/finger.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/pixel_probe.h"
#include "ui/GameModeMenuItem.h"
#include "ui/MenuButton.h"
#include "ui/PombiLabelTTF.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/TextAnimationObject.h"
#include "ui/VantorelMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using engine::Color3B;
using engine::Point;
namespace probe = pixel_probe;

namespace {

// The pixel checks below find these colours by ranges around their channel values, so a change
// here needs the matching range changed as well.
const Color3B kPink(237, 69, 167);
const Color3B kGold(255, 214, 64);
const Color3B kSky(64, 166, 238);

// The pixel rectangle of a node's bounding box in its parent's (here the scene's) space, grown
// by `margin` pixels.
SDL_Rect pixelsOf(const engine::Node* node, int scale, int margin)
{
    // Nodes measure y upwards and the frame downwards, so the top row comes from maxY. At scale 2
    // with margin 8, a box of x 100..220 and y 442..462 gives x 192, y 960 - 924 - 8 = 28, width
    // 256 and height 56.
    engine::Rect box = node->boundingBox();
    int frameHeight = 480 * scale;
    return SDL_Rect{static_cast<int>(box.minX() * scale) - margin,
                    frameHeight - static_cast<int>(box.maxY() * scale) - margin,
                    static_cast<int>(box.size.width * scale) + 2 * margin,
                    static_cast<int>(box.size.height * scale) + 2 * margin};
}

bool isWhite(probe::Argb p)
{
    return p.r > 240 && p.g > 240 && p.b > 240;
}

}  // namespace

// The test page at 1x (a 320 x 480 frame) and 2x (640 x 960): a title with an outline, two
// words in the middle of their flash, the eight caption forms of MenuButton, the two mode
// buttons and a line with the soft shadow.
class UiScreenshotTest : public UiFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        int scale = GetParam();
        engine::Director* director = engine::Director::shared();
        // Only the backend and the content scale grow with the parameter. The design size stays
        // the same, so one set of positions serves both scales.
        director->setBackend(engine::SoftwareBackend::create(320 * scale, 480 * scale));
        director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director->setContentScaleFactor(static_cast<float>(scale));
        AppGlobals::sharedAppGlobals()->init();
        useTheme(R"(<key>game-mode-menu-item</key><dict>
  <key>icon</key><dict><key>position</key><string>30, hhp</string></dict>
  <key>title</key><dict><key>anchor</key><string>0, 0.5</string><key>position</key><string>58, hhp + 10</string>
    <key>color</key><string>255, 255, 255</string></dict>
  <key>subtitle</key><dict><key>anchor</key><string>0, 1</string><key>position</key><string>58, hhp - 2</string>
    <key>color</key><string>255, 244, 220</string></dict>
</dict>)");
        // The test later searches the log for "not found", so a picture that a widget on the page
        // asks for needs a frame here.
        addFrame("btn.png", 140, 36, {250, 214, 120}, {150, 90, 30});
        addFrame("btn_selected.png", 140, 36, {220, 180, 90}, {150, 90, 30});
        addFrame("table_relax.png", 300, 54, {90, 170, 90}, {30, 80, 30});
        addFrame("table_challenge.png", 300, 54, {200, 80, 90}, {90, 30, 40});
        addFrame("icon_relax.png", 36, 36, {240, 250, 240}, {30, 80, 30});
        addFrame("icon_challenge.png", 36, 36, {255, 240, 200}, {90, 30, 40});
        // An existing directory is no error here, so both scales can make this call.
        std::filesystem::create_directories(TARNIX_BINARY_DIR "/shots");
    }
};

TEST_P(UiScreenshotTest, EveryWidgetOnOnePage)
{
    const int scale = GetParam();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(70, 130, 180, 255)));

    StrokeLabelTTF* title = StrokeLabelTTF::create("Widgets", "CooperBlackStd.ttf", 28);
    title->setColor(kPink);
    title->enableStroke(Color3B::white(), 2, true, false);
    title->setPosition(160, 452);
    scene->addChild(title);

    // The solved dialogs' word, outlined and plain.
    TextAnimationObject* outlined =
        TextAnimationObject::create("CooperBlackStd.ttf", 24, Color3B::white(), "CLEARED", true, kSky);
    outlined->setTextAnimationColor(kGold);
    outlined->setPosition(160, 410);
    scene->addChild(outlined);
    TextAnimationObject* plain =
        TextAnimationObject::create("CooperBlackStd.ttf", 24, Color3B::white(), "Clear", false, {});
    plain->setTextAnimationColor(kPink);
    plain->setPosition(160, 374);
    scene->addChild(plain);

    const std::pair<const char*, kTagMenuType> types[] = {{"Normal", kTagMenuTypeNormal},
                                                          {"Stroke", kTagMenuTypeStroke},
                                                          {"Shadow", kTagMenuTypeShadow},
                                                          {"Blur", kTagMenuTypeBlurStroke}};
    VantorelMenu* menu = VantorelMenu::menuWithItems({});
    MenuButton* strokeButton = nullptr;
    for (int row = 0; row < 4; ++row) {
        auto [name, type] = types[row];
        // The rows lie at y 90, 46, 2 and -42 from the menu's centre. Buttons 36 high leave 8
        // units between rows, and the columns at -78 and 78 with buttons 140 wide leave 16 between
        // them.
        float y = 90.0f - 44.0f * static_cast<float>(row);
        MenuButton* plain = MenuButton::itemFromNormalImage("btn.png", "btn_selected.png", {name, name}, type,
                                                            MenuButton::Callback());
        plain->setPosition(-78, y);
        menu->addChild(plain);
        // The second column uses the overload that takes two colours, so each caption type appears
        // both with its default colours and with given ones.
        MenuButton* coloured = MenuButton::itemFromNormalImage("btn.png", "btn_selected.png", {name, name}, type,
                                                               Color3B::black(), Color3B(207, 57, 112),
                                                               MenuButton::Callback());
        coloured->setPosition(78, y);
        menu->addChild(coloured);
        if (type == kTagMenuTypeStroke)
            strokeButton = plain;
    }
    GameModeMenuItem* relax = GameModeMenuItem::itemWithType(GameModeMenuItemTypeRelax, "Relax",
                                                             "No clock, no stars: take your time.", "icon_relax.png",
                                                             GameModeMenuItem::Callback());
    // At 54 high this button covers y -137..-83, clear of the last row, which ends at -42 - 18 =
    // -60.
    relax->setPosition(0, -110);
    menu->addChild(relax);
    GameModeMenuItem* challenge = GameModeMenuItem::itemWithType(GameModeMenuItemTypeChallenge, "Challenge",
                                                                 "Fewest moves win three stars.",
                                                                 "icon_challenge.png", GameModeMenuItem::Callback());
    challenge->setPosition(0, -172);
    menu->addChild(challenge);
    scene->addChild(menu);

    PombiLabelTTF* footer = PombiLabelTTF::create("Slide the red block out to win", "DroidSans-Bold.ttf", 12);
    footer->setPosition(160, 26);
    scene->addChild(footer);

    engine::Director::shared()->runWithScene(scene);
    step();
    outlined->runTextAnimation(0);
    plain->runTextAnimation(0);
    // 0.25 s: the third letter of each word has just reached its flash colour.
    step(15);
    // A finger held on the Stroke button shows its selected picture.
    test_finger::Finger finger;
    // The left column's Stroke button is in row 1, at (-78, 46) from the menu's centre at (160,
    // 240). The finger is not lifted, so the button is still selected when it is checked below.
    finger.down(Point(160 - 78, 240 + 46));
    // This step draws the selected picture and takes the words to about 0.267 s. Letter 2 holds
    // its flash colour from 0.25 to 0.325 s, so it is still gold in the saved frame; many more
    // steps here would lose it.
    step();

    // The scale is part of the name, so the two runs do not overwrite each other's picture.
    std::string path = std::string(TARNIX_BINARY_DIR "/shots/ui-widgets-") + std::to_string(scale) + "x.png";
    ASSERT_TRUE(engine::Director::shared()->saveFrame(path));
    EXPECT_FALSE(logged("FontCatalog")) << "every font had its face";
    EXPECT_FALSE(logged("not found")) << "every picture was a frame";
    EXPECT_TRUE(strokeButton->isSelected());

    auto frame = probe::frame();
    // The areas below are computed from the scale, so a frame of another width stops the test
    // here.
    ASSERT_EQ(frame->w, 320 * scale);

    // The title's white outline rings its pink text on every side.
    SDL_Rect titleArea = pixelsOf(title, scale, 4 * scale);
    probe::Bounds pink = probe::find(frame.get(), titleArea, [](probe::Argb p) {
        return p.r > 220 && p.g < 90 && p.b > 150;
    });
    probe::Bounds white = probe::find(frame.get(), titleArea, isWhite);
    // Bounds without a single matching pixel say nothing about position, so both colours must be
    // found before their edges are compared.
    ASSERT_FALSE(pink.empty());
    ASSERT_FALSE(white.empty());
    EXPECT_LT(white.x0, pink.x0);
    EXPECT_GT(white.x1, pink.x1);
    EXPECT_LT(white.y0, pink.y0);
    EXPECT_GT(white.y1, pink.y1);

    // The third letter of "CLEARED" is gold, the others still white, each in its sky-blue outline.
    engine::Node* e = outlined->getChildren()[2].get();
    Point centre = outlined->convertToWorldSpace(e->getPosition());
    // A box of 12 x 16 units around the letter's centre: for a centre at y 410 it starts at row
    // 480 - 410 - 8 = 62 at 1x and 124 at 2x.
    SDL_Rect letterArea{static_cast<int>((centre.x - 6) * scale), static_cast<int>((480 - centre.y - 8) * scale),
                        12 * scale, 16 * scale};
    auto isGold = [](probe::Argb p) { return p.r > 240 && p.g > 190 && p.b < 100; };
    // Pixel counts grow with the square of the scale, so the limit is 10 at 1x and 40 at 2x.
    EXPECT_GT(probe::find(frame.get(), letterArea, isGold).count, 10 * scale * scale);
    // Rows 56 to 84 at 1x are y 424 down to 396, around the outlined word at 410. The plain word
    // at 374 is centred on row 106 and stays out.
    SDL_Rect wordArea{60 * scale, 56 * scale, 200 * scale, 28 * scale};
    EXPECT_GT(probe::find(frame.get(), wordArea, isWhite).count, 40 * scale * scale);
    // The lower limit on green keeps out the background, whose green is 130 against 166 in the
    // outline.
    probe::Bounds sky = probe::find(frame.get(), wordArea, [](probe::Argb p) {
        return p.r < 90 && p.g > 140 && p.g < 190 && p.b > 210;
    });
    // White and gold are taken together, because a letter may show either colour during the flash
    // and the bounds must span the whole word.
    probe::Bounds letters = probe::find(frame.get(), wordArea, [&](probe::Argb p) { return isWhite(p) || isGold(p); });
    EXPECT_LT(sky.x0, letters.x0);
    EXPECT_GT(sky.x1, letters.x1);
}

// The generator names the two runs 1x and 2x; GoogleTest needs these suffixes to be unique and
// free of characters such as a dot.
INSTANTIATE_TEST_SUITE_P(Scales, UiScreenshotTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "x"; });
