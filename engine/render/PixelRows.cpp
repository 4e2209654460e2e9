#include "engine/render/PixelRows.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Four texels times the tint's factors (out of 256, so every product fits 16 bits).
inline __m128i tinted(__m128i texels, __m128i factors)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i l = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), factors), 8);
    __m128i h = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), factors), 8);
    return _mm_packus_epi16(l, h);
}

template <bool Additive>
void vectorBlendRow(uint32_t* row, const uint32_t* texels, int count, const Tint& tint)
{
    auto lane = [](uint32_t f) { return static_cast<short>(f); };
    const __m128i factors = tint.uniform
                                ? _mm_set1_epi16(lane(tint.all))
                                : _mm_set_epi16(lane(tint.a), lane(tint.r), lane(tint.g), lane(tint.b), lane(tint.a),
                                                lane(tint.r), lane(tint.g), lane(tint.b));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        if (!tint.identity)
            s = tinted(s, factors);
        auto* d = reinterpret_cast<__m128i*>(row + i);
        if constexpr (Additive) {
            _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), s));
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, alpha), alpha)) == 0xFFFF) {
            _mm_storeu_si128(d, s);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) != 0xFFFF) {
            _mm_storeu_si128(d, over(s, _mm_loadu_si128(d)));
        }
    }
    if constexpr (Additive)
        plainBlendRow(row + i, texels + i, count - i, tint, BlendAdd{});
    else
        plainBlendRow(row + i, texels + i, count - i, tint, BlendOver{});
}

template <bool Additive> void vectorFillRow(uint32_t* row, int count, uint32_t color)
{
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* d = reinterpret_cast<__m128i*>(row + i);
        if constexpr (Additive)
            _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), s));
        else
            _mm_storeu_si128(d, over(s, _mm_loadu_si128(d)));
    }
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
    if (color == 0 || count <= 0)
        return;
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
