#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace engine {

// A scene that takes the director from the running scene (the out scene) to a new one (the in
// scene) over a duration. Run it with Director::replaceScene. It draws the two scenes itself and
// drives their callbacks: when it starts, the out scene gets onExitTransitionDidStart, the in
// scene onEnter, and touch dispatch is switched off; finish() hands the director the in scene,
// which then gets onEnterTransitionDidFinish while the out scene gets onExit and is cleaned up.
// Subclasses animate the two scenes and call finish() at the end. A transition replaced before
// it finishes takes both scenes off the stage with it.
class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* scene);

    bool isTransition() const override { return true; }
    float getDuration() const { return duration_; }
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }

    // Puts both scenes back in place, shown and unscaled, and hands the director the in scene;
    // does nothing unless this transition is the running scene and has not finished yet.
    void finish();
    // Shows the in scene in place of the out scene.
    void hideOutShowIn();

    void draw(Renderer& renderer, const DrawState& self) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    TransitionScene() = default;

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    bool cleanupOutScene_ = true;
    bool finished_ = false;
};

}  // namespace engine
