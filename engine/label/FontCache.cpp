/*
 * Opens a face on first request and hands back the same pointer afterwards; the cache owns the
 * faces, so callers must not close them.
 */
#include "engine/label/FontCache.h"

#include "engine/base/Log.h"

#include <SDL_ttf.h>

namespace engine {

FontCache& FontCache::shared()
{
    static FontCache cache;
    return cache;
}

FontCache::~FontCache()
{
    // Faces are closed before TTF_Quit shuts down their library.
    for (auto& [key, font] : fonts_)
        if (font)
            TTF_CloseFont(font);
    if (started_)
        TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize)
{
    auto key = std::make_pair(path, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    if (!started_) {
        if (TTF_Init() != 0) {
            log("FontCache: cannot start the font renderer: %s", TTF_GetError());
            // Nothing is stored here, so the next request tries to start the library again.
            return nullptr;
        }
        started_ = true;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font)
        log("FontCache: cannot open font '%s' at %d px: %s", path.c_str(), pixelSize, TTF_GetError());
    // A null is stored too, so a failed file is not opened again.
    fonts_[key] = font;
    return font;
}

}  // namespace engine
