#pragma once

#include "desktop/alert/AlertOverlay.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <vector>

namespace desktop {

// The overlays of the open alerts, oldest first, kept above whatever scene runs: an alert outlives
// the scene it was opened on, so when the director runs another scene the overlays move onto it
// (at the next frame, once a transition between scenes is over). Only the newest overlay takes
// touches. Main thread only.
class AlertStage : public engine::Ref {
public:
    // Above every node a scene of the game adds.
    static constexpr int kZOrder = 1 << 20;

    static AlertStage* create();
    ~AlertStage() override;

    void push(AlertOverlay* overlay);
    // Takes the overlay off the screen; the newest one left takes the touches.
    void remove(AlertOverlay* overlay);
    size_t size() const { return overlays_.size(); }
    AlertOverlay* top() const { return overlays_.empty() ? nullptr : overlays_.back().get(); }

private:
    AlertStage();
    // Puts every overlay onto the running scene, unless a transition runs or there is no scene yet.
    void keepOnRunningScene();

    std::vector<engine::RefPtr<AlertOverlay>> overlays_;
};

}  // namespace desktop
