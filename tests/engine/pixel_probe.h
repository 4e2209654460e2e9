#pragma once

#include "engine/director/Director.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

namespace pixel_probe {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr own(SDL_Surface* surface)
{
    return SurfacePtr(surface, SDL_FreeSurface);
}

// The frame as it stands (drawn first when something changed since the last drawing).
inline SurfacePtr frame()
{
    return own(engine::Director::shared()->readFrame());
}

struct Argb {
    uint8_t a, r, g, b;
};

inline Argb at(SDL_Surface* surface, int x, int y)
{
    uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    return {static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
            static_cast<uint8_t>(p)};
}

// Pixel bounds [x0, x1) x [y0, y1) of the pixels that pass the test inside an area; empty
// (x0 >= x1) when none does.
struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int count = 0;
    bool empty() const { return count == 0; }
};

inline Bounds find(SDL_Surface* surface, SDL_Rect area, const std::function<bool(Argb)>& test)
{
    Bounds b{area.x + area.w, area.y + area.h, area.x, area.y, 0};
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (test(at(surface, x, y))) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
                ++b.count;
            }
    return b;
}

}  // namespace pixel_probe
