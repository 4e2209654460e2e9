/*
 * Turns up to three names into sprites and hands them to initWithNormalSprite, which does the rest
 * of the setup. The two init methods differ only in the source of the sprite, an image file or a
 * sprite frame name. An empty name becomes null before any lookup, so an image left out on purpose
 * is not treated as a failed load.
 */
#include "engine/menu/MenuItemImage.h"

#include "engine/sprites/Sprite.h"

namespace engine {

namespace {

Sprite* spriteFromFile(const std::string& name)
{
    return name.empty() ? nullptr : Sprite::create(name);
}

Sprite* spriteFromFrame(const std::string& name)
{
    return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback)
{
    auto* item = new MenuItemImage();
    return createAutoreleased(item, item->initWithNormalImage(normal, selected, disabled, std::move(callback)));
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                         const std::string& disabled, Callback callback)
{
    auto* item = new MenuItemImage();
    return createAutoreleased(item, item->initWithSpriteFrameNames(normal, selected, disabled, std::move(callback)));
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback)
{
    // All three sprites are requested before the normal one is tested for null, so a bad normal
    // name still loads the others.
    return initWithNormalSprite(spriteFromFile(normal), spriteFromFile(selected), spriteFromFile(disabled),
                                std::move(callback));
}

bool MenuItemImage::initWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                             const std::string& disabled, Callback callback)
{
    // With "a" as normal and the other names empty, one sprite is requested and it shows in every
    // state.
    return initWithNormalSprite(spriteFromFrame(normal), spriteFromFrame(selected), spriteFromFrame(disabled),
                                std::move(callback));
}

}  // namespace engine
