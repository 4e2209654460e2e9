#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PremultipliedSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <vector>

using namespace engine;

namespace {

// Straight-alpha colours across the alpha range, including the ends and the midpoint.
const std::vector<SDL_Color> kColours = {
    {255, 255, 255, 255}, {0, 0, 0, 0},     {255, 0, 0, 128},   {0, 255, 0, 127},   {0, 0, 255, 1},
    {200, 100, 50, 254},  {17, 99, 203, 64}, {255, 255, 255, 0}, {90, 180, 30, 255}, {1, 2, 3, 200},
};
// Wider than one block of four pixels, and not a multiple of four.
constexpr int kWidth = 9;
constexpr int kHeight = 3;

// A kWidth x kHeight picture in `format`, cycling through the colours.
SDL_Surface* picture(Uint32 format)
{
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const SDL_Color& c = kColours[static_cast<size_t>(i) % kColours.size()];
        static_cast<uint32_t*>(argb->pixels)[(i / kWidth) * (argb->pitch / 4) + i % kWidth] =
            SDL_MapRGBA(argb->format, c.r, c.g, c.b, c.a);
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(argb, format, 0);
    SDL_FreeSurface(argb);
    return converted;
}

// The picture's pixels premultiplied channel by channel, c * a rounded to c * a / 256 + 1/2 and
// opaque pixels left alone, as ARGB8888.
std::vector<uint32_t> premultipliedPixels(SDL_Surface* surface)
{
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            Uint8 r, g, b, a;
            uint32_t pixel = static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
            SDL_GetRGBA(pixel, argb->format, &r, &g, &b, &a);
            auto times = [a](uint32_t c) { return a == 255 ? c : (c * a + 128) >> 8; };
            pixels.push_back(uint32_t{a} << 24 | times(r) << 16 | times(g) << 8 | times(b));
        }
    }
    SDL_FreeSurface(argb);
    return pixels;
}

std::vector<uint32_t> pixelsOf(const SDL_Surface* argb)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            pixels.push_back(static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x]);
    return pixels;
}

