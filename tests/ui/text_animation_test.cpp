/*
 * Checks how a word is split into letter nodes, laid out, coloured and animated, against positions
 * and times worked out by hand. Layout tests keep the word off the stage and hold it in a RefPtr.
 * Animation tests pass it through onStage, then move time forward with run and look at single
 * letters. Letters are reached by index through letterAt, so the tests rely on the children
 * standing in text order.
 */
#include "UiFixture.h"
#include "engine/actions/ActionTransform.h"
#include "engine/nodes/Scene.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/TextAnimationObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Color3B;
using engine::RefPtr;

namespace {

constexpr const char* kFont = "CooperBlackStd.ttf";

// Child i belongs to byte i of the text. A child of another type would come back as null, so the
// word may hold nothing but StrokeLabelTTF children.
StrokeLabelTTF* letterAt(TextAnimationObject* word, size_t i)
{
    return dynamic_cast<StrokeLabelTTF*>(word->getChildren().at(i).get());
}

// The width comes from the letter's own texture, so children such as the shadow do not count in
// it. The cast is unchecked: pass only nodes that are sprites.
float widthOf(engine::Node* letter)
{
    return static_cast<engine::Sprite*>(letter)->getTexture()->getContentSize().width;
}

}  // namespace

class TextAnimationTest : public UiFixture {
protected:
    // The word on the stage of a running scene, so that its actions run.
    TextAnimationObject* onStage(TextAnimationObject* word)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(word);
        engine::Director::shared()->runWithScene(scene);
        step();
        return word;
    }

    // Advances the director by `seconds` in steps of 5 ms.
    void run(float seconds)
    {
        // Rounds because a float quotient may fall just below the whole number, and truncation
        // would then drop a step: 0.215 s must give 43 steps, not 42.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.005f)); i < n; ++i)
            engine::Director::shared()->step(0.005f);
    }
};

TEST_F(TextAnimationTest, MissingTextMakesNoObjectAndEmptyTextOneWithoutLetters)
{
    // No text (nullopt) and empty text are different cases: only the second gives an object, which
    // starts out invisible.
    EXPECT_EQ(TextAnimationObject::create(kFont, 24, Color3B::white(), std::nullopt, true, Color3B::white()), nullptr);
    RefPtr<TextAnimationObject> empty = TextAnimationObject::create(kFont, 24, Color3B::white(), "", false, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(empty->getAnchorPoint(), engine::Point(0.5f, 0.5f));
}

// Letter i sits at the sum, over the letters before it, of width + 1 + that letter's
// correction, and the word is then moved left by half the whole advance.
TEST_F(TextAnimationTest, LettersFollowEachOtherWithTheirSpacingCorrectionsAndTheWordIsCentred)
{
    struct Case {
        const char* text;
        bool outlined;
        std::vector<float> corrections;  // of the gap after each letter
    };
    // The corrections depend on the letter, its case and, for some capitals, the outline: C gets
    // -2 either way, while L, E, A and R are corrected only when outlined. The mixed-case word
    // shows that a capital A is corrected among small letters too.
    const Case cases[] = {
        {"Clear", true, {-2, 0, 0, -2, 0}},
        {"Clear", false, {-2, 0, 0, -2, 0}},
        {"CLEAR", true, {-2, 0.8f, 1.72f, -0.3f, -1.4f}},
        {"CLEAR", false, {-2, 0, 0, 0, 0}},
        {"cleAr", true, {0, 0, 0, -0.3f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.outlined ? " outlined" : " plain"));
        RefPtr<TextAnimationObject> word =
            TextAnimationObject::create(kFont, 24, Color3B::white(), c.text, c.outlined, Color3B(119, 37, 41));
        ASSERT_EQ(word->getChildrenCount(), 5u);
        std::vector<float> expected;
        float x = 0;
        for (size_t i = 0; i < 5; ++i) {
            expected.push_back(x);
            // For outlined "CLEAR" the L starts at the width of C + 1 - 2, one unit less than that
            // width.
            x += widthOf(letterAt(word.get(), i)) + 1 + c.corrections[i];
        }
        // A second loop, because x holds the whole advance only after the first has ended. The gap
        // after the last letter is part of it: the -1.4 after R moves every letter 0.7 to the
        // right.
        for (size_t i = 0; i < 5; ++i) {
            StrokeLabelTTF* letter = letterAt(word.get(), i);
            EXPECT_EQ(letter->getString(), std::string(1, c.text[i]));
            EXPECT_NEAR(letter->getPositionX(), expected[i] - x / 2, 1e-4f) << "letter " << i;
            EXPECT_EQ(letter->getPositionY(), 0);
            EXPECT_EQ(letter->getAnchorPoint(), engine::Point(0.5f, 0.5f));
        }
    }
}

TEST_F(TextAnimationTest, OutlinedLettersCarryAnOutlineAndPlainOnesAFaintShadowBehind)
{
    RefPtr<TextAnimationObject> outlined =
        TextAnimationObject::create(kFont, 24, Color3B(255, 220, 0), "Ok", true, Color3B(119, 37, 41));
    RefPtr<TextAnimationObject> plain = TextAnimationObject::create(kFont, 24, Color3B(255, 220, 0), "Ok", false, {});
    for (size_t i = 0; i < 2; ++i) {
        StrokeLabelTTF* letter = letterAt(outlined.get(), i);
        EXPECT_EQ(letter->getColor(), Color3B(255, 220, 0));
        ASSERT_NE(letter->getStroke(), nullptr);
        EXPECT_EQ(letter->getStrokeColor(), Color3B(119, 37, 41));
        EXPECT_EQ(letter->getStrokeSize(), 2.5f);
        EXPECT_EQ(letter->getChildrenCount(), 1u);

        StrokeLabelTTF* bare = letterAt(plain.get(), i);
        EXPECT_EQ(bare->getStroke(), nullptr);
        ASSERT_EQ(bare->getChildrenCount(), 1u);
        auto* shadow = dynamic_cast<engine::LabelTTF*>(bare->getChildren()[0].get());
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->getString(), bare->getString());
        EXPECT_EQ(shadow->getZOrder(), -1);
        EXPECT_EQ(shadow->getColor(), Color3B::black());
        EXPECT_EQ(shadow->getOpacity(), 20);
        // Anchored at its lower left corner and placed at -1.5 on both axes, the shadow shows to
        // the left of and below its letter.
        EXPECT_EQ(shadow->getAnchorPoint(), engine::Point(0, 0));
        EXPECT_EQ(shadow->getPosition(), engine::Point(-1.5f, -1.5f));
    }
}

