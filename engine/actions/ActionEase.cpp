/*
 * Wraps an action and passes its progress through a curve before the inner update. Start and stop
 * are forwarded, so the inner action has the same target and lifetime, but its own step is not
 * used: the wrapper alone keeps the time.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

bool ActionEase::init(ActionInterval* action, float rate)
{
    // Written as !(rate > 0) so that NaN is refused as well.
    if (!action || !(rate > 0) || !std::isfinite(rate)) {
        log("ActionEase: no action or invalid rate %g", rate);
        return false;
    }
    action_ = action;
    rate_ = rate;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    action_->startWithTarget(target);
}

void ActionEase::stop()
{
    action_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    action_->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    auto* ease = new EaseIn();
    return createAutoreleased(ease, ease->init(action, rate));
}

float EaseIn::ease(float t) const
{
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    auto* ease = new EaseOut();
    return createAutoreleased(ease, ease->init(action, rate));
}

float EaseOut::ease(float t) const
{
    // With rate 2, a t of 0.25 gives 0.5: half the way is done in a quarter of the time.
    return std::pow(t, 1 / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    auto* ease = new EaseInOut();
    return createAutoreleased(ease, ease->init(action, rate));
}

float EaseInOut::ease(float t) const
{
    // With rate 2, t 0.25 gives u 0.5 and 0.125, and t 0.75 gives u 1.5 and 0.875. Both halves
    // meet at 0.5.
    float u = t * 2;
    if (u < 1)
        return 0.5f * std::pow(u, rate_);
    return 1 - 0.5f * std::pow(2 - u, rate_);
}

}  // namespace engine
