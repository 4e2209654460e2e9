/*
 * Draws a quad under an affine transform by walking the pixel rows it covers. drawQuad clips to
 * the target and fixes the blend; drawWith inverts the transform, derives the map from pixels to
 * texels and picks a loop: a flat fill, a one-to-one copy, or nearest or bilinear sampling. Each
 * loop asks rowSpan which pixels of a row have their centres inside the quad. A row is computed
 * from its own centre and not from the row before it, so drawing only some rows gives the same
 * pixels as drawing them all.
 */
#include "engine/render/Rasterizer.h"

#include "engine/render/PixelBlend.h"
#include "engine/render/PixelVectors.h"
#include "engine/render/SampledFours.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine::raster {

namespace {

#if !defined(__SSE2__)
// Mixes two pixels channel by channel, b having weight w out of 256. Two channels share each
// multiplication, which works because the weights add up to 256 and no sum outgrows its 16 bits.
// Values 100 and 200 with w = 64 give (19200 + 12800) / 256 = 125.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t w)
{
    uint32_t rb = (((a & kRedBlue) * (256 - w) + (b & kRedBlue) * w) >> 8) & kRedBlue;
    uint32_t ag = (((a >> 8) & kRedBlue) * (256 - w) + ((b >> 8) & kRedBlue) * w) & ~kRedBlue;
    return rb | ag;
}
#endif

// The range of X = x + 0.5 for which lo <= k * X + m < hi.
inline void constrain(float k, float m, float lo, float hi, float& from, float& to)
{
    // The coordinate hardly changes along the row, so the row is either wholly within the limits
    // or wholly outside. An emptied range stays empty through a later call, since from only grows
    // and to only shrinks.
    if (std::abs(k) < 1e-7f) {
        if (m < lo || m >= hi)
            to = from - 1;
        return;
    }
    float a = (lo - m) / k, b = (hi - m) / k;
    // A negative k reverses the inequality, so the upper limit is met first.
    if (k < 0)
        std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

// The first and last pixel of row centre py whose centre maps inside `local`, within the clip;
// first > last when there is none.
inline std::pair<int, int> rowSpan(const Clip& clip, const AffineTransform& toLocal, const Rect& local, float py)
{
    // The range starts as the centres of the first and last pixels within the clip.
    float from = static_cast<float>(clip.x0) + 0.5f, to = static_cast<float>(clip.x1) - 0.5f;
    // Local x varies with a along the row and local y with b; both must lie within the rectangle.
    constrain(toLocal.a, toLocal.c * py + toLocal.tx, local.minX(), local.maxX(), from, to);
    constrain(toLocal.b, toLocal.d * py + toLocal.ty, local.minY(), local.maxY(), from, to);
    // From centres back to pixel indexes, both inclusive: from = 3.2 gives pixel 3 (centre 3.5)
    // and to = 7.4 gives pixel 6 (centre 6.5). The clip is applied again so that rounding cannot
    // step outside it.
    return {std::max(static_cast<int>(std::ceil(from - 0.5f)), clip.x0),
            std::min(static_cast<int>(std::floor(to - 0.5f)), clip.x1 - 1)};
}

struct TexelBounds {
    int minX, maxX, minY, maxY;
};

// The texels a quad may read: its own rectangle of the image, never a neighbour's.
inline TexelBounds texelBounds(const TextureSpan& texture)
{
    const Image& src = *texture.image;
    // The thousandth of a texel absorbs rounding in the coordinates: an edge at 31.9999 starts at
    // texel 32, and one at 64.0002 ends at texel 63. Taking min and max lets a mirrored span have
    // its edges in either order, and the last texel is never below the first, so the bounds hold
    // at least one.
    auto first = [](float a, float b, int size) { return std::clamp(static_cast<int>(std::floor(std::min(a, b) + 1e-3f)), 0, size - 1); };
    auto last = [](float a, float b, int low, int size) {
        return std::clamp(static_cast<int>(std::ceil(std::max(a, b) - 1e-3f)) - 1, low, size - 1);
    };
    int minX = first(texture.left, texture.right, src.width), minY = first(texture.top, texture.bottom, src.height);
    return {minX, last(texture.left, texture.right, minX, src.width), minY, last(texture.top, texture.bottom, minY, src.height)};
}

// Gives the enum value that the row functions expect for a blend known here only by its type.
template <class Blend> constexpr BlendMode modeOf(Blend)
{
    return Blend::kAdditive ? BlendMode::Additive : BlendMode::Normal;
}

template <class Blend>
void fillSpans(Image& target, const Clip& clip, const AffineTransform& toLocal, const Rect& local, int y0, int y1,
               uint32_t color, Blend blend, RowPath path)
{
    for (int y = y0; y < y1; ++y) {
        auto [xs, xe] = rowSpan(clip, toLocal, local, y + 0.5f);
        uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        // A row without pixels gives a count of zero or less, which fillRow ignores.
        fillRow(row + xs, xe - xs + 1, color, modeOf(blend), path);
    }
}

#if defined(__SSE2__)
// One bilinear sample, tinted and blended, with the four channels in 16-bit lanes: `top` and
// `bottom` hold the left texel of their row in the low 32 bits, the right one above it.
template <bool Additive>
inline void smoothPixel(uint32_t& d, __m128i top, __m128i bottom, uint32_t fx, uint32_t fy, __m128i tint)
{
    const __m128i zero = _mm_setzero_si128();
    top = _mm_unpacklo_epi8(top, zero);
    bottom = _mm_unpacklo_epi8(bottom, zero);
    // Weights add up to 256, so every sum stays within 16 bits.
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                              _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fy))));
    v = _mm_srli_epi16(v, 8);
    short l = static_cast<short>(256 - fx), r = static_cast<short>(fx);
    // The left texel is in the low four lanes and the right one in the high four; with fx = 64
    // they weigh 192 and 64. Shifting by eight bytes then brings the right texel over the left one
    // to be summed.
    __m128i h = _mm_mullo_epi16(v, _mm_set_epi16(r, r, r, r, l, l, l, l));
    h = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
    // The upper four tint lanes are zero, which clears what the shift left there.
    h = _mm_srli_epi16(_mm_mullo_epi16(h, tint), 8);
    __m128i dest = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
    if constexpr (Additive) {
        // A sum may reach 510; the packing at the end saturates it at 255.
        h = _mm_add_epi16(h, dest);
    } else {
        // Lane 3 is the alpha after tinting, so a faded texel keeps more of the destination. As in
        // BlendOver, alpha 255 keeps none of it and alpha 0 all 256 parts.
        uint32_t sa = static_cast<uint32_t>(_mm_extract_epi16(h, 3));
        __m128i keep = _mm_set1_epi16(static_cast<short>(256 - (sa + (sa >> 7))));
        h = _mm_add_epi16(h, _mm_srli_epi16(_mm_mullo_epi16(dest, keep), 8));
    }
    d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(h, zero)));
}
#endif

