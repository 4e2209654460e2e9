#pragma once

#include "engine/label/LabelTTF.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"
#include "theme/ThemedNode.h"

#include <string>

// A text label with a coloured outline behind its text. The outline is drawn once into a render
// texture, 24 copies of the text set around a circle of the outline's size, and kept as a child
// (tag kOutlineTag, z -1) centred on the text; whatever draws the label's texture again (its text,
// font or box, a shadow enabled or removed) draws the outline again, nothing redraws it each frame.
class StrokeLabelTTF : public engine::LabelTTF, public ThemedStroke {
public:
    static constexpr int kOutlineTag = 1;

    // No box: centred horizontally, top-aligned.
    static StrokeLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static StrokeLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                                  const engine::Size& dimensions, engine::TextAlignment alignment,
                                  engine::VerticalTextAlignment verticalAlignment);
    // No box, outlined at once with normal blending.
    static StrokeLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                                  const engine::Color3B& strokeColor, float strokeSize);

    // Replaces any outline with one in `color`, `size` points wide, drawn at the label's own
    // opacity; `unused` has no effect; `additive` draws the copies with additive blending. A size
    // that is negative or not a number draws none.
    void enableStroke(const engine::Color3B& color, float size, bool unused, bool additive) override;
    // Removes the outline, if any; `unused` has no effect.
    virtual void disableStroke(bool unused);

    const engine::Color3B& getStrokeColor() const { return strokeColor_; }
    float getStrokeSize() const { return strokeSize_; }
    // The outline child, or null.
    engine::RenderTexture* getStroke() const;

    // Draws the outline of `label`: a render texture holding 24 copies of the label's text in
    // `color` at `opacity`, each moved `size` points from the centre, every 15 degrees from straight
    // up clockwise. The picture is the text's rectangle (getTextRect) grown on every side by `size`
    // rounded up to whole pixels and one pixel more for the copies' soft edges, so that, shown at
    // that rectangle's centre, it lines up with the text pixel for pixel; a label with a shadow is
    // drawn as a twin without one, so the outline holds no copies of the shadow. The label is drawn at its own anchor,
    // unscaled and unrotated, with additive blending when `additive`; its position, colour,
    // blending, visibility, opacity, scale and rotation are restored. Null (logged) for a size
    // that is negative or not a number, or when the texture cannot be made. Not added anywhere.
    static engine::RenderTexture* renderOutline(engine::LabelTTF* label, float size, const engine::Color3B& color,
                                                uint8_t opacity, bool additive);

protected:
    StrokeLabelTTF() = default;
    void textureChanged() override;

private:
    void drawOutline();

    engine::Color3B strokeColor_;
    float strokeSize_ = 0;
    bool additive_ = false;
};
