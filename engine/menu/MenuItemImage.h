#pragma once

#include "engine/menu/MenuItemSprite.h"

#include <string>

namespace engine {

// A sprite menu item whose images are made from names: image files (create) or sprite frames of
// loaded sheets (createWithSpriteFrameNames). An empty name means no image of that kind; a name
// that does not resolve is logged and leaves that image out, and without a normal image the
// item is not made.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = {}, Callback callback = {});
    template <class T, class U, class Sender>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 T* target, void (U::*selector)(Sender*))
    {
        return create(normal, selected, disabled, bind(target, selector));
    }
    template <class T, class U, class Sender>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (U::*selector)(Sender*))
    {
        return create(normal, selected, {}, bind(target, selector));
    }

    static MenuItemImage* createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled = {}, Callback callback = {});
    template <class T, class U, class Sender>
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, T* target,
                                                     void (U::*selector)(Sender*))
    {
        return createWithSpriteFrameNames(normal, selected, disabled, bind(target, selector));
    }

    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             Callback callback);
    bool initWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Callback callback);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
