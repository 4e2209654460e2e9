/*
 * Keeps the clock of timed actions: step sums the deltas, and advanceTo turns seconds into
 * progress for update.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float duration)
{
    if (!std::isfinite(duration) || duration < 0) {
        log("ActionInterval: invalid duration %g", duration);
        return false;
    }
    duration_ = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kActionTimeEpsilon) {
        // Set before the last update, so that a restart from inside it, which clears the flag, is
        // not overwritten.
        done_ = true;
        advanceTo(duration_);
    } else {
        advanceTo(elapsed_);
    }
}

void ActionInterval::advanceTo(double time)
{
    // With duration 0, any time from 0 up takes this branch, so there is no division by zero.
    if (time >= duration_ - kActionTimeEpsilon)
        update(1.0f);
    else
        update(static_cast<float>(std::max(0.0, time / duration_)));
}

DelayTime* DelayTime::create(float duration)
{
    auto* action = new DelayTime();
    return createAutoreleased(action, action->initWithDuration(duration));
}

}  // namespace engine
