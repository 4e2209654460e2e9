#pragma once

#include "engine/label/TextAlignment.h"
#include "engine/sprites/Sprite.h"

#include <string>

namespace engine {

// A sprite showing text drawn with a TrueType face. The size is in points: the text is drawn at
// size × content scale pixels, so it stays crisp on double-density screens, and the texture's
// content size (what layout measures) is in points.
//
// Without a box the texture fits the text ("\n" starts a new line; the lines align among
// themselves). With a box (dimensions) the texture is the box: the lines wrap to its width and
// align inside it; a box width or height of 0 fits that axis to the text. The text is white,
// tinted by the sprite's colour and opacity; a drop shadow, when on, is drawn into the texture
// in black under the text and grows a fitted texture to hold it.
class LabelTTF : public Sprite {
public:
    // No box; lines centred among themselves.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment,
                            VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextAlignment alignment, VerticalTextAlignment verticalAlignment);

    // UTF-8 text. Each setter draws the texture again.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return alignment_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return verticalAlignment_; }

    // A black shadow moved by offset (points, y up), with opacity 0..1 and a blur radius in
    // points. With updateNow false the texture follows at the next draw or change.
    void enableShadow(const Size& offset, float opacity, float blur, bool updateNow = true);
    void disableShadow(bool updateNow = true);
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    float getShadowOpacity() const { return shadowOpacity_; }
    float getShadowBlur() const { return shadowBlur_; }

    // Where the text alone lies in the label's content, in points (origin bottom-left): the whole
    // content without a shadow; with one, the part the shadow's margins leave.
    const Rect& getTextRect() const { return textRect_; }

    void visit(Renderer& renderer, const DrawState& parent) override;

protected:
    LabelTTF() = default;
    // Called each time the texture has been drawn again.
    virtual void textureChanged() {}

private:
    void updateTexture();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    VerticalTextAlignment verticalAlignment_ = VerticalTextAlignment::Top;
    bool shadowEnabled_ = false;
    Size shadowOffset_;
    float shadowOpacity_ = 0;
    float shadowBlur_ = 0;
    bool dirty_ = false;
    Rect textRect_;
};

}  // namespace engine