// What sampling a quad's texture needs, row after row.
struct Sampler {
    // The image and the tint are held by reference and must outlive the sampler.
    const Image& src;
    TexelBounds bounds;
    const Tint& tint;
#if defined(__SSE2__)
    __m128i tintLanes;
#endif

    Sampler(const Image& image, const TexelBounds& texels, const Tint& t)
        : src(image), bounds(texels), tint(t)
#if defined(__SSE2__)
          ,
          tintLanes(_mm_set_epi16(0, 0, 0, 0, static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                                  static_cast<short>(t.b)))
#endif
    {
    }

    const uint32_t* row(int y) const { return src.pixels + static_cast<std::ptrdiff_t>(y) * src.pitch; }

    // The texel or the bilinear sample at 16.16 texel coordinates (tx, ty) blended into d. Clamp
    // keeps the texels read within the quad's own; without it they must lie there already.
    template <bool Smooth, bool Clamp, class Blend> void blendAt(uint32_t& d, int64_t tx, int64_t ty, Blend blend) const
    {
        // The shift rounds down for negative coordinates too: -0.5 is -32768, which gives texel -1
        // and, in the smooth case, a fraction of 128 out of 256.
        int ix = static_cast<int>(tx >> 16), iy = static_cast<int>(ty >> 16);
        const auto [minX, maxX, minY, maxY] = bounds;
        if constexpr (Smooth) {
            uint32_t fx = static_cast<uint32_t>(tx >> 8) & 0xFF, fy = static_cast<uint32_t>(ty >> 8) & 0xFF;
            int x0 = ix, x1 = ix + 1, yA = iy, yB = iy + 1;
            if constexpr (Clamp) {
                // Each neighbour is clamped by itself, so at an edge both become the same texel
                // and the edge colour is repeated instead of mixing in what lies beyond.
                x0 = std::clamp(ix, minX, maxX);
                x1 = std::clamp(ix + 1, minX, maxX);
                yA = std::clamp(iy, minY, maxY);
                yB = std::clamp(iy + 1, minY, maxY);
            }
            const uint32_t* r0 = row(yA);
            const uint32_t* r1 = row(yB);
#if defined(__SSE2__)
            __m128i top, bottom;
            if constexpr (Clamp) {
                // The clamped columns may coincide, so the two texels are fetched separately.
                top = _mm_set_epi32(0, 0, static_cast<int>(r0[x1]), static_cast<int>(r0[x0]));
                bottom = _mm_set_epi32(0, 0, static_cast<int>(r1[x1]), static_cast<int>(r1[x0]));
            } else {
                // Unclamped columns are adjacent, so one 8-byte load takes both; x0 + 1 must
                // therefore be a texel of the quad.
                top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x0));
                bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + x0));
            }
            smoothPixel<Blend::kAdditive>(d, top, bottom, fx, fy, tintLanes);
