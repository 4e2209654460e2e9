/*
 * Checks how text becomes a label, from line breaking and blurring on plain data to pixels read
 * back from drawn frames. The layout and blur tests run without the engine; the label tests use a
 * fixture that points the file lookup at the built fonts and runs an empty scene. To look at
 * pixels, a test places a label by its bottom-left corner, steps, reads the frame and searches the
 * matching pixel box. Many sizes are compared between two labels, so they do not hang on the exact
 * metrics of a face.
 */
#include "engine/label/AlphaBlur.h"
#include "engine/label/FontCatalog.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextLayout.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
namespace probe = pixel_probe;

namespace {

constexpr const char* kSmallPrint = "DroidSans-Bold.ttf";
constexpr const char* kCaption = "CooperBlackStd.ttf";

// Monospaced stand-in for a face: ten pixels per character (code point).
int tenPerCharacter(std::string_view text)
{
    int characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "あ" takes three bytes and measures 10 pixels.
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return characters * 10;
}

// Judges by the red channel alone, so faint edge pixels of 128 or less do not count. This suits
// untinted text; the tests with colours bring their own predicates.
bool isInk(probe::Argb p)
{
    return p.r > 128;
}

}  // namespace

struct WrapCase {
    const char* name;
    const char* text;
    // In pixels; zero means no box, and then only newlines break the text.
    int width;
    std::vector<std::string> lines;
};

class TextLayoutTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutTest, BreaksLinesWhereTheyNoLongerFit)
{
    const WrapCase& c = GetParam();
    // Measuring is passed in as a function, so the expected breaks follow from character counts
    // and not from a font.
    EXPECT_EQ(layOutLines(c.text, c.width, tenPerCharacter), c.lines);
}

