/*
 * Renders clipping layers into a real frame and reads the pixels back, so the tests judge what
 * reaches the screen rather than the state of the nodes. Each case floods a layer with white,
 * steps one frame and turns the white pixels into a rectangle in design units to compare with the
 * expected one. Further colours show how the clip behaves for whatever is drawn after a nested
 * layer or after the clipping layer itself.
 */
#include "UiFixture.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/pixel_probe.h"
#include "ui/pages/ClippingLayer.h"

#include <gtest/gtest.h>

using engine::Color4B;
using engine::LayerColor;
using engine::Point;
using engine::Rect;
using engine::Size;
namespace probe = pixel_probe;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);

// The colour tests match channels exactly and ignore alpha, so a pixel blended at a soft edge
// counts for no colour.
bool isWhite(probe::Argb p)
{
    return p.r == 255 && p.g == 255 && p.b == 255;
}

bool isRed(probe::Argb p)
{
    return p.r == 255 && p.g == 0 && p.b == 0;
}

bool isGreen(probe::Argb p)
{
    return p.r == 0 && p.g == 255 && p.b == 0;
}

// A colour layer far larger than the screen, whatever scales it.
LayerColor* flood(const Color4B& color)
{
    LayerColor* layer = LayerColor::create(color, 4000, 4000);
    layer->setPosition(-2000, -2000);
    return layer;
}

}  // namespace

class ClippingLayerTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        scene = engine::Scene::create();
        engine::Director::shared()->runWithScene(scene);
    }

    // The pixels of the frame that pass the test, as a design rectangle (the frame is at 2x).
    static Rect drawn(bool (*test)(probe::Argb))
    {
        auto frame = probe::frame();
        // The search area is the whole frame: 320 x 480 design points at two pixels each.
        probe::Bounds b = probe::find(frame.get(), SDL_Rect{0, 0, 640, 960}, test);
        if (b.empty())
            return Rect();
        EXPECT_EQ(b.count, (b.x1 - b.x0) * (b.y1 - b.y0)) << "the drawn pixels fill their bounds";
        // Pixel rows count down from the top and design units up from the bottom, so the lower
        // edge comes from y1. Rows 580 to 740 give y = (960 - 740) / 2 = 110 and a height of 80.
        return Rect(b.x0 / 2.0f, (960 - b.y1) / 2.0f, (b.x1 - b.x0) / 2.0f, (b.y1 - b.y0) / 2.0f);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(ClippingLayerTest, TheChildrenShowOnlyInTheViewAsTheParentsCarryIt)
{
    struct Case {
        const char* name;
        Point parentPosition;
        float parentScaleX, parentScaleY;
        Size viewSize;
        Rect onScreen;
    };
    // The layer sits at (30, 10) in its parent. Mirrored across, its origin lands at 200 - 30 =
    // 170 and the view runs left to 70. Mirrored and doubled, it starts at (200 - 60, 300 - 20) =
    // (140, 280) and runs back by 100 x 80 to (40, 200).
    const Case cases[] = {
        {"unscaled", {100, 100}, 1, 1, {100, 80}, {130, 110, 100, 80}},
        {"half scale", {100, 100}, 0.5f, 0.5f, {100, 80}, {115, 105, 50, 40}},
        {"mirrored across", {200, 100}, -1, 1, {100, 80}, {70, 110, 100, 80}},
        {"mirrored both ways, doubled", {200, 300}, -2, -2, {50, 40}, {40, 200, 100, 80}},
        {"no view size", {100, 100}, 1, 1, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* parent = engine::Node::create();
        parent->setPosition(c.parentPosition);
        parent->setScaleX(c.parentScaleX);
        parent->setScaleY(c.parentScaleY);
        ClippingLayer* clipping = ClippingLayer::create();
        clipping->setPosition(30, 10);
        clipping->setViewSize(c.viewSize);
        EXPECT_EQ(clipping->getContentSize(), c.viewSize);
        clipping->addChild(flood(kWhite));
        parent->addChild(clipping);
        scene->addChild(parent);
        step();
        // Without a view size just the pixels are checked: nothing white may appear, and drawn()
        // then returns an empty rectangle.
        if (c.viewSize.width > 0) {
            EXPECT_EQ(clipping->getViewRect(), c.onScreen);
        }
        EXPECT_EQ(drawn(isWhite), c.onScreen);
        EXPECT_FALSE(engine::Director::shared()->getRenderer()->isClipping()) << "the clip ends with the layer";
        // The scene is shared by all cases, so white left behind would spoil the next one's
        // bounds.
        parent->removeFromParent();
    }
}

TEST_F(ClippingLayerTest, NestedLayersDrawInTheirOverlapAndGiveTheEnclosingClipBack)
{
    struct Case {
        const char* name;
        Point innerPosition;  // in the outer layer
        Rect whiteOnScreen;
    };
    // The outer view covers 20 to 120 on both axes. An inner layer at 60 covers 80 to 130, leaving
    // 80 to 120 in common; one at 150 starts at 170, past the outer edge, and shows nothing.
    const Case cases[] = {
        {"overlapping", {60, 60}, {80, 80, 40, 40}},
        {"apart", {150, 150}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClippingLayer* outer = ClippingLayer::create();
        outer->setPosition(20, 20);
        outer->setViewSize(Size(100, 100));
        ClippingLayer* inner = ClippingLayer::create();
        inner->setPosition(c.innerPosition);
        inner->setViewSize(Size(50, 50));
        inner->addChild(flood(kWhite));
        outer->addChild(inner, 0);
        // Drawn after the inner layer, reaching out of the outer view at its bottom-left.
        LayerColor* red = LayerColor::create(kRed, 30, 30);
        // On screen the red square covers 10 to 40, which the outer clip cuts to 20 to 40.
        red->setPosition(-10, -10);
        outer->addChild(red, 1);
        scene->addChild(outer);
        LayerColor* later = LayerColor::create(kGreen, 20, 20);
        later->setPosition(250, 400);
        scene->addChild(later);
        step();

        EXPECT_EQ(drawn(isWhite), c.whiteOnScreen);
        EXPECT_EQ(drawn(isRed), Rect(20, 20, 20, 20)) << "the outer clip is in force again after the inner layer";
        EXPECT_EQ(drawn(isGreen), Rect(250, 400, 20, 20)) << "a later sibling draws unclipped";
        outer->removeFromParent();
        later->removeFromParent();
    }
}