#else
            blend(d, tint.apply(lerp(lerp(r0[x0], r0[x1], fx), lerp(r1[x0], r1[x1], fx), fy)));
#endif
        } else {
            if constexpr (Clamp) {
                ix = std::clamp(ix, minX, maxX);
                iy = std::clamp(iy, minY, maxY);
            }
            blend(d, tint.apply(row(iy)[ix]));
        }
    }
};

template <bool Smooth, class Blend>
void textureSpans(Image& target, const Clip& clip, const AffineTransform& toLocal, const AffineTransform& toTexel,
                  const Rect& local, const TextureSpan& texture, const Tint& tint, int y0, int y1, Blend blend,
                  [[maybe_unused]] RowPath path)
{
    const Sampler sampler(*texture.image, texelBounds(texture), tint);
    const auto [minX, maxX, minY, maxY] = sampler.bounds;
    // A bilinear sample also reads the texels right of and below the one it starts from.
    const int lastX = Smooth ? maxX - 1 : maxX, lastY = Smooth ? maxY - 1 : maxY;
    const int64_t one = 1 << 16;
    // The texel step from one pixel to the next, in 16.16; dty is not zero when the quad is
    // rotated or skewed.
    const int64_t dtx = std::llround(toTexel.a * one), dty = std::llround(toTexel.b * one);
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f;
        auto [xs, xe] = rowSpan(clip, toLocal, local, py);
        if (xs > xe)
            continue;
        float px = xs + 0.5f;
        float offset = Smooth ? 0.5f : 0.0f;
        // Texel centres lie at halves. Taking off 0.5 for smooth sampling puts them on whole
        // numbers, so a coordinate of 10.5 becomes 10.0 and reads texel 10 with no share of its
        // neighbour.
        int64_t tx = std::llround((toTexel.a * px + toTexel.c * py + toTexel.tx - offset) * one);
        int64_t ty = std::llround((toTexel.b * px + toTexel.d * py + toTexel.ty - offset) * one);
        uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + xs;
        int count = xe - xs + 1;
        // The samples that read only the quad's own texels form one run, [first, last); only
        // those before and after it are clamped.
        // The bounds are captured by copy: not every compiler lets a lambda name a structured binding.
        auto within = [&, minX = minX, minY = minY](int k) {
            // Positions are found by multiplying from the row's start, exactly as the loops below
            // do, so a sample judged to be within is read at that same position.
            int64_t ix = (tx + k * dtx) >> 16, iy = (ty + k * dty) >> 16;
            return ix >= minX && ix <= lastX && iy >= minY && iy <= lastY;
        };
        // Both coordinates move steadily along the row, so the samples within form a single run
        // and trimming from the two ends finds it. When there is none, first and last both equal
        // count and the first loop draws the whole row clamped.
        int first = 0, last = count;
        while (first < count && !within(first))
            ++first;
        while (last > first && !within(last - 1))
            --last;
        for (int k = 0; k < first; ++k)
            sampler.blendAt<Smooth, true>(out[k], tx + k * dtx, ty + k * dty, blend);
        int k = first;
#if defined(__SSE2__)
        if (path == RowPath::Vector) {
            // The walk begins at the first unclamped sample. The count returned moves k on, and
            // the plain loop after it draws whatever the groups of four left.
            SampleWalk walk{*texture.image, tx + first * dtx, ty + first * dty, dtx, dty};
            if constexpr (Smooth)
                k += smoothFours<Blend::kAdditive>(out + first, last - first, walk, tint);
            else
                k += nearestFours<Blend::kAdditive>(out + first, last - first, walk, tint);
        }
#endif
        for (; k < last; ++k)
            sampler.blendAt<Smooth, false>(out[k], tx + k * dtx, ty + k * dty, blend);
        for (int k = last; k < count; ++k)
            sampler.blendAt<Smooth, true>(out[k], tx + k * dtx, ty + k * dty, blend);
    }
}

