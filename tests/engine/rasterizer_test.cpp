/*
 * Checks the software rasterizer by drawing quads into small in-memory pictures and inspecting the
 * resulting 32-bit pixels. The first tests compare against colours and pixel counts worked out by
 * hand: coverage, blending, texture sampling, clipping and quads without area. The later ones run
 * the same drawing twice, by two paths that must agree bit for bit, over repeatable pseudo-random
 * pixels. In those, both targets must start out identical, or the comparison would say nothing
 * about the drawing.
 */
#include "engine/render/PixelRows.h"
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;
using namespace engine::raster;

namespace {

// A target that owns its pixels. image points into the vector, so pixels must stay declared before
// image for data() to be valid in the constructor, and a copied Canvas would still draw into the
// pixels of its source.
struct Canvas {
    std::vector<uint32_t> pixels;
    Image image;
    Canvas(int w, int h, uint32_t fill) : pixels(static_cast<size_t>(w) * h, fill), image{pixels.data(), w, h, w} {}
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * image.pitch + x]; }
    Clip all() const { return Clip{0, 0, image.width, image.height}; }
};

// Local points map to pixels one to one, y down, origin at the bottom-left of a 16x16 target.
const AffineTransform kFlip{1, 0, 0, -1, 0, 16};

}  // namespace

TEST(RasterizerTest, FillsExactlyThePixelsWhoseCentresLieInside)
{
    Canvas canvas(16, 16, 0xFF000000);
    // The rectangle spans x 2 to 6 and y 2 to 5. Flipped by 16 - y, that is columns 2 to 5 and
    // rows 11 to 13, so 4 * 3 = 12 pixels; (6, 11) and (2, 10) lie just outside.
    drawQuad(canvas.image, canvas.all(), kFlip, Rect(2, 2, 4, 3), nullptr, Color4B(255, 0, 0, 255), BlendMode::Normal);
    int filled = 0;
    for (uint32_t p : canvas.pixels)
        filled += p == 0xFFFF0000;
    EXPECT_EQ(filled, 12);
    EXPECT_EQ(canvas.at(2, 13), 0xFFFF0000u) << "bottom-left pixel of the rectangle";
    EXPECT_EQ(canvas.at(5, 11), 0xFFFF0000u) << "top-right pixel";
    EXPECT_EQ(canvas.at(6, 11), 0xFF000000u);
    EXPECT_EQ(canvas.at(2, 10), 0xFF000000u);
}

TEST(RasterizerTest, OpacityAndAdditiveBlending)
{
    // Worked for the second case: white at alpha 128 gives 128, and the grey keeps 128 * 127 /
    // 255, about 64, so each channel ends near 192, or 0xC0. In the additive case blue saturates
    // at 0xFF while red and green stay 0x80.
    struct Case {
        Color4B color;
        BlendMode blend;
        uint32_t expected;
    } cases[] = {
        {{255, 255, 255, 255}, BlendMode::Normal, 0xFFFFFFFF},
        {{255, 255, 255, 128}, BlendMode::Normal, 0xFFC0C0C0},  // half white over grey 0x80
        {{0, 0, 255, 255}, BlendMode::Additive, 0xFF8080FF},
        {{255, 0, 0, 0}, BlendMode::Normal, 0xFF808080},        // fully transparent draws nothing
    };
    for (const Case& c : cases) {
        Canvas canvas(16, 16, 0xFF808080);
        drawQuad(canvas.image, canvas.all(), kFlip, Rect(0, 0, 16, 16), nullptr, c.color, c.blend);
        uint32_t got = canvas.at(8, 8);
        // Compared channel by channel, since a rounding difference of one is allowed in each and
        // could not be expressed on the packed value.
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF), 1)
                << std::hex << got << " vs " << c.expected;
    }
}

