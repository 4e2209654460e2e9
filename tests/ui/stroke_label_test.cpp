/*
 * Checks outlined labels by reading back the picture that holds the outline, and in one test the
 * finished frame. The outline is a render texture kept as a child behind the text: enabling it
 * draws the picture, changing the text draws a new one, and disabling it removes the child for
 * good. Several tests compare two renderings or measure margins instead of storing reference
 * images, so they hold for whatever shapes the font produces. Tests that change the display scale
 * install a new backend and scale factor before they create any label.
 */
#include "UiFixture.h"
#include "engine/nodes/Layer.h"
#include "engine/pixel_probe.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderTexture.h"
#include "ui/PombiLabelTTF.h"
#include "ui/StrokeLabelTTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using engine::Color3B;
using engine::RefPtr;
using engine::RenderTexture;
using engine::Size;

namespace {

constexpr const char* kFont = "CooperBlackStd.ttf";

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The surface returned by readPixels belongs to the caller, and the wrapper frees it. It can be
// null, so tests check it before reading pixels.
SurfacePtr pixelsOf(RenderTexture* texture)
{
    return SurfacePtr(texture->readPixels(), SDL_FreeSurface);
}

// Expects 32-bit pixels with alpha in the top byte. The pitch is in bytes, so the row is found on
// a byte pointer before the cast; x and y are not checked and must lie inside the surface.
uint32_t pixelAt(SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

int countAlphaAtLeast(SDL_Surface* surface, uint8_t alpha)
{
    int count = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            count += (pixelAt(surface, x, y) >> 24) >= alpha;
    return count;
}

Size textSize(engine::LabelTTF* label)
{
    return label->getTexture()->getContentSize();
}

// The side of an outline's picture: the text's side grown on both ends by the outline's size in
// whole pixels and one pixel more (2 pixels per point).
float outlineSide(float text, float size)
{
    // The growth per side in pixels equals the growth of the whole side in points, because two
    // sides and two pixels per point cancel out. Size 1.5 gives 3 + 1 = 4 pixels at each end, 8 in
    // all, which is 4 points.
    return text + (std::ceil(size * 2) + 1);
}

}  // namespace

using StrokeLabelTest = UiFixture;

TEST_F(StrokeLabelTest, OutlineIsAChildBehindTheTextGrownByItsSizeAndCentredOnTheText)
{
    RefPtr<StrokeLabelTTF> label = StrokeLabelTTF::create("Record", kFont, 18, Color3B(119, 37, 41), 1.5f);
    ASSERT_TRUE(label);
    RenderTexture* outline = label->getStroke();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getTag(), StrokeLabelTTF::kOutlineTag);
    EXPECT_EQ(outline->getZOrder(), -1);
    Size text = textSize(label.get());
    EXPECT_EQ(outline->getTexture()->getContentSize(), Size(outlineSide(text.width, 1.5f), outlineSide(text.height, 1.5f)));
    EXPECT_EQ(outline->getPosition(), engine::Point(text.width / 2, text.height / 2));
    EXPECT_EQ(label->getStrokeColor(), Color3B(119, 37, 41));
    EXPECT_EQ(label->getStrokeSize(), 1.5f);
    // The outline is the label's sole child, so a count of one also rules out stray helper nodes
    // left over from drawing it.
    EXPECT_EQ(label->getChildrenCount(), 1u);
}

TEST_F(StrokeLabelTest, SetStringRedrawsAnExistingOutlineForTheNewTextAndLeavesAPlainLabelPlain)
{
    // A label created without a stroke must not gain one when its text changes.
    RefPtr<StrokeLabelTTF> plain = StrokeLabelTTF::create("Hi", kFont, 18);
    plain->setString("Hello there");
    EXPECT_EQ(plain->getString(), "Hello there");
    EXPECT_EQ(plain->getStroke(), nullptr);
    EXPECT_EQ(plain->getChildrenCount(), 0u);

    RefPtr<StrokeLabelTTF> outlined = StrokeLabelTTF::create("Hi", kFont, 18, Color3B(10, 200, 30), 2);
    // Holding the old outline keeps it alive after its removal, so its parent can be checked and
    // the new picture cannot reuse its address and pass for the same one.
    RefPtr<RenderTexture> before = outlined->getStroke();
    outlined->setString("Hello there");
    RenderTexture* after = outlined->getStroke();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before.get());
    EXPECT_EQ(before->getParent(), nullptr) << "the old outline is gone";
    EXPECT_EQ(outlined->getChildrenCount(), 1u);
    EXPECT_EQ(after->getTexture()->getContentSize().width, outlineSide(textSize(outlined.get()).width, 2));
    EXPECT_EQ(outlined->getStrokeColor(), Color3B(10, 200, 30));
    EXPECT_EQ(outlined->getStrokeSize(), 2);
}