// Axis-aligned and one texel per pixel: each row reads one texel row, stepping by one. Pixels
// beyond the quad's own texels (a rounding at its edges) repeat its first or last column.
template <class Blend>
void copySpans(Image& target, const Clip& clip, const AffineTransform& toLocal, const AffineTransform& toTexel,
               const Rect& local, const TextureSpan& texture, const Tint& tint, int y0, int y1, Blend blend, RowPath path)
{
    const Image& src = *texture.image;
    const auto [minX, maxX, minY, maxY] = texelBounds(texture);
    // A mirrored quad steps back one texel per pixel, which the row functions cannot do, so its
    // pixels are blended singly.
    const bool mirrored = toTexel.a < 0;
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f;
        auto [xs, xe] = rowSpan(clip, toLocal, local, py);
        if (xs > xe)
            continue;
        // The texel row is the same for the whole pixel row, because this loop is chosen only when
        // toTexel.b is almost zero.
        int iy = std::clamp(static_cast<int>(std::floor(toTexel.d * py + toTexel.ty)), minY, maxY);
        int ix = static_cast<int>(std::floor(toTexel.a * (xs + 0.5f) + toTexel.tx));
        const uint32_t* texels = src.pixels + static_cast<std::ptrdiff_t>(iy) * src.pitch;
        uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + xs;
        int count = xe - xs + 1;
        if (mirrored) {
            for (int k = 0; k < count; ++k)
                blend(out[k], tint.apply(texels[std::clamp(ix - k, minX, maxX)]));
            continue;
        }
        // Splits the row into pixels before the quad's texels, those on them and those after. With
        // texels 32 to 40, ix = 31 and a count of 10, lead is 1 and inside is 10: pixel 0 repeats
        // texel 32 and pixels 1 to 9 read texels 32 to 40.
        int lead = std::clamp(minX - ix, 0, count);
        int inside = std::clamp(maxX + 1 - ix, lead, count);
        fillRow(out, lead, tint.apply(texels[minX]), modeOf(blend), path);
        if (inside > lead)
            blendRow(out + lead, texels + ix + lead, inside - lead, tint, modeOf(blend), path);
        fillRow(out + inside, count - inside, tint.apply(texels[maxX]), modeOf(blend), path);
    }
}