TEST_F(TextAnimationTest, TextIsSplitByteByByte)
{
    // The accented last letter takes two bytes in UTF-8, so three ASCII letters and those two
    // bytes give five children.
    RefPtr<TextAnimationObject> word = TextAnimationObject::create(kFont, 24, Color3B::white(), "Caf\xC3\xA9", false, {});
    ASSERT_TRUE(word);
    EXPECT_EQ(word->getChildrenCount(), 5u);
}

TEST_F(TextAnimationTest, TextOpacityIsTruncatedToItsLowEightBits)
{
    RefPtr<TextAnimationObject> word = TextAnimationObject::create(kFont, 24, Color3B::white(), "Hey", true, {});
    // Values above 255 wrap: 300 - 256 = 44 and 511 - 256 = 255. Negative values and NaN give 0,
    // so -3 does not become 253. C++ leaves a direct conversion of such floats to uint8_t
    // undefined, so they need handling before the value is narrowed.
    const std::pair<float, uint8_t> cases[] = {{300, 44}, {128.7f, 128}, {511, 255}, {256, 0}, {-3, 0}, {NAN, 0}};
    for (auto [value, expected] : cases) {
        word->setTextOpacity(value);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(letterAt(word.get(), i)->getOpacity(), expected) << value;
    }
}

TEST_F(TextAnimationTest, PopInScalesFromTwoAndFadesTheLettersInOverATenthOfASecond)
{
    TextAnimationObject* word =
        onStage(TextAnimationObject::create(kFont, 24, Color3B::white(), "Clear", true, Color3B(119, 37, 41)));
    // The 0.5 s puts off the flash only; the pop-in begins at once.
    word->runTextAnimation(0.5f);
    EXPECT_TRUE(word->isVisible());
    EXPECT_EQ(word->getScale(), 2);
    EXPECT_EQ(letterAt(word, 0)->getOpacity(), 0);
    run(0.05f);
    // Half of the 0.1 s has passed: the scale is 2 - 0.5 = 1.5 and the opacity about 255 / 2.
    EXPECT_NEAR(word->getScale(), 1.5f, 0.01f);
    EXPECT_NEAR(letterAt(word, 4)->getOpacity(), 127, 2);
    run(0.05f);
    EXPECT_EQ(word->getScale(), 1);
    EXPECT_EQ(letterAt(word, 4)->getOpacity(), 255);
}

