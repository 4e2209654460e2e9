#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Color.h"
#include "engine/nodes/Node.h"
#include "theme/ThemedNode.h"

#include <functional>
#include <optional>
#include <string>

class StrokeLabelTTF;

// A word laid out as one label per letter, which drops in from double size and then flashes in
// a second colour from left to right (runTextAnimation). Invisible until the animation runs.
// The letters are its children, in the order of the text's bytes; each carries an outline or a
// faint shadow, which fade with it.
class TextAnimationObject : public engine::Node, public ThemedTextAnimation {
public:
    // Makes one action for one letter.
    using ActionFactory = std::function<engine::Action*()>;

    // Null when there is no text. `outlined` gives every letter an outline in `outlineColor`.
    static TextAnimationObject* create(const std::string& fontName, int fontSize, const engine::Color3B& textColor,
                                       const std::optional<std::string>& text, bool outlined,
                                       const engine::Color3B& outlineColor);
    // Keeps the text, size and colour, lays out the letters in the font, centres the anchor and
    // hides the object.
    bool initWithArray(const std::string& text, const std::string& fontName, int fontSize,
                       const engine::Color3B& textColor);

    // Replaces the letters with one label per byte of the text in the font: each at the end of
    // the one before plus a point, some gaps narrowed or widened to suit the caption face, the
    // word then centred on the object's position. Does nothing for an empty text.
    void setString(const std::string& fontName);

    // Every letter's opacity: the value truncated toward zero, low 8 bits (300 gives 44;
    // negative values and not-a-number give 0).
    void setTextOpacity(float opacity);
    void setTextColor(const engine::Color3B& color) override;
    void setTextAnimationColor(const engine::Color3B& color) override;
    // Runs a fresh action from the factory on every letter.
    void runEveryLabelAnimation(const ActionFactory& makeAction);
    // Shows the word: it scales from 2 to 1 and its letters fade in over 0.1 s, then after
    // `delay` each letter i tints to the animation colour at delay + 0.1 + 0.05 i s for 0.05 s,
    // holds it 0.075 s and tints back over 0.05 s. Running it again starts over.
    void runTextAnimation(float delay);

    const std::string& getText() const { return text_; }
    const engine::Color3B& getTextColor() const { return textColor_; }
    const engine::Color3B& getTextAnimationColor() const { return animationColor_; }
    const engine::Color3B& getStrokeColor() const { return strokeColor_; }
    int getFontSize() const { return fontSize_; }
    bool isStrokeEnabled() const { return strokeEnabled_; }

protected:
    TextAnimationObject() = default;

private:
    // The letter label of the byte, outlined or with its shadow child.
    StrokeLabelTTF* makeLetter(char letter, const std::string& fontName) const;
    // What the gap after the letter gains (or loses, when negative) beyond one point.
    float spacingCorrection(char letter) const;

    std::string text_;
    engine::Color3B textColor_ = engine::Color3B::white();
    engine::Color3B animationColor_ = engine::Color3B::white();
    engine::Color3B strokeColor_ = engine::Color3B::white();
    int fontSize_ = 12;
    bool strokeEnabled_ = false;
};
