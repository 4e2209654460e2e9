/*
 * Turns straight-alpha surfaces into premultiplied ARGB8888, in place where the pixels allow it.
 * takePremultipliedArgb() consumes its argument and picks one of three ways: premultiply it as it
 * is, swap red and blue while premultiplying and rewrap the same pixels, or convert into a new
 * surface. Each row goes through premultiplySpan, four pixels at a time with SSE2 and singly for
 * the rest.
 */
#include "engine/render/PremultipliedSurface.h"

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

template <bool FromRgba> void premultiplySpan(uint32_t* pixels, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, the channels in 16-bit lanes: c * a + 128 stays below 65536.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i opaque = _mm_set1_epi16(0xFF);
    // All ones in the alpha lane of both pixels, so that alpha itself is never scaled.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto two = [&](__m128i v) {
        if constexpr (FromRgba)
            v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i scaled = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, a), half), 8);
        // Lanes to leave alone: alpha, and the colours of opaque pixels. Scaling would darken the
        // latter, as 255 * 255 + 128 shifted down by 8 gives 254. For other pixels, colour 200 at
        // alpha 128 becomes 25728 / 256 = 100.
        __m128i keep = _mm_or_si128(_mm_cmpeq_epi16(a, opaque), alphaLanes);
        return _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, scaled));
    };
    for (; i + 4 <= count; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        __m128i low = two(_mm_unpacklo_epi8(v, zero)), high = two(_mm_unpackhi_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        uint32_t p = pixels[i], a = p >> 24;
        if constexpr (FromRgba)
            p = (p & 0xFF00FF00) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
        if (a != 255) {
            // Red and blue share one multiplication: with alpha at most 254 the blue product plus
            // 128 is at most 64898, so nothing carries into red.
            uint32_t rb = ((p & 0xFF00FF) * a + 0x800080) >> 8 & 0xFF00FF;
            uint32_t g = ((p & 0x00FF00) * a + 0x008000) >> 8 & 0x00FF00;
            p = (a << 24) | rb | g;
        }
        pixels[i] = p;
    }
}

SDL_Surface* convertedCopy(SDL_Surface* surface)
{
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The source is freed even when the conversion fails, as the caller has given it up.
    SDL_FreeSurface(surface);
    if (argb)
        premultiplyAlpha(argb);
    return argb;
}

}  // namespace

void premultiplySurface(SDL_Surface* surface, bool fromRgba)
{
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        if (fromRgba)
            premultiplySpan<true>(row, surface->w);
        else
            premultiplySpan<false>(row, surface->w);
    }
}

SDL_Surface* takePremultipliedArgb(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    Uint32 format = surface->format->format;
    // Pixels the surface does not own, or must lock, stay where they are.
    bool owned = !(surface->flags & SDL_PREALLOC) && !SDL_MUSTLOCK(surface);
    if (owned && format == SDL_PIXELFORMAT_ARGB8888) {
        premultiplyAlpha(surface);
        return surface;
    }
    // Among owned pixels only the RGBA byte order can be turned round in place.
    if (!owned || format != SDL_PIXELFORMAT_ABGR8888)
        return convertedCopy(surface);
    // Wrapped before the pixels are touched, so that on failure the conversion below still starts
    // from straight alpha.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32, surface->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!argb)
        return convertedCopy(surface);
    premultiplySurface(surface, true);
    // The pixels change hands: the new surface frees them the way the old one would have.
    argb->flags = (argb->flags & ~SDL_PREALLOC) | (surface->flags & SDL_SIMD_ALIGNED);
    // Must precede the free, which would otherwise release the pixels that argb now owns.
    surface->flags |= SDL_PREALLOC;
    SDL_FreeSurface(surface);
    return argb;
}

}  // namespace engine
