/*
 * Checks how ThemeManager applies a theme element to nodes of different kinds: sprites, labels,
 * buttons, letter animations and clipping layers. The tests create a node, call setNode with the
 * page "styled" and an element name, and read back what the node received; the doubles record the
 * calls a plain node could not show. Later tests cover the separate shadow and stroke calls,
 * sprites made from cached frames, and the position file. Sizes are measured at the moment of the
 * call, so a node that depends on its parent has to be added before it is styled.
 */
#include "ThemeFixture.h"
#include "ThemedDoubles.h"

#include "engine/render/Texture2D.h"
#include "engine/scroll/ScrollView.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace {

using engine::Color3B;
using engine::Point;
using engine::Size;

// The test theme 3, page "styled", and a 300 x 200 parent to add nodes to.
class NodeStylingTest : public ThemeFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it sets the resource root and the shared AppGlobals that loading a
        // theme relies on.
        ThemeFixture::SetUp();
        theme = load(3);
        parent = engine::Node::create();
        parent->setContentSize({300, 200});
    }

    // A 100 x 40 sprite with every attribute set away from the engine's defaults.
    static engine::Sprite* styledSprite()
    {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setContentSize({100, 40});
        sprite->setPosition(7, 8);
        sprite->setScale(0.5f);
        sprite->setAnchorPoint({0.2f, 0.3f});
        sprite->setVisible(false);
        sprite->setRotation(45);
        sprite->setColor({1, 2, 3});
        sprite->setOpacity(99);
        return sprite;
    }

    // Repeats the values of styledSprite one by one, so the two have to change together. The
    // content size is not compared.
    static void expectUnchanged(const engine::Node* node)
    {
        EXPECT_EQ(node->getPosition(), Point(7, 8));
        EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
        EXPECT_EQ(node->getAnchorPoint(), Point(0.2f, 0.3f));
        EXPECT_FALSE(node->isVisible());
        EXPECT_FLOAT_EQ(node->getRotation(), 45);
        EXPECT_EQ(node->getColor(), Color3B(1, 2, 3));
        EXPECT_EQ(node->getOpacity(), 99);
    }

    // Counted references keep the theme and the parent alive for the whole test, while the nodes
    // made in the tests are plain pointers.
    engine::RefPtr<ThemeManager> theme;
    engine::RefPtr<engine::Node> parent;
};

