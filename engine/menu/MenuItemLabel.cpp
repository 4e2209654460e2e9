/*
 * Wraps a node as a pressable label, using a scale action for the press and a colour change for
 * the disabled state. The scale before the press and the label's colour before disabling are
 * saved, so that each can be put back. Disabling saves the colour and enabling restores it, while
 * selecting saves the scale that unselecting, activating and disabling return to.
 */
#include "engine/menu/MenuItemLabel.h"

#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;
}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback)
{
    auto* item = new MenuItemLabel();
    return createAutoreleased(item, item->initWithLabel(label, std::move(callback)));
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback)
{
    if (!label) {
        log("MenuItemLabel: no label");
        return false;
    }
    if (!initWithCallback(std::move(callback)))
        return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setLabel(label);
    // setLabel refuses a label that already has a parent and leaves label_ null; comparing here
    // turns that refusal into a failed init.
    return label_.get() == label;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (!label || label == label_.get())
        return;
    if (label->getParent()) {
        log("MenuItemLabel: the label is already shown elsewhere");
        return;
    }
    if (label_)
        removeChild(label_.get(), true);
    label_ = label;
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    // A label given to a disabled item has its own colour saved first, so enabling the item later
    // restores that colour and not the old label's.
    if (!isEnabled()) {
        enabledColor_ = label->getColor();
        label->setColor(disabledColor_);
    }
}

void MenuItemLabel::setDisabledColor(const Color3B& color)
{
    disabledColor_ = color;
    if (!isEnabled() && label_)
        label_->setColor(color);
}

void MenuItemLabel::zoomTo(float scale)
{
    // The tag lets a new zoom replace the running one; otherwise two actions would set the scale
    // at once.
    stopActionByTag(kZoomActionTag);
    auto* zoom = ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::activate()
{
    if (!isEnabled())
        return;
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected()
{
    if (!isEnabled() || isSelected())
        return;
    // A zoom still running means the item was selected before: keep the scale it started from.
    if (!getActionByTag(kZoomActionTag))
        originalScale_ = getScale();
    MenuItem::selected();
    // From a scale of 0.5 this zooms to 0.6. A new press at 0.55, on the way back, still aims at
    // 0.6, not 0.66.
    zoomTo(originalScale_ * kZoomFactor);
}

void MenuItemLabel::unselected()
{
    if (!isEnabled() || !isSelected())
        return;
    MenuItem::unselected();
    zoomTo(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Acts only on a real change: disabling twice would otherwise save the disabled colour as the
    // enabled one.
    if (enabled != isEnabled() && label_) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    // The press is undone at once, without a zoom, and before the flag changes, because
    // unselected() ignores a disabled item.
    if (!enabled && isSelected()) {
        stopActionByTag(kZoomActionTag);
        setScale(originalScale_);
        MenuItem::unselected();
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
