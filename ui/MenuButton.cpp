/*
 * Builds picture buttons whose caption is a label with an optional shadow or outline behind it.
 * Both public forms only choose a CaptionLook; initWithCaption does the work, setting up the
 * pictures, then the label, then the effect, and adding the label last. The caption parts are
 * found again later by tag, which is how scaling and moving reach the label and its effect
 * together. Colour goes to the label alone, through captionLabel_.
 */
#include "ui/MenuButton.h"

#include "app/AppGlobals.h"
#include "host/HostBridge.h"
#include "ui/StrokeLabelTTF.h"

// Colours, opacities and depths of one caption form.
struct MenuButton::CaptionLook {
    engine::Color3B text;
    engine::Color3B shadow;
    // Used by the thin outline only; the wide one is drawn in white, so it has an opacity here but
    // no colour.
    engine::Color3B thinOutline;
    uint8_t thinOutlineOpacity;
    uint8_t wideOutlineOpacity;
    // Must be greater than effectZ, or the shadow or outline would cover the text.
    int textZ;
    int effectZ;
};

namespace {

constexpr float kThinOutlineSize = 1.5f;
constexpr float kWideOutlineSize = 4;

bool isCaption(const engine::Node* child)
{
    return child->getTag() == MenuButton::kCaptionTag || child->getTag() == MenuButton::kThinOutlineTag;
}

}  // namespace

std::string MenuButton::captionFontName()
{
    // The language is read at the moment of the call, so a button already built keeps its font
    // when the language changes.
    return AppGlobals::sharedAppGlobals()->getCurrentLanguage() == kLanguageJapanese ? "mplus-1c-bold.ttf"
                                                                                      : "CooperBlackStd.ttf";
}

MenuButton* MenuButton::itemFromNormalImage(const std::string& normal, const std::string& selected,
                                            const localizedString& caption, kTagMenuType type, Callback callback)
{
    auto* button = new MenuButton();
    return engine::createAutoreleased(button,
                                      button->initFromNormalImage(normal, selected, caption, type, std::move(callback)));
}

MenuButton* MenuButton::itemFromNormalImage(const std::string& normal, const std::string& selected,
                                            const localizedString& caption, kTagMenuType type,
                                            const engine::Color3B& textColor, const engine::Color3B& effectColor,
                                            Callback callback)
{
    auto* button = new MenuButton();
    return engine::createAutoreleased(
        button, button->initFromNormalImage(normal, selected, caption, type, textColor, effectColor, std::move(callback)));
}

bool MenuButton::initFromNormalImage(const std::string& normal, const std::string& selected,
                                     const localizedString& caption, kTagMenuType type, Callback callback)
{
    const CaptionLook look{{119, 37, 41}, {64, 64, 64}, engine::Color3B::white(), 255, 108, 11, 10};
    return initWithCaption(normal, selected, caption, type, look, std::move(callback));
}

bool MenuButton::initFromNormalImage(const std::string& normal, const std::string& selected,
                                     const localizedString& caption, kTagMenuType type,
                                     const engine::Color3B& textColor, const engine::Color3B& effectColor,
                                     Callback callback)
{
    // The effect colour is given twice, for the shadow and for the thin outline; type decides
    // which of them is used.
    const CaptionLook look{textColor, effectColor, effectColor, 200, 80, 2, 1};
    return initWithCaption(normal, selected, caption, type, look, std::move(callback));
}

