/*
 * Owns a list of sub-items and keeps the one at the selected index as its child. Changing the
 * index takes the old sub-item off, puts the new one on and resizes the toggle to fit it. After a
 * successful init the list is not empty and the index stays within it, which getSelectedItem and
 * activate rely on.
 */
#include "engine/menu/MenuItemToggle.h"

#include "engine/base/Log.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(std::initializer_list<MenuItem*> items, Callback callback)
{
    auto* toggle = new MenuItemToggle();
    return createAutoreleased(toggle, toggle->initWithItems(items, std::move(callback)));
}

bool MenuItemToggle::initWithItems(const std::vector<MenuItem*>& items, Callback callback)
{
    for (MenuItem* item : items)
        if (item)
            subItems_.emplace_back(item);
    if (subItems_.empty()) {
        log("MenuItemToggle: no sub-items");
        return false;
    }
    if (!initWithCallback(std::move(callback)))
        return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The first sub-item goes on without a previous one to take off.
    selectedIndex_ = static_cast<unsigned>(subItems_.size());
    setSelectedIndex(0);
    return true;
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return subItems_[selectedIndex_].get();
}

void MenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index >= subItems_.size()) {
        log("MenuItemToggle: index %u out of range (%zu items)", index, subItems_.size());
        return;
    }
    if (index == selectedIndex_)
        return;
    if (selectedIndex_ < subItems_.size()) {
        MenuItem* shown = subItems_[selectedIndex_].get();
        // The pressed look moves with the index: the leaving sub-item is unselected here and the
        // arriving one is selected below.
        if (isSelected())
            shown->unselected();
        // Removed without cleanup, because the sub-item stays in subItems_ and may be shown again.
        removeChild(shown, false);
    }
    selectedIndex_ = index;
    MenuItem* item = subItems_[index].get();
    if (item->getParent()) {
        log("MenuItemToggle: sub-item %u is already shown elsewhere", index);
        return;
    }
    addChild(item, 0);
    if (isSelected())
        item->selected();
    Size size = item->getContentSize();
    setContentSize(size);
    // Sub-items have a centred anchor by default, so half the size makes them fill the toggle's
    // rectangle.
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate()
{
    if (!isEnabled())
        return;
    // With three sub-items, index 2 gives (2 + 1) % 3 = 0. The index moves before the callback
    // runs.
    setSelectedIndex(static_cast<unsigned>((selectedIndex_ + 1) % subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    getSelectedItem()->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so one shown later already has the right state.
    for (auto& item : subItems_)
        item->setEnabled(enabled);
}

}  // namespace engine
