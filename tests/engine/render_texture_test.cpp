/*
 * Draws sprites into render textures and checks the pixels, either read back from the texture or
 * taken from a frame after the texture has been shown in a running scene. Sizes and positions are
 * in points, with two pixels to a point, while pixel rows count down from the top. Drawing goes
 * between begin and end; readPixels follows end, and a step must run before a frame shows a
 * change.
 */
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;
namespace probe = pixel_probe;

namespace {

// A sprite of one colour, size in points.
Sprite* square(Color4B color, float points)
{
    int pixels = static_cast<int>(points * 2);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithSurface(surface));
    SDL_FreeSurface(surface);
    return sprite;
}

::testing::AssertionResult near(probe::Argb p, int r, int g, int b, int a = 255)
{
    auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
    if (close(p.r, r) && close(p.g, g) && close(p.b, b) && close(p.a, a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "argb (" << +p.a << ", " << +p.r << ", " << +p.g << ", " << +p.b
                                         << ") expected (" << a << ", " << r << ", " << g << ", " << b << ")";
}

}  // namespace

class RenderTextureTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::shared()->runWithScene(scene);
        step();
    }

    // Frame pixel of a design point.
    static probe::Argb onScreen(SDL_Surface* frame, float x, float y)
    {
        // Two pixels to a point, with y turned over in a frame 960 pixels high: point (90, 110) is
        // pixel (180, 740).
        return probe::at(frame, static_cast<int>(x * 2), static_cast<int>(960 - y * 2));
    }

    Scene* scene = nullptr;
};

TEST_F(RenderTextureTest, WhatIsDrawnLandsRightWayUpAndItsSpriteShowsIt)
{
    RenderTexture* rt = RenderTexture::create(40, 40);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(40, 40));
    Sprite* red = square(Color4B(255, 0, 0, 255), 10);
    // The square covers points 5 to 15 across and 25 to 35 up. In pixels from the top of the 80
    // pixel high texture that is 10 to 30 both ways, with its centre at (20, 20).
    red->setPosition(10, 30);  // the top-left quarter
    ASSERT_TRUE(rt->beginWithClear(Color4B(0, 0, 0, 0)));
    rt->render(red);
    rt->end();

    auto pixels = probe::own(rt->readPixels());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 80);
    EXPECT_TRUE(near(probe::at(pixels.get(), 20, 20), 255, 0, 0)) << "point (10, 30) is near the top";
    EXPECT_EQ(probe::at(pixels.get(), 60, 60).a, 0) << "the rest stays clear";

    rt->setPosition(100, 100);
    scene->addChild(rt);
    step();
    auto frame = probe::frame();
    // A 40 point texture centred on (100, 100) starts at 80, so the red centre at (10, 30) shows
    // at (90, 110).
    EXPECT_TRUE(near(onScreen(frame.get(), 90, 110), 255, 0, 0)) << "the sprite is centred on the node";
    EXPECT_TRUE(near(onScreen(frame.get(), 110, 90), 0, 0, 0));
}

TEST_F(RenderTextureTest, DrawnNodesBlendByTheirOwnBlendMode)
{
    RenderTexture* rt = RenderTexture::create(30, 10);
    Sprite* normal = square(Color4B(255, 0, 0, 255), 10);
    Sprite* added = square(Color4B(255, 0, 0, 255), 10);
    Sprite* half = square(Color4B(255, 0, 0, 255), 10);
    added->setBlendMode(BlendMode::Additive);
    half->setOpacity(128);
    normal->setPosition(5, 5);
    added->setPosition(15, 5);
    half->setPosition(25, 5);
    // Opaque blue tells the modes apart: normal replaces it, additive keeps it and adds red, and
    // opacity 128 leaves 255 * 127 / 255 = 127 of it.
    rt->beginWithClear(Color4B(0, 0, 255, 255));
    rt->render(normal);
    rt->render(added);
    rt->render(half);
    rt->end();
    auto pixels = probe::own(rt->readPixels());
    EXPECT_TRUE(near(probe::at(pixels.get(), 10, 10), 255, 0, 0)) << "normal covers";
    EXPECT_TRUE(near(probe::at(pixels.get(), 30, 10), 255, 0, 255)) << "additive adds";
    EXPECT_TRUE(near(probe::at(pixels.get(), 50, 10), 128, 0, 127)) << "half opacity mixes";
}

TEST_F(RenderTextureTest, AdditiveDrawingIntoAClearTextureGivesItCoverage)
{
    scene->addChild(LayerColor::create(Color4B(60, 60, 60, 255)));
    RenderTexture* rt = RenderTexture::create(20, 20);
    Sprite* white = square(Color4B(255, 255, 255, 255), 20);
    white->setBlendMode(BlendMode::Additive);
    white->setOpacity(128);
    white->setPosition(10, 10);
    rt->begin();
    rt->render(white);
    rt->render(white);
    rt->end();
    auto pixels = probe::own(rt->readPixels());
    // 128 + 128 reaches 256 and is capped at 255, in alpha as well as in colour.
    EXPECT_TRUE(near(probe::at(pixels.get(), 20, 20), 255, 255, 255, 255)) << "two half-strong lights add up";

    rt->begin();
    // Removes the two lights of the first pass, so that just one half-strong light is left to show
    // over the grey.
    rt->clear(Color4B(0, 0, 0, 0));
    rt->render(white);
    rt->end();
    rt->setPosition(100, 100);
    scene->addChild(rt);
    step();
    auto frame = probe::frame();
    // The grey keeps 60 * 127 / 255, about 30, and the light adds 128, which makes 158.
    EXPECT_TRUE(near(onScreen(frame.get(), 100, 100), 158, 158, 158)) << "half-covered white over grey";
    EXPECT_TRUE(near(onScreen(frame.get(), 130, 100), 60, 60, 60));
}

