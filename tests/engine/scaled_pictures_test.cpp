/*
 * Checks that a quad drawn from its resampled picture looks like the same quad filtered straight
 * from its source, and when such a picture is made, kept and dropped. The first tests drive
 * ScaledPictures alone: beginFrame sets the clock of a step, and find answers null until the same
 * request comes again at a later clock, so the order of these calls decides each result. The last
 * test runs a sprite in a scene and compares two whole frames, using the renderer's byte count to
 * tell which way each was drawn.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Scene.h"
#include "engine/render/ScaledPictures.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/sprites/Sprite.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

// A 30 x 20 picture no two of whose pixels are alike, a translucent band across its middle.
struct Pattern {
    // Declared before the image, whose initialiser takes this vector's address. A copied Pattern
    // would still point at the buffer of the one it was copied from.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(30 * 20);
    raster::Image image{pixels.data(), 30, 20, 30};
    Pattern()
    {
        for (uint32_t y = 0; y < 20; ++y)
            for (uint32_t x = 0; x < 30; ++x) {
                uint32_t a = y >= 8 && y < 12 ? 128 : 255;
                // Colours are premultiplied, so no channel exceeds its alpha. At x 29, y 10 the
                // alpha is 128, red is 232 * 128 / 255 = 116 and blue is 290 % 128 = 34.
                pixels[y * 30 + x] = (a << 24) | ((x * 8 * a / 255) << 16) | ((y * 12 * a / 255) << 8) | ((x * y) % a);
            }
    }
};

struct Frame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(100 * 100, 0xFF102030);
    raster::Image image{pixels.data(), 100, 100, 100};
};

int largestDifference(const Frame& a, const Frame& b)
{
    int largest = 0;
    // The casts to int come before the subtraction because unsigned values would wrap: 3 - 5 must
    // give -2 for abs to make 2 of it.
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                                 static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
    return largest;
}

}  // namespace

// A quad whose edges fall on whole pixels is drawn from its picture as it is filtered directly.
// The pictures are autoreleased as the engine's objects are; a test without a director drains the
// pool itself, as a frame would.
class ScaledPicturesTest : public testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

TEST_F(ScaledPicturesTest, APictureDrawsWhatFilteringTheQuadDraws)
{
    Pattern pattern;
    const Rect local(0, 0, 15, 10);
    struct Case {
        const char* name;
        raster::TextureSpan span;
        float sx, sy;  // pixels per point, y up on the frame when negative
    };
    // At 3 and -3 the quad lands on x 10 to 55 and y 50 to 80; at -3 and 3 it lands on x 25 to 70
    // and y 20 to 50. The image is null here and filled in by the loop.
    const Case cases[] = {
        {"enlarged by half", {nullptr, 0, 20, 30, 0, true}, 3, -3},
        {"shrunk", {nullptr, 0, 20, 30, 0, true}, 1.5f, -1.5f},
        {"stretched across", {nullptr, 0, 20, 30, 0, true}, 4.2f, -2.4f},
        {"part of the picture, flipped both ways", {nullptr, 25, 2, 5, 18, true}, 3, -3},
        {"mirrored on the frame", {nullptr, 0, 20, 30, 0, true}, -3, 3},
        {"crisp", {nullptr, 0, 20, 30, 0, false}, 3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raster::TextureSpan span = c.span;
        span.image = &pattern.image;
        // The quad's corners on whole pixels: (10, 80) is its bottom-left, or its top-right when mirrored.
        AffineTransform localToPixel{c.sx, 0, 0, c.sy, c.sx > 0 ? 10.0f : 70.0f, c.sy < 0 ? 80.0f : 20.0f};
        Frame direct, fromPicture;
        raster::drawQuad(direct.image, {0, 0, 100, 100}, localToPixel, local, &span, Color4B(200, 255, 255, 230),
                         BlendMode::Normal);

        // A new store for each case, so the first find has no earlier step to match. The budget is
        // far above the largest picture here, 63 x 24 pixels or 6048 bytes.
        ScaledPictures pictures(1 << 20);
        float wide = std::abs(15 * c.sx), high = std::abs(10 * c.sy);
        pictures.beginFrame(0);
        EXPECT_EQ(pictures.find(7, span, local, wide, high), nullptr) << "not at its first step";
        pictures.beginFrame(1 / 60.0);
        ScaledPicture* picture = pictures.find(7, span, local, wide, high);
        ASSERT_NE(picture, nullptr);
        // The picture brings its own span. find was given no colour, so the tint is applied at
        // this draw, just as in the direct one.
        raster::TextureSpan resampled = picture->span();
        resampled.image = &picture->image();
        raster::drawQuad(fromPicture.image, {0, 0, 100, 100}, localToPixel, local, &resampled, Color4B(200, 255, 255, 230),
                         BlendMode::Normal);
        EXPECT_LE(largestDifference(direct, fromPicture), 1);
    }
}

TEST_F(ScaledPicturesTest, OnlyAQuadDrawnAtOneSizeFromStepToStepIsKept)
{
    Pattern pattern;
    const raster::TextureSpan span{&pattern.image, 0, 20, 30, 0, true};
    const Rect local(0, 0, 15, 10);
    struct Case {
        const char* name;
        double secondClock;
        float secondWide;
        uint64_t secondRevision;
        size_t budget;
        bool kept;
    };
    // Each later row changes one thing from the first. The last budget is 5399 bytes, one less
    // than 45 x 30 pixels of four bytes need.
    const Case cases[] = {
        {"the same size at the next step", 1 / 60.0, 45, 7, 1 << 20, true},
        {"twice in one step", 0, 45, 7, 1 << 20, false},
        {"another size at the next step", 1 / 60.0, 46, 7, 1 << 20, false},
        {"the texture's pixels changed", 1 / 60.0, 45, 8, 1 << 20, false},
        {"larger than the budget", 1 / 60.0, 45, 7, 45 * 30 * 4 - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledPictures pictures(c.budget);
        pictures.beginFrame(0);
        // The answer is ignored: this call only makes the request known for the next one.
        pictures.find(7, span, local, 45, 30);
        pictures.beginFrame(c.secondClock);
        EXPECT_EQ(pictures.find(c.secondRevision, span, local, c.secondWide, 30) != nullptr, c.kept);
    }
}

TEST_F(ScaledPicturesTest, ThePicturesOfTheLastStepsStayAndOldOnesMakeRoom)
{
    Pattern pattern;
    const raster::TextureSpan span{&pattern.image, 0, 20, 30, 0, true};
    const Rect local(0, 0, 15, 10);
    // Room for exactly one such picture, so keeping the second means dropping the first.
    ScaledPictures pictures(45 * 30 * 4);
    double clock = 0;
    auto nextStep = [&] { pictures.beginFrame(clock += 1 / 60.0); };
    auto first = [&] { return pictures.find(1, span, local, 45, 30); };
    auto second = [&] { return pictures.find(2, span, local, 45, 30); };
    first();
    nextStep();
    // This check is also a draw: it marks the first as used at this step, which protects it at the
    // next step but not at the one after.
    ASSERT_NE(first(), nullptr);
    second();
    nextStep();
    EXPECT_EQ(second(), nullptr) << "the first was drawn at the step before";
    nextStep();
    EXPECT_NE(second(), nullptr) << "the first, drawn two steps ago, made room";
    EXPECT_EQ(pictures.bytes(), 45u * 30 * 4);
    // 121 steps of 1/60 s are about 2.02 s, just past the two seconds; with 120 the rounding of
    // the summed clock could decide.
    for (int i = 0; i < 121; ++i)
        nextStep();
    EXPECT_EQ(pictures.bytes(), 0u) << "two seconds without being drawn";
}

// On the frame: a sprite scaled in its scene is filtered at its first frame and drawn from its
// picture once it has kept its size for a step, to the same pixels.
class ScaledSpriteTest : public testing_support::EngineFixture { };

TEST_F(ScaledSpriteTest, ASpriteKeptAtItsScaleLooksTheSameFromItsPicture)
{
    Pattern pattern;
    // SDL borrows these pixels without copying them, so the pattern must outlive the surface. The
    // pitch is in bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pattern.pixels.data(), 30, 20, 32, 30 * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    Texture2D* texture = Texture2D::createWithSurface(surface);
    SDL_FreeSurface(surface);
    ASSERT_NE(texture, nullptr);
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Anchored at its centre, the 45-pixel-wide sprite would start at pixel 177.5 instead of 200.
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(100, 100);  // its corners on whole pixels at 2x
    sprite->setScale(1.5f);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    Director* director = Director::shared();
    director->runWithScene(scene);
    auto* renderer = dynamic_cast<SoftwareRenderer*>(director->getRenderer());
    ASSERT_NE(renderer, nullptr);
    step();  // the scene comes on; what was kept for the one before is let go
    director->setNeedsDraw();
    step();
    pixel_probe::SurfacePtr filtered = pixel_probe::frame();
    EXPECT_EQ(renderer->scaledPictureBytes(), 0u);
    director->setNeedsDraw();
    step();
    pixel_probe::SurfacePtr fromPicture = pixel_probe::frame();
    EXPECT_EQ(renderer->scaledPictureBytes(), 45u * 30 * 4);
    int largest = 0;
    for (int y = 0; y < filtered->h; ++y)
        for (int x = 0; x < filtered->w; ++x) {
            pixel_probe::Argb a = pixel_probe::at(filtered.get(), x, y), b = pixel_probe::at(fromPicture.get(), x, y);
            largest = std::max({largest, std::abs(a.a - b.a), std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(largest, 2);
    // Two frames without the sprite would also match, so one pixel inside it is checked. It covers
    // x 200 to 245 and y 730 to 760 from the top.
    pixel_probe::Argb inside = pixel_probe::at(fromPicture.get(), 220, 745);
    EXPECT_GT(inside.r + inside.g + inside.b, 0) << "the picture is drawn, not left clear";
}