TEST(RasterizerTest, TexturesCopyOneToOneAndNeverReadANeighbouringFrame)
{
    // A 4x2 sheet: the left 2x2 frame green, the right 2x2 frame red.
    std::vector<uint32_t> sheet = {0xFF00FF00, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000,
                                   0xFF00FF00, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000};
    Image source{sheet.data(), 4, 2, 4};
    // The span runs from u 0 to 2 and from v 2 to 0. The v edges are reversed because local y
    // points up while the rows of the sheet run down.
    TextureSpan left{&source, 0, 2, 2, 0, true};
    Canvas exact(16, 16, 0xFF000000);
    drawQuad(exact.image, exact.all(), kFlip, Rect(4, 4, 2, 2), &left, Color4B(255, 255, 255, 255), BlendMode::Normal);
    EXPECT_EQ(exact.at(4, 10), 0xFF00FF00u);
    EXPECT_EQ(exact.at(5, 11), 0xFF00FF00u);

    // Enlarged and turned: bilinear sampling stays inside the green frame.
    Canvas turned(16, 16, 0xFF000000);
    // The rightmost factor acts first: the 2x2 quad is centred on the origin, enlarged to 12x12,
    // turned by 30 degrees and moved to the middle of the target. It covers roughly 144 pixels,
    // which leaves room for edges in the bound of 100 below.
    AffineTransform t = AffineTransform::translation(8, 8) * AffineTransform::rotationClockwise(30) *
                        AffineTransform::scaling(6, 6) * AffineTransform::translation(-1, -1);
    drawQuad(turned.image, turned.all(), kFlip * t, Rect(0, 0, 2, 2), &left, Color4B(255, 255, 255, 255), BlendMode::Normal);
    int green = 0;
    for (uint32_t p : turned.pixels) {
        // The background has no red either, so a red bit here can come only from the neighbouring
        // frame, mixed in by sampling past u = 2.
        EXPECT_EQ(p & 0x00FF0000, 0u) << "red bled in";
        green += p == 0xFF00FF00;
    }
    EXPECT_GT(green, 100);
}

TEST(RasterizerTest, ClipsToTheClipAndTheTarget)
{
    Canvas canvas(16, 16, 0);
    // Clip holds edges, not a size, and the far ones are exclusive: 4 to 8 both ways leaves 4 * 4
    // = 16 pixels of a quad that covers the whole target.
    drawQuad(canvas.image, Clip{4, 4, 8, 8}, kFlip, Rect(-100, -100, 300, 300), nullptr, Color4B(255, 255, 255, 255),
             BlendMode::Normal);
    int filled = 0;
    for (uint32_t p : canvas.pixels)
        filled += p != 0;
    EXPECT_EQ(filled, 16);
    // This clip reaches beyond the picture on all sides, so the drawing must also be limited to
    // the 16x16 target to stay within its memory.
    drawQuad(canvas.image, Clip{-50, -50, 500, 500}, kFlip, Rect(-100, -100, 300, 300), nullptr, Color4B(255, 255, 255, 255),
             BlendMode::Normal);
    EXPECT_EQ(canvas.at(15, 15), 0xFFFFFFFFu);
}

TEST(RasterizerTest, DegenerateQuadsDrawNothing)
{
    Canvas canvas(16, 16, 0);
    // Both y factors are zero, so each point lands on y = 8 and the quad collapses to a line; such
    // a transform has no inverse. The second quad has no width instead.
    AffineTransform flat{1, 0, 0, 0, 0, 8};
    drawQuad(canvas.image, canvas.all(), flat, Rect(0, 0, 16, 16), nullptr, Color4B(255, 255, 255, 255), BlendMode::Normal);
    drawQuad(canvas.image, canvas.all(), kFlip, Rect(0, 0, 0, 16), nullptr, Color4B(255, 255, 255, 255), BlendMode::Normal);
    for (uint32_t p : canvas.pixels)
        EXPECT_EQ(p, 0u);
}

