/*
 * Turns picture names into a ready menu item. The create overloads end in the one that takes three
 * names and a callback, whose init step makes a sprite per name through getSprite and hands the
 * sprites to the base class.
 */
#include "ui/MenuItemImageExtended.h"

#include "engine/base/Log.h"
#include "engine/sprites/SpriteFrameCache.h"

MenuItemImageExtended* MenuItemImageExtended::create(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, Callback callback)
{
    auto* item = new MenuItemImageExtended();
    return engine::createAutoreleased(item, item->initWithNormalImage(normal, selected, disabled, std::move(callback)));
}

MenuItemImageExtended* MenuItemImageExtended::create(const std::string& normal, const std::string& selected)
{
    // The empty third name comes back from getSprite as null, so such an item has no disabled
    // picture, and the empty Callback leaves it without an action.
    return create(normal, selected, {}, Callback());
}

engine::Sprite* MenuItemImageExtended::getSprite(const std::string& name)
{
    if (name.empty())
        return nullptr;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // Sheet frames are looked for first, so a frame wins over an image file of the same name.
    if (frames.hasSpriteFrame(name))
        return engine::Sprite::createWithSpriteFrame(frames.spriteFrameByName(name));
    engine::log("Frame %s not found", name.c_str());
    return engine::Sprite::create(name);
}

bool MenuItemImageExtended::initWithNormalImage(const std::string& normal, const std::string& selected,
                                                const std::string& disabled, Callback callback)
{
    return initWithNormalSprite(getSprite(normal), getSprite(selected), getSprite(disabled), std::move(callback));
}
