#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <vector>

namespace engine {

// One quad of a frame as far as its pixels go: two quads that compare equal draw the same pixels.
struct DrawnQuad {
    uint64_t texture = 0;  // the texture's revision, 0 for a fill
    float left = 0, bottom = 0, right = 0, top = 0;
    bool smooth = false;
    bool resampled = false;  // drawn from a picture already scaled to the quad's size
    AffineTransform localToPixel;
    Rect local;
    Color4B color;
    BlendMode blend = BlendMode::Normal;
    raster::Clip clip;
    // The rows it may touch, within its clip.
    raster::Rows rows;

    bool operator==(const DrawnQuad&) const = default;
};

// Remembers what the last whole frame drew and tells which rows the next one changes. Every row is
// drawn independently of the others, so a row that no changed quad touches, before or after the
// change, holds the same pixels: only the rows a changed quad touches need drawing again.
class FrameDamage {
public:
    // The rows of a frame of `height` rows cleared to `clearPixel` and drawing `quads` (in order)
    // that differ from the frame remembered, in ascending order and apart from each other; the
    // whole frame when nothing is remembered, its size or clear differs, or most of it changes.
    // The frame is then remembered in its place.
    std::vector<raster::Rows> update(std::vector<DrawnQuad> quads, uint32_t clearPixel, int width, int height);
    // The next frame is drawn whole (something drew on the frame outside a whole frame).
    void forget() { known_ = false; }

private:
    std::vector<DrawnQuad> quads_;
    uint32_t clearPixel_ = 0;
    int width_ = 0, height_ = 0;
    bool known_ = false;
};

}  // namespace engine
