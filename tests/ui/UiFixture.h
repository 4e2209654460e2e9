#pragma once

#include "app/AppGlobals.h"
#include "engine/director/Director.h"
#include "engine/math/Color.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "host/HostBridge.h"
#include "support/EngineFixture.h"
#include "support/ScopedResourceRoot.h"
#include "support/TempDirectory.h"
#include "theme/CurrentTheme.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A headless director, a resource root of its own (the build's fonts, a property file the test
// writes, pictures it makes) and AppGlobals in English with a theme manager reading that root.
class UiFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        std::filesystem::create_directory_symlink(TARNIX_BINARY_DIR "/assets/fonts", root_.file("fonts"));
        resourceRoot_.emplace(root_.path());
        AppGlobals::sharedAppGlobals()->init();
        AppGlobals::sharedAppGlobals()->setCurrentLanguage(kLanguageEnglish);
        useTheme("");
    }

    void TearDown() override
    {
        AppGlobals::sharedAppGlobals()->setCurrentLanguage(kLanguageEnglish);
        resourceRoot_.reset();
        EngineFixture::TearDown();
    }

    // Writes the base property file with `pages` (the <key>/<dict> entries of its root
    // dictionary) and loads it into a new theme manager of AppGlobals.
    void useTheme(const std::string& pages)
    {
        root_.write("properties/en/properties.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + pages +
                        "</dict>\n</plist>\n");
        initializeThemeManager(0);
    }

    // A picture of `width` x `height` points at the current content scale: a rounded panel in
    // `fill`, lighter towards its top, with a one-pixel border in `border`.
    static SDL_Surface* panel(float width, float height, engine::Color3B fill, engine::Color3B border)
    {
        float scale = engine::Director::shared()->getContentScaleFactor();
        int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        float radius = 6 * scale;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float dx = std::max({radius - x - 0.5f, x + 0.5f - (w - radius), 0.0f});
                float dy = std::max({radius - y - 0.5f, y + 0.5f - (h - radius), 0.0f});
                float outside = std::sqrt(dx * dx + dy * dy) - radius;
                float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
                bool edge = outside > -scale;
                float light = 1.25f - 0.35f * static_cast<float>(y) / static_cast<float>(h);
                auto tone = [&](uint8_t c, uint8_t b) {
                    return static_cast<uint8_t>(edge ? b : std::min(255.0f, c * light));
                };
                uint32_t pixel = SDL_MapRGBA(surface->format, tone(fill.r, border.r), tone(fill.g, border.g),
                                             tone(fill.b, border.b), static_cast<uint8_t>(coverage * 255));
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x] = pixel;
            }
        return surface;
    }

    // The panel as a sprite frame of the loaded sheets.
    static void addFrame(const std::string& name, float width, float height, engine::Color3B fill,
                         engine::Color3B border)
    {
        SDL_Surface* surface = panel(width, height, fill, border);
        engine::Texture2D* texture = engine::Texture2D::createWithSurface(surface);
        engine::SpriteFrameCache::shared().addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, static_cast<float>(surface->w),
                                                              static_cast<float>(surface->h))),
            name);
        SDL_FreeSurface(surface);
    }

    // The panel as a PNG file under the resource root.
    void writeImage(const std::string& name, float width, float height, engine::Color3B fill,
                    engine::Color3B border) const
    {
        SDL_Surface* surface = panel(width, height, fill, border);
        std::filesystem::create_directories(std::filesystem::path(root_.file(name)).parent_path());
        ASSERT_EQ(IMG_SavePNG(surface, root_.file(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    TempDirectory root_;

private:
    std::optional<testing_support::ScopedResourceRoot> resourceRoot_;
};
