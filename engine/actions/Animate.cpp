/*
 * Shows the frames of an animation one after another on a sprite. Frames and timing are copied at
 * creation, the sprite is looked up at the start, and update() converts progress to seconds for
 * advanceTo(), which picks the frame. On a target that is not a sprite the action shows nothing.
 */
#include "engine/actions/Animate.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    auto* action = new Animate();
    return createAutoreleased(action, action->init(animation));
}

bool Animate::init(Animation* animation)
{
    if (!animation || animation->getFrames().empty()) {
        log("Animate: no animation or an animation without frames");
        return false;
    }
    frames_ = animation->getFrames();
    delayPerFrame_ = animation->getDelayPerFrame();
    restoreOriginalFrame_ = animation->getRestoreOriginalFrame();
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_)
        log("Animate: the target is not a sprite");
    // Held by reference, so the frame survives while the sprite shows others.
    originalFrame_ = restoreOriginalFrame_ && sprite_ ? sprite_->getDisplayFrame() : nullptr;
    anyFrameShown_ = false;
}

void Animate::stop()
{
    if (sprite_ && originalFrame_)
        sprite_->setDisplayFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t)
{
    advanceTo(t * static_cast<double>(getDuration()));
}

void Animate::advanceTo(double time)
{
    if (!sprite_)
        return;
    size_t last = frames_.size() - 1;
    // The last frame stands for the end and for a delay of zero, which could not be divided by.
    // Otherwise a delay of 0.25 gives index 2 at time 0.5; the epsilon keeps a time rounded to
    // just below a boundary from showing the earlier frame.
    size_t index = last;
    if (delayPerFrame_ > 0 && time < getDuration() - kActionTimeEpsilon)
        index = std::min(last, static_cast<size_t>(std::max(0.0, std::floor((time + kActionTimeEpsilon) / delayPerFrame_))));
    // The flag is needed because index 0 also equals the initial shownFrame_.
    if (anyFrameShown_ && index == shownFrame_)
        return;
    anyFrameShown_ = true;
    shownFrame_ = index;
    sprite_->setDisplayFrame(frames_[index].get());
}

}  // namespace engine
