/*
 * Collects sprite frames under one shared delay and holds a reference to each.
 */
#include "engine/sprites/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, bool restoreOriginalFrame)
{
    auto* animation = new Animation();
    // Nulls are dropped here, so they add no time.
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->delayPerFrame_ = delayPerFrame;
    animation->restoreOriginalFrame_ = restoreOriginalFrame;
    return createAutoreleased(animation, true);
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        frames_.emplace_back(frame);
}

float Animation::getDuration() const
{
    // 8 frames at 0.25 seconds last 2 seconds; no frames last 0.
    return static_cast<float>(frames_.size()) * delayPerFrame_;
}

}  // namespace engine