struct FormatCase {
    const char* name;
    Uint32 format;
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class TakePremultipliedArgb : public testing::TestWithParam<FormatCase> {};

// Whether the pixels are turned round in place or copied, they come out premultiplied in ARGB8888.
TEST_P(TakePremultipliedArgb, GivesPremultipliedArgb)
{
    SDL_Surface* source = picture(GetParam().format);
    ASSERT_NE(source, nullptr) << SDL_GetError();
    std::vector<uint32_t> expected = premultipliedPixels(source);
    SDL_Surface* taken = takePremultipliedArgb(source);
    ASSERT_NE(taken, nullptr) << SDL_GetError();
    EXPECT_EQ(taken->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(pixelsOf(taken), expected);
    SDL_FreeSurface(taken);
}

INSTANTIATE_TEST_SUITE_P(Formats, TakePremultipliedArgb,
                         testing::Values(FormatCase{"Rgba", SDL_PIXELFORMAT_ABGR8888},
                                         FormatCase{"Argb", SDL_PIXELFORMAT_ARGB8888},
                                         FormatCase{"Bgra", SDL_PIXELFORMAT_BGRA8888},
                                         FormatCase{"Rgb", SDL_PIXELFORMAT_RGB24}),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Pixels the surface only borrows, in rows wider than the picture, are copied and left as they were.
TEST(TakePremultipliedArgbBorrowed, CopiesAndLeavesTheLenderAlone)
{
    SDL_Surface* reference = picture(SDL_PIXELFORMAT_ABGR8888);
    const int pitchWords = kWidth + 3;
    std::vector<uint32_t> lent(static_cast<size_t>(pitchWords * kHeight), 0xDEADBEEF);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            lent[static_cast<size_t>(y * pitchWords + x)] =
                static_cast<const uint32_t*>(reference->pixels)[y * (reference->pitch / 4) + x];
    std::vector<uint32_t> before = lent;
    SDL_Surface* borrowed = SDL_CreateRGBSurfaceWithFormatFrom(lent.data(), kWidth, kHeight, 32, pitchWords * 4,
                                                               SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(borrowed, nullptr);
    SDL_Surface* taken = takePremultipliedArgb(borrowed);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken->pixels, static_cast<void*>(lent.data()));
    EXPECT_EQ(pixelsOf(taken), premultipliedPixels(reference));
    EXPECT_EQ(lent, before);
    SDL_FreeSurface(taken);
    SDL_FreeSurface(reference);
}

class TextureUpload : public testing_support::EngineFixture {
protected:
    // Writes the picture as a PNG file of the resource root and returns its bytes.
    std::vector<uint8_t> writePng(const std::string& name, SDL_Surface* surface)
    {
        EXPECT_EQ(IMG_SavePNG(surface, resources.file(name).c_str()), 0) << IMG_GetError();
        SDL_RWops* file = SDL_RWFromFile(resources.file(name).c_str(), "rb");
        std::vector<uint8_t> bytes(static_cast<size_t>(SDL_RWsize(file)));
        SDL_RWread(file, bytes.data(), 1, bytes.size());
        SDL_RWclose(file);
        return bytes;
    }

    void SetUp() override
    {
        EngineFixture::SetUp();
        FileUtils::shared().setResourceRoot(resources.path());
        FileUtils::shared().setSearchPaths({});
    }

    TempDirectory resources;
};

// A decoded PNG with alpha ends up with the pixels of the same picture uploaded by copy.
TEST_F(TextureUpload, DecodedPngMatchesTheCopiedPicture)
{
    SDL_Surface* rgba = picture(SDL_PIXELFORMAT_ABGR8888);
    std::vector<uint8_t> png = writePng("picture.png", rgba);
    RefPtr<Texture2D> copied(Texture2D::createWithSurface(rgba));
    RefPtr<Texture2D> decoded(Texture2D::createWithImageData(png.data(), png.size(), "picture.png"));
    SDL_FreeSurface(rgba);
    ASSERT_TRUE(copied && decoded);
    ASSERT_NE(decoded->surface(), nullptr);
    EXPECT_EQ(decoded->getContentSizeInPixels(), copied->getContentSizeInPixels());
    EXPECT_EQ(pixelsOf(decoded->surface()), pixelsOf(copied->surface()));
}

// When a scene replaces another, the cache lets go of the pictures only the old scene showed and
// of those nothing shows, and keeps the new scene's and any held elsewhere.
TEST_F(TextureUpload, SceneChangeDropsTexturesNothingHolds)
{
    SDL_Surface* rgba = picture(SDL_PIXELFORMAT_ABGR8888);
    for (const char* name : {"old.png", "idle.png", "new.png", "held.png"})
        writePng(name, rgba);
    SDL_FreeSurface(rgba);
    TextureCache& cache = Director::shared()->getTextureCache();

    Scene* first = Scene::create();
    first->addChild(Sprite::create("old.png"));
    Director::shared()->runWithScene(first);
    step();
    ASSERT_NE(cache.addImage("idle.png"), nullptr);
    RefPtr<Texture2D> held(cache.addImage("held.png"));

    Scene* second = Scene::create();
    second->addChild(Sprite::create("new.png"));
    Director::shared()->replaceScene(second);
    step();

    EXPECT_EQ(cache.textureForKey("old.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("idle.png"), nullptr);
    EXPECT_NE(cache.textureForKey("new.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("held.png"), held.get());
}

// Pictures decoded side by side are the ones addImage then finds, with the pixels a decode on the
// calling thread gives; a cached picture is not decoded again, and a missing or bad file is left out.
TEST_F(TextureUpload, PreloadedPicturesAreDecodedOnceAndFoundByAddImage)
{
    SDL_Surface* rgba = picture(SDL_PIXELFORMAT_ABGR8888);
    std::vector<uint8_t> png;
    for (const char* name : {"a.png", "b.png", "c.png", "cached.png"})
        png = writePng(name, rgba);
    SDL_FreeSurface(rgba);
    { std::ofstream(resources.file("bad.png")) << "not a picture"; }
    TextureCache& cache = Director::shared()->getTextureCache();
    RefPtr<Texture2D> cached(cache.addImage("cached.png"));
    RefPtr<Texture2D> reference(Texture2D::createWithImageData(png.data(), png.size(), "reference"));

    cache.preloadImages({"a.png", "b.png", "missing.png", "bad.png", "c.png", "cached.png"});

    for (const char* name : {"a.png", "b.png", "c.png"}) {
        SCOPED_TRACE(name);
        Texture2D* preloaded = cache.textureForKey(name);
        ASSERT_NE(preloaded, nullptr);
        EXPECT_EQ(cache.addImage(name), preloaded);
        EXPECT_EQ(pixelsOf(preloaded->surface()), pixelsOf(reference->surface()));
    }
    EXPECT_EQ(cache.textureForKey("cached.png"), cached.get());
    EXPECT_EQ(cache.textureForKey("missing.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("bad.png"), nullptr);
    EXPECT_TRUE(logged("TextureCache: image 'missing.png' not found"));
    EXPECT_TRUE(logged("Texture2D: cannot decode image 'bad.png'"));
}

}  // namespace
