#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The first scene: the splash picture on white, fading through black into the menu scene. The menu
// scene is made at the step after the splash's first frame, so the splash shows before it is built.
class Splash : public engine::Layer {
public:
    static constexpr int kSceneTag = 16;
    static constexpr float kFadeDuration = 3.0f;

    // A scene tagged kSceneTag holding a new splash layer; null when the layer cannot be made.
    static engine::Scene* scene();
    static Splash* create();
    // A white colour layer over the window and "splash.png" at its centre above it.
    bool init() override;
    // Makes the menus at the next step.
    void onEnter() override;

protected:
    Splash() = default;

private:
    // Replaces the running scene with a new menu scene through the fade.
    void showMenus(float dt);
};
