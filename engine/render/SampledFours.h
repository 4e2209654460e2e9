#pragma once

// Texture samples drawn four pixels at a time in SSE2 registers, with the same arithmetic as the
// rasterizer's one sample at a time.
#if defined(__SSE2__)
#include "engine/render/PixelVectors.h"
#include "engine/render/Rasterizer.h"

#include <cstddef>
#include <cstdint>

namespace engine::raster {

// The low 32 bits of four 16.16 coordinates v + k * step, k = 0..3: enough for their fractions.
inline __m128i coordinateLanes(int64_t v, int64_t step)
{
    auto low = [](int64_t x) { return static_cast<int32_t>(static_cast<uint32_t>(x)); };
    return _mm_set_epi32(low(v + 3 * step), low(v + 2 * step), low(v + step), low(v));
}

// Each of four samples' 8-bit fractions (bits 8 to 15 of its coordinate) in 16-bit lanes, in
// order, twice: [w0 w0 w1 w1 w2 w2 w3 w3].
inline __m128i fractionPairs(__m128i coordinates)
{
    __m128i w = _mm_and_si128(_mm_srli_epi32(coordinates, 8), _mm_set1_epi32(0xFF));
    w = _mm_packs_epi32(w, w);
    return _mm_unpacklo_epi16(w, w);
}

// a * (256 - w) + b * w, out of 256, lane by lane; the weights add up to 256, so every sum fits 16 bits.
inline __m128i mix(__m128i a, __m128i b, __m128i w)
{
    __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, w)), 8);
}

// Where the samples' texels come from: the image and each sample's 16.16 texel coordinates,
// stepping by (dx, dy) from one pixel to the next.
struct SampleWalk {
    const Image& src;
    int64_t tx, ty, dx, dy;

    const uint32_t* at(int k) const
    {
        return src.pixels + static_cast<std::ptrdiff_t>((ty + k * dy) >> 16) * src.pitch + ((tx + k * dx) >> 16);
    }
};

// Bilinear samples blended into out, four pixels at a time, with the arithmetic of the one-pixel sample;
// groups whose sixteen texels are all clear leave their pixels as they are. Every texel read must
// lie within the image. Returns the number of pixels drawn, a multiple of four.
template <bool Additive> int smoothFours(uint32_t* out, int count, SampleWalk walk, const Tint& tint)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i factors = tintFactors(tint);
    const std::ptrdiff_t pitch = walk.src.pitch;
    __m128i xs = coordinateLanes(walk.tx, walk.dx), ys = coordinateLanes(walk.ty, walk.dy);
    const __m128i xStep = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(4 * walk.dx)));
    const __m128i yStep = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(4 * walk.dy)));
    int done = 0;
    for (; done + 4 <= count; done += 4) {
        __m128i top[4], bottom[4];
        for (int k = 0; k < 4; ++k) {
            const uint32_t* texel = walk.at(done + k);
            top[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel));
            bottom[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel + pitch));
        }
        // [left0 left1 right0 right1] of each row, for samples 0 and 1 and for samples 2 and 3.
        __m128i top01 = _mm_unpacklo_epi32(top[0], top[1]), top23 = _mm_unpacklo_epi32(top[2], top[3]);
        __m128i bottom01 = _mm_unpacklo_epi32(bottom[0], bottom[1]), bottom23 = _mm_unpacklo_epi32(bottom[2], bottom[3]);
        __m128i any = _mm_or_si128(_mm_or_si128(top01, top23), _mm_or_si128(bottom01, bottom23));
        __m128i wx = fractionPairs(xs), wy = fractionPairs(ys);
        xs = _mm_add_epi32(xs, xStep);
        ys = _mm_add_epi32(ys, yStep);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF)
            continue;
        const __m128i topLeft = _mm_unpacklo_epi64(top01, top23), topRight = _mm_unpackhi_epi64(top01, top23);
        const __m128i bottomLeft = _mm_unpacklo_epi64(bottom01, bottom23);
        const __m128i bottomRight = _mm_unpackhi_epi64(bottom01, bottom23);
        // Two samples at a time in 16-bit lanes: the low pair, then the high pair.
        auto pair = [&](auto widen, __m128i wx2, __m128i wy2) {
            __m128i left = mix(widen(topLeft, zero), widen(bottomLeft, zero), wy2);
            __m128i right = mix(widen(topRight, zero), widen(bottomRight, zero), wy2);
            __m128i sample = mix(left, right, wx2);
            return tint.identity ? sample : tintedLanes(sample, factors);
        };
        auto low = [](__m128i v, __m128i z) { return _mm_unpacklo_epi8(v, z); };
        auto high = [](__m128i v, __m128i z) { return _mm_unpackhi_epi8(v, z); };
        __m128i first = pair(low, _mm_unpacklo_epi32(wx, wx), _mm_unpacklo_epi32(wy, wy));
        __m128i second = pair(high, _mm_unpackhi_epi32(wx, wx), _mm_unpackhi_epi32(wy, wy));
        blendFour<Additive>(out + done, _mm_packus_epi16(first, second));
    }
    return done;
}

// Nearest samples blended into out, four pixels at a time; clear groups are skipped. Returns the
// number of pixels drawn, a multiple of four.
template <bool Additive> int nearestFours(uint32_t* out, int count, SampleWalk walk, const Tint& tint)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i factors = tintFactors(tint);
    int done = 0;
    for (; done + 4 <= count; done += 4) {
        auto texel = [&](int k) { return static_cast<int>(*walk.at(done + k)); };
        __m128i s = _mm_set_epi32(texel(3), texel(2), texel(1), texel(0));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == 0xFFFF)
            continue;
        blendFour<Additive>(out + done, tint.identity ? s : tinted(s, factors));
    }
    return done;
}
}  // namespace engine::raster
#endif
