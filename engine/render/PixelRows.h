#pragma once

#include "engine/math/Color.h"
#include "engine/render/PixelBlend.h"

#include <cstdint>

namespace engine::raster {

// How a row is blended: four pixels at a time where the processor allows it (SSE2), or one at a
// time. Both give the same pixels.
enum class RowPath { Vector, Plain };

// Blends `count` texels, each tinted, over (or added to) the pixels of a row, texel i onto pixel i.
void blendRow(uint32_t* row, const uint32_t* texels, int count, const Tint& tint, BlendMode blend,
              RowPath path = RowPath::Vector);

// Blends one premultiplied colour over (or adds it to) `count` pixels of a row.
void fillRow(uint32_t* row, int count, uint32_t color, BlendMode blend, RowPath path = RowPath::Vector);

}  // namespace engine::raster