TEST_F(StrokeLabelTest, EnableTwiceKeepsOnlyTheSecondAndDisableOnAPlainLabelDoesNothing)
{
    RefPtr<StrokeLabelTTF> label = StrokeLabelTTF::create("Clear", kFont, 24);
    // Nothing is there to remove yet; the call has to be harmless and leave the label without
    // children.
    label->disableStroke(true);
    EXPECT_EQ(label->getChildrenCount(), 0u);

    label->enableStroke(Color3B::white(), 2, true, false);
    RefPtr<RenderTexture> first = label->getStroke();
    label->enableStroke(Color3B(255, 0, 0), 3, true, false);
    ASSERT_EQ(label->getChildrenCount(), 1u);
    EXPECT_NE(label->getStroke(), first.get());
    EXPECT_EQ(label->getStrokeSize(), 3);

    // Disabling has to forget the outline as well as remove it, otherwise the setString below
    // would draw it again.
    label->disableStroke(false);
    EXPECT_EQ(label->getChildrenCount(), 0u);
    label->setString("Again");
    EXPECT_EQ(label->getStroke(), nullptr) << "a removed outline does not come back with the text";
}

TEST_F(StrokeLabelTest, OutlineIsDrawnInItsColourWhateverTheLabelsLookAndTheLabelIsRestored)
{
    // Every property that could leak into the picture is set to an unusual value, even
    // invisibility, so that drawing has to override them and then put each one back.
    RefPtr<StrokeLabelTTF> label = StrokeLabelTTF::create("Go", kFont, 24);
    label->setColor(Color3B(1, 2, 3));
    label->setOpacity(200);
    label->setVisible(false);
    label->setPosition(40, 50);
    label->setScale(2);
    label->setRotation(30);
    label->enableStroke(Color3B(255, 0, 0), 3, true, false);

    EXPECT_EQ(label->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(label->getOpacity(), 200);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getPosition(), engine::Point(40, 50));
    EXPECT_EQ(label->getScale(), 2);
    EXPECT_EQ(label->getRotation(), 30);
    EXPECT_EQ(label->getBlendMode(), engine::BlendMode::Normal);

    // The picture is the one of a plain twin at the same opacity: the scale and rotation, which
    // the label applies to its children anyway, stay out of it.
    RefPtr<StrokeLabelTTF> twin = StrokeLabelTTF::create("Go", kFont, 24);
    // Opacity is the one property the twin shares, because it does affect the outline. Colour,
    // visibility, position, scale and rotation stay at their defaults, so equal pictures show that
    // none of them had an influence.
    twin->setOpacity(200);
    twin->enableStroke(Color3B(255, 0, 0), 3, true, false);
    SurfacePtr pixels = pixelsOf(label->getStroke());
    SurfacePtr expected = pixelsOf(twin->getStroke());
    ASSERT_TRUE(pixels && expected);
    ASSERT_EQ(pixels->w, expected->w);
    ASSERT_EQ(pixels->h, expected->h);
    int differing = 0;
    for (int y = 0; y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x)
            differing += pixelAt(pixels.get(), x, y) != pixelAt(expected.get(), x, y);
    EXPECT_EQ(differing, 0);

    // Looks for the pixel with the highest alpha, where the outline colour is least affected by
    // soft edges. A fully transparent picture leaves this at 0 and fails the next check.
    uint32_t strongest = 0;
    for (int y = 0; y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x)
            if ((pixelAt(pixels.get(), x, y) >> 24) > (strongest >> 24))
                strongest = pixelAt(pixels.get(), x, y);
    // With the label's opacity at 200, the densest part of the ring should come close to that
    // value. The low 24 bits are the colour, which must be pure red and carry nothing of the
    // label's (1, 2, 3).
    EXPECT_GT(strongest >> 24, 190u);
    EXPECT_EQ(strongest & 0x00FFFFFF, 0xFF0000u) << "outline colour, not the label's";
}

