/*
 * Queues clears and draws as records and later runs the queue over the target's rows, so that the
 * work can be cut into strips shared among threads. A draw works out its transform, clip, rows and
 * source image when it is issued, and execution only reads them. A flush picks the rows to draw,
 * splits them and empties the queue. The queue belongs to the current target, so it has to be run
 * before the target is switched or its pixels are read.
 */
#include "engine/render/SoftwareRenderer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/PremultipliedSurface.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine {

raster::Image SoftwareRenderer::imageOf(SDL_Surface* surface)
{
    return raster::Image{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

namespace {
// Pictures of scaled quads are kept up to this many frames' worth of pixels: what a scene shows
// scaled, its layers one over another, takes up to about two frames at 1080 x 1920.
constexpr size_t kScaledFrames = 2;

// Below this many pixels a flush is not worth waking the other threads for.
constexpr int kParallelPixels = 64 * 1024;

// One band per core the process may run on, at most 8: its affinity, not the machine's count, since
// bands beyond the cores it is given only wait for each other and make frames uneven.
int bandCount()
{
#ifdef __linux__
    cpu_set_t allowed;
    int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                    ? CPU_COUNT(&allowed)
                    : static_cast<int>(std::thread::hardware_concurrency());
#else
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#endif
    return std::clamp(cores, 1, 8);
}

// Strips a flush is cut into: several for each thread, so that a thread slowed by the rest of the
// machine or given the busier rows leaves its remaining strips to the others; none under 16 rows.
int stripCount(int height, int threads)
{
    // With 8 threads, 1920 rows give 120, held to 48 strips of 40 rows; 100 rows give 6 strips of
    // 16 or 17.
    return std::clamp(height / 16, 1, threads * 6);
}
}  // namespace

// The picture budget is in bytes, 4 to a pixel: 16,588,800 for a 1080 x 1920 frame. The task
// runner asks for the workers only when it is run, so constructing a renderer starts no threads.
SoftwareRenderer::SoftwareRenderer(SDL_Surface* frame)
    : scaled_(kScaledFrames * static_cast<size_t>(frame->w) * static_cast<size_t>(frame->h) * 4,
              [this](int tasks, const std::function<void(int)>& job) { workers().run(tasks, job); }),
      frame_(frame),
      target_(frame), image_(imageOf(frame))
{
    applyClip(nullptr);
}

void SoftwareRenderer::clear(Color4B color)
{
    // A clear covers whatever was queued before it, so those draws are dropped without being run.
    commands_.clear();
    uint32_t a = color.a;
    // Adding 127 rounds to the nearest value: 3 at alpha 128 is 384 / 255, about 1.5, and comes
    // out as 2 rather than 1.
    auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
    clearPixel_ = (a << 24) | (premultiply(color.r) << 16) | (premultiply(color.g) << 8) | premultiply(color.b);
    if (!isDrawingToTexture()) {
        resetQuadCount();
        scaled_.beginFrame(Director::shared()->getTotalTime());
    }
}

void SoftwareRenderer::drawTexture(Texture2D* texture, const Rect& local, const AffineTransform& nodeToWorld, float u0,
                                   float v0, float u1, float v1, Color4B color, BlendMode blend)
{
    if (!texture || !texture->surface())
        return;
    raster::Image source = imageOf(texture->surface());
    float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
    // The span is in texels: u from 0.25 to 0.5 on a surface 256 wide becomes 64 to 128. Its image
    // stays null until execute points it at the record's own copy, whose address may change as the
    // queue grows.
    raster::TextureSpan span{nullptr, u0 * w, v1 * h, u1 * w, v0 * h, texture->isSmooth()};
    AffineTransform localToPixel = viewTransform() * nodeToWorld;
    RefPtr<ScaledPicture> picture;
    // Only a quad without rotation or skew can use a resampled picture, since the picture's rows
    // and columns must line up with the target's.
    if (localToPixel.b == 0 && localToPixel.c == 0) {
        float pixelsWide = std::abs(local.size.width * localToPixel.a);
        float pixelsHigh = std::abs(local.size.height * localToPixel.d);
        // The absolute values let mirrored quads count as one to one. The tolerance is a
        // ten-thousandth of the size, so 100 texels over 100.005 pixels still pass and are drawn
        // from the texture itself.
        bool oneToOne = std::abs(std::abs(span.right - span.left) - pixelsWide) < 1e-4f * pixelsWide &&
                        std::abs(std::abs(span.top - span.bottom) - pixelsHigh) < 1e-4f * pixelsHigh;
        if (!oneToOne) {
            raster::TextureSpan texels = span;
            texels.image = &source;
            picture = scaled_.find(texture->revision(), texels, local, pixelsWide, pixelsHigh);
        }
        if (picture)
            source = picture->image();
    }
    // The record holds references, so the texture and the picture stay alive until the flush even
    // if their other owners let go. The texture's own span is kept beside a picture because
    // drawnQuads reports it.
    commands_.push_back({texture, picture, source, span, localToPixel, local, color, blend, clip_,
                         raster::rowsCovered(localToPixel, local)});
    countQuad();
}

void SoftwareRenderer::fillRect(const Rect& local, const AffineTransform& nodeToWorld, Color4B color, BlendMode blend)
{
    AffineTransform localToPixel = viewTransform() * nodeToWorld;
    commands_.push_back(
        {nullptr, nullptr, {}, {}, localToPixel, local, color, blend, clip_, raster::rowsCovered(localToPixel, local)});
    countQuad();
}

void SoftwareRenderer::execute(const Command& c, const raster::Clip& band)
{
    raster::Clip clip{std::max(c.clip.x0, band.x0), std::max(c.clip.y0, band.y0), std::min(c.clip.x1, band.x1),
                      std::min(c.clip.y1, band.y1)};
    if (!c.texture) {
        raster::drawQuad(image_, clip, c.localToPixel, c.local, nullptr, c.color, c.blend);
        return;
    }
    raster::TextureSpan span = c.picture ? c.picture->span() : c.span;
    span.image = &c.source;
    raster::drawQuad(image_, clip, c.localToPixel, c.local, &span, c.color, c.blend);
}

void SoftwareRenderer::drawRows(int y0, int y1)
{
    int width = image_.width;
    if (clearPixel_) {
        for (int y = y0; y < y1; ++y)
            std::fill_n(image_.pixels + static_cast<std::ptrdiff_t>(y) * image_.pitch, width, *clearPixel_);
    }
    raster::Clip rows{0, y0, width, y1};
    for (const Command& c : commands_) {
        // Draws that miss these rows are passed over; the rest run in queue order, so overlapping
        // quads blend as they were issued.
        if (c.rows.first < y1 && c.rows.last > y0 && c.clip.y0 < y1 && c.clip.y1 > y0)
            execute(c, rows);
    }
}

void SoftwareRenderer::drawRowsOfRuns(const std::vector<raster::Rows>& runs, int from, int to)
{
    // Here start is where a run begins once the runs are laid end to end. For runs 10 to 20 and 50
    // to 80 and the range 5 to 25, the first gives rows 15 to 20 and the second rows 50 to 65.
    int start = 0;
    for (const raster::Rows& run : runs) {
        int length = run.last - run.first;
        int y0 = std::max(from - start, 0), y1 = std::min(to - start, length);
        if (y0 < y1)
            drawRows(run.first + y0, run.first + y1);
        start += length;
    }
}

std::vector<DrawnQuad> SoftwareRenderer::drawnQuads() const
{
    std::vector<DrawnQuad> quads;
    quads.reserve(commands_.size());
    for (const Command& c : commands_) {
        DrawnQuad& quad = quads.emplace_back();
        if (c.texture) {
            quad.texture = c.texture->revision();
            quad.left = c.span.left, quad.bottom = c.span.bottom, quad.right = c.span.right, quad.top = c.span.top;
            quad.smooth = c.span.smooth;
            quad.resampled = static_cast<bool>(c.picture);
        }
        quad.localToPixel = c.localToPixel;
        quad.local = c.local;
        quad.color = c.color;
        quad.blend = c.blend;
        quad.clip = c.clip;
        quad.rows = c.rows;
    }
    return quads;
}

void SoftwareRenderer::flush()
{
    flushQueue(true);
}

void SoftwareRenderer::flushQueue(bool wholeFrame)
{
    if (commands_.empty() && !clearPixel_)
        return;
    int width = image_.width, height = image_.height;
    std::vector<raster::Rows> runs{{0, height}};
    // Only a frame that starts with a clear can be compared with the last one; without it the
    // result also depends on the pixels already there. Any other run on the frame makes the
    // remembered quads out of date, so they are forgotten.
    if (target_ == frame_ && wholeFrame && clearPixel_)
        runs = damage_.update(drawnQuads(), *clearPixel_, width, height);
    else if (target_ == frame_)
        damage_.forget();
    int rows = 0;
    for (const raster::Rows& run : runs)
        rows += run.last - run.first;
    if (target_ == frame_)
        rowsDrawn_ = rows;
    // At 1080 wide, 60 rows (64,800 pixels) stay on the calling thread and 61 may go to the
    // workers. A lone draw without a clear stays too.
    if (rows * width < kParallelPixels || (commands_.size() < 2 && !clearPixel_)) {
        drawRowsOfRuns(runs, 0, rows);
    } else {
        int strips = stripCount(rows, workers().threads());
        // Each strip ends at the row where the next one starts, so no row is missed or drawn
        // twice: 100 rows in 6 strips split at 16, 33, 50, 66 and 83.
        workers().run(strips, [&](int strip) { drawRowsOfRuns(runs, rows * strip / strips, rows * (strip + 1) / strips); });
    }
    commands_.clear();
    clearPixel_.reset();
}

BandWorkers& SoftwareRenderer::workers()
{
    if (!workers_)
        workers_ = std::make_unique<BandWorkers>(bandCount());
    return *workers_;
}

bool SoftwareRenderer::uploadTexture(Texture2D& texture, SDL_Surface* surface)
{
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        log("SoftwareRenderer: cannot convert a picture: %s", SDL_GetError());
        return false;
    }
    premultiplyAlpha(argb);
    texture.adoptSurface(argb);
    return true;
}

bool SoftwareRenderer::adoptTexture(Texture2D& texture, SDL_Surface* surface)
{
    SDL_Surface* argb = takePremultipliedArgb(surface);
    if (!argb) {
        log("SoftwareRenderer: cannot convert a picture: %s", SDL_GetError());
        return false;
    }
    texture.adoptSurface(argb);
    return true;
}

bool SoftwareRenderer::adoptMappedPicture(Texture2D& texture, MappedPicture& picture)
{
    texture.adoptMappedPicture(&picture);
    return true;
}

bool SoftwareRenderer::makeTargetTexture(Texture2D& texture, int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("SoftwareRenderer: cannot create a %dx%d target: %s", width, height, SDL_GetError());
        return false;
    }
    SDL_FillRect(surface, nullptr, 0);
    texture.adoptSurface(surface);
    return true;
}

