/*
 * Draws five pictures pixel by pixel into one SDL surface, turns that into a texture and registers
 * a named rectangle of it for each picture. The paint functions work out how much of each pixel a
 * shape covers and pass that as alpha to blend, which layers the colour over what is already
 * there. Sizes follow the director's content scale, so the backend's scale must be settled before
 * addDemoFrames runs.
 */
#include "desktop/demo/DemoArt.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

struct Rgb {
    float r, g, b;
};

// Coverage of a rounded rectangle at a pixel centre, softened over one pixel.
float roundedCoverage(float px, float py, float x, float y, float w, float h, float radius)
{
    // The nearest point of the rectangle shrunk by the radius on every side; measuring from it
    // rounds the corners and leaves the sides straight. Both w and h must be at least twice the
    // radius, or std::clamp gets its bounds in the wrong order.
    float cx = std::clamp(px, x + radius, x + w - radius);
    float cy = std::clamp(py, y + radius, y + h - radius);
    float d = std::hypot(px - cx, py - cy) - radius;
    // A centre exactly on the edge has d = 0 and gets 0.5; half a pixel inside gives 1 and half a
    // pixel outside gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Lays a colour over one ARGB pixel whose colour is not multiplied by its alpha. Zero coverage
// returns early, so pixels outside a shape keep their value.
void blend(uint32_t& pixel, Rgb color, float alpha)
{
    if (alpha <= 0)
        return;
    // Moves one channel from its old value toward the new one by alpha: from 0 toward 1 at alpha
    // 0.25 gives 63.75, stored as 64.
    auto channel = [&](int shift, float value) {
        float old = ((pixel >> shift) & 0xFF) / 255.0f;
        return static_cast<uint32_t>(std::lround((old * (1 - alpha) + value * alpha) * 255)) << shift;
    };
    // Alpha only grows here: the new coat covers its share of what was still transparent, so an
    // opaque pixel stays opaque.
    float oldA = (pixel >> 24) / 255.0f;
    uint32_t a = static_cast<uint32_t>(std::lround((oldA + alpha * (1 - oldA)) * 255));
    // Colour over transparent keeps the colour rather than darkening toward black.
    if (oldA == 0)
        pixel = (a << 24) | (static_cast<uint32_t>(color.r * 255) << 16) | (static_cast<uint32_t>(color.g * 255) << 8) |
                static_cast<uint32_t>(color.b * 255);
    else
        pixel = (a << 24) | channel(16, color.r) | channel(8, color.g) | channel(0, color.b);
}

// A block: a rounded body with a lighter top band and a darker rim, like a wooden piece.
void paintBlock(SDL_Surface* s, int x, int y, int w, int h, float scale, Rgb body)
{
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    // SDL gives the pitch in bytes; the pixels are indexed as 32-bit words.
    int pitch = s->pitch / 4;
    float inset = 1.5f * scale, radius = 7 * scale;
    Rgb rim{body.r * 0.6f, body.g * 0.6f, body.b * 0.6f};
    // Capped at 1 because brightening can overshoot: a red of 0.86 would become 1.175.
    Rgb light{std::min(1.0f, body.r * 1.25f + 0.1f), std::min(1.0f, body.g * 1.25f + 0.1f), std::min(1.0f, body.b * 1.25f + 0.1f)};
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            float fx = px + 0.5f, fy = py + 0.5f;
            uint32_t& p = pixels[py * pitch + px];
            // The coats go from the largest to the smallest. The body is inset further by the
            // border, so a strip of rim 2.5 * scale wide stays visible around it, and its radius
            // shrinks by the same amount to keep the corners parallel.
            blend(p, rim, roundedCoverage(fx, fy, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius));
            float border = 2.5f * scale;
            blend(p, body, roundedCoverage(fx, fy, x + inset + border, y + inset + border, w - 2 * (inset + border),
                                           h - 2 * (inset + border), radius - border));
            float band = 5 * scale;
            // The highlight spans about a third of the height and is at most 55% opaque, so the
            // body colour shows through.
            blend(p, light, 0.55f * roundedCoverage(fx, fy, x + inset + band, y + inset + band, w - 2 * (inset + band),
                                                    (h - 2 * inset) * 0.35f, radius * 0.6f));
        }
}

