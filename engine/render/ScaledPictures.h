#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Geometry.h"
#include "engine/render/Rasterizer.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace engine {

// A quad's texels resampled to the size the quad has on its target, drawn from then on one texel to
// a pixel. Its texel x runs from 0 at the quad's left edge to `width` at its right, y from 0 at its
// top to `height` at its bottom; the last column and row may be partly outside the quad.
class ScaledPicture : public Ref {
public:
    static ScaledPicture* create(float pixelsWide, float pixelsHigh);
    const raster::Image& image() const { return image_; }
    // Where the quad lies on the picture (its image still to be set).
    raster::TextureSpan span() const { return {nullptr, 0, pixelsHigh_, pixelsWide_, 0, false}; }
    size_t bytes() const { return pixels_.size() * sizeof(uint32_t); }

private:
    ScaledPicture() = default;
    std::vector<uint32_t> pixels_;
    raster::Image image_;
    float pixelsWide_ = 0, pixelsHigh_ = 0;
};

// The quads drawn scaled at the same size from one step to the next (a sheet's sprites whenever the
// frame's scale is not the sheets' own), each resampled once with the same filter a scaled quad is
// drawn with. A size that changes every step (a zoom, an entrance) is not kept: such quads are
// filtered as they are drawn. Pictures unused for a while, or beyond the byte budget the oldest
// first, are dropped.
class ScaledPictures {
public:
    // Runs job(i) once for every i in [0, tasks), perhaps several at once, and returns when all are done.
    using TaskRunner = std::function<void(int tasks, const std::function<void(int)>& job)>;

    // A large picture is resampled in strips of rows given to `runTasks`, when there is one.
    explicit ScaledPictures(size_t maxBytes, TaskRunner runTasks = {}) : maxBytes_(maxBytes), runTasks_(std::move(runTasks)) {}

    // A frame begins at that time of the director's clock: a step when the clock has moved since
    // the last frame. Forgets the quads not drawn for a while.
    void beginFrame(double clock);
    // The picture of the quad `local` of a texture of that revision, with that texture span (its image set), drawn
    // axis-aligned `pixelsWide` x `pixelsHigh`: made now when the same quad at the same size was
    // drawn at an earlier step; null otherwise.
    ScaledPicture* find(uint64_t revision, const raster::TextureSpan& span, const Rect& local, float pixelsWide,
                        float pixelsHigh);
    size_t bytes() const { return bytes_; }
    // Forgets every quad (the scene they were drawn for is gone).
    void clear();

private:
    struct Key {
        uint64_t revision;
        float left, bottom, right, top, pixelsWide, pixelsHigh;
        bool smooth;
        auto operator<=>(const Key&) const = default;
    };
    struct Seen {
        uint64_t firstStep = 0, lastStep = 0;
        RefPtr<ScaledPicture> picture;
    };

    ScaledPicture* make(const raster::TextureSpan& span, const Rect& local, float pixelsWide, float pixelsHigh);
    // Drops the pictures least recently drawn, none drawn at this step or the one before, until
    // `bytes` more fit: what the screen shows is not made again at every step when it does not all
    // fit. Every frame drawn at one step finds the same pictures.
    bool makeRoom(size_t bytes);

    std::map<Key, Seen> seen_;
    size_t maxBytes_;
    TaskRunner runTasks_;
    size_t bytes_ = 0;
    double clock_ = -1;
    uint64_t step_ = 0;
};

}  // namespace engine