bool SoftwareRenderer::switchTarget(Texture2D* target)
{
    if (target && !target->surface())
        return false;
    // Leaving the frame midway: what is queued for it is drawn whole, and so is the next frame.
    flushQueue(false);
    // This comes after the flush, as queued draws may still read this texture's old pixels. The
    // new revision keeps pictures resampled from those pixels from being found for the new ones.
    if (target)
        target->pixelsChanged();
    target_ = target ? target->surface() : frame_;
    image_ = imageOf(target_);
    return true;
}

SDL_Surface* SoftwareRenderer::readPixels()
{
    // Queued draws must reach the target before it is copied. The conversion makes a new surface,
    // so the target stays premultiplied while the caller gets straight alpha.
    flush();
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) {
        log("SoftwareRenderer: cannot read pixels: %s", SDL_GetError());
        return nullptr;
    }
    unpremultiplyAlpha(copy);
    return copy;
}

void SoftwareRenderer::applyClip(const PixelRect* clip)
{
    // Each queued draw carries its own copy of the clip, so a change here touches later draws
    // only.
    if (clip)
        clip_ = raster::Clip{clip->x0, clip->y0, clip->x1, clip->y1};
    else
        clip_ = raster::Clip{0, 0, target_->w, target_->h};
}

}  // namespace engine