TEST_F(StrokeLabelTest, NoOutlineIsCutAtThePicturesEdgesAtEitherScale)
{
    // Faces draw the last letter's ink right up to the text's edge; the copies moved outwards
    // keep their soft edge inside the picture, with a clear pixel all round.
    struct Case {
        const char* text;
        float fontSize;
        float strokeSize;
    };
    // The cases mix wide last letters, whole and fractional stroke sizes, an outline that is large
    // for its font and one thinner than a pixel.
    const Case cases[] = {{"Widgets", 28, 2}, {"CLEARED", 24, 2.5f}, {"Stroke", 14, 1.5f}, {"Blur", 14, 4}, {"W", 31, 0.3f}};
    for (int scale : {1, 2}) {
        engine::Director* director = engine::Director::shared();
        // Text and outline are rendered in the pixels of the current scale, so both settings must
        // be in place before the label is created.
        director->setBackend(engine::SoftwareBackend::create(320 * scale, 480 * scale));
        director->setContentScaleFactor(static_cast<float>(scale));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(scale) + "x");
            RefPtr<StrokeLabelTTF> label = StrokeLabelTTF::create(c.text, kFont, c.fontSize, Color3B::white(), c.strokeSize);
            SurfacePtr pixels = pixelsOf(label->getStroke());
            ASSERT_TRUE(pixels);
            engine::Size text = label->getTexture()->getContentSizeInPixels();
            // The margin is rounded up in pixels, not points, so it depends on the scale. A size
            // of 2.5 gives 3 + 1 = 4 pixels per side at 1x and 5 + 1 = 6 at 2x; a size of 0.3
            // gives 2 at either scale.
            int grow = static_cast<int>(std::ceil(c.strokeSize * static_cast<float>(scale))) + 1;
            EXPECT_EQ(pixels->w, static_cast<int>(text.width) + 2 * grow);
            EXPECT_EQ(pixels->h, static_cast<int>(text.height) + 2 * grow);
            // Collects the highest alpha found along the four border lines. Up to 8 of 255 is
            // tolerated as a faint remainder; ink cut off at the edge would give far more.
            int edge = 0;
            for (int x = 0; x < pixels->w; ++x)
                edge = std::max<int>({edge, static_cast<int>(pixelAt(pixels.get(), x, 0) >> 24),
                                      static_cast<int>(pixelAt(pixels.get(), x, pixels->h - 1) >> 24)});
            for (int y = 0; y < pixels->h; ++y)
                edge = std::max<int>({edge, static_cast<int>(pixelAt(pixels.get(), 0, y) >> 24),
                                      static_cast<int>(pixelAt(pixels.get(), pixels->w - 1, y) >> 24)});
            EXPECT_LE(edge, 8);
        }
    }
}

TEST_F(StrokeLabelTest, TheOutlineStaysCentredOnTheTextWhateverShadowIsEnabledBeforeOrAfterIt)
{
    // A blue text with a red outline on white: the ring reaches as far past the ink on the left as
    // on the right, and above as below, however a shadow later grew or moved the label's texture.
    namespace probe = pixel_probe;
    struct Case {
        Size offset;
        float blur;
        bool shadowFirst;
    };
    // Offsets point in different directions, and one case puts the shadow before the outline. The
    // last case has no offset and so enables no shadow at all, which makes it the baseline.
    const Case cases[] = {{Size(2, -2), 1, false}, {Size(-3, 3), 0.5f, false}, {Size(0, -4), 2, false},
                          {Size(2, -2), 1, true}, {Size(0, 0), 0, false}};
    for (int scale : {1, 2}) {
        engine::Director* director = engine::Director::shared();
        director->setBackend(engine::SoftwareBackend::create(320 * scale, 480 * scale));
        director->setContentScaleFactor(static_cast<float>(scale));
        for (const Case& c : cases) {
            SCOPED_TRACE("shadow (" + std::to_string(c.offset.width) + ", " + std::to_string(c.offset.height) +
                         ") blur " + std::to_string(c.blur) + (c.shadowFirst ? " first" : " after") + " at " +
                         std::to_string(scale) + "x");
            engine::Scene* scene = engine::Scene::create();
            // An opaque white ground gives the colour tests below a known background.
            scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
            RefPtr<StrokeLabelTTF> label = StrokeLabelTTF::create("Credits", kFont, 24);
            label->setColor(Color3B(0, 0, 255));
            bool shadow = c.offset.width != 0 || c.offset.height != 0;
            if (shadow && c.shadowFirst)
                label->enableShadow(c.offset, 0.3f, c.blur);
            // The shadow is enabled on one side of this call or the other, never both, so each
            // case exercises a single order.
            label->enableStroke(Color3B(255, 0, 0), 3, true, false);
            if (shadow && !c.shadowFirst)
                label->enableShadow(c.offset, 0.3f, c.blur);
            label->setPosition(160, 240);
            scene->addChild(label.get());
            director->runWithScene(scene);
            step();
            probe::SurfacePtr frame = probe::frame();
            SDL_Rect all{0, 0, frame->w, frame->h};
            // The thresholds accept strong blue for the ink and clear red for the ring. White
            // fails both because its green channel is high, and pixels that mix the colours at
            // soft edges mostly drop out.
            probe::Bounds text = probe::find(frame.get(), all, [](probe::Argb p) { return p.b > 200 && p.r < 60 && p.g < 60; });
            probe::Bounds ring = probe::find(frame.get(), all, [](probe::Argb p) { return p.r > 120 && p.g < 60 && p.b < 60; });
            // The bounds of an empty result mean nothing, so the margins are compared only once
            // both colours have been found.
            ASSERT_FALSE(text.empty());
            ASSERT_FALSE(ring.empty());
            // Compares the ring's margin on opposite sides of the ink. One pixel of difference is
            // allowed for rounding; an outline left behind by a shifted texture would widen one
            // margin and narrow the other.
            EXPECT_NEAR(text.x0 - ring.x0, ring.x1 - text.x1, 1);
            EXPECT_NEAR(text.y0 - ring.y0, ring.y1 - text.y1, 1);
            EXPECT_EQ(label->getChildrenCount(), 1u) << "one outline";
        }
    }
}

