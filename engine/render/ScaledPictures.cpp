#include "engine/render/ScaledPictures.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Steps a quad is remembered after it was last drawn: two seconds of frames at 60 a second.
constexpr uint64_t kKeptSteps = 120;
// Quads smaller than this many pixels cost less to filter than to look up.
constexpr float kSmallestPixels = 64;
// Pictures of at least this many pixels are resampled in strips of at least kStripRows rows.
constexpr int kStripPixels = 64 * 1024;
constexpr int kStripRows = 32;
constexpr int kMostStrips = 16;
}  // namespace

ScaledPicture* ScaledPicture::create(float pixelsWide, float pixelsHigh)
{
    auto* picture = new ScaledPicture();
    int width = std::max(1, static_cast<int>(std::ceil(pixelsWide))), height = std::max(1, static_cast<int>(std::ceil(pixelsHigh)));
    picture->pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    picture->image_ = raster::Image{picture->pixels_.data(), width, height, width};
    picture->pixelsWide_ = pixelsWide;
    picture->pixelsHigh_ = pixelsHigh;
    return createAutoreleased(picture, true);
}

ScaledPicture* ScaledPictures::find(uint64_t revision, const raster::TextureSpan& span, const Rect& local,
                                    float pixelsWide, float pixelsHigh)
{
    if (pixelsWide * pixelsHigh < kSmallestPixels || local.size.width <= 0 || local.size.height <= 0)
        return nullptr;
    Key key{revision, span.left, span.bottom, span.right, span.top, pixelsWide, pixelsHigh, span.smooth};
    auto [it, added] = seen_.try_emplace(key);
    Seen& seen = it->second;
    if (added)
        seen.firstStep = step_;
    seen.lastStep = step_;
    if (!seen.picture && seen.firstStep < step_) {
        size_t bytes = static_cast<size_t>(std::ceil(pixelsWide)) * static_cast<size_t>(std::ceil(pixelsHigh)) * 4;
        if (makeRoom(bytes)) {
            seen.picture = make(span, local, pixelsWide, pixelsHigh);
            bytes_ += seen.picture->bytes();
        }
    }
    return seen.picture.get();
}

ScaledPicture* ScaledPictures::make(const raster::TextureSpan& span, const Rect& local, float pixelsWide, float pixelsHigh)
{
    ScaledPicture* picture = ScaledPicture::create(pixelsWide, pixelsHigh);
    raster::Image image = picture->image();
    float sx = pixelsWide / local.size.width, sy = pixelsHigh / local.size.height;
    // The quad's top-left corner on the picture's first pixel, y down.
    AffineTransform localToPicture{sx, 0, 0, -sy, -local.minX() * sx, local.maxY() * sy};
    auto drawRows = [&](int y0, int y1) {
        raster::drawQuad(image, raster::Clip{0, y0, image.width, y1}, localToPicture, local, &span,
                         Color4B(255, 255, 255, 255), BlendMode::Normal);
    };
    // Rows are resampled independently of each other: strips give the pixels of the whole.
    int strips = std::clamp(image.height / kStripRows, 1, kMostStrips);
    if (runTasks_ && strips > 1 && image.width * image.height >= kStripPixels)
        runTasks_(strips, [&](int strip) { drawRows(image.height * strip / strips, image.height * (strip + 1) / strips); });
    else
        drawRows(0, image.height);
    return picture;
}

bool ScaledPictures::makeRoom(size_t bytes)
{
    if (bytes > maxBytes_)
        return false;
    while (bytes_ + bytes > maxBytes_) {
        auto oldest = seen_.end();
        for (auto it = seen_.begin(); it != seen_.end(); ++it)
            if (it->second.picture && it->second.lastStep + 1 < step_ &&
                (oldest == seen_.end() || it->second.lastStep < oldest->second.lastStep))
                oldest = it;
        if (oldest == seen_.end())
            return false;
        bytes_ -= oldest->second.picture->bytes();
        oldest->second.picture = nullptr;
    }
    return true;
}

void ScaledPictures::beginFrame(double clock)
{
    if (clock != clock_) {
        clock_ = clock;
        ++step_;
    }
    std::erase_if(seen_, [&](auto& entry) {
        if (entry.second.lastStep + kKeptSteps >= step_)
            return false;
        if (entry.second.picture)
            bytes_ -= entry.second.picture->bytes();
        return true;
    });
}

void ScaledPictures::clear()
{
    seen_.clear();
    bytes_ = 0;
}

}  // namespace engine
