/*
 * Keeps an outline picture behind a text label. enableStroke stores the colour, size and blending,
 * drawOutline has renderOutline make a picture from them and adds it as a child, and
 * textureChanged repeats this from the stored values. The tagged child alone tells whether there
 * is an outline; the stored values stay as they were after disableStroke. renderOutline is static
 * and keeps nothing between calls, so it serves any LabelTTF, not just this class.
 */
#include "ui/StrokeLabelTTF.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

#include <cmath>
#include <numbers>

StrokeLabelTTF* StrokeLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, engine::Size(), engine::TextAlignment::Center,
                  engine::VerticalTextAlignment::Top);
}

StrokeLabelTTF* StrokeLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                                       const engine::Size& dimensions, engine::TextAlignment alignment,
                                       engine::VerticalTextAlignment verticalAlignment)
{
    auto* label = new StrokeLabelTTF();
    return engine::createAutoreleased(
        label, label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment));
}

StrokeLabelTTF* StrokeLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                                       const engine::Color3B& strokeColor, float strokeSize)
{
    StrokeLabelTTF* label = create(text, fontName, fontSize);
    if (label)
        label->enableStroke(strokeColor, strokeSize, true, false);
    return label;
}

engine::RenderTexture* StrokeLabelTTF::getStroke() const
{
    // The cast gives null both when no child has the tag and when the tagged child is not a render
    // texture, so callers need one check.
    return dynamic_cast<engine::RenderTexture*>(getChildByTag(kOutlineTag));
}

void StrokeLabelTTF::enableStroke(const engine::Color3B& color, float size, bool, bool additive)
{
    strokeColor_ = color;
    strokeSize_ = size;
    additive_ = additive;
    drawOutline();
}

void StrokeLabelTTF::textureChanged()
{
    // A label that has no outline at this moment stays plain, whether it never had one, lost it
    // through disableStroke or got none because drawing failed.
    if (getStroke())
        drawOutline();
}

void StrokeLabelTTF::drawOutline()
{
    // The old outline goes before the new one is tried, so a failure leaves no picture of the
    // former text or size. After such a failure getStroke gives null, and only another
    // enableStroke brings an outline back.
    if (engine::RenderTexture* old = getStroke())
        removeChild(old, true);
    engine::RenderTexture* outline = renderOutline(this, strokeSize_, strokeColor_, getOpacity(), additive_);
    if (!outline)
        return;
    const engine::Rect& text = getTextRect();
    outline->setPosition(text.origin.x + text.size.width / 2, text.origin.y + text.size.height / 2);
    addChild(outline, -1, kOutlineTag);
}

void StrokeLabelTTF::disableStroke(bool)
{
    if (engine::RenderTexture* outline = getStroke())
        removeChild(outline, true);
}

engine::RenderTexture* StrokeLabelTTF::renderOutline(engine::LabelTTF* label, float size, const engine::Color3B& color,
                                                     uint8_t opacity, bool additive)
{
    if (!label)
        return nullptr;
    // Every comparison with not-a-number is false, so the negated test catches it together with
    // negative sizes, and isfinite catches infinity. Zero passes and puts all the copies on the
    // same spot.
    if (!(size >= 0) || !std::isfinite(size)) {
        engine::log("StrokeLabelTTF: no outline of size %g", size);
        return nullptr;
    }
    // The picture reaches `size` beyond the text on every side, rounded up to whole pixels, and one
    // pixel more for the copies' soft edges; a whole number of pixels on each side keeps it
    // centred on the text and on the same pixel grid.
    // A shadow is part of the label's texture: its twin without one gives the copies.
    engine::RefPtr<engine::LabelTTF> twin;
    if (label->isShadowEnabled()) {
        // The RefPtr holds the twin until the function ends, because label points to it from here
        // on. All the changes below then fall on the twin, and the caller's label is not touched.
        twin = engine::LabelTTF::create(label->getString(), label->getFontName(), label->getFontSize(),
                                        label->getDimensions(), label->getHorizontalAlignment(),
                                        label->getVerticalAlignment());
        if (!twin)
            return nullptr;
        twin->setAnchorPoint(label->getAnchorPoint());
        label = twin.get();
    }
    float scale = engine::Director::shared()->getContentScaleFactor();
    // For example, size 2.5 at scale 2 is 5 pixels, plus 1 makes 6, which is a margin of 3 points;
    // a text of 40 by 20 points then gets a picture of 46 by 26.
    float margin = (std::ceil(size * scale) + 1) / scale;
    engine::Size text = label->getTexture() ? label->getTexture()->getContentSize() : engine::Size();
    engine::RenderTexture* outline = engine::RenderTexture::create(text.width + 2 * margin, text.height + 2 * margin);
    if (!outline)
        return nullptr;
    // The picture follows the opacity of whatever holds the label.
    outline->setCascadeOpacityEnabled(true);

    // The label itself serves as the stamp for the copies, so each property changed below is saved
    // here and put back at the end. A new setter in between needs its own pair of lines.
    engine::Point position = label->getPosition();
    engine::Color3B ownColor = label->getColor();
    uint8_t ownOpacity = label->getOpacity();
    bool visible = label->isVisible();
    engine::BlendMode blend = label->getBlendMode();
    float scaleX = label->getScaleX();
    float scaleY = label->getScaleY();
    float rotation = label->getRotation();

    label->setColor(color);
    label->setOpacity(opacity);
    // A hidden label would leave no copies in the picture. From the first setter to the last
    // restoring line there is no early return, so the label cannot be left in its changed state.
    label->setVisible(true);
    if (additive)
        label->setBlendMode(engine::BlendMode::Additive);
    label->setScaleX(1);
    label->setScaleY(1);
    label->setRotation(0);

    const engine::Point& anchor = label->getAnchorPoint();
    // The point where the label's anchor must lie for its text to start one margin in from the
    // picture's corner. With a margin of 3, a text of 40 by 20 and an anchor of (0.5, 0.5) this is
    // (23, 13), the middle of the 46 by 26 picture.
    engine::Point centre(margin + text.width * anchor.x, margin + text.height * anchor.y);
    outline->setSmooth(true);
    if (outline->begin()) {
        for (int degrees = 0; degrees < 360; degrees += 15) {
            float angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180;
            // Sine on x and cosine on y make 0 degrees a move of (0, size) and 90 degrees a move
            // of (size, 0).
            label->setPosition(centre.x + std::sin(angle) * size, centre.y + std::cos(angle) * size);
            outline->render(label);
        }
        // Paired only with a begin that succeeded; the restoring below runs either way.
        outline->end();
    }

    label->setPosition(position);
    label->setColor(ownColor);
    label->setBlendMode(blend);
    label->setVisible(visible);
    label->setOpacity(ownOpacity);
    label->setScaleX(scaleX);
    label->setScaleY(scaleY);
    label->setRotation(rotation);
    return outline;
}