TEST_F(StrokeLabelTest, AdditiveCopiesPileUpFasterThanNormalOnes)
{
    // At a low opacity the 24 copies cover the ring much more densely when they add light.
    RefPtr<engine::LabelTTF> label = engine::LabelTTF::create("Menu", kFont, 14);
    // Both pictures come from the same label with equal size, colour and opacity, so the blend
    // mode is the one difference. Where copies overlap fully at 80 of 255, four added ones pass
    // 250, since 4 x 80 = 320 is capped at 255. Normal blending needs eleven, as 1 - 0.686^11 is
    // about 0.984.
    RefPtr<RenderTexture> added = StrokeLabelTTF::renderOutline(label.get(), 4, Color3B::white(), 80, true);
    RefPtr<RenderTexture> blended = StrokeLabelTTF::renderOutline(label.get(), 4, Color3B::white(), 80, false);
    // The label is drawn with a changed blend mode for the additive picture and has to get its own
    // back afterwards.
    EXPECT_EQ(label->getBlendMode(), engine::BlendMode::Normal);
    SurfacePtr a = pixelsOf(added.get());
    SurfacePtr b = pixelsOf(blended.get());
    int addedOpaque = countAlphaAtLeast(a.get(), 250);
    int blendedOpaque = countAlphaAtLeast(b.get(), 250);
    // Asks for a clear lead, not just a larger number: with 100 dense pixels in the blended
    // picture, the added one needs more than 200.
    EXPECT_GT(addedOpaque, blendedOpaque * 3 / 2 + 50) << addedOpaque << " vs " << blendedOpaque;
}

TEST_F(StrokeLabelTest, ASizeThatIsNegativeOrNotANumberDrawsNoOutline)
{
    // Infinity is refused along with the other two, since no picture could be sized for it. The
    // label itself is still created and simply has no outline.
    for (float size : {-1.0f, NAN, INFINITY}) {
        RefPtr<StrokeLabelTTF> label = StrokeLabelTTF::create("Bad", kFont, 14, Color3B::white(), size);
        EXPECT_EQ(label->getStroke(), nullptr) << size;
    }
    EXPECT_TRUE(logged("StrokeLabelTTF: no outline of size"));
}

TEST_F(StrokeLabelTest, PombiLabelCarriesItsFixedSoftShadowInEveryForm)
{
    RefPtr<PombiLabelTTF> free = PombiLabelTTF::create("Puzzle 12", "DroidSans-Bold.ttf", 10);
    RefPtr<PombiLabelTTF> boxed =
        PombiLabelTTF::create("Puzzle 12", "DroidSans-Bold.ttf", 10, Size(200, 60), engine::TextAlignment::Left);
    // Both ways of creating the label, free and boxed, must end with the same shadow. The
    // fractions are exact in binary, so they can be compared without a tolerance.
    for (PombiLabelTTF* label : {free.get(), boxed.get()}) {
        EXPECT_TRUE(label->isShadowEnabled());
        EXPECT_EQ(label->getShadowOffset(), Size(0.5f, -0.5f));
        EXPECT_EQ(label->getShadowOpacity(), 0.25f);
        EXPECT_EQ(label->getShadowBlur(), 0.25f);
        EXPECT_EQ(label->getVerticalAlignment(), engine::VerticalTextAlignment::Top);
    }
    // The shadow must not enlarge a boxed label: its content size remains the box that was asked
    // for.
    EXPECT_EQ(boxed->getContentSize(), Size(200, 60));
    EXPECT_EQ(boxed->getHorizontalAlignment(), engine::TextAlignment::Left);
}
