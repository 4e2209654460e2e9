/*
 * Keeps the view transform and clip stack of the current target, and supplies default ways to hand
 * pictures to a texture. beginTarget saves the outer view and clips and starts fresh ones;
 * endTarget puts them back. Both, like pushing and popping clips, finish in reapplyClip, which
 * turns the innermost design rectangle into target pixels.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/PremultipliedSurface.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool Renderer::beginTarget(Texture2D* target)
{
    // The switch precedes any saving, so a failure leaves the view, clips and target stack as they
    // were.
    if (!target || !switchTarget(target))
        return false;
    targets_.push_back({target, view_, clips_});
    clips_.clear();
    Size points = target->getContentSize();
    float sx = target->pixelsWide() / points.width, sy = target->pixelsHigh() / points.height;
    // Flips y: in a texture 200 pixels high at scale 2, point y 0 maps to pixel row 200 and y 100
    // to row 0.
    view_ = AffineTransform{sx, 0, 0, -sy, 0, static_cast<float>(target->pixelsHigh())};
    reapplyClip();
    return true;
}

void Renderer::endTarget()
{
    if (targets_.empty())
        return;
    SavedTarget saved = std::move(targets_.back());
    targets_.pop_back();
    // With the ended target already popped, the last entry is the enclosing one; an empty stack
    // means the frame.
    switchTarget(targets_.empty() ? nullptr : targets_.back().texture);
    view_ = saved.view;
    clips_ = std::move(saved.clips);
    reapplyClip();
}

void Renderer::pushClip(const Rect& designRect)
{
    // Each entry is already cut to the one below, so popping needs no recomputation.
    clips_.push_back(clips_.empty() ? designRect : clips_.back().intersection(designRect));
    reapplyClip();
}

void Renderer::popClip()
{
    if (!clips_.empty())
        clips_.pop_back();
    reapplyClip();
}

void Renderer::reapplyClip()
{
    if (clips_.empty()) {
        applyClip(nullptr);
        return;
    }
    const Rect& r = clips_.back();
    Point a = view_.apply(r.origin);
    Point b = view_.apply({r.maxX(), r.maxY()});
    PixelRect clip;
    // The view may flip an axis, so the corners are sorted after mapping.
    clip.x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    clip.y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    clip.x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    clip.y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    // Sorting would turn a negative width into a real area, so an empty clip is collapsed to
    // nothing here.
    if (r.size.width <= 0 || r.size.height <= 0)
        clip.x1 = clip.x0, clip.y1 = clip.y0;
    applyClip(&clip);
}

bool Renderer::adoptTexture(Texture2D& texture, SDL_Surface* surface)
{
    bool uploaded = uploadTexture(texture, surface);
    // Freed even when the upload fails, so callers must not touch the surface afterwards.
    SDL_FreeSurface(surface);
    return uploaded;
}

bool Renderer::adoptMappedPicture(Texture2D& texture, MappedPicture& picture)
{
    // Works on a copy because the alpha conversion below writes in place; adoptTexture then frees
    // it.
    SDL_Surface* straight = SDL_ConvertSurfaceFormat(picture.surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!straight) {
        log("Renderer: cannot copy a picture: %s", SDL_GetError());
        return false;
    }
    unpremultiplyAlpha(straight);
    return adoptTexture(texture, straight);
}

void premultiplyAlpha(SDL_Surface* argb)
{
    premultiplySurface(argb, false);
}

void unpremultiplyAlpha(SDL_Surface* argb)
{
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            // Opaque pixels are the same in both forms, and zero alpha would divide by zero.
            if (a == 255 || a == 0)
                continue;
            // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The cap holds channels brighter than their alpha to 255.
            auto channel = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
            row[x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

}  // namespace engine