template <class Blend>
void drawWith(Image& target, const Clip& clip, const AffineTransform& localToPixel, const Rect& local,
              const TextureSpan* texture, Color4B color, Blend blend, RowPath path)
{
    // A determinant near zero means the quad has collapsed to a line or a point: it covers no area
    // and the transform has no usable inverse. The size test also guards the divisions by width
    // and height below.
    float det = localToPixel.a * localToPixel.d - localToPixel.b * localToPixel.c;
    if (std::abs(det) < 1e-9f || local.size.width <= 0 || local.size.height <= 0)
        return;
    const Rows rows = rowsCovered(localToPixel, local);
    int y0 = std::max(clip.y0, rows.first), y1 = std::min(clip.y1, rows.last);
    if (y0 >= y1)
        return;
    AffineTransform toLocal = localToPixel.inverse();
    if (!texture) {
        Tint tint(color);
        // Tinting opaque white turns the colour into a premultiplied pixel: red 255, green 128,
        // blue 0 at alpha 128 comes out as red 128, green 64, blue 0, alpha 128.
        uint32_t premultiplied = tint.apply(0xFFFFFFFF);
        fillSpans(target, clip, toLocal, local, y0, y1, premultiplied, blend, path);
        return;
    }
    // Texels per local unit, negative when the texture runs against the local axis. The local
    // minimum x lands on texture.left and the minimum y on texture.bottom; a span from 32 to 96
    // over a width of 128 gives sx = 0.5.
    float sx = (texture->right - texture->left) / local.size.width;
    float sy = (texture->top - texture->bottom) / local.size.height;
    AffineTransform localToTexel{sx, 0, 0, sy, texture->left - local.minX() * sx, texture->bottom - local.minY() * sy};
    // Pixel to local to texel in a single transform, so the loops need only additions and
    // multiplications along a row.
    AffineTransform toTexel = localToTexel * toLocal;
    // Either sign of a and d passes, so flipped quads are copied too, while a quarter turn has its
    // steps in b and c and is sampled. The copy takes precedence over texture->smooth: any
    // fraction of a texel in the position is rounded down.
    bool oneToOne = std::abs(std::abs(toTexel.a) - 1) < 1e-4f && std::abs(std::abs(toTexel.d) - 1) < 1e-4f &&
                    std::abs(toTexel.b) < 1e-6f && std::abs(toTexel.c) < 1e-6f;
    Tint tint(color);
    if (oneToOne)
        copySpans(target, clip, toLocal, toTexel, local, *texture, tint, y0, y1, blend, path);
    else if (texture->smooth)
        textureSpans<true>(target, clip, toLocal, toTexel, local, *texture, tint, y0, y1, blend, path);
    else
        textureSpans<false>(target, clip, toLocal, toTexel, local, *texture, tint, y0, y1, blend, path);
}

}  // namespace

Rows rowsCovered(const AffineTransform& localToPixel, const Rect& local)
{
    // An affine transform turns the rectangle into a parallelogram, whose highest and lowest
    // points are corners, so four points are enough.
    const Point corners[4] = {localToPixel.apply(local.origin), localToPixel.apply({local.maxX(), local.minY()}),
                              localToPixel.apply({local.minX(), local.maxY()}), localToPixel.apply({local.maxX(), local.maxY()})};
    float top = corners[0].y, bottom = corners[0].y;
    for (const Point& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Clamped before the cast, because converting a float beyond the range of int is undefined.
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    // The last row is exclusive: a quad from 2.3 to 5.1 covers rows 2 to 5 and returns {2, 6}. An
    // outer row may hold no pixel centre of the quad; rowSpan then finds it empty.
    return {whole(std::floor(top)), whole(std::ceil(bottom))};
}

void drawQuad(Image& target, const Clip& requested, const AffineTransform& localToPixel, const Rect& local,
              const TextureSpan* texture, Color4B color, BlendMode blend, RowPath path)
{
    // The requested clip may reach beyond the target; the loops write without further checks, so
    // it is cut to the target's size here.
    Clip clip{std::max(0, requested.x0), std::max(0, requested.y0), std::min(target.width, requested.x1),
              std::min(target.height, requested.y1)};
    // With alpha 0 every tint factor is zero, so neither blend would change a pixel.
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || color.a == 0)
        return;
    if (texture && (!texture->image || !texture->image->pixels || texture->image->width <= 0 || texture->image->height <= 0))
        return;
    // The mode becomes a type here, so that each pixel loop is compiled for its blend and does not
    // test it per pixel.
    if (blend == BlendMode::Additive)
        drawWith(target, clip, localToPixel, local, texture, color, BlendAdd{}, path);
    else
        drawWith(target, clip, localToPixel, local, texture, color, BlendOver{}, path);
}

}  // namespace engine::raster