bool MenuButton::initWithCaption(const std::string& normal, const std::string& selected,
                                 const localizedString& caption, kTagMenuType type, const CaptionLook& look,
                                 Callback callback)
{
    // Comes before the layout because the caption is centred by the button's content size.
    if (!initWithNormalImage(normal, selected, {}, std::move(callback)))
        return false;
    captionKey_ = caption.key;
    const engine::Size& size = getContentSize();
    // A button of 200 by 60 has its caption centre at (100, 30).
    engine::Point centre(size.width / 2, size.height / 2);
    std::string font = captionFontName();

    // Without the main label the button fails to initialise, while a shadow or outline that cannot
    // be made is just left out.
    engine::LabelTTF* label = engine::LabelTTF::create(caption.text, font, kCaptionFontSize);
    if (!label)
        return false;
    label->setColor(look.text);
    label->setPosition(centre);

    switch (type) {
    case kTagMenuTypeShadow:
        if (engine::LabelTTF* shadow = engine::LabelTTF::create(caption.text, font, kCaptionFontSize)) {
            shadow->setColor(look.shadow);
            // With the centre at (100, 30) the shadow sits at (99, 31). It is a second label with
            // the same text and font.
            shadow->setPosition(centre.x - 1, centre.y + 1);
            addChild(shadow, look.effectZ, kCaptionTag);
        }
        break;
    case kTagMenuTypeStroke:
        // The outline is drawn from the label as it is now, with text, font and size already set.
        // Later changes to the label do not reach it.
        if (engine::RenderTexture* outline =
                createStroke(label, kThinOutlineSize, look.thinOutline, look.thinOutlineOpacity)) {
            outline->setPosition(centre);
            // Has its own tag, but isCaption accepts both, so this outline scales and moves with
            // the text.
            addChild(outline, look.effectZ, kThinOutlineTag);
        }
        break;
    case kTagMenuTypeBlurStroke:
        // The look gives only the opacity. White also makes createStroke choose additive blending.
        if (engine::RenderTexture* outline =
                createStroke(label, kWideOutlineSize, engine::Color3B::white(), look.wideOutlineOpacity)) {
            outline->setPosition(centre);
            addChild(outline, look.effectZ, kCaptionTag);
        }
        break;
    case kTagMenuTypeNormal:
        break;
    }
    // Added after its effect and with a higher z, so firstCaption finds the shadow or outline when
    // there is one and the label otherwise.
    addChild(label, look.textZ, kCaptionTag);
    captionLabel_ = label;
    return true;
}

engine::RenderTexture* MenuButton::createStroke(engine::LabelTTF* label, float size, const engine::Color3B& color,
                                                uint8_t opacity)
{
    // The last argument is true just for pure white: an outline in (255, 255, 255) adds light, one
    // in (64, 64, 64) does not.
    return StrokeLabelTTF::renderOutline(label, size, color, opacity, color == engine::Color3B::white());
}

// The template can be defined in this source file because it is private and its callers are all
// here.
template <class Visit>
void MenuButton::forEachCaption(Visit visit) const
{
    for (const auto& child : getChildren())
        if (isCaption(child.get()))
            visit(child.get());
}

engine::Node* MenuButton::firstCaption() const
{
    for (const auto& child : getChildren())
        if (isCaption(child.get()))
            return child.get();
    return nullptr;
}

void MenuButton::setColor(const engine::Color3B& color)
{
    // The label is null until initWithCaption has made it, so a colour set before that has no
    // effect. The shadow or outline keeps its own colour.
    if (captionLabel_)
        captionLabel_->setColor(color);
}

void MenuButton::setFontScale(float scale)
{
    // Sets the scale instead of multiplying it: calling with 0.5 twice still gives 0.5.
    forEachCaption([scale](engine::Node* caption) { caption->setScale(scale); });
}

float MenuButton::getFontScale() const
{
    engine::Node* first = firstCaption();
    // All captions get the same scale from setFontScale, so the first can speak for them; a button
    // without captions reports 1.
    return first ? first->getScale() : 1;
}

void MenuButton::setFontOffset(const engine::Point& offset)
{
    forEachCaption([&offset](engine::Node* caption) {
        // Adds to the current position, so two calls with (0, 2) move the captions by 4 in all.
        // The shadow keeps its one-point distance from the text because both move alike.
        caption->setPosition(caption->getPositionX() + offset.x, caption->getPositionY() + offset.y);
    });
}

engine::Point MenuButton::getFontOffset() const
{
    engine::Node* first = firstCaption();
    if (!first)
        return engine::Point();
    const engine::Size& size = getContentSize();
    return engine::Point(size.width / 2 - first->getPositionX(), size.height / 2 - first->getPositionY());
}

void MenuButton::setFontVerticalAlignment(engine::VerticalTextAlignment alignment)
{
    forEachCaption([alignment](engine::Node* caption) {
        // The cast picks out the main label and the shadow label; an outline is a render texture
        // with no text to align.
        if (auto* label = dynamic_cast<engine::LabelTTF*>(caption))
            label->setVerticalAlignment(alignment);
    });
}
