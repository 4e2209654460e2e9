#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"

namespace engine {

// A menu item showing a label (any node; its content size becomes the item's). The item grows
// to 1.2 times its scale while the finger is on it and shrinks back when it leaves; a disabled
// item shows the label in the disabled colour.
class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x4D494C5A;
    static constexpr Color3B kDefaultDisabledColor{126, 126, 126};

    // Null (logged) without a label.
    static MenuItemLabel* create(Node* label, Callback callback = {});
    template <class T, class U, class Sender>
    static MenuItemLabel* create(Node* label, T* target, void (U::*selector)(Sender*))
    {
        return create(label, bind(target, selector));
    }
    bool initWithLabel(Node* label, Callback callback);

    bool carriesColor() const override { return true; }

    // Replaces the label and takes its content size.
    void setLabel(Node* label);
    Node* getLabel() const { return label_.get(); }
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;

private:
    void zoomTo(float scale);

    RefPtr<Node> label_;
    Color3B disabledColor_ = kDefaultDisabledColor;
    Color3B enabledColor_;
    float originalScale_ = 1;
};

}  // namespace engine
