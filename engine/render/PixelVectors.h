#pragma once

// Four premultiplied ARGB pixels in one SSE2 register, blended with the same arithmetic as the
// one-pixel functions of PixelBlend.h.
#if defined(__SSE2__)
#include "engine/render/PixelBlend.h"

#include <emmintrin.h>

namespace engine::raster {

// Four premultiplied sources over four destination pixels: each channel of the destination is
// kept in proportion 256 - (alpha + alpha / 128) of its source, then the source is added with
// saturation. An opaque source keeps none of the destination, a clear one all of it.
inline __m128i over(__m128i source, __m128i dest)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    __m128i sl = _mm_unpacklo_epi8(source, zero), sh = _mm_unpackhi_epi8(source, zero);
    __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, 0xFF), 0xFF);
    __m128i ah = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xFF), 0xFF);
    __m128i kl = _mm_sub_epi16(full, _mm_add_epi16(al, _mm_srli_epi16(al, 7)));
    __m128i kh = _mm_sub_epi16(full, _mm_add_epi16(ah, _mm_srli_epi16(ah, 7)));
    __m128i dl = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dest, zero), kl), 8);
    __m128i dh = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dest, zero), kh), 8);
    return _mm_packus_epi16(_mm_add_epi16(sl, dl), _mm_add_epi16(sh, dh));
}

// The tint's factors for two pixels in 16-bit lanes, blue lowest as in a pixel.
inline __m128i tintFactors(const Tint& tint)
{
    auto lane = [](uint32_t f) { return static_cast<short>(f); };
    return _mm_set_epi16(lane(tint.a), lane(tint.r), lane(tint.g), lane(tint.b), lane(tint.a), lane(tint.r),
                         lane(tint.g), lane(tint.b));
}

// Two pixels in 16-bit lanes times the tint's factors (out of 256, so every product fits 16 bits).
inline __m128i tintedLanes(__m128i lanes, __m128i factors)
{
    return _mm_srli_epi16(_mm_mullo_epi16(lanes, factors), 8);
}

// Four texels times the tint's factors.
inline __m128i tinted(__m128i texels, __m128i factors)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(tintedLanes(_mm_unpacklo_epi8(texels, zero), factors),
                            tintedLanes(_mm_unpackhi_epi8(texels, zero), factors));
}

// Four sources blended into the four pixels at d.
template <bool Additive> inline void blendFour(uint32_t* d, __m128i source)
{
    auto* at = reinterpret_cast<__m128i*>(d);
    if constexpr (Additive)
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), source));
    else
        _mm_storeu_si128(at, over(source, _mm_loadu_si128(at)));
}

}  // namespace engine::raster
#endif
