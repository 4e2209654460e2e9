/*
 * Finds pictures by name through MenuItemImageExtended or by image file directly, and turns a null
 * result into a logged, empty sprite, so that callers need no branch of their own for missing art.
 */
#include "game/ScenePictures.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "ui/MenuItemImageExtended.h"

namespace scene_pictures {

engine::Sprite* picture(const std::string& name)
{
    if (engine::Sprite* sprite = MenuItemImageExtended::getSprite(name))
        return sprite;
    engine::log("Game scene: no picture %s", name.c_str());
    return engine::Sprite::create();
}

engine::Sprite* imagePicture(const std::string& file)
{
    if (engine::Sprite* sprite = engine::Sprite::create(file))
        return sprite;
    engine::log("Game scene: no picture %s", file.c_str());
    return engine::Sprite::create();
}

}  // namespace scene_pictures
