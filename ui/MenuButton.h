#pragma once

#include "app/LocalizedString.h"
#include "engine/base/RefPtr.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "theme/ThemedNode.h"
#include "ui/MenuItemImageExtended.h"

#include <string>

// A picture button with a text caption, drawn plain, over a drop shadow, inside a thin outline or
// inside a wide soft outline (kTagMenuType). The captions are children centred on the button:
// the caption label, and before it the shadow label or the outline, which is a render texture
// made once from the caption label. Theme styling moves, scales and recolours them; nothing
// rebuilds them.
class MenuButton : public MenuItemImageExtended, public ThemedCaption {
public:
    // Caption children: text labels, the shadow label and the wide soft outline carry kCaptionTag,
    // the thin outline kThinOutlineTag.
    static constexpr int kCaptionTag = 9;
    static constexpr int kThinOutlineTag = 10;
    static constexpr float kCaptionFontSize = 14;

    // "mplus-1c-bold.ttf" while Japanese is the selected language, otherwise "CooperBlackStd.ttf".
    static std::string captionFontName();

    // Caption in (119, 37, 41) at z 11 over its effect at z 10: the shadow label in (64, 64, 64)
    // a point left and up, the thin white outline (1.5 points, opaque) or the wide soft white
    // outline (4 points, opacity 108).
    static MenuButton* itemFromNormalImage(const std::string& normal, const std::string& selected,
                                           const localizedString& caption, kTagMenuType type, Callback callback);
    template <class T, class U, class Sender>
    static MenuButton* itemFromNormalImage(const std::string& normal, const std::string& selected,
                                           const localizedString& caption, kTagMenuType type, T* target,
                                           void (U::*selector)(Sender*))
    {
        return itemFromNormalImage(normal, selected, caption, type, bind(target, selector));
    }
    // Caption in `textColor` at z 2 over its effect at z 1: the shadow label in `effectColor` a
    // point left and up, the thin outline in `effectColor` (1.5 points, opacity 200) or the wide
    // soft outline in white whatever the effect colour (4 points, opacity 80).
    static MenuButton* itemFromNormalImage(const std::string& normal, const std::string& selected,
                                           const localizedString& caption, kTagMenuType type,
                                           const engine::Color3B& textColor, const engine::Color3B& effectColor,
                                           Callback callback);
    template <class T, class U, class Sender>
    static MenuButton* itemFromNormalImage(const std::string& normal, const std::string& selected,
                                           const localizedString& caption, kTagMenuType type,
                                           const engine::Color3B& textColor, const engine::Color3B& effectColor,
                                           T* target, void (U::*selector)(Sender*))
    {
        return itemFromNormalImage(normal, selected, caption, type, textColor, effectColor, bind(target, selector));
    }

    bool initFromNormalImage(const std::string& normal, const std::string& selected, const localizedString& caption,
                             kTagMenuType type, Callback callback);
    bool initFromNormalImage(const std::string& normal, const std::string& selected, const localizedString& caption,
                             kTagMenuType type, const engine::Color3B& textColor, const engine::Color3B& effectColor,
                             Callback callback);

    // The label's outline, `size` points wide in `color` at `opacity`, as a render texture to be
    // placed on the label's centre; a white outline adds light (additive blending), any other
    // blends as the label does. Null when it cannot be made.
    static engine::RenderTexture* createStroke(engine::LabelTTF* label, float size, const engine::Color3B& color,
                                               uint8_t opacity);

    // Colours the caption label only; the button's own colour stays as it is.
    void setColor(const engine::Color3B& color) override;
    void setFontScale(float scale) override;
    float getFontScale() const override;
    void setFontOffset(const engine::Point& offset) override;
    engine::Point getFontOffset() const override;
    void setFontVerticalAlignment(engine::VerticalTextAlignment alignment);
    std::string getCaptionKey() const override { return captionKey_; }

    // The main text label, or null.
    engine::LabelTTF* getCaptionLabel() const { return captionLabel_.get(); }

protected:
    MenuButton() = default;

private:
    struct CaptionLook;

    bool initWithCaption(const std::string& normal, const std::string& selected, const localizedString& caption,
                         kTagMenuType type, const CaptionLook& look, Callback callback);
    // The caption children (tag kCaptionTag or kThinOutlineTag) in child order.
    template <class Visit>
    void forEachCaption(Visit visit) const;
    engine::Node* firstCaption() const;

    engine::RefPtr<engine::LabelTTF> captionLabel_;
    std::string captionKey_;
};
