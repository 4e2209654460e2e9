/*
 * Checks the attribute look-ups of a loaded theme: how stored text becomes a number, point, colour
 * or menu type, and what is returned when an attribute is absent. Each look-up names a page and an
 * element, and many also take a node, which serves both as the reference for expressions and as
 * the source of fallback values. The tests share one fixture that prepares the theme and the node,
 * so a test that changes the node affects only itself.
 */
#include "ThemeFixture.h"

#include "engine/sprites/Sprite.h"

#include <gtest/gtest.h>

namespace {

// The test theme 3 loaded, and a 100 x 40 sprite to read attributes against.
class ThemeLookupsTest : public ThemeFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before load() is called.
        ThemeFixture::SetUp();
        theme = load(3);
        node = engine::Sprite::create();
        node->setContentSize({100, 40});
    }

    engine::RefPtr<ThemeManager> theme;
    engine::RefPtr<engine::Sprite> node;
};

TEST_F(ThemeLookupsTest, MenuTypeMatchesTheStoredTextExactly)
{
    // The spelling "stoke" is the one that selects the stroke type; the element called "stroke"
    // falls back to normal. Correcting the spelling in the look-up alone would break themes that
    // store it. Unmatched, blank and absent texts also give normal.
    const std::pair<const char*, kTagMenuType> cases[] = {
        {"stoke", kTagMenuTypeStroke},   {"stroke", kTagMenuTypeNormal},  {"shadow", kTagMenuTypeShadow},
        {"blur-stoke", kTagMenuTypeBlurStroke}, {"capital", kTagMenuTypeNormal}, {"blank", kTagMenuTypeNormal},
        {"absent", kTagMenuTypeNormal},
    };
    for (const auto& [element, type] : cases)
        EXPECT_EQ(theme->getMenuType("looks", element), type) << element;
    // The numbers are pinned as well as the names, so reordering the enumeration is noticed.
    EXPECT_EQ(kTagMenuTypeNormal, 10000);
    EXPECT_EQ(kTagMenuTypeStroke, 10001);
    EXPECT_EQ(kTagMenuTypeShadow, 10002);
    EXPECT_EQ(kTagMenuTypeBlurStroke, 10003);
}

TEST_F(ThemeLookupsTest, OpacityIsTruncatedToItsLowEightBits)
{
    // The fraction is dropped first, so 128.7 gives 128. Larger numbers wrap and are not clamped:
    // 300 - 256 = 44, 256 - 256 = 0 and 511 - 256 = 255.
    const std::pair<const char*, uint8_t> cases[] = {
        {"opacity-128.7", 128}, {"opacity-300", 44}, {"opacity-256", 0}, {"opacity-neg", 0}, {"opacity-511", 255},
    };
    for (const auto& [element, opacity] : cases)
        EXPECT_EQ(theme->getOpacity(node, "looks", element), opacity) << element;
    // With the attribute absent, the node's own opacity is returned, and without a node the fully
    // opaque 255.
    node->setOpacity(77);
    EXPECT_EQ(theme->getOpacity(node, "looks", "absent"), 77);
    EXPECT_EQ(theme->getOpacity(nullptr, "looks", "absent"), 255);
}

TEST_F(ThemeLookupsTest, ValuesAreEvaluatedAgainstTheNodeAndTheConstants)
{
    EXPECT_EQ(theme->getPosition(node, "looks", "centred"), engine::Point(160, 240));
    // The anchor is evaluated against the node's 100 x 40 size, and its centre is (50, 20). The
    // result is in the node's units, not a fraction between 0 and 1.
    EXPECT_EQ(theme->getAnchorPoint(node, "looks", "centred"), engine::Point(50, 20));
    EXPECT_EQ(theme->getColor(node, "looks", "colours"), engine::Color3B(255, 0, 128));
    EXPECT_EQ(theme->getColor4B("looks", "colour-alpha"), engine::Color4B(0, 0, 0, 128));
    EXPECT_FALSE(theme->getVisible(node, "looks", "hidden"));
    EXPECT_FLOAT_EQ(theme->getFontSize("looks", "padded-font"), 20);
    // Spaces around a font name are kept, so a trimmed comparison would hide a change here.
    EXPECT_EQ(theme->getFontName("looks", "padded-font"), "  Padded Font  ");
    // An attribute that is not text reads as empty text.
    EXPECT_FLOAT_EQ(theme->getScale(node, "looks", "not-text"), 0);
}

