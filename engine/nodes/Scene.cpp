/*
 * Builds a root node of the director's window size, placed by its bottom-left corner but scaled
 * and rotated about its centre.
 */
#include "engine/nodes/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = new Scene();
    return createAutoreleased(scene, scene->init());
}

bool Scene::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared()->getWinSize());
    return true;
}

}  // namespace engine
