#pragma once

#include <functional>

namespace engine {
class Scene;
}

// The scenes the game moves between. The layers that make them sit above this one, side by side:
// the launch registers a maker for each kind, and any screen changes scene by kind alone.
enum class SceneKind {
    Menus,  // the menu scene, on the page AppGlobals keeps in menuPageToShow
    Game,   // the game scene, on the current profile's pack and puzzle of its mode
};

using SceneMaker = std::function<engine::Scene*()>;

// Makes scenes of `kind` with `maker` from now on; an empty maker removes the kind.
void registerScene(SceneKind kind, SceneMaker maker);

// Replaces the running scene with a new scene of `kind`: at once when `fadeSeconds` is 0, through a
// fade to black and back that long otherwise. False (logged) when no maker is registered for the
// kind or it makes no scene; the running scene then stays.
bool changeScene(SceneKind kind, float fadeSeconds = 0);
