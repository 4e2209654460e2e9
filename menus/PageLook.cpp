#include "menus/PageLook.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "theme/ThemeManager.h"

#include <algorithm>

engine::Sprite* themedSprite(const std::string& page, const std::string& element, const std::string& frameName)
{
    ThemeManager* theme = currentTheme();
    engine::Sprite* sprite = theme ? theme->createSpriteFrameName(page, element, frameName)
                                   : engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite)
        engine::log("Menus: no sprite frame %s for %s/%s", frameName.c_str(), page.c_str(), element.c_str());
    return sprite;
}

float coverWindowScale(const engine::Node* node)
{
    engine::Size win = engine::Director::shared()->getWinSize();
    const engine::Size& size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return 1;
    return std::max(win.width / size.width, win.height / size.height);
}