namespace {

// Premultiplied pixels of every kind a row meets: clear, opaque, partly covered, and more colour
// than coverage (light drawn additively into a clear picture).
std::vector<uint32_t> mixedPixels(int count, uint32_t seed)
{
    const uint32_t kinds[] = {0x00000000, 0xFF3366CC, 0x80402010, 0x01010101, 0x7F7F7F7F, 0x20FF80FF, 0xFFFFFFFF, 0xC0102030};
    std::vector<uint32_t> pixels(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A linear congruential step; unsigned overflow wraps, so one seed gives the same pixels
        // on each run. Top bits 0 to 5 of 16 pick a scattered kind, otherwise pixels 0 to 3 are
        // clear, 4 to 7 opaque, and so on.
        seed = seed * 1664525u + 1013904223u;
        // Runs of one kind now and then, so that whole groups of four are opaque or clear.
        pixels[static_cast<size_t>(i)] = (seed >> 28) < 6 ? kinds[(seed >> 24) % 8] : kinds[(i / 4) % 2 ? 1 : 0];
    }
    return pixels;
}

}  // namespace

TEST(RasterizerTest, RowsBlendFourAtATimeExactlyAsOneAtATime)
{
    const Color4B tints[] = {{255, 255, 255, 255}, {255, 255, 255, 140}, {200, 90, 30, 255}, {10, 250, 128, 77}};
    for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
        for (const Color4B& color : tints) {
            Tint tint(color);
            // The counts cover an empty row, rows shorter than a group of four, exact groups, and
            // groups with a remainder, such as 37 = 9 * 4 + 1.
            for (int count : {0, 1, 3, 4, 5, 8, 13, 37}) {
                // The offset moves the start of the destination but not of the texels, so the two
                // differ in alignment. Whole vectors are compared, which also covers the pixels
                // before the offset.
                for (int offset : {0, 1, 3}) {
                    std::vector<uint32_t> texels = mixedPixels(count + offset, 7u + static_cast<uint32_t>(count));
                    std::vector<uint32_t> vector = mixedPixels(count + offset, 99u + static_cast<uint32_t>(offset));
                    std::vector<uint32_t> plain = vector;
                    blendRow(vector.data() + offset, texels.data(), count, tint, blend, RowPath::Vector);
                    blendRow(plain.data() + offset, texels.data(), count, tint, blend, RowPath::Plain);
                    ASSERT_EQ(vector, plain) << "texels, " << count << " at " << offset << ", blend "
                                             << static_cast<int>(blend) << ", alpha " << int(color.a);

                    // With count and offset both 0 there are no texels, and back() on an empty
                    // vector is undefined, so a fixed colour stands in.
                    uint32_t fill = tint.apply(texels.empty() ? 0x80402010 : texels.back());
                    vector = mixedPixels(count + offset, 5u);
                    plain = vector;
                    fillRow(vector.data() + offset, count, fill, blend, RowPath::Vector);
                    fillRow(plain.data() + offset, count, fill, blend, RowPath::Plain);
                    ASSERT_EQ(vector, plain) << "fill " << std::hex << fill << std::dec << ", " << count;
                }
            }
        }
    }
}