void paintGem(SDL_Surface* s, int x, int y, int size)
{
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    int pitch = s->pitch / 4;
    float c = size / 2.0f;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float dx = px + 0.5f - c, dy = py + 0.5f - c;
            // A four-pointed star: |x|^0.5 + |y|^0.5 <= r^0.5.
            float v = std::sqrt(std::abs(dx)) + std::sqrt(std::abs(dy));
            // With size 50, c is 25: along an axis the star reaches 23.75 pixels from the centre,
            // but on a diagonal only about 5.9 in each direction, which makes the long thin
            // points.
            float edge = std::sqrt(c * 0.95f);
            float alpha = std::clamp((edge - v) * 3.0f, 0.0f, 1.0f);
            float glow = std::clamp(1.0f - std::hypot(dx, dy) / c, 0.0f, 1.0f) * 0.35f;
            // Taking the larger of the two keeps the star solid and lets the faint round glow show
            // only where the star is weaker.
            blend(pixels[(y + py) * pitch + x + px], Rgb{1, 1, 1}, std::max(alpha, glow));
        }
}

// The fill is inset by scale on each side, so neighbouring cells are separated by a gap of 2 *
// scale pixels.
void paintCell(SDL_Surface* s, int x, int y, int size, float scale)
{
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    int pitch = s->pitch / 4;
    for (int py = y; py < y + size; ++py)
        for (int px = x; px < x + size; ++px)
            blend(pixels[py * pitch + px], Rgb{0.93f, 0.86f, 0.72f},
                  roundedCoverage(px + 0.5f, py + 0.5f, x + scale, y + scale, size - 2 * scale, size - 2 * scale, 4 * scale));
}

}  // namespace

bool addDemoFrames()
{
    float scale = engine::Director::shared()->getContentScaleFactor();
    // The sheet is four cells wide and three high: at scale 2 a cell is 100 pixels and the sheet
    // 400 by 300. The paint calls and the rectangles passed to add below describe the same layout
    // and must change together.
    int cell = static_cast<int>(50 * scale);
    int width = cell * 4, height = cell * 3;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        engine::log("Demo: cannot make its picture: %s", SDL_GetError());
        return false;
    }
    SDL_FillRect(surface, nullptr, 0);
    paintBlock(surface, 0, 0, cell * 2, cell, scale, Rgb{0.86f, 0.62f, 0.30f});
    paintBlock(surface, 0, cell, cell * 2, cell, scale, Rgb{0.85f, 0.15f, 0.12f});
    paintBlock(surface, cell * 2, 0, cell, cell * 3, scale, Rgb{0.35f, 0.60f, 0.85f});
    paintGem(surface, cell * 3, 0, cell);
    paintCell(surface, cell * 3, cell, cell, scale);
    engine::Texture2D* texture = engine::Texture2D::createWithSurface(surface);
    // Freed before the texture is checked, so the surface is released on failure too.
    SDL_FreeSurface(surface);
    if (!texture)
        return false;
    auto& cache = engine::SpriteFrameCache::shared();
    auto add = [&](const char* name, int x, int y, int w, int h) {
        cache.addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(x, y, w, h)), name);
    };
    add("demo-block-h.png", 0, 0, cell * 2, cell);
    add("demo-red.png", 0, cell, cell * 2, cell);
    add("demo-block-v.png", cell * 2, 0, cell, cell * 3);
    add("demo-gem.png", cell * 3, 0, cell, cell);
    add("demo-cell.png", cell * 3, cell, cell, cell);
    return true;
}

}  // namespace desktop
