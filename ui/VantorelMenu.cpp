/*
 * Builds a menu from a list of items and finds the item for a touch by walking the children in
 * order, passing over any that are not menu items.
 */
#include "ui/VantorelMenu.h"

VantorelMenu* VantorelMenu::menuWithItems(std::initializer_list<engine::MenuItem*> items)
{
    auto* menu = new VantorelMenu();
    return engine::createAutoreleased(menu, menu->initWithItems(items));
}

engine::MenuItem* VantorelMenu::itemForTouch(engine::Touch* touch)
{
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (item && item->isEnabled() && touchIsOn(item, touch))
            return item;
    }
    return nullptr;
}
