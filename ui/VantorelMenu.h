#pragma once

#include "engine/menu/Menu.h"

#include <initializer_list>

// A menu that activates an item only when the finger lifts on the item it went down on. The item
// a touch begins on stays its item for the whole touch: sliding off unselects it, sliding back
// selects it again, and lifting on any other item activates nothing. Items that are enabled
// receive touches whether they are visible or not.
class VantorelMenu : public engine::Menu {
public:
    // Null entries are skipped.
    static VantorelMenu* menuWithItems(std::initializer_list<engine::MenuItem*> items);

    // The first enabled item in child order whose rectangle holds the touch; visibility is not
    // looked at.
    engine::MenuItem* itemForTouch(engine::Touch* touch) override;

protected:
    VantorelMenu() = default;
};
