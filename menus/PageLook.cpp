/*
 * Makes a page's sprite through the theme when there is one and from the bare frame name
 * otherwise; a null result is logged and passed on.
 */
#include "menus/PageLook.h"

#include "engine/base/Log.h"
#include "theme/ThemeManager.h"

engine::Sprite* themedSprite(const std::string& page, const std::string& element, const std::string& frameName)
{
    ThemeManager* theme = currentTheme();
    engine::Sprite* sprite = theme ? theme->createSpriteFrameName(page, element, frameName)
                                   : engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite)
        engine::log("Menus: no sprite frame %s for %s/%s", frameName.c_str(), page.c_str(), element.c_str());
    return sprite;
}
