/*
 * Turns one touch at a time into a press on a menu item. touchBegan picks the item and starts
 * tracking, touchMoved keeps its highlight in step with the finger, and touchEnded activates it if
 * the finger is still on it. Ending, cancelling, disabling and releasing the delegate all clear
 * the press through stopTracking.
 */
#include "engine/menu/Menu.h"

#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    auto* menu = new Menu();
    return createAutoreleased(menu, menu->initWithItems(items));
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    Size win = Director::shared()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Null entries are skipped, so a caller may leave gaps in the list.
    for (MenuItem* item : items)
        if (item)
            addChild(item, 0);
    return true;
}

void Menu::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled)
        stopTracking();
}

bool Menu::touchIsOn(const Node* item, const Touch* touch)
{
    Point local = item->convertTouchToNodeSpace(touch);
    return Rect(Point(), item->getContentSize()).containsPoint(local);
}

// The first match in child order wins where items overlap; hidden and disabled items let the
// search go on to the next child.
MenuItem* Menu::itemForTouch(Touch* touch)
{
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled() && touchIsOn(item, touch))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch)
{
    // A second finger is refused while an item is held.
    if (selectedItem_ || !enabled_)
        return false;
    // A hidden ancestor hides the menu too, so the whole parent chain is checked.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    selectedItem_ = item;
    trackedTouch_ = touch;
    item->selected();
    if (item->hasLongPress())
        scheduleOnce(&Menu::longPressDue, kLongPressSeconds);
    return true;
}

void Menu::longPressDue(float)
{
    // Only a finger still on the item makes a long press.
    if (!selectedItem_ || !selectedItem_->isSelected())
        return;
    // Set before the callback runs, so that lifting the finger afterwards does not also activate
    // the item.
    longPressed_ = true;
    // The callback may remove the menu or the item; these references keep both alive until it
    // returns.
    RefPtr<Menu> keep = this;
    RefPtr<MenuItem> item = selectedItem_;
    item->activateLongPress();
}

void Menu::touchMoved(Touch* touch)
{
    if (!isTracking(touch))
        return;
    if (itemForTouch(touch) == selectedItem_.get())
        selectedItem_->selected();
    else
        selectedItem_->unselected();
}

void Menu::touchEnded(Touch* touch)
{
    if (!isTracking(touch))
        return;
    // Must be worked out before stopTracking, which clears both the item and the long-press flag.
    // Activation comes last, so its callback finds the menu ready for a new press.
    bool onItem = itemForTouch(touch) == selectedItem_.get() && !longPressed_;
    RefPtr<Menu> keep = this;
    RefPtr<MenuItem> item = stopTracking();
    if (onItem)
        item->activate();
}

void Menu::touchCancelled(Touch* touch)
{
    if (isTracking(touch))
        stopTracking();
}

RefPtr<MenuItem> Menu::stopTracking()
{
    RefPtr<MenuItem> item = std::move(selectedItem_);
    trackedTouch_ = nullptr;
    longPressed_ = false;
    unschedule(&Menu::longPressDue);
    if (item)
        item->unselected();
    return item;
}

void Menu::touchDelegateRelease()
{
    stopTracking();
    Layer::touchDelegateRelease();
}

}  // namespace engine
