#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/PixelRows.h"

#include <cstdint>

namespace engine::raster {

// ARGB8888 pixels with premultiplied alpha; pitch in pixels.
struct Image {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Clip&) const = default;
};

// Where a quad's texture comes from: the image and the texel coordinates of the quad's
// bottom-left corner and of its top-right corner (texel y runs down the image).
struct TextureSpan {
    const Image* image = nullptr;
    float left = 0, bottom = 0, right = 0, top = 0;
    bool smooth = true;
};

// The rows [first, last) a quad may touch: those between its highest and lowest corner.
struct Rows {
    int first = 0, last = 0;
    bool operator==(const Rows&) const = default;
};
Rows rowsCovered(const AffineTransform& localToPixel, const Rect& local);

// Fills the pixels whose centres lie inside the rectangle `local` mapped by `localToPixel`,
// within the clip. With a texture each pixel takes its texel (nearest for a one-to-one mapping
// or a crisp texture, bilinear otherwise) tinted by `color`; without one it takes `color`.
// The colour's alpha is the opacity. Normal blending is source over; additive adds. Both paths
// give the same pixels; the plain one takes them one at a time.
void drawQuad(Image& target, const Clip& clip, const AffineTransform& localToPixel, const Rect& local,
              const TextureSpan* texture, Color4B color, BlendMode blend, RowPath path = RowPath::Vector);

}  // namespace engine::raster
