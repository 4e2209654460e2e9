/*
 * Holds the pressed and enabled flags and the two callbacks of a menu item. Both activate paths do
 * nothing on a disabled item or an empty callback, and selecting only sets a flag, which derived
 * items read to change their look.
 */
#include "engine/menu/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    auto* item = new MenuItem();
    return createAutoreleased(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback)
{
    if (!Node::init())
        return false;
    // With the anchor in the middle, a position names the item's centre and scaling grows it
    // evenly on all sides.
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_)
        return;
    // The callback may drop the last other reference to the item or replace the callback.
    RefPtr<MenuItem> keep = this;
    Callback callback = callback_;
    callback(this);
}

void MenuItem::activateLongPress()
{
    if (!enabled_ || !longPressCallback_)
        return;
    RefPtr<MenuItem> keep = this;
    Callback callback = longPressCallback_;
    callback(this);
}

void MenuItem::selected()
{
    selected_ = true;
}

void MenuItem::unselected()
{
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

}  // namespace engine
