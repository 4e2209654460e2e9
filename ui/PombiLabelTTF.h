#pragma once

#include "engine/label/LabelTTF.h"

#include <string>

// A text label with a fixed soft drop shadow: half a point right and down, a quarter opaque,
// blurred by a quarter point. Always top-aligned.
class PombiLabelTTF : public engine::LabelTTF {
public:
    // No box, lines centred.
    static PombiLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static PombiLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                                 const engine::Size& dimensions, engine::TextAlignment alignment);

protected:
    PombiLabelTTF() = default;

private:
    bool initWithShadow(const std::string& text, const std::string& fontName, float fontSize,
                        const engine::Size& dimensions, engine::TextAlignment alignment);
};