TEST(RasterizerTest, OneToOneCopiesMatchTheSampledPathAtEveryOffset)
{
    // The one-to-one copy (whole groups of four, the quad's edge columns repeated where rounding
    // reaches past them) against nearest sampling one pixel at a time, which a scale a hair off one
    // selects: both must read the same texels and blend them the same way.
    std::vector<uint32_t> sheet = mixedPixels(24 * 6, 3u);
    Image source{sheet.data(), 24, 6, 24};
    struct Case {
        float x, y;
        Clip clip;
        Color4B color;
        BlendMode blend;
    } cases[] = {
        {0.0f, 0.0f, {0, 0, 40, 16}, {255, 255, 255, 255}, BlendMode::Normal},
        {3.25f, 2.0f, {0, 0, 40, 16}, {255, 255, 255, 255}, BlendMode::Normal},
        {5.75f, 1.4f, {0, 0, 40, 16}, {255, 255, 255, 120}, BlendMode::Normal},
        {-7.3f, 0.0f, {0, 0, 40, 16}, {90, 200, 255, 255}, BlendMode::Normal},
        {2.4f, 0.0f, {6, 3, 17, 16}, {255, 255, 255, 255}, BlendMode::Additive},
        {30.6f, 4.0f, {0, 0, 40, 16}, {40, 40, 255, 200}, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        TextureSpan crisp{&source, 2, 5, 20, 1, false};
        Canvas copied(40, 16, 0xFF204060), sampled(40, 16, 0xFF204060);
        AffineTransform place{1, 0, 0, -1, c.x, 16 - c.y};
        // Over 18 points this scale shifts a position by at most 18 * 0.0002 = 0.0036 pixel. The
        // fractions in the cases keep pixel centres further than that from texel borders, so both
        // draws should pick the same texels.
        AffineTransform nearlyOne = place * AffineTransform::scaling(1.0002f, 1.0002f);
        drawQuad(copied.image, c.clip, place, Rect(0, 0, 18, 4), &crisp, c.color, c.blend);
        drawQuad(sampled.image, c.clip, nearlyOne, Rect(0, 0, 18, 4), &crisp, c.color, c.blend);
        EXPECT_EQ(copied.pixels, sampled.pixels) << "at " << c.x << ", " << c.y;
    }
}

TEST(RasterizerTest, TurnedAndScaledQuadsSampleFourAtATimeExactlyAsOneAtATime)
{
    // A 20x12 sheet of every kind of pixel, its frame (3, 2)-(17, 11) drawn turned, scaled, tinted,
    // at sub-pixel places and partly off the target; four samples at a time against one at a time.
    std::vector<uint32_t> sheet = mixedPixels(20 * 12, 11u);
    Image source{sheet.data(), 20, 12, 20};
    struct Case {
        float x, y, degrees, scale;
        Color4B color;
        BlendMode blend;
        Clip clip;
    } cases[] = {
        {20.0f, 16.0f, 7.0f, 1.4f, {255, 255, 255, 255}, BlendMode::Normal, {0, 0, 40, 32}},
        {20.37f, 15.81f, 30.0f, 2.3f, {200, 90, 30, 255}, BlendMode::Normal, {0, 0, 40, 32}},
        {19.5f, 16.5f, 45.0f, 0.6f, {255, 255, 255, 140}, BlendMode::Normal, {0, 0, 40, 32}},
        {-3.2f, 4.6f, 103.0f, 2.0f, {10, 250, 128, 77}, BlendMode::Normal, {0, 0, 40, 32}},
        {38.9f, 30.1f, 200.0f, 1.7f, {255, 255, 255, 255}, BlendMode::Additive, {0, 0, 40, 32}},
        {21.1f, 14.2f, 0.0f, 1.9f, {90, 200, 255, 180}, BlendMode::Additive, {0, 0, 40, 32}},
        {20.0f, 16.0f, 333.0f, 2.6f, {255, 255, 255, 255}, BlendMode::Normal, {7, 5, 29, 23}},
    };
    for (const Case& c : cases) {
        for (bool smooth : {true, false}) {
            // The frame is 14 by 9 texels, the size of the quad drawn below, and the shift by -7,
            // -4.5 puts its centre on the origin so that it turns about its middle.
            TextureSpan frame{&source, 3, 11, 17, 2, smooth};
            AffineTransform t = AffineTransform::translation(c.x, c.y) * AffineTransform::rotationClockwise(c.degrees) *
                                AffineTransform::scaling(c.scale, c.scale) * AffineTransform::translation(-7, -4.5f);
            const AffineTransform toPixel = AffineTransform{1, 0, 0, -1, 0, 32} * t;
            const std::vector<uint32_t> before = mixedPixels(40 * 32, 23u);
            Canvas four(40, 32, 0), one(40, 32, 0);
            std::copy(before.begin(), before.end(), four.pixels.begin());
            std::copy(before.begin(), before.end(), one.pixels.begin());
            drawQuad(four.image, c.clip, toPixel, Rect(0, 0, 14, 9), &frame, c.color, c.blend, RowPath::Vector);
            drawQuad(one.image, c.clip, toPixel, Rect(0, 0, 14, 9), &frame, c.color, c.blend, RowPath::Plain);
            // Without this, two draws that both did nothing would pass the comparison below.
            EXPECT_NE(four.pixels, before) << "nothing drawn at " << c.x << ", " << c.y;
            EXPECT_EQ(four.pixels, one.pixels) << "at " << c.x << ", " << c.y << ", " << c.degrees << " degrees, smooth "
                                               << smooth;
        }
    }
}