// A line may fill its box exactly: "aaa bbb" is 7 characters, 70 pixels, and fits in 70. Spaces at
// a break vanish, but those that open a paragraph stay. Ten letters in a box of 40 split into 4, 4
// and 2. In "あいう。" three characters would fit in 30, yet "う" moves down with the full stop,
// because that mark must not open a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(
        WrapCase{"NoBoxKeepsLines", "one two three\nfour", 0, {"one two three", "four"}},
        WrapCase{"TrailingNewlineEndsWithAnEmptyLine", "a\n", 0, {"a", ""}},
        WrapCase{"WrapsAtSpaces", "aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
        WrapCase{"DropsTheSpacesOfABreak", "aaa   bbb", 40, {"aaa", "bbb"}},
        WrapCase{"KeepsSpacesThatOpenAParagraph", "  aa", 100, {"  aa"}},
        WrapCase{"BreaksAWordWiderThanTheBox", "aaaaaaaaaa", 40, {"aaaa", "aaaa", "aa"}},
        WrapCase{"NewlinesStillBreakInsideABox", "aa\nbb cc", 50, {"aa", "bb cc"}},
        WrapCase{"JapaneseBreaksBetweenCharacters", "あいうえお", 30, {"あいう", "えお"}},
        WrapCase{"ClosingMarksStayWithTheirCharacter", "あいう。", 30, {"あい", "う。"}},
        WrapCase{"LatinWordNextToJapaneseMayBreak", "abあい", 30, {"abあ", "い"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(AlphaBlurTest, SpreadsAPointEvenlyAsFarAsItsReachAndKeepsItsWeight)
{
    for (float radius : {0.5f, 1.0f, 1.5f}) {
        // The point has ten pixels on each side. The reach plus one has to stay within them, or
        // the lookup beyond the reach would leave its row.
        const int size = 21, middle = 10;
        std::vector<float> alpha(size * size, 0.0f);
        alpha[middle * size + middle] = 1;
        blurAlpha(alpha, size, size, radius);
        auto at = [&](int dx, int dy) { return alpha[(middle + dy) * size + middle + dx]; };
        float total = 0;
        for (float a : alpha)
            total += a;
        // The reach is checked from both sides: at that distance some alpha must still arrive, and
        // one pixel further practically none.
        int reach = blurReach(radius);
        EXPECT_NEAR(total, 1.0f, 1e-4f) << radius;
        EXPECT_GT(at(reach, 0), 0) << radius;
        EXPECT_LT(at(reach + 1, 0), 1e-6f) << radius;
        // Mirrored offsets and offsets with x and y swapped must get the same weight, so neither
        // axis is favoured.
        EXPECT_FLOAT_EQ(at(-2, 1), at(2, -1)) << radius;
        EXPECT_FLOAT_EQ(at(1, 2), at(2, 1)) << radius;
        EXPECT_GT(at(0, 0), at(1, 0)) << radius;
    }
}

// Labels drawn with the fonts the build copied into the resources.
class LabelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Font files are looked up through these settings, so they are in place before a test
        // creates its first label.
        FileUtils::shared().setResourceRoot(TARNIX_BINARY_DIR "/assets");
        FileUtils::shared().setSearchPaths({});
        scene = Scene::create();
        Director::shared()->runWithScene(scene);
    }

    // Frame pixels of a label's box when its bottom-left corner sits at a design point.
    static SDL_Rect boxInFrame(Point origin, Size size)
    {
        // The frame has two pixels a point and counts rows downwards from the top, while design
        // points count upwards, hence the subtraction from 960. A box of 140 by 80 at (20, 200)
        // becomes x 40, y 960 - 280 * 2 = 400, width 280 and height 160.
        return SDL_Rect{static_cast<int>(origin.x * 2), static_cast<int>(960 - (origin.y + size.height) * 2),
                        static_cast<int>(size.width * 2), static_cast<int>(size.height * 2)};
    }

    LabelTTF* place(LabelTTF* label, Point bottomLeft)
    {
        // With the anchor in the corner, the position is the bottom-left of the label, the same
        // point boxInFrame takes as its origin.
        label->setAnchorPoint({0, 0});
        label->setPosition(bottomLeft);
        scene->addChild(label);
        return label;
    }

    Scene* scene = nullptr;
};

TEST_F(LabelTest, TheTextureGrowsWithTheTextAndKeepsItsPointSizeAtEveryScale)
{
    LabelTTF* shortText = LabelTTF::create("Moves", kCaption, 18);
    LabelTTF* longText = LabelTTF::create("Moves Moves", kCaption, 18);
    ASSERT_NE(shortText->getTexture(), nullptr);
    // The longer text holds the word twice and a space, so a factor of 1.8 leaves some slack.
    EXPECT_GT(longText->getContentSize().width, shortText->getContentSize().width * 1.8f);
    EXPECT_FLOAT_EQ(longText->getContentSize().height, shortText->getContentSize().height);
    EXPECT_EQ(shortText->getContentSize(), shortText->getTexture()->getContentSize());

    // The factor is 1 only while the next label is created. Its texture is expected to keep that
    // density after the factor returns to 2, which is what makes the pixel widths comparable.
    Director::shared()->setContentScaleFactor(1.0f);
    LabelTTF* single = LabelTTF::create("Moves", kCaption, 18);
    Director::shared()->setContentScaleFactor(2.0f);
    EXPECT_NEAR(shortText->getTexture()->pixelsWide(), 2 * single->getTexture()->pixelsWide(), 3)
        << "drawn at twice the pixels";
    EXPECT_NEAR(shortText->getContentSize().width, single->getContentSize().width, 1.5f) << "in the same points";
    EXPECT_NEAR(shortText->getContentSize().height, single->getContentSize().height, 1.5f);
}

TEST_F(LabelTest, NewlinesStackLinesAndTheTextureFitsTheWidestLine)
{
    LabelTTF* one = LabelTTF::create("Relax", kSmallPrint, 12);
    LabelTTF* two = LabelTTF::create("Relax\nChallenge mode", kSmallPrint, 12);
    LabelTTF* wide = LabelTTF::create("Challenge mode", kSmallPrint, 12);
    EXPECT_GT(two->getContentSize().height, one->getContentSize().height * 1.7f);
    // The second line is the wider one, so a texture sized by its first line would fail here.
    EXPECT_FLOAT_EQ(two->getContentSize().width, wide->getContentSize().width);
}

struct AlignCase {
    TextAlignment horizontal;
    VerticalTextAlignment vertical;
};

// Joins the label fixture with a parameter, so the nine pairs of alignments run on the same setup.
class LabelAlignmentTest : public LabelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignmentTest, InkSitsWhereTheAlignmentPutsItInTheBox)
{
    AlignCase c = GetParam();
    Size box(140, 80);
    LabelTTF* label = LabelTTF::create("Hint", kSmallPrint, 16, box, c.horizontal, c.vertical);
    EXPECT_EQ(label->getContentSize(), box) << "a boxed label measures its box";
    place(label, {20, 200});
    step();
    auto frame = probe::frame();
    SDL_Rect area = boxInFrame({20, 200}, box);
    probe::Bounds ink = probe::find(frame.get(), area, isInk);
    // Without ink the gaps below would mean nothing, so the test stops here.
    ASSERT_FALSE(ink.empty());
    // The gaps between the ink and the edges of the box, in frame pixels. The box is 280 by 160
    // pixels there, so a left gap under 8 together with a right gap over 100 can only be text set
    // to the left.
    int left = ink.x0 - area.x, right = area.x + area.w - ink.x1;
    int top = ink.y0 - area.y, bottom = area.y + area.h - ink.y1;
    switch (c.horizontal) {
    case TextAlignment::Left: EXPECT_LT(left, 8); EXPECT_GT(right, 100); break;
    case TextAlignment::Center: EXPECT_NEAR(left, right, 6); break;
    case TextAlignment::Right: EXPECT_LT(right, 8); EXPECT_GT(left, 100); break;
    }
    // These limits are looser than the horizontal ones, since a line keeps room above and below
    // its letters. "Hint" has nothing below the baseline, so at the bottom the empty descent adds
    // to the gap.
    switch (c.vertical) {
    case VerticalTextAlignment::Top: EXPECT_LT(top, 20); EXPECT_GT(bottom, 90); break;
    case VerticalTextAlignment::Center: EXPECT_NEAR(top, bottom, 16); break;
    case VerticalTextAlignment::Bottom: EXPECT_LT(bottom, 24); EXPECT_GT(top, 90); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryAlignment, LabelAlignmentTest,
    ::testing::Values(AlignCase{TextAlignment::Left, VerticalTextAlignment::Top},
                      AlignCase{TextAlignment::Center, VerticalTextAlignment::Top},
                      AlignCase{TextAlignment::Right, VerticalTextAlignment::Top},
                      AlignCase{TextAlignment::Left, VerticalTextAlignment::Center},
                      AlignCase{TextAlignment::Center, VerticalTextAlignment::Center},
                      AlignCase{TextAlignment::Right, VerticalTextAlignment::Center},
                      AlignCase{TextAlignment::Left, VerticalTextAlignment::Bottom},
                      AlignCase{TextAlignment::Center, VerticalTextAlignment::Bottom},
                      AlignCase{TextAlignment::Right, VerticalTextAlignment::Bottom}));

TEST_F(LabelTest, LongTextWrapsInsideTheBoxWidth)
{
    Size box(120, 100);
    const char* text = "Touch and slide the blocks with your finger.";
    LabelTTF* boxed = place(LabelTTF::create(text, kSmallPrint, 10, box, TextAlignment::Left), {20, 200});
    LabelTTF* line = LabelTTF::create(text, kSmallPrint, 10);
    ASSERT_GT(line->getContentSize().width, box.width) << "the text is wider than the box on one line";
    float lineHeight = line->getContentSize().height;
    step();
    auto frame = probe::frame();
    // The box and a margin around it: nothing may spill out to the right.
    SDL_Rect around = boxInFrame({10, 190}, Size(box.width + 60, box.height + 20));
    // The searched area starts 10 points left of the box and ends 50 points past its right edge,
    // so a line that did not wrap would leave ink beyond the box.
    probe::Bounds ink = probe::find(frame.get(), around, isInk);
    SDL_Rect area = boxInFrame({20, 200}, box);
    EXPECT_LE(ink.x1, area.x + area.w);
    // The factor 2 turns the line height from points into frame pixels. Ink taller than 1.3 lines
    // cannot come from a single line.
    EXPECT_GT(ink.y1 - ink.y0, 1.3f * lineHeight * 2) << "more than one line";
    EXPECT_EQ(boxed->getContentSize(), box);
}

TEST_F(LabelTest, AShadowDrawsSoftDarkPixelsBeyondTheGlyphsAndGoesAway)
{
    // A white ground is needed for the dark shadow to show; it also gives the colour tests below a
    // known mix.
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    LabelTTF* label = place(LabelTTF::create("Solved", kCaption, 24), {40, 200});
    label->setColor(Color3B(255, 0, 0));
    Size plain = label->getContentSize();
    // The offset has y pointing up, so (3, -3) moves the shadow right and down. Frame rows grow
    // downwards, which is why both x1 and y1 of the shadow must lie beyond those of the text.
    label->enableShadow(Size(3, -3), 0.8f, 1.0f);
    EXPECT_GT(label->getContentSize().width, plain.width) << "the texture grows to hold the shadow";
    step();
    auto frame = probe::frame();
    SDL_Rect area = boxInFrame({30, 180}, Size(plain.width + 30, plain.height + 30));
    auto isText = [](probe::Argb p) { return p.r > 200 && p.g < 80; };
    // Soft edges of red text over white keep more red than green, so equal channels rule out the
    // text, and the limit of 230 rules out the white ground. What is left is the shadow.
    auto isShadow = [](probe::Argb p) { return p.r == p.g && p.g == p.b && p.r < 230; };
    probe::Bounds text = probe::find(frame.get(), area, isText);
    probe::Bounds shadow = probe::find(frame.get(), area, isShadow);
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(shadow.empty()) << "the shadow stays black under a tint";
    EXPECT_GT(shadow.x1, text.x1 + 3) << "to the right of the glyphs";
    EXPECT_GT(shadow.y1, text.y1 + 3) << "below the glyphs";
    // Marks which of the 256 grey values occur in the shadow, however often each is found. A
    // hard-edged shadow would be mostly one value.
    std::vector<bool> levels(256);
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (probe::Argb p = probe::at(frame.get(), x, y); isShadow(p))
                levels[p.r] = true;
    EXPECT_GT(std::count(levels.begin(), levels.end(), true), 20) << "a blurred shadow fades in many steps";

    label->disableShadow();
    EXPECT_EQ(label->getContentSize(), plain);
    step();
    frame = probe::frame();
    EXPECT_TRUE(probe::find(frame.get(), area, isShadow).empty());
}

TEST_F(LabelTest, AShadowWithoutOpacityChangesNothing)
{
    LabelTTF* label = LabelTTF::create("Record --", kCaption, 12);
    Size plain = label->getContentSize();
    label->enableShadow(Size(), 0, 0);
    EXPECT_TRUE(label->isShadowEnabled());
    // The shadow counts as enabled, but without offset or blur it must not add to the size.
    EXPECT_EQ(label->getContentSize(), plain);
}

TEST_F(LabelTest, AShadowAskedForLaterAppearsAtTheNextDraw)
{
    LabelTTF* label = place(LabelTTF::create("12", kCaption, 34), {40, 200});
    Size plain = label->getContentSize();
    // The last argument puts off the redraw, so the size stays as it was until the step draws the
    // label.
    label->enableShadow(Size(2, -2), 0.5f, 0.5f, false);
    EXPECT_EQ(label->getContentSize(), plain);
    step();
    EXPECT_GT(label->getContentSize().width, plain.width);
}

TEST_F(LabelTest, ChangingTheTextFontSizeOrBoxDrawsTheTextureAgain)
{
    LabelTTF* label = LabelTTF::create("1", kCaption, 20);
    // Kept only to compare addresses; the texture is not read through this pointer once the text
    // has changed.
    Texture2D* first = label->getTexture();
    Size one = label->getContentSize();
    label->setString("100");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_EQ(label->getString(), "100");
    EXPECT_GT(label->getContentSize().width, one.width * 2);
    Size small = label->getContentSize();
    label->setFontSize(40);
    EXPECT_NEAR(label->getContentSize().height, small.height * 2, 2);
    // From here on the box sets the size, so the change of font that follows must leave it at 90
    // by 30.
    label->setDimensions(Size(90, 30));
    EXPECT_EQ(label->getContentSize(), Size(90, 30));
    label->setFontName(kSmallPrint);
    EXPECT_EQ(label->getFontName(), kSmallPrint);
    EXPECT_EQ(label->getContentSize(), Size(90, 30));
}

TEST_F(LabelTest, EmptyTextTakesNoRoomUnlessBoxed)
{
    EXPECT_EQ(LabelTTF::create("", kCaption, 20)->getContentSize(), Size());
    EXPECT_EQ(LabelTTF::create("", kCaption, 20, Size(50, 20), TextAlignment::Left)->getContentSize(), Size(50, 20));
}

TEST_F(LabelTest, JapaneseAndBrokenUtf8AreDrawn)
{
    LabelTTF* japanese = place(LabelTTF::create("パズルマスター！", "mplus-1c-bold.ttf", 16), {20, 300});
    // 0xE3 opens a three-byte UTF-8 sequence, but the string ends right after it, so decoding must
    // not count on the two bytes that should follow.
    LabelTTF* broken = LabelTTF::create("\xE3", kCaption, 16);
    EXPECT_GT(broken->getContentSize().width, 0) << "a lone byte of a split character still draws";
    step();
    auto frame = probe::frame();
    probe::Bounds ink = probe::find(frame.get(), boxInFrame({20, 300}, japanese->getContentSize()), isInk);
    EXPECT_GT(ink.count, 400);
    // A silent FontCatalog tells that both fonts were found under their names.
    EXPECT_FALSE(logged("FontCatalog"));
}

TEST_F(LabelTest, EveryFontTheGameAsksForHasItsOwnFace)
{
    const char* asked[] = {"CooperBlackStd.ttf", "mplus-1c-bold.ttf", "DroidSans-Bold.ttf", "Helvetica-Bold",
                           "Marker Felt"};
    std::vector<std::string> paths;
    for (const char* name : asked) {
        std::string path = FontCatalog::shared().pathForFont(name);
        EXPECT_TRUE(FileUtils::shared().isFileExist(path)) << name;
        paths.push_back(path);
    }
    // The indices follow the order of the names above: 0 is the caption face, 1 the Japanese one
    // and 2 the small print. The last two names only have to lead to an existing file.
    EXPECT_NE(paths[0], paths[2]) << "captions and small print differ";
    EXPECT_NE(paths[1], paths[0]);
    EXPECT_FALSE(logged("FontCatalog")) << "no name fell back to the default face";
}

TEST_F(LabelTest, AnUnknownFontIsLoggedOnceAndDrawsWithTheDefaultFace)
{
    LabelTTF* first = LabelTTF::create("Credits", "NoSuchFace.ttf", 14);
    LabelTTF::create("Credits", "NoSuchFace.ttf", 14);
    LabelTTF* fallback = LabelTTF::create("Credits", kSmallPrint, 14);
    EXPECT_EQ(first->getContentSize(), fallback->getContentSize()) << "the default face is the small print";
    // Two labels asked for the unknown name, so a single match means that the second lookup stayed
    // silent.
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.find("NoSuchFace.ttf") != std::string::npos; }),
              1);
}

