/*
 * Spells a word as a row of letter labels and animates them. create leads through initWithArray to
 * setString, which builds each letter with makeLetter and advances by its width and
 * spacingCorrection. The colour, opacity and animation methods keep no list of letters: they walk
 * the children, so any other child added to the object would be coloured, faded and flashed as
 * well. runTextAnimation moves the object as a whole for the scaling and the letters one by one
 * for the fade and the flash.
 */
#include "ui/TextAnimationObject.h"

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionTransform.h"
#include "engine/label/LabelTTF.h"
#include "theme/LayoutExpression.h"
#include "ui/StrokeLabelTTF.h"

namespace {

constexpr float kLetterStrokeSize = 2.5f;
constexpr uint8_t kLetterShadowOpacity = 20;
constexpr float kPopInSeconds = 0.1f;
constexpr float kFlashSpacingSeconds = 0.05f;
constexpr float kFlashTintSeconds = 0.05f;
constexpr float kFlashHoldSeconds = 0.075f;

}  // namespace

TextAnimationObject* TextAnimationObject::create(const std::string& fontName, int fontSize,
                                                 const engine::Color3B& textColor,
                                                 const std::optional<std::string>& text, bool outlined,
                                                 const engine::Color3B& outlineColor)
{
    if (!text)
        return nullptr;
    auto* object = new TextAnimationObject();
    // Both outline fields must be set before initWithArray, which already builds the letters and
    // reads them in makeLetter and spacingCorrection.
    object->strokeEnabled_ = outlined;
    object->strokeColor_ = outlineColor;
    return engine::createAutoreleased(object, object->initWithArray(*text, fontName, fontSize, textColor));
}

bool TextAnimationObject::initWithArray(const std::string& text, const std::string& fontName, int fontSize,
                                        const engine::Color3B& textColor)
{
    if (!Node::init())
        return false;
    text_ = text;
    fontSize_ = fontSize;
    textColor_ = textColor;
    // Despite its name, setString takes the font and reads the text, size and colour from the
    // fields, so those have to be stored first.
    setString(fontName);
    setAnchorPoint({0.5f, 0.5f});
    setVisible(false);
    return true;
}

StrokeLabelTTF* TextAnimationObject::makeLetter(char letter, const std::string& fontName) const
{
    std::string character(1, letter);
    StrokeLabelTTF* label = StrokeLabelTTF::create(character, fontName, static_cast<float>(fontSize_));
    if (!label)
        return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(textColor_);
    // The outline or shadow fades in and out with its letter.
    label->setCascadeOpacityEnabled(true);
    if (strokeEnabled_) {
        label->enableStroke(strokeColor_, kLetterStrokeSize, true, false);
    } else if (engine::LabelTTF* shadow = engine::LabelTTF::create(character, fontName, static_cast<float>(fontSize_))) {
        shadow->setAnchorPoint({0, 0});
        shadow->setColor(engine::Color3B::black());
        shadow->setOpacity(kLetterShadowOpacity);
        // A child's position counts from its parent's lower left corner, so with its own anchor at
        // (0, 0) the shadow lies 1.5 points left of the letter and 1.5 below it.
        shadow->setPosition(-1.5f, -1.5f);
        label->addChild(shadow, -1);
    }
    return label;
}

float TextAnimationObject::spacingCorrection(char letter) const
{
    // Tested before the outline check, so these two letters are pulled in with or without an
    // outline; the values in the switch apply to outlined letters only.
    if (letter == 'C' || letter == 'a')
        return -2;
    if (!strokeEnabled_)
        return 0;
    switch (letter) {
    case 'E': return 1.72f;
    case 'L': return 0.8f;
    case 'A': return -0.3f;
    case 'R': return -1.4f;
    default: return 0;
    }
}

void TextAnimationObject::setString(const std::string& fontName)
{
    if (text_.empty())
        return;
    removeAllChildren();
    float x = 0;
    for (char letter : text_) {
        StrokeLabelTTF* label = makeLetter(letter, fontName);
        // A letter without a label takes no room in the row, and the letters after it then have a
        // lower child index than their place in the text.
        if (!label)
            continue;
        label->setPosition(x, 0);
        addChild(label);
        // Without an outline, a 'C' 20 points wide moves x on by 20 + 1 - 2 = 19.
        x += (label->getTexture() ? label->getTexture()->getContentSize().width : 0) + 1;
        x += spacingCorrection(letter);
    }
    // x now holds the sum of all steps, and half of it is taken from every letter. Steps of 19 and
    // 11 give 30, so letters placed at 0 and 19 end at -15 and 4.
    for (const auto& child : getChildren())
        child->setPosition(child->getPositionX() - x / 2, child->getPositionY());
}

void TextAnimationObject::setTextOpacity(float opacity)
{
    uint8_t byte = LayoutExpression::toByte(opacity);
    for (const auto& child : getChildren())
        child->setOpacity(byte);
}

void TextAnimationObject::setTextColor(const engine::Color3B& color)
{
    // Stored as well as applied, because runTextAnimation resets the letters to this colour and
    // tints them back to it after the flash.
    textColor_ = color;
    for (const auto& child : getChildren())
        child->setColor(color);
}

void TextAnimationObject::setTextAnimationColor(const engine::Color3B& color)
{
    animationColor_ = color;
}

void TextAnimationObject::runEveryLabelAnimation(const ActionFactory& makeAction)
{
    // The factory is called once per letter because a running action holds its own target and
    // progress and cannot be shared between nodes. A letter for which it returns null is passed
    // over.
    for (const auto& child : getChildren())
        if (engine::Action* action = makeAction())
            child->runAction(action);
}

void TextAnimationObject::runTextAnimation(float delay)
{
    setVisible(true);
    // The fade-in needs the letters to start at zero, also when an earlier run left them opaque.
    setTextOpacity(0);
    stopAllActions();
    // A flash still running from an earlier start would tint over the new one.
    for (const auto& child : getChildren())
        child->stopAllActions();
    // A flash stopped halfway leaves its letter in a mixed colour, so the plain colour is set
    // again.
    setTextColor(textColor_);

    setScale(2);
    runAction(engine::ScaleTo::create(kPopInSeconds, 1));
    runEveryLabelAnimation([] { return engine::FadeIn::create(kPopInSeconds); });

    // The colours are read once here, so a change of the animation colour during a run shows only
    // in the next one.
    const engine::Color3B flash = animationColor_;
    const engine::Color3B back = textColor_;
    const auto& letters = getChildren();
    for (size_t i = 0; i < letters.size(); ++i) {
        // The flashes start together with the pop-in, so its 0.1 s is part of each wait. With a
        // delay of 0.5, letter 3 waits 0.5 + 0.1 + 0.15 = 0.75 s, has the full flash colour at
        // 0.8, holds it until 0.875 and is back at 0.925. Letter 4 starts at 0.8, so neighbouring
        // flashes overlap.
        letters[i]->runAction(engine::Sequence::create({
            engine::DelayTime::create(delay + kPopInSeconds + kFlashSpacingSeconds * static_cast<float>(i)),
            engine::TintTo::create(kFlashTintSeconds, flash.r, flash.g, flash.b),
            engine::DelayTime::create(kFlashHoldSeconds),
            engine::TintTo::create(kFlashTintSeconds, back.r, back.g, back.b),
        }));
    }
}
