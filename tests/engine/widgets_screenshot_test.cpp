#include "engine/label/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

using namespace engine;
namespace probe = pixel_probe;

namespace {

// An outline drawn once into a render texture behind the label: 24 copies of the label in the
// outline colour, around a circle of the outline's size.
void addOutline(LabelTTF* label, float size, Color3B color)
{
    Size text = label->getTexture()->getContentSize();
    RenderTexture* outline =
        RenderTexture::create(std::floor(text.width + 2 * size), std::floor(text.height + 2 * size));
    Point position = label->getPosition();
    Color3B original = label->getColor();
    BlendMode blend = label->getBlendMode();
    label->setColor(color);
    if (color == Color3B::white())
        label->setBlendMode(BlendMode::Additive);
    Point centre(size + text.width * label->getAnchorPoint().x, size + text.height * label->getAnchorPoint().y);
    outline->setSmooth(true);
    outline->begin();
    for (int degrees = 0; degrees < 360; degrees += 15) {
        float a = degrees * std::numbers::pi_v<float> / 180;
        label->setPosition(centre.x + std::sin(a) * size, centre.y + std::cos(a) * size);
        outline->render(label);
    }
    outline->end();
    label->setPosition(position);
    label->setColor(original);
    label->setBlendMode(blend);
    outline->setPosition(text.width / 2, text.height / 2);
    label->addChild(outline, -1, 1);
}

LabelTTF* at(Node* parent, LabelTTF* label, Point position)
{
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

class WidgetsScreenshotTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FileUtils::shared().setResourceRoot(TARNIX_BINARY_DIR "/assets");
        FileUtils::shared().setSearchPaths({});
        std::filesystem::create_directories(TARNIX_BINARY_DIR "/shots");
    }
};

TEST_F(WidgetsScreenshotTest, LabelsInBoxesShadowsAndAnOutlineThroughARenderTexture)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(38, 56, 104, 255)));

    LabelTTF* clear = at(scene, LabelTTF::create("Clear", "CooperBlackStd.ttf", 34), {160, 440});
    clear->setColor(Color3B(237, 69, 167));
    addOutline(clear, 2, Color3B::white());
    LabelTTF* record = at(scene, LabelTTF::create("Record 12", "CooperBlackStd.ttf", 18), {160, 404});
    record->setColor(Color3B(255, 214, 64));
    addOutline(record, 1.5f, Color3B(119, 37, 41));

    LabelTTF* master = at(scene, LabelTTF::create("Puzzle Master!", "CooperBlackStd.ttf", 24), {160, 370});
    master->enableShadow(Size(2, -2), 0.6f, 1.0f);
    LabelTTF* resume = at(scene, LabelTTF::create("Resume", "CooperBlackStd.ttf", 20), {90, 336});
    resume->setColor(Color3B(255, 160, 60));
    resume->enableShadow(Size(0.5f, -0.5f), 0.25f, 0.25f);
    at(scene, LabelTTF::create("パズルマスター！", "mplus-1c-bold.ttf", 18), {230, 336});

    const TextAlignment across[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    const VerticalTextAlignment down[] = {VerticalTextAlignment::Top, VerticalTextAlignment::Center,
                                          VerticalTextAlignment::Bottom};
    const char* acrossNames[] = {"Left", "Centre", "Right"};
    const char* downNames[] = {"top", "middle", "bottom"};
    Size box(96, 54);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            Point corner(8 + column * 104.0f, 250 - row * 62.0f);
            LayerColor* frame = LayerColor::create(Color4B(72, 96, 160, 255), box.width, box.height);
            frame->setPosition(corner);
            scene->addChild(frame);
            std::string text = std::string(acrossNames[column]) + "\n" + downNames[row];
            LabelTTF* label = LabelTTF::create(text, "DroidSans-Bold.ttf", 10, box, across[column], down[row]);
            label->setAnchorPoint({0, 0});
            label->setPosition(corner);
            scene->addChild(label);
        }

    LabelTTF* paragraph = LabelTTF::create(
        "The goal of the game is to get the red block out of the board. You have to slide the other blocks "
        "back and forth to clear the path and let the red block move out of the board.",
        "DroidSans-Bold.ttf", 10, Size(240, 70), TextAlignment::Left);
    paragraph->setAnchorPoint({0, 1});
    paragraph->enableShadow(Size(1, -1), 0.25f, 0.25f);
    at(scene, paragraph, {40, 116});
    at(scene, LabelTTF::create("Tap to continue", "Helvetica-Bold", 11), {100, 30});
    at(scene, LabelTTF::create("Marker Felt", "Marker Felt", 16), {230, 30});

    Director::shared()->runWithScene(scene);
    step();
    std::string path = TARNIX_BINARY_DIR "/shots/widgets-labels.png";
    ASSERT_TRUE(Director::shared()->saveFrame(path));
    EXPECT_FALSE(logged("FontCatalog")) << "every font had its face";

    // The outline rings the pink caption in white.
    auto frame = probe::frame();
    Rect caption = clear->boundingBox();
    SDL_Rect area{static_cast<int>(caption.minX() * 2) - 8, static_cast<int>(960 - caption.maxY() * 2) - 8,
                  static_cast<int>(caption.size.width * 2) + 16, static_cast<int>(caption.size.height * 2) + 16};
    probe::Bounds pink = probe::find(frame.get(), area, [](probe::Argb p) { return p.r > 220 && p.g < 90 && p.b > 150; });
    probe::Bounds white = probe::find(frame.get(), area, [](probe::Argb p) { return p.r > 240 && p.g > 240 && p.b > 240; });
    ASSERT_FALSE(pink.empty());
    ASSERT_FALSE(white.empty());
    EXPECT_LT(white.x0, pink.x0);
    EXPECT_GT(white.x1, pink.x1);
    EXPECT_LT(white.y0, pink.y0);
    EXPECT_GT(white.y1, pink.y1);
}