TEST_F(LabelTest, WithoutAnyFontALabelIsEmptyButUsable)
{
    // An empty folder as the root holds neither the requested face nor the default one. The label
    // must still measure its box, take a new text and go through a draw.
    TempDirectory empty;
    FileUtils::shared().setResourceRoot(empty.path());
    LabelTTF* label = LabelTTF::create("Options", kCaption, 14, Size(80, 20), TextAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(80, 20));
    label->setString("Other");
    scene->addChild(label);
    step();
    EXPECT_TRUE(logged("no default face"));
}

TEST_F(LabelTest, ATintAndOpacityColourTheText)
{
    LabelTTF* label = place(LabelTTF::create("Menu", kCaption, 30), {40, 200});
    label->setColor(Color3B(0, 255, 0));
    label->setOpacity(128);
    step();
    auto frame = probe::frame();
    SDL_Rect area = boxInFrame({40, 200}, label->getContentSize());
    // Green at opacity 128 over black comes to 255 * 128 / 255 = 128, so solid glyph pixels fall
    // between 121 and 135. A value above 140, or any red, would mean that the opacity or the tint
    // was not applied. Darker edge pixels belong to neither group.
    probe::Bounds green = probe::find(frame.get(), area, [](probe::Argb p) { return p.g > 120 && p.g < 136 && p.r == 0; });
    probe::Bounds bright = probe::find(frame.get(), area, [](probe::Argb p) { return p.g > 140 || p.r > 0; });
    EXPECT_GT(green.count, 200) << "half-opaque green over black";
    EXPECT_TRUE(bright.empty());
}
