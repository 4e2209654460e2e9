#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Animation.h"

#include <vector>

namespace engine {

class Sprite;

// Plays a frame animation on a sprite: frame i shows from i times the delay per frame on, the
// last one until the end. When the animation restores the original frame, the frame the sprite
// showed at the start comes back when the action stops, at its end or earlier. The frames and
// delay are taken from the animation when the action is created.
class Animate : public ActionInterval {
public:
    // Fails (logged) without an animation or for one without frames.
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double time) override;

private:
    Animate() = default;
    bool init(Animation* animation);

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerFrame_ = 0;
    bool restoreOriginalFrame_ = false;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    RefPtr<SpriteFrame> originalFrame_;
    size_t shownFrame_ = 0;
    bool anyFrameShown_ = false;
};

}  // namespace engine
