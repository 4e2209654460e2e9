#pragma once

#include "engine/math/Color.h"
#include "engine/transition/TransitionScene.h"

namespace engine {

// Replaces the running scene through a colour: over the first half of the duration the colour
// covers the out scene, over the second half it uncovers the in scene.
class TransitionFade : public TransitionScene {
public:
    // Null (logged) without a scene or for a negative duration.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void onEnter() override;
    void onExit() override;

protected:
    TransitionFade() = default;

private:
    static constexpr int kCurtainTag = 0x46414445;

    Color3B color_;
};

}  // namespace engine