TEST_F(NodeStylingTest, AnElementTheThemeLacksChangesOnlyWhatHasNoNodeDefault)
{
    // Position, scale, anchor, visibility, rotation, colour and opacity fall back to what the node
    // already has, so an absent element leaves them all alone.
    engine::Sprite* sprite = styledSprite();
    theme->setNode(sprite, "styled", "absent");
    expectUnchanged(sprite);

    engine::LabelTTF* label = engine::LabelTTF::create("Plain", "Marker Felt", 16);
    theme->setNode(label, "styled", "empty");
    EXPECT_FALSE(label->isShadowEnabled());

    // The double starts with a view size of (-1, -1), so (0, 0) proves that setNode did set it
    // although the element names no size.
    ViewLayer* clipping = ViewLayer::create();
    theme->setNode(clipping, "styled", "empty");
    EXPECT_EQ(clipping->viewSize, Size(0, 0));

    // Both colours start at (1, 1, 1); white is what a missing colour becomes for this kind.
    LetterAnimation* animation = LetterAnimation::create();
    theme->setNode(animation, "styled", "empty");
    EXPECT_EQ(animation->textColor, Color3B(255, 255, 255));
    EXPECT_EQ(animation->animationColor, Color3B(255, 255, 255));

    // setColor on the button reaches only the caption, which turns from its own (119, 37, 41) to
    // white, while the shadow keeps its grey.
    CaptionButton* button = CaptionButton::create("Play");
    theme->setNode(button, "styled", "empty");
    EXPECT_EQ(button->caption->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(button->shadow->getColor(), Color3B(64, 64, 64));

    // A null node is accepted; the check is simply that the call returns.
    theme->setNode(nullptr, "styled", "full");
}

TEST_F(NodeStylingTest, EveryAttributeOfAFullElementReachesItsNodeKind)
{
    engine::Sprite* sprite = styledSprite();
    // The sprite is added before it is styled, since the parent's sizes count as 0 for a node
    // without one. The expected (150, 100) is the centre of the 300 x 200 parent.
    parent->addChild(sprite);
    theme->setNode(sprite, "styled", "full");
    EXPECT_EQ(sprite->getPosition(), Point(150, 100));
    EXPECT_FLOAT_EQ(sprite->getScale(), 2);
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 1));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FLOAT_EQ(sprite->getRotation(), 90);
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sprite->getOpacity(), 128);

    ViewLayer* clipping = ViewLayer::create();
    parent->addChild(clipping);
    theme->setNode(clipping, "styled", "clip");
    EXPECT_EQ(clipping->viewSize, Size(300, 100));

    // The theme's colour goes to the text colour here, and the node's own colour stays white.
    LetterAnimation* animation = LetterAnimation::create();
    theme->setNode(animation, "styled", "full");
    EXPECT_EQ(animation->textColor, Color3B(10, 20, 30));
    EXPECT_EQ(animation->animationColor, Color3B(9, 8, 7));
    EXPECT_EQ(animation->getColor(), Color3B(255, 255, 255));

    // The caption starts at (50, 20) and is moved by the element's offset of (0, 4). The button's
    // own colour stays white because its setColor passes the colour on to the caption.
    CaptionButton* button = CaptionButton::create("Play");
    theme->setNode(button, "styled", "full");
    EXPECT_EQ(button->caption->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(button->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(button->caption->getPosition(), Point(50, 24));
    EXPECT_FLOAT_EQ(button->caption->getScale(), 1.5f);

    OutlinedLabel* outlined = OutlinedLabel::create("Clear");
    theme->setNode(outlined, "styled", "full");
    EXPECT_TRUE(outlined->isShadowEnabled());
    EXPECT_EQ(outlined->getShadowOffset(), Size(1, -1));
    EXPECT_FLOAT_EQ(outlined->getShadowOpacity(), 0.5f);
    EXPECT_FLOAT_EQ(outlined->getShadowBlur(), 2);
    // One setNode call asks for exactly one outline. This is an ASSERT because the lines below
    // read outlines[0].
    ASSERT_EQ(outlined->outlines.size(), 1u);
    EXPECT_EQ(outlined->outlines[0].color, Color3B(1, 2, 3));
    EXPECT_FLOAT_EQ(outlined->outlines[0].size, 3);
    EXPECT_FALSE(outlined->outlines[0].additive);
}

TEST_F(NodeStylingTest, CaptionsMoveByTheOffsetOnEverySetNode)
{
    // Without "font-offset" the button's own offset applies: its shadow caption sits at (49, 21),
    // so the captions move by (1, -1), which brings the shadow to the centre and the offset to 0.
    CaptionButton* button = CaptionButton::create("Play");
    theme->setNode(button, "styled", "empty");
    EXPECT_EQ(button->shadow->getPosition(), Point(50, 20));
    EXPECT_EQ(button->caption->getPosition(), Point(51, 19));
    // The shadow now sits at (50, 20), so the button reports an offset of (0, 0) and a second call
    // moves nothing.
    theme->setNode(button, "styled", "empty");
    EXPECT_EQ(button->caption->getPosition(), Point(51, 19));

    CaptionButton* offset = CaptionButton::create("Play");
    // An offset named by the theme is added to the current position on each call, not measured
    // from the start: 20 + 4 = 24, then 28, then 32. Styling the same button again therefore moves
    // its captions further.
    for (float y : {24.0f, 28.0f, 32.0f}) {
        theme->setNode(offset, "styled", "offset");
        EXPECT_EQ(offset->caption->getPosition(), Point(50, y));
    }
}

TEST_F(NodeStylingTest, ExpressionsMeasureTheNodeAsItStandsWhenStyled)
{
    engine::Sprite* sprite = styledSprite();
    // With no parent yet, the parent's sizes are 0 and the same element gives (0, 0); once the
    // sprite is added it gives (150, 100).
    theme->setNode(sprite, "styled", "parent-centre");
    EXPECT_EQ(sprite->getPosition(), Point(0, 0));
    parent->addChild(sprite);
    theme->setNode(sprite, "styled", "parent-centre");
    EXPECT_EQ(sprite->getPosition(), Point(150, 100));

    // The position is worked out from the unscaled width, and the theme leaves the rotation to
    // the node: code that moves and turns the node between two set-ups keeps its rotation.
    theme->setNode(sprite, "styled", "scaled");
    // The x of 100 is the plain content width, although the scale was 0.5 before the call and is 2
    // after it.
    EXPECT_EQ(sprite->getPosition(), Point(100, 0));
    EXPECT_FLOAT_EQ(sprite->getScale(), 2);
    sprite->setPosition(1, 1);
    sprite->setRotation(10);
    theme->setNode(sprite, "styled", "scaled");
    EXPECT_EQ(sprite->getPosition(), Point(100, 0));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 10);

    // A scroll view measures as its visible view.
    engine::ScrollView* scroll = engine::ScrollView::create({200, 100});
    // The content is made larger than the view on purpose: measuring it would give 600 x 900, and
    // the position below would not be 200.
    scroll->setContentSize({600, 900});
    EXPECT_EQ(ThemeManager::getNodeSize(scroll), Size(200, 100));
    EXPECT_EQ(theme->getPosition(scroll, "styled", "scaled"), Point(200, 0));
}