TEST_F(TextAnimationTest, FlashRunsThroughTheLettersAndEndsAtDelayPlusTheirSpacing)
{
    const Color3B text(255, 255, 255), flash(255, 0, 128);
    TextAnimationObject* word = onStage(TextAnimationObject::create(kFont, 24, text, "Clear", false, {}));
    word->setTextAnimationColor(flash);
    const float d = 0.2f;
    word->runTextAnimation(d);

    // Letter i is fully flashed 0.05 s after its flash starts at d + 0.1 + 0.05 i and holds it for
    // 0.075 s; here, at d + 0.25, letter 2 is flashed, letter 0 is on its way back, letter 4 has
    // not started.
    run(d + 0.25f);
    EXPECT_EQ(letterAt(word, 2)->getColor(), flash);
    // Letter 0 held the flash colour until d + 0.225 and is due back at d + 0.275, so it is now
    // half way between the two colours.
    EXPECT_NE(letterAt(word, 0)->getColor(), flash);
    EXPECT_NE(letterAt(word, 0)->getColor(), text);
    EXPECT_EQ(letterAt(word, 4)->getColor(), text);

    // The last letter (n = 5) ends at d + 0.1 + 0.05 (n - 1) + 0.175.
    const float end = d + 0.1f + 0.05f * 4 + 0.175f;
    // Stops two steps before the end. Letter 3 finished at d + 0.425, while letter 4 is still on
    // its way back until d + 0.475.
    run(end - (d + 0.25f) - 0.01f);
    EXPECT_EQ(letterAt(word, 3)->numberOfRunningActions(), 0u);
    EXPECT_EQ(letterAt(word, 4)->numberOfRunningActions(), 1u);
    EXPECT_NE(letterAt(word, 4)->getColor(), text);
    run(0.01f);
    EXPECT_EQ(letterAt(word, 4)->numberOfRunningActions(), 0u);
    EXPECT_EQ(letterAt(word, 4)->getColor(), text);
}

TEST_F(TextAnimationTest, ASecondRunStartsOverWithoutTheFirstFlashTintingOverIt)
{
    const Color3B text(255, 255, 255), flash(0, 0, 255);
    TextAnimationObject* word = onStage(TextAnimationObject::create(kFont, 24, text, "Hey", false, {}));
    word->setTextAnimationColor(flash);
    word->runTextAnimation(0);
    run(0.15f);  // letter 0 is flashed
    ASSERT_EQ(letterAt(word, 0)->getColor(), flash);

    // The checks right after this call make no step first, so scale, opacity and colour must be
    // reset inside the call itself.
    word->runTextAnimation(0.3f);
    EXPECT_EQ(word->getScale(), 2);
    EXPECT_EQ(letterAt(word, 0)->getOpacity(), 0);
    EXPECT_EQ(letterAt(word, 0)->getColor(), text);
    run(0.3f);
    EXPECT_EQ(letterAt(word, 0)->getColor(), text) << "only the new flash, which starts at 0.4 s";
    EXPECT_EQ(letterAt(word, 0)->numberOfRunningActions(), 1u);
}

TEST_F(TextAnimationTest, EveryLetterRunsItsOwnActionAndThemeColoursReachTheLetters)
{
    TextAnimationObject* word = onStage(TextAnimationObject::create(kFont, 24, Color3B::white(), "abc", false, {}));
    // The factory returns a new action on each call, so that no two letters share one.
    word->runEveryLabelAnimation([] { return engine::MoveBy::create(0.1f, engine::Point(0, 10)); });
    run(0.1f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(letterAt(word, i)->getPositionY(), 10);

    word->setTextColor(Color3B(1, 2, 3));
    EXPECT_EQ(word->getTextColor(), Color3B(1, 2, 3));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(letterAt(word, i)->getColor(), Color3B(1, 2, 3));
}
