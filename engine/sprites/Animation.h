#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

#include <vector>

namespace engine {

// A frame animation: sprite frames shown one after the other, each for the same time. When
// restoreOriginalFrame is set, the sprite gets back the frame it showed before once the
// animation ends.
class Animation : public Ref {
public:
    // Null frames are skipped.
    static Animation* create(const std::vector<SpriteFrame*>& frames = {}, float delayPerFrame = 0,
                             bool restoreOriginalFrame = false);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    void setDelayPerFrame(float seconds) { delayPerFrame_ = seconds; }
    float getDelayPerFrame() const { return delayPerFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // Frames times delay.
    float getDuration() const;

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerFrame_ = 0;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