TEST_F(NodeStylingTest, ShadowAndOutlineComeOnlyWhereTheThemeAsksAndTheLabelCan)
{
    // The element turns the shadow on without giving its details, so offset, opacity and blur all
    // come out as 0.
    engine::LabelTTF* label = engine::LabelTTF::create("Plain", "Marker Felt", 16);
    theme->setNode(label, "styled", "shadow-only");
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), Size(0, 0));
    EXPECT_FLOAT_EQ(label->getShadowOpacity(), 0);
    EXPECT_FLOAT_EQ(label->getShadowBlur(), 0);
    // An element without "shadow" leaves an existing shadow on.
    theme->setNode(label, "styled", "empty");
    EXPECT_TRUE(label->isShadowEnabled());

    // A plain label does not implement ThemedStroke, so both calls pass over the outline without
    // an error, and no shadow appears in its place.
    engine::LabelTTF* plain = engine::LabelTTF::create("Plain", "Marker Felt", 16);
    theme->setStroke(plain, "styled", "stroke-only");
    theme->setNode(plain, "styled", "stroke-only");
    EXPECT_FALSE(plain->isShadowEnabled());

    // The element gives a size of 2 but no colour, which becomes white.
    OutlinedLabel* outlined = OutlinedLabel::create("Clear");
    theme->setNode(outlined, "styled", "stroke-only");
    ASSERT_EQ(outlined->outlines.size(), 1u);
    EXPECT_EQ(outlined->outlines[0].color, Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(outlined->outlines[0].size, 2);
    // An element without a stroke adds no second outline and does not remove the first.
    theme->setNode(outlined, "styled", "empty");
    EXPECT_EQ(outlined->outlines.size(), 1u);
    theme->setShadow(nullptr, "styled", "shadow-only");
    theme->setStroke(nullptr, "styled", "stroke-only");
}

TEST_F(NodeStylingTest, SpritesFromLoadedFramesAreStyledButNotAdded)
{
    // The frame has to be in the shared cache before the sprite is created, because
    // createSpriteFrameName finds it by name.
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createTarget(60, 30);
    engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 60, 30}),
                                                     "theme-test-frame.png");
    engine::Sprite* sprite = theme->createSpriteFrameName("styled", "scaled", "theme-test-frame.png");
    // The cache is shared by the whole process, so the entry is removed before the ASSERT, which
    // could end the test early and leave it behind for others.
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("theme-test-frame.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite comes back styled but without a parent; adding it is left to the caller.
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->getPosition(), Point(30, 0));
    EXPECT_FLOAT_EQ(sprite->getScale(), 2);

    // A frame name that is not in the cache gives null instead of an empty sprite.
    EXPECT_EQ(theme->createSpriteFrameName("styled", "scaled", "not-loaded.png"), nullptr);
}

TEST_F(NodeStylingTest, ThePositionFileMovesLabelsByTextAndButtonsByCaptionKey)
{
    // The folder is shared state in AppGlobals, so the test empties it at the end. The checks here
    // are EXPECTs, which do not stop at a failure, so that last line is still reached.
    AppGlobals::sharedAppGlobals()->setSpriteSheetFolder("sheets/hd");
    engine::LabelTTF* next = engine::LabelTTF::create("Next", "Marker Felt", 16);
    engine::LabelTTF* missing = engine::LabelTTF::create("Missing", "Marker Felt", 16);
    CaptionButton* retry = CaptionButton::create("Retry");
    CaptionButton* withoutKey = CaptionButton::create("");
    engine::Node* plain = engine::Node::create();
    // The starting point (-1, -1) is none of the expected new positions, so a node left alone can
    // be told from one that was moved.
    for (engine::Node* node : std::initializer_list<engine::Node*>{next, missing, retry, withoutKey, plain})
        node->setPosition(-1, -1);

    // A page the file does not have moves nothing and is no error.
    theme->updateReloadPosition({next, missing, retry, withoutKey, plain}, "Unknown page");
    EXPECT_EQ(next->getPosition(), Point(-1, -1));

    // "Next" is matched by its label text and "Retry" by the button's caption key. An empty key is
    // looked up like any other and finds (3, 4). A text without an entry and a node that is
    // neither label nor button stay where they are.
    theme->updateReloadPosition({next, missing, retry, withoutKey, plain}, "Dialog");
    EXPECT_EQ(next->getPosition(), Point(12.5f, -4));
    EXPECT_EQ(missing->getPosition(), Point(-1, -1));
    EXPECT_EQ(retry->getPosition(), Point(7, 0));
    EXPECT_EQ(withoutKey->getPosition(), Point(3, 4));
    EXPECT_EQ(plain->getPosition(), Point(-1, -1));

    AppGlobals::sharedAppGlobals()->setSpriteSheetFolder("sheets/sd");
    theme->updateReloadPosition({next}, "Other");
    EXPECT_EQ(next->getPosition(), Point(12.5f, -4));
    AppGlobals::sharedAppGlobals()->setSpriteSheetFolder("");
}

}  // namespace
