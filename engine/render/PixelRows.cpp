/*
 * Blends a row of texels, or one colour, into a row of pixels. The blend mode and the path are
 * chosen once for a call, so the loops themselves are compiled for one mode. On the vector path
 * whole groups of four pixels go through blendFour, and the zero to three pixels left over go
 * through the plain loops.
 */
#include "engine/render/PixelRows.h"

#include "engine/render/PixelVectors.h"

#include <algorithm>

namespace engine::raster {

namespace {

template <class Blend> void plainBlendRow(uint32_t* row, const uint32_t* texels, int count, const Tint& tint, Blend blend)
{
    for (int i = 0; i < count; ++i)
        blend(row[i], tint.apply(texels[i]));
}

template <class Blend> void plainFillRow(uint32_t* row, int count, uint32_t color, Blend blend)
{
    for (int i = 0; i < count; ++i)
        blend(row[i], color);
}

#if defined(__SSE2__)
template <bool Additive>
void vectorBlendRow(uint32_t* row, const uint32_t* texels, int count, const Tint& tint)
{
    const __m128i factors = tintFactors(tint);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        if (!tint.identity)
            s = tinted(s, factors);
        // Over blending tests four pixels at once: four alphas of 255 are stored as they are, four
        // all-zero pixels leave the row alone, and other groups are blended. The test for zero
        // takes in the colour bytes, because a source of alpha 0 may still carry light to add.
        if constexpr (Additive)
            blendFour<true>(row + i, s);
        else if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, alpha), alpha)) == 0xFFFF)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), s);
        else if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) != 0xFFFF)
            blendFour<false>(row + i, s);
    }
    // With a count of 10, i stops at 8 and the last two pixels are blended here.
    if constexpr (Additive)
        plainBlendRow(row + i, texels + i, count - i, tint, BlendAdd{});
    else
        plainBlendRow(row + i, texels + i, count - i, tint, BlendOver{});
}

template <bool Additive> void vectorFillRow(uint32_t* row, int count, uint32_t color)
{
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    int i = 0;
    for (; i + 4 <= count; i += 4)
        blendFour<Additive>(row + i, s);
    if constexpr (Additive)
        plainFillRow(row + i, count - i, color, BlendAdd{});
    else
        plainFillRow(row + i, count - i, color, BlendOver{});
}
#endif

}  // namespace

void blendRow(uint32_t* row, const uint32_t* texels, int count, const Tint& tint, BlendMode blend, [[maybe_unused]] RowPath path)
{
    bool additive = blend == BlendMode::Additive;
#if defined(__SSE2__)
    if (path == RowPath::Vector) {
        if (additive)
            vectorBlendRow<true>(row, texels, count, tint);
        else
            vectorBlendRow<false>(row, texels, count, tint);
        return;
    }
#endif
    if (additive)
        plainBlendRow(row, texels, count, tint, BlendAdd{});
    else
        plainBlendRow(row, texels, count, tint, BlendOver{});
}

void fillRow(uint32_t* row, int count, uint32_t color, BlendMode blend, [[maybe_unused]] RowPath path)
{
    bool additive = blend == BlendMode::Additive;
    // A zero colour changes nothing in either mode, and a row the quad misses comes from fillSpans
    // with a count of zero or less.
    if (color == 0 || count <= 0)
        return;
    // An opaque colour laid over a pixel replaces it, so no destination needs reading.
    if (!additive && color >> 24 == 0xFF) {
        std::fill_n(row, count, color);
        return;
    }
#if defined(__SSE2__)
    if (path == RowPath::Vector) {
        if (additive)
            vectorFillRow<true>(row, count, color);
        else
            vectorFillRow<false>(row, count, color);
        return;
    }
#endif
    if (additive)
        plainFillRow(row, count, color, BlendAdd{});
    else
        plainFillRow(row, count, color, BlendOver{});
}

}  // namespace engine::raster