TEST_F(RenderTextureTest, ItsSpriteCanItselfDrawAdditively)
{
    scene->addChild(LayerColor::create(Color4B(0, 100, 0, 255)));
    RenderTexture* rt = RenderTexture::create(20, 20);
    rt->clear(Color4B(255, 0, 0, 255));
    rt->getSprite()->setBlendMode(BlendMode::Additive);
    rt->setPosition(100, 100);
    scene->addChild(rt);
    step();
    auto frame = probe::frame();
    // The green 100 of the layer survives because the sprite adds; normal blending of the opaque
    // red would have hidden it.
    EXPECT_TRUE(near(onScreen(frame.get(), 100, 100), 255, 100, 0));
}

TEST_F(RenderTextureTest, TheFrameClipAndViewAreSetAsideAndComeBack)
{
    Renderer* renderer = Director::shared()->getRenderer();
    AffineTransform view = renderer->viewTransform();
    // A clip of one point would cut off nearly the whole square if it still applied inside the
    // texture.
    renderer->pushClip(Rect(0, 0, 1, 1));
    RenderTexture* rt = RenderTexture::create(20, 20);
    Sprite* red = square(Color4B(255, 0, 0, 255), 20);
    red->setPosition(10, 10);
    rt->begin();
    EXPECT_FALSE(renderer->isClipping());
    rt->render(red);
    rt->end();
    EXPECT_TRUE(renderer->isClipping());
    EXPECT_EQ(renderer->currentClip(), Rect(0, 0, 1, 1));
    EXPECT_EQ(renderer->viewTransform(), view);
    // The clip was pushed by this test on the shared renderer, so it is popped here to keep pushes
    // and pops paired.
    renderer->popClip();
    auto pixels = probe::own(rt->readPixels());
    EXPECT_TRUE(near(probe::at(pixels.get(), 20, 20), 255, 0, 0));
    EXPECT_TRUE(near(probe::at(pixels.get(), 39, 0), 255, 0, 0)) << "to the far corner";
}

TEST_F(RenderTextureTest, RenderTexturesNest)
{
    RenderTexture* outer = RenderTexture::create(40, 40);
    RenderTexture* inner = RenderTexture::create(10, 10);
    Sprite* green = square(Color4B(0, 255, 0, 255), 10);
    green->setPosition(5, 5);
    inner->setPosition(30, 30);
    outer->beginWithClear(Color4B(0, 0, 0, 255));
    // Begun while outer is still open, so inner's end must hand drawing back to outer for the
    // render call after it to land there.
    inner->beginWithClear(Color4B(0, 0, 0, 0));
    inner->render(green);
    inner->end();
    outer->render(inner);
    outer->end();
    auto pixels = probe::own(outer->readPixels());
    // inner is centred on (30, 30) in a texture 40 points high, so its middle is at pixel (60, (40
    // - 30) * 2) = (60, 20).
    EXPECT_TRUE(near(probe::at(pixels.get(), 60, 20), 0, 255, 0));
    EXPECT_TRUE(near(probe::at(pixels.get(), 20, 60), 0, 0, 0));
}

TEST_F(RenderTextureTest, SmoothingBlendsNeighbouringPixelsWhenScaled)
{
    RenderTexture* rt = RenderTexture::create(2, 1);
    Sprite* red = square(Color4B(255, 0, 0, 255), 1);
    red->setPosition(0.5f, 0.5f);
    rt->beginWithClear(Color4B(0, 0, 255, 255));
    rt->render(red);
    rt->end();
    // The 2 by 1 point texture becomes 80 by 40 points, centred on x 160. It spans frame pixels
    // 240 to 400, the strip searched below, with the border between red and blue at 320.
    rt->setScale(40);
    rt->setPosition(160, 240);
    scene->addChild(rt);
    auto mixedAcrossTheMiddle = [&] {
        // A new frame has to be drawn first, or the changed smoothing would not show.
        step();
        auto frame = probe::frame();
        return probe::find(frame.get(), SDL_Rect{240, 460, 160, 1}, [](probe::Argb p) { return p.r > 20 && p.b > 20; })
            .count;
    };
    rt->setSmooth(false);
    EXPECT_FALSE(rt->isSmooth());
    EXPECT_EQ(mixedAcrossTheMiddle(), 0);
    rt->setSmooth(true);
    EXPECT_GT(mixedAcrossTheMiddle(), 10);
}

TEST_F(RenderTextureTest, MisuseIsRefusedAndLogged)
{
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_TRUE(logged("RenderTexture"));
    RenderTexture* rt = RenderTexture::create(10, 10);
    rt->end();
    ASSERT_TRUE(rt->begin());
    // The refused second begin must not open another level: a single end below is enough to leave
    // both the texture and the renderer out of drawing.
    EXPECT_FALSE(rt->begin());
    EXPECT_EQ(rt->readPixels(), nullptr) << "not while rendering";
    rt->end();
    EXPECT_FALSE(rt->isRendering());
    EXPECT_FALSE(Director::shared()->getRenderer()->isDrawingToTexture());
}
