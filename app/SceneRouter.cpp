/*
 * Maps each scene kind to a function that makes it, and swaps the director's running scene on
 * request. A kind has to be registered before changeScene() can reach it.
 */
#include "app/SceneRouter.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/transition/TransitionFade.h"

#include <map>

namespace {

// Built on first use, so registration works even while other static objects are being initialized.
std::map<SceneKind, SceneMaker>& makers()
{
    static std::map<SceneKind, SceneMaker> registered;
    return registered;
}

const char* kindName(SceneKind kind)
{
    return kind == SceneKind::Menus ? "menu" : "game";
}

}  // namespace

void registerScene(SceneKind kind, SceneMaker maker)
{
    // Registering a kind again replaces its earlier maker.
    if (maker)
        makers()[kind] = std::move(maker);
    else
        makers().erase(kind);
}

bool changeScene(SceneKind kind, float fadeSeconds)
{
    auto found = makers().find(kind);
    if (found == makers().end()) {
        engine::log("Scenes: no %s scene is registered", kindName(kind));
        return false;
    }
    // Made before the director is touched, so a failure leaves the running scene in place.
    engine::Scene* scene = found->second();
    if (!scene) {
        engine::log("Scenes: the %s scene cannot be made", kindName(kind));
        return false;
    }
    if (fadeSeconds > 0) {
        // The transition wraps the new scene and goes to the director in its stead.
        scene = engine::TransitionFade::create(fadeSeconds, scene);
        if (!scene)
            return false;
    }
    engine::Director::shared()->replaceScene(scene);
    return true;
}
