#pragma once

#include "engine/math/Color.h"

#include <cstdint>

namespace engine::raster {

constexpr uint32_t kRedBlue = 0x00FF00FF;

// All four channels times f/256.
inline uint32_t scale(uint32_t p, uint32_t f)
{
    uint32_t rb = ((p & kRedBlue) * f >> 8) & kRedBlue;
    uint32_t ag = (((p >> 8) & kRedBlue) * f) & ~kRedBlue;
    return rb | ag;
}

// Adds two pixels channel by channel, each channel saturating at 255.
inline uint32_t addSaturated(uint32_t a, uint32_t b)
{
    uint32_t rb = (a & kRedBlue) + (b & kRedBlue);
    uint32_t ag = ((a >> 8) & kRedBlue) + ((b >> 8) & kRedBlue);
    rb = (rb | (((rb >> 8) & 0x00010001) * 0xFF)) & kRedBlue;
    ag = (ag | (((ag >> 8) & 0x00010001) * 0xFF)) & kRedBlue;
    return rb | (ag << 8);
}

// A tint with opacity: per-channel factors out of 256 for a premultiplied source. White at full
// opacity is 256 in every channel, which leaves a pixel as it is.
struct Tint {
    bool identity;
    bool uniform;
    uint32_t all;
    uint32_t r, g, b, a;

    explicit Tint(Color4B c)
    {
        auto f = [](uint32_t v) { return v + (v >> 7); };
        a = f(c.a);
        r = f(c.r) * a >> 8;
        g = f(c.g) * a >> 8;
        b = f(c.b) * a >> 8;
        identity = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
        uniform = c.r == 255 && c.g == 255 && c.b == 255;
        all = a;
    }

    uint32_t apply(uint32_t p) const
    {
        if (identity)
            return p;
        if (uniform)
            return scale(p, all);
        uint32_t pa = ((p >> 24) * a) >> 8;
        uint32_t pr = (((p >> 16) & 0xFF) * r) >> 8;
        uint32_t pg = (((p >> 8) & 0xFF) * g) >> 8;
        uint32_t pb = ((p & 0xFF) * b) >> 8;
        return (pa << 24) | (pr << 16) | (pg << 8) | pb;
    }
};

// Source over destination. A source with more colour than coverage (light drawn additively
// into a clear picture) saturates instead of wrapping.
struct BlendOver {
    static constexpr bool kAdditive = false;
    void operator()(uint32_t& d, uint32_t s) const
    {
        uint32_t sa = s >> 24;
        if (sa == 255) {
            d = s;
            return;
        }
        if (s == 0)
            return;
        d = addSaturated(s, scale(d, 256 - (sa + (sa >> 7))));
    }
};

// Source added to destination, coverage included, each channel saturating.
struct BlendAdd {
    static constexpr bool kAdditive = true;
    void operator()(uint32_t& d, uint32_t s) const { d = addSaturated(d, s); }
};

}  // namespace engine::raster
