/*
 * Builds a mode button from a background picture, an optional icon and two labels. itemWithType
 * allocates the item and initWithType fills it: the base class gets the picture and callback
 * first, then the children are added and styled through the theme page. The members keep
 * references to the children for the getters.
 */
#include "ui/GameModeMenuItem.h"

#include "theme/CurrentTheme.h"
#include "ui/MenuButton.h"

namespace {

constexpr char kPage[] = "game-mode-menu-item";

void style(engine::Node* node, const char* element)
{
    styleNode(node, kPage, element);
}

}  // namespace

GameModeMenuItem* GameModeMenuItem::itemWithType(int type, const std::string& title, const std::string& subtitle,
                                                 const std::string& icon, Callback callback)
{
    auto* item = new GameModeMenuItem();
    return engine::createAutoreleased(item, item->initWithType(type, title, subtitle, icon, std::move(callback)));
}

std::string GameModeMenuItem::backgroundForType(int type)
{
    return type == GameModeMenuItemTypeRelax ? "table_relax.png" : "table_challenge.png";
}

bool GameModeMenuItem::initWithType(int type, const std::string& title, const std::string& subtitle,
                                    const std::string& icon, Callback callback)
{
    std::string background = backgroundForType(type);
    // The same picture serves as normal and selected image, so pressing does not swap it.
    if (!initWithNormalImage(background, background, {}, std::move(callback)))
        return false;

    icon_ = getSprite(icon);
    // A missing icon is not a failure: the button is built without it and getIcon returns null.
    if (icon_) {
        addChild(icon_.get());
        style(icon_.get(), "icon");
    }

    // The text is set left-aligned in a fixed box of 300 by 30, so its left edge does not depend
    // on the length of the title.
    title_ = engine::LabelTTF::create(title, MenuButton::captionFontName(), 20, engine::Size(300, 30),
                                      engine::TextAlignment::Left);
    addChild(title_.get(), 1);
    subtitle_ = PombiLabelTTF::create(subtitle, "DroidSans-Bold.ttf", 10, engine::Size(200, 60),
                                      engine::TextAlignment::Left);
    addChild(subtitle_.get(), 1);

    style(title_.get(), "title");
    style(subtitle_.get(), "subtitle");
    return true;
}
