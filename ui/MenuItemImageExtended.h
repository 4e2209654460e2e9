#pragma once

#include "engine/menu/MenuItemImage.h"
#include "engine/sprites/Sprite.h"

#include <string>

// An image menu item whose pictures come from the loaded sprite sheets, or from image files of
// the same name when no sheet has such a frame. An empty name means no picture of that kind.
class MenuItemImageExtended : public engine::MenuItemImage {
public:
    static MenuItemImageExtended* create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback callback);
    template <class T, class U, class Sender>
    static MenuItemImageExtended* create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, T* target, void (U::*selector)(Sender*))
    {
        return create(normal, selected, disabled, bind(target, selector));
    }
    template <class T, class U, class Sender>
    static MenuItemImageExtended* create(const std::string& normal, const std::string& selected, T* target,
                                         void (U::*selector)(Sender*))
    {
        return create(normal, selected, {}, bind(target, selector));
    }
    static MenuItemImageExtended* create(const std::string& normal, const std::string& selected);

    // The sprite of the frame of that name; when no loaded sheet has it, logs "Frame <name> not
    // found" and makes the sprite from the image file of that name. Null when neither exists or
    // the name is empty.
    static engine::Sprite* getSprite(const std::string& name);

    // Each named picture made with getSprite; false without a normal picture.
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             Callback callback);

protected:
    MenuItemImageExtended() = default;
};