TEST_F(ThemeLookupsTest, LabelPositionSplitsItsTextWithoutAWholeTextConstant)
{
    EXPECT_EQ(theme->getLabelPosition(node, "looks", "label"), engine::Point(100, 10));
    // A constant that stands for a whole point is not replaced here: the text is split into two
    // parts first, and the result is (0, 0).
    EXPECT_EQ(theme->getLabelPosition(node, "looks", "label-constant"), engine::Point(0, 0));
    EXPECT_EQ(theme->getLabelPosition(node, "looks", "colours"), engine::Point(0, 0));
}

TEST_F(ThemeLookupsTest, AbsentAttributesGiveTheNodesValueOrTheFixedDefault)
{
    // These values differ from the fixed defaults checked further down, so a look-up that ignored
    // the node would fail.
    node->setPosition(3, 4);
    node->setAnchorPoint({0.25f, 0.75f});
    node->setScale(1.5f);
    node->setRotation(30);
    node->setVisible(false);
    node->setColor({1, 2, 3});
    EXPECT_EQ(theme->getPosition(node, "looks", "absent"), engine::Point(3, 4));
    EXPECT_EQ(theme->getAnchorPoint(node, "looks", "absent"), engine::Point(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(theme->getScale(node, "looks", "absent"), 1.5f);
    EXPECT_FLOAT_EQ(theme->getRotation(node, "looks", "absent"), 30);
    EXPECT_FALSE(theme->getVisible(node, "looks", "absent"));
    EXPECT_EQ(theme->getColor(node, "looks", "absent"), engine::Color3B(1, 2, 3));
    // Size, font scale and font offset do not fall back to the node: the size is (0, 0) although
    // the node measures 100 x 40.
    EXPECT_EQ(theme->getSize(node, "looks", "absent"), engine::Size(0, 0));
    EXPECT_FLOAT_EQ(theme->getFontScale(node, "looks", "absent"), 1);
    EXPECT_EQ(theme->getFontOffset(node, "looks", "absent"), engine::Point(0, 0));

    // Without a node the fixed defaults apply, and a missing page behaves like a missing element.
    EXPECT_EQ(theme->getPosition(nullptr, "no-page", "absent"), engine::Point(0, 0));
    EXPECT_EQ(theme->getAnchorPoint(nullptr, "looks", "absent"), engine::Point(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(theme->getScale(nullptr, "looks", "absent"), 1);
    EXPECT_FLOAT_EQ(theme->getRotation(nullptr, "looks", "absent"), 0);
    EXPECT_TRUE(theme->getVisible(nullptr, "looks", "absent"));
    EXPECT_EQ(theme->getColor(nullptr, "looks", "absent"), engine::Color3B(255, 255, 255));
    EXPECT_EQ(theme->getColor4B("looks", "absent"), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(theme->getFontName("looks", "absent"), "Marker Felt");
    EXPECT_FLOAT_EQ(theme->getFontSize("looks", "absent"), 16);
    EXPECT_FALSE(theme->getShadow("looks", "absent"));
    EXPECT_EQ(theme->getShadowOffset("looks", "absent"), engine::Size(0, 0));
    EXPECT_FLOAT_EQ(theme->getShadowOpacity("looks", "absent"), 0);
    EXPECT_FLOAT_EQ(theme->getShadowBlur("looks", "absent"), 0);
    EXPECT_FALSE(theme->getStroke("looks", "absent"));
    EXPECT_EQ(theme->getStrokeColor("looks", "absent"), engine::Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(theme->getStrokeSize("looks", "absent"), 2);
    EXPECT_EQ(theme->getAnimationColor("looks", "absent"), engine::Color3B(255, 255, 255));
    // The label position ignores the node as well: it stays (0, 0) while the node is at (3, 4).
    EXPECT_EQ(theme->getLabelPosition(node, "looks", "absent"), engine::Point(0, 0));
}

TEST_F(ThemeLookupsTest, PageValuesAreReadFromThePageItself)
{
    EXPECT_FLOAT_EQ(theme->getPageNumber("page-values", "cell-font-size", 0), 21);
    // The caller's default is used when either the key or the whole page is missing; it is not a
    // replacement for a value that exists but cannot be read as text.
    EXPECT_FLOAT_EQ(theme->getPageNumber("page-values", "absent", 9), 9);
    EXPECT_FLOAT_EQ(theme->getPageNumber("no-page", "cell-font-size", 9), 9);
    // An element under the key is not text: it reads as empty, which is 0.
    EXPECT_FLOAT_EQ(theme->getPageNumber("page-values", "element", 9), 0);
    EXPECT_EQ(theme->getPagePoint("page-values", "absent", {1, 2}), engine::Point(1, 2));
    EXPECT_EQ(theme->getPageSize("page-values", "absent", {3, 4}), engine::Size(3, 4));
}

}  // namespace
